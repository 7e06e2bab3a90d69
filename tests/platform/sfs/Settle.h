#pragma once

#include <boost/shared_ptr.hpp>
#include <initializer_list>
#include <string>

#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

// Where the suites' test servers listen.
constexpr const char* kHost = "127.0.0.1";
constexpr int kPort = 9933;

// Lets the server finish everything queued and the clients deliver what it sent,
// a few rounds, so requests sent by listeners are answered too.
void Settle(sfs::testing::TestServer& server, std::initializer_list<sfs::SmartFox*> clients);

// Connects to kHost:kPort and logs into the zone "Tolvane"; fails the test when the client is not
// logged in afterwards.
void ConnectAndLogin(sfs::testing::TestServer& server, sfs::SmartFox& client,
                     const std::string& userName);
