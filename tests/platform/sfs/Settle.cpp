/*
 * Drives server and clients in turn from the test's own thread, so tests can check results without
 * sleeping.
 */
#include "Settle.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "sfs/LoginRequest.h"

void Settle(sfs::testing::TestServer& server, std::initializer_list<sfs::SmartFox*> clients) {
    for (int round = 0; round < 4; ++round) {
        // A failed assertion returns from this function alone; the calling test carries on.
        ASSERT_TRUE(server.WaitIdle());
        for (auto* client : clients) client->ProcessEvents();
    }
}

void ConnectAndLogin(sfs::testing::TestServer& server, sfs::SmartFox& client,
                     const std::string& userName) {
    client.Connect(kHost, kPort);
    Settle(server, {&client});
    ASSERT_TRUE(client.IsConnected());
    client.Send(boost::make_shared<sfs::LoginRequest>(userName, "token", "Tolvane"));
    Settle(server, {&client});
    ASSERT_TRUE(client.MySelf());
}
