/*
 * Answers a ZoneServer's callbacks with what a test has scripted and logs the requests for the
 * test to query. One mutex guards the scripts, the log, the accept flag and the id counter, as the
 * test's thread and the server's thread both use them. A callback copies its script under the lock
 * and runs it after release, so a script may itself call the setters or the queries.
 */
#include "sfs/testing/TestServer.h"

namespace sfs {
namespace testing {

TestServer::TestServer(const std::string& host, int port, const std::string& zone)
    : server_(zone, *this) {
    // Listening starts once every member is built, as a connecting client can trigger a callback
    // that needs them.
    listening_ = server_.Listen(host, port);
}

TestServer::~TestServer() {
    server_.Close();
}

void TestServer::SetAcceptConnections(bool accept) {
    std::lock_guard<std::mutex> lock(mutex_);
    accept_ = accept;
}

void TestServer::SetLoginScript(LoginScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty function brings back the default login, since OnLogin tests for one.
    loginScript_ = std::move(script);
}

void TestServer::SetExtensionScript(const std::string& command, ExtensionScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    extensionScripts_[command] = std::move(script);
}

std::vector<RequestRecord> TestServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<RequestRecord> TestServer::Requests(ClientMessage::Kind kind) const {
    std::vector<RequestRecord> matching;
    // Requests() locks and returns a copy; locking here as well would deadlock, as std::mutex is
    // not recursive.
    for (const auto& record : Requests()) {
        if (record.message.kind == kind) matching.push_back(record);
    }
    return matching;
}

std::vector<RequestRecord> TestServer::ExtensionRequests(const std::string& command) const {
    std::vector<RequestRecord> matching;
    for (const auto& record : Requests(ClientMessage::Kind::EXTENSION)) {
        if (record.message.command == command) matching.push_back(record);
    }
    return matching;
}

void TestServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

bool TestServer::AcceptConnection(std::int32_t) {
    std::lock_guard<std::mutex> lock(mutex_);
    return accept_;
}

void TestServer::OnRequest(const RequestRecord& record) {
    RequestRecord copy = record;
    copy.message = record.message.Clone();  // scripts may change the server's copy
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(copy));
}

LoginResult TestServer::OnLogin(const LoginAttempt& attempt) {
    LoginScript script;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        script = loginScript_;
        // Scripted logins take no number: after one default login the next default one gets id 2,
        // whatever scripts answered between.
        if (!script) return LoginResult::Accept(attempt.userName, nextUserId_++);
    }
    return script(attempt);
}

void TestServer::OnExtensionRequest(ZoneServer& server, const ExtensionCall& call) {
    ExtensionScript script;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = extensionScripts_.find(call.command);
        if (it == extensionScripts_.end()) return;
        script = it->second;
    }
    script(server, call);
}

}  // namespace testing
}  // namespace sfs
