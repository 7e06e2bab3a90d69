#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "LocalPeers.h"
#include "PlayAccount.h"

namespace {

// A login over HTTP as the device sends it; true when the service opens a session.
bool logsIn(const LocalPeers& peers, const std::string& userName, const std::string& password) {
    const std::string address = peers.serviceAddress();  // http://127.0.0.1:PORT/service/
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    httplib::Client client("127.0.0.1", port);
    const httplib::Params query = {{"username", userName}, {"password", password}};
    const auto reply = client.Get("/service/user/login", query, httplib::Headers());
    return reply && reply->body.find("\"sessiontoken\"") != std::string::npos;
}

TEST(LocalPeersTest, ARestoredAccountLogsInWithItsSavedPassword) {
    LocalPeers peers;
    std::string error;
    ASSERT_TRUE(peers.start(error)) << error;
    const PlayAccount account = PlayAccount::fresh();
    EXPECT_FALSE(logsIn(peers, account.userName, account.password));

    EXPECT_EQ(peers.restoreAccount(account.userName, account.password, account.phoneNumber), "");
    EXPECT_TRUE(logsIn(peers, account.userName, account.password));
    EXPECT_FALSE(logsIn(peers, account.userName, account.password + "x"));
}

TEST(LocalPeersTest, ANameTheServiceHoldsIsNotTakenOver) {
    LocalPeers peers;
    std::string error;
    ASSERT_TRUE(peers.start(error)) << error;
    // A seeded account: its own password keeps working, the restoring one is refused.
    const std::string refused = peers.restoreAccount("nguoichoi01", "khacmatkhau1", "0912345678");
    EXPECT_NE(refused.find("the sign-up was refused"), std::string::npos) << refused;
    EXPECT_TRUE(logsIn(peers, "nguoichoi01", "matkhau0001"));
    EXPECT_FALSE(logsIn(peers, "nguoichoi01", "khacmatkhau1"));
}

TEST(LocalPeersTest, FreshAccountsNeverRepeat) {
    const PlayAccount first = PlayAccount::fresh();
    const PlayAccount second = PlayAccount::fresh();
    EXPECT_NE(first.userName, second.userName);
    EXPECT_NE(first.password, second.password);
}

}  // namespace
