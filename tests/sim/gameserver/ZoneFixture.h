#pragma once

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sfs/testing/EventRecorder.h"
#include "gameserver/GameServerSimulator.h"
#include "service/ServiceSimulator.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "support/ScratchFolder.h"

// Accounts of the test seed.
struct Account {
    std::int32_t id;
    const char* userName;
    const char* password;
};
constexpr Account kRich{200001, "daigia", "matkhau0001"};       // 250.000.000 coins
constexpr Account kPlayer{200002, "nguoichoi", "matkhau0002"};  // 1.500.000 coins
constexpr Account kPoor{200003, "ngheo", "matkhau0003"};        // 20.000 coins
constexpr Account kGuest{200004, "khach", "matkhau0004"};       // 1.500.000 coins
// Seven more of 1.000.000 coins each, enough to fill a table's seats.
constexpr Account kFillers[] = {
    {200005, "ban00", "matkhau0005"}, {200006, "ban01", "matkhau0006"},
    {200007, "ban02", "matkhau0007"}, {200008, "ban03", "matkhau0008"},
    {200009, "ban04", "matkhau0009"}, {200010, "ban05", "matkhau0010"},
    {200011, "ban06", "matkhau0011"}};
// Coins beyond 32 bits: 5.000.000.000.
constexpr Account kBillionaire{200012, "typhu", "matkhau0012"};
// Its avatar is a picture the service serves, and its uploads get addresses of their own.
constexpr Account kPictureChanger{200013, "doianh", "matkhau0013"};

// A client of the game server, as the system holds one.
struct Player {
    boost::shared_ptr<sfs::SmartFox> client;
    sfs::testing::EventRecorder events;
    // The service session its zone login used; empty for a client not logged in.
    std::string sessionToken;
};

// A service simulator on a fixed clock with the test seed, and a started game-server
// simulator that checks logins against it.
class ZoneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stops the zone and starts a fresh one with these options.
    void restartZone(const sim::GameServerSimulator::Options& options);

    // A service call over HTTP as a client makes it: `path` after "/service/", the
    // query's values encoded here. The reply's JSON; no object when none came.
    rapidjson::Document serviceCall(const std::string& path,
                                    const std::vector<std::pair<std::string, std::string>>& query);
    // The session token of an HTTP login; empty when refused.
    std::string sessionToken(const Account& account);
    // Connected, not logged in.
    Player& connect();
    // Connected and logged into the zone with the account's id and a fresh token.
    Player& login(const Account& account);
    void sendZoneLogin(Player& player, const std::string& name, const std::string& password);
    // A zone-level extension request.
    void send(Player& player, const std::string& command,
              boost::shared_ptr<sfs::SFSObject> params = nullptr);

    // Lets the server run everything queued and every client deliver what it was sent,
    // a few rounds, so requests sent in reply are answered too.
    void settle();
    void clearEvents();

    // The name of the first seeded table of that type and mode.
    std::string tableOf(std::int32_t type, std::int32_t mode);

    std::unique_ptr<sim::ServiceSimulator> service;
    int servicePort = 0;
    std::unique_ptr<sim::GameServerSimulator> zone;
    std::vector<std::unique_ptr<Player>> players;

private:
    test_support::ScratchFolder seedFolder_;
};
