/*
 * Exercises the peers against a service on the local machine, either started by the peers
 * themselves or already running and attached to. Accounts are put in place with restoreAccount,
 * and each outcome is then confirmed by a separate HTTP login, so the tests rely on what the
 * service accepts and not just on what the call returns. The remaining tests cover the addresses
 * that attaching refuses and the freshness of generated accounts.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalPeers.h"
#include "http/HttpCall.h"
#include "PlayAccount.h"
#include "service/ServiceSimulator.h"

namespace {

// A login over HTTP as the device sends it; true when the service opens a session.
bool logsIn(const LocalPeers& peers, const std::string& userName, const std::string& password) {
    const std::string address = peers.serviceAddress();  // http://127.0.0.1:PORT/service/
    // The last colon is the one before the port, and stoi stops at the slash: "4000/service/"
    // gives 4000.
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    return !test_http::sessionToken(port, userName, password).empty();
}

TEST(LocalPeersTest, ARestoredAccountLogsInWithItsSavedPassword) {
    LocalPeers peers;
    std::string error;
    ASSERT_TRUE(peers.start(error)) << error;
    const PlayAccount account = PlayAccount::fresh();
    // The name must be unknown beforehand, or the login after the restore would prove nothing.
    EXPECT_FALSE(logsIn(peers, account.userName, account.password));

    // An empty string means the account was restored; otherwise the text holds the reason, as the
    // next test reads it.
    EXPECT_EQ(peers.restoreAccount(account.userName, account.password, account.phoneNumber), "");
    EXPECT_TRUE(logsIn(peers, account.userName, account.password));
    // Shows that the service compares the password and does not let the name in by itself.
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

TEST(LocalPeersTest, AttachedPeersRegisterOnTheRunningServiceWithItsCaptcha) {
    sim::ServiceSimulator::Options options;
    options.captchaAnswer = "2468";
    sim::ServiceSimulator running(options);  // as tolvane-gameserver-sim --captcha 2468 runs it
    const auto started = running.start();
    ASSERT_TRUE(started.ok) << started.error;
    // Both cases share this account, so their order matters: the wrong answer comes first and must
    // leave the name free for the right one to register. Reversed, the account would already exist
    // when the wrong answer was tried, and its login would succeed.
    const PlayAccount account = PlayAccount::fresh();

    struct Case {
        const char* name;
        std::string captcha;
        bool registers;
    };
    for (const Case& c : {Case{"a wrong answer", "1357", false}, Case{"the service's answer", "2468", true}}) {
        SCOPED_TRACE(c.name);
        LocalPeers peers;
        std::string error;
        // Attaching succeeds even with the wrong captcha answer; the mistake shows only when the
        // account is registered.
        ASSERT_TRUE(peers.attach(started.baseAddress, c.captcha, error)) << error;
        EXPECT_TRUE(peers.attached());
        EXPECT_EQ(peers.serviceAddress(), started.baseAddress);
        EXPECT_EQ(peers.captchaAnswer("any key"), c.captcha);
        EXPECT_EQ(peers.restoreAccount(account.userName, account.password, account.phoneNumber).empty(),
                  c.registers);
        EXPECT_EQ(logsIn(peers, account.userName, account.password), c.registers);
    }
}

TEST(LocalPeersTest, AttachingTakesOnlyAServiceAddress) {
    // Each address breaks one part of the expected form: no scheme, no port, port 0, a port above
    // 65535, no service path, and a scheme other than http.
    for (const char* address : {"127.0.0.1:8080", "http://127.0.0.1/service/",
                                "http://127.0.0.1:0/service/", "http://127.0.0.1:99999/service/",
                                "http://127.0.0.1:8080", "ftp://127.0.0.1:21/service/"}) {
        SCOPED_TRACE(address);
        LocalPeers peers;
        std::string error;
        EXPECT_FALSE(peers.attach(address, "", error));
        // A refusal must also explain itself, and must leave the peers unattached.
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(peers.attached());
    }
}

TEST(LocalPeersTest, FreshAccountsNeverRepeat) {
    const PlayAccount first = PlayAccount::fresh();
    const PlayAccount second = PlayAccount::fresh();
    EXPECT_NE(first.userName, second.userName);
    EXPECT_NE(first.password, second.password);
}

}  // namespace
