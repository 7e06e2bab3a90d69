#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>

#include "sfs/SmartFox.h"
#include "sfs/tcp/TcpLimits.h"
#include "sfs/testing/TestServer.h"

// A test server reached only over TCP on 127.0.0.1 at an ephemeral port, with TCP
// turned on for this process's clients while it lives. Its command "echo" answers
// with the request's own parameters.
class TcpZone {
public:
    explicit TcpZone(sfs::TcpLimits limits = sfs::TcpLimits());
    ~TcpZone();

    sfs::testing::TestServer& Test() { return server_; }
    sfs::ZoneServer& Server() { return server_.Server(); }
    int Port() const { return port_; }

    // Connects and logs in as `userName`; false when either did not happen in time.
    bool ConnectAndLogin(sfs::SmartFox& client, const std::string& userName);

private:
    sfs::testing::TestServer server_;
    int port_ = 0;
};

// Pumps the clients until `done` holds; false when `bound` passed first. Over TCP the
// answers come from another thread, so there is no idle point to wait for.
bool PumpUntil(std::initializer_list<sfs::SmartFox*> clients, const std::function<bool()>& done,
               std::chrono::milliseconds bound = std::chrono::seconds(5));
