/*
 * Two helpers step until replies have been dispatched: one runs table cases against scripted
 * replies, the other logs in.
 */
#include "ProfileShopFixture.h"

void ProfileShopFixture::run(const char* call, const Sender& send, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        injectReply(call, c.body);
        // The callbacks write here by reference, so settle() has to finish before this case ends;
        // its ASSERT failing skips the remaining cases.
        std::vector<std::string> outcomes;
        send([&outcomes](const std::string& o) { outcomes.push_back(o); });
        ASSERT_TRUE(settle());
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(blockerExtraShows(), 0);
    }
}

void ProfileShopFixture::logIn(const std::string& user, const std::string& password) {
    bool done = false;
    server->Login({guard,
                   [&done](bool ok, std::string message, int) {
                       EXPECT_TRUE(ok) << message;
                       done = true;
                   }},
                  user, password);
    ASSERT_TRUE(stepUntil([&done] { return done; }));
}
