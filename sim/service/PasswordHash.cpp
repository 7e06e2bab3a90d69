#include "service/PasswordHash.h"

#include <sodium.h>

#include <mutex>

namespace sim {

namespace {

// Each hash takes 64 MiB for a moment; one at a time keeps a burst of
// concurrent logins from multiplying that.
std::mutex& hashingMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string PasswordHash::make(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    std::lock_guard<std::mutex> lock(hashingMutex());
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return out;
}

bool PasswordHash::verify(const std::string& hash, const std::string& password) {
    if (hash.empty()) return false;
    std::lock_guard<std::mutex> lock(hashingMutex());
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace sim
