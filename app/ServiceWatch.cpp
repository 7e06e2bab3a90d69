/*
 * Collects the HTTP client's failure lines from the engine's log and turns them into one-line
 * explanations. onLog may run on any thread, so it and takeFailure share the queue under one
 * mutex. takeFailure removes lines oldest first until one names a URL under the given address; the
 * lines it passes over are gone for later calls too.
 */
#include "ServiceWatch.h"

namespace {

// "HttpClient: GET http://host:port/path failed: <cause>", as the HTTP client logs it.
constexpr const char* kPrefix = "HttpClient: ";
constexpr const char* kFailed = " failed: ";

// The transfer library's words, with what they mean for a service.
std::string plainCause(const std::string& cause) {
    if (cause == "Couldn't connect to server") return "the connection was refused (" + cause + ")";
    if (cause == "Timeout was reached") return "it timed out without an answer (" + cause + ")";
    return cause;
}

}  // namespace

void ServiceWatch::onLog(const std::string& line) {
    if (line.rfind(kPrefix, 0) != 0 || line.find(kFailed) == std::string::npos) return;
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back(line);
}

std::string ServiceWatch::takeFailure(const std::string& serviceAddress) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!failures_.empty()) {
        const std::string line = failures_.front();
        failures_.erase(failures_.begin());
        const std::size_t address = line.find(' ', std::string(kPrefix).size());
        const std::size_t failed = line.find(kFailed);
        if (address == std::string::npos || failed < address) continue;
        const std::string url = line.substr(address + 1, failed - address - 1);
        if (serviceAddress.empty() || url.rfind(serviceAddress, 0) != 0) continue;
        return "the service's call " + url.substr(serviceAddress.size()) + " failed: " +
               plainCause(line.substr(failed + std::string(kFailed).size()));
    }
    return "";
}
