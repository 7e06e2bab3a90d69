#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sfs/ClientMessage.h"
#include "sfs/server/ZoneHandler.h"
#include "sfs/server/ZoneServer.h"

namespace sfs {
namespace testing {

// A scriptable game server for tests, registered at host:port from construction.
//
// By default it accepts every connect and every login (the user takes the login
// name and the next id from 1) and answers no extension command. Scripts change
// that; they run on the server's thread. Every request is recorded in arrival
// order with its typed parameters. Everything else a test wants the server to do
// (rooms, joins, variables, pushed events) goes through Server().
//
// To see the effect of a server action on a client: WaitIdle(), then the client's
// ProcessEvents().
class TestServer : private ZoneHandler {
public:
    using LoginScript = std::function<LoginResult(const LoginAttempt&)>;
    using ExtensionScript = std::function<void(ZoneServer&, const ExtensionCall&)>;

    TestServer(const std::string& host, int port, const std::string& zone = "Tolvane");
    ~TestServer() override;

    ZoneServer& Server() { return server_; }
    // False when another server already held the address.
    bool IsListening() const { return listening_; }

    void SetAcceptConnections(bool accept);
    void SetLoginScript(LoginScript script);
    void SetExtensionScript(const std::string& command, ExtensionScript script);

    std::vector<RequestRecord> Requests() const;
    std::vector<RequestRecord> Requests(ClientMessage::Kind kind) const;
    std::vector<RequestRecord> ExtensionRequests(const std::string& command) const;
    void ClearRequests();

    bool WaitIdle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const {
        return server_.WaitIdle(bound);
    }

private:
    bool AcceptConnection(std::int32_t sessionId) override;
    void OnRequest(const RequestRecord& record) override;
    LoginResult OnLogin(const LoginAttempt& attempt) override;
    void OnExtensionRequest(ZoneServer& server, const ExtensionCall& call) override;

    mutable std::mutex mutex_;
    bool accept_ = true;
    LoginScript loginScript_;
    std::map<std::string, ExtensionScript> extensionScripts_;
    std::vector<RequestRecord> requests_;
    std::int32_t nextUserId_ = 1;
    bool listening_ = false;

    ZoneServer server_;  // last: its thread stops before the scripts go
};

}  // namespace testing
}  // namespace sfs
