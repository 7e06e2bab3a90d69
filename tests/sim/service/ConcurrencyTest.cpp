/*
 * Runs eight client threads against one service while another thread uses the simulator directly,
 * then checks that no account was mixed up with another. Each client creates an account, reads it
 * repeatedly, edits it and logs in again, leaving its last user id and token in shared vectors.
 * The main thread reads those only after joining the clients, and looks each account up in the
 * simulator.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "TestService.h"

namespace {

TEST(ServiceConcurrency, ParallelAccountsAndTheGamePeerStayConsistent) {
    TestService service;
    ASSERT_TRUE(service.started().ok);
    constexpr int kThreads = 8;
    // Sized before the threads start and never resized, so each worker writes only its own
    // elements and needs no lock.
    std::vector<std::string> tokens(kThreads);
    std::vector<int64_t> ids(kThreads);
    std::vector<int> failures(kThreads);
    std::atomic<bool> done{false};

    // The game-server peer reads and writes from its own thread meanwhile.
    std::thread peer([&] {
        int port = 20000;
        while (!done) {
            service.sim().checkSession(100001, "0123456789abcdef0123456789abcdef");
            service.sim().userById(100002);
            service.sim().setGameServerAddress("127.0.0.1", ++port);
        }
    });
    std::vector<std::thread> workers;
    for (int i = 0; i < kThreads; ++i) {
        // `i` is captured by value because the loop changes it while the workers run.
        workers.emplace_back([&, i] {
            const std::string name = "songsong0" + std::to_string(i);
            tokens[i] = service.createAccount(name, "matkhau1234");
            for (int n = 0; n < 10; ++n) {
                auto r = service.get("user/getbaseinfo",
                                     {{"username", name}, {"sessiontoken", tokens[i]}});
                if (intOf(r.json, "status") != 1) ++failures[i];
                auto g = service.get("system/version", {{"version", "1.33"}, {"username", name}});
                if (intOf(g.json, "status") != 1) ++failures[i];
            }
            auto edit = service.get("user/editinformation", {{"sessiontoken", tokens[i]},
                                                             {"displayname", "Song Song " + name},
                                                             {"email", name + "@example.com"},
                                                             {"phonenumber", "0911222333"}});
            if (intOf(edit.json, "status") != 1) ++failures[i];
            // The new login's token replaces the one from account creation, so the final session
            // check is made with the latest token.
            auto login =
                service.get("user/login", {{"username", name}, {"password", "matkhau1234"}});
            ids[i] = intOf(login.json["userinfo"], "userid");
            tokens[i] = textOf(login.json, "sessiontoken");
        });
    }
    // The workers are joined before `done` is set, which keeps the peer's calls going for as long
    // as any client is working.
    for (auto& w : workers) w.join();
    done = true;
    peer.join();

    // A set drops duplicates, so two accounts sharing an id or a token would leave fewer than
    // eight entries.
    std::set<int64_t> distinctIds(ids.begin(), ids.end());
    std::set<std::string> distinctTokens(tokens.begin(), tokens.end());
    EXPECT_EQ(distinctIds.size(), static_cast<size_t>(kThreads));
    EXPECT_EQ(distinctTokens.size(), static_cast<size_t>(kThreads));
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(failures[i], 0);
        EXPECT_TRUE(service.sim().checkSession(ids[i], tokens[i]));
        const auto user = service.sim().userById(ids[i]);
        ASSERT_TRUE(user.has_value());
        EXPECT_EQ(user->displayName, "Song Song " + user->userName);
    }
}

}  // namespace
