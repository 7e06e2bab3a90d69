/*
 * Runs a test server that clients reach over a loopback TCP port, turns the TCP transport on for
 * as long as the server object lives, and drives clients by polling them until a condition holds.
 */
#include "TcpZone.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <thread>

#include "sfs/LoginRequest.h"
#include "sfs/TransportChoice.h"

namespace {

// Registered in-process under a name no client uses, so every client goes over TCP.
constexpr const char* kUnusedLocalHost = "in-process.invalid";

}  // namespace

TcpZone::TcpZone(sfs::TcpLimits limits) : server_(kUnusedLocalHost, 1) {
    sfs::TransportChoice::SetTcpEnabled(true);
    server_.SetExtensionScript("echo", [](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
        server.SendExtensionResponse(call.userId, "echo", call.params, call.roomId);
    });
    std::string error;
    // Port 0 lets the system pick a free port, so clients must dial the number that comes back; 0
    // as the result means that listening failed.
    port_ = server_.Server().ListenTcp("127.0.0.1", 0, error, limits);
    EXPECT_NE(port_, 0) << error;
}

TcpZone::~TcpZone() {
    server_.Server().Close();
    sfs::TransportChoice::SetTcpEnabled(false);
}

bool TcpZone::ConnectAndLogin(sfs::SmartFox& client, const std::string& userName) {
    client.Connect("127.0.0.1", port_);
    // Login is sent only once connected. Each of the two waits has its own bound.
    if (!PumpUntil({&client}, [&] { return client.IsConnected(); })) return false;
    client.Send(boost::make_shared<sfs::LoginRequest>(userName, "token", "Tolvane"));
    return PumpUntil({&client}, [&] { return client.MySelf() != nullptr; });
}

bool PumpUntil(std::initializer_list<sfs::SmartFox*> clients, const std::function<bool()>& done,
               std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // Events are pumped before the condition and the deadline are looked at, so even a bound
        // of zero gets one full round.
        for (auto* client : clients) client->ProcessEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}
