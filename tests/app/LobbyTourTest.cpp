/*
 * Checks the lobby tour in two ways: as a table, by walking its stops without running anything,
 * and as a run, by driving a script that holds a stop which cannot open. The fixture wires a
 * transcript, a script and a session together, and the running test adds its tour to that script
 * before stepping it frame by frame. Results are read from the script's state, its failure text
 * and the transcript collected in a string stream.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "LobbyTour.h"
#include "LocalPeers.h"
#include "PlayAccount.h"
#include "PlayScript.h"
#include "SessionScript.h"
#include "Transcript.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/features/PromotionTargets.h"
#include "net/records/PromotionTag.h"

namespace {

// The order of the members matters: they are built from top to bottom, and the transcript, script
// and session each take members declared above them.
class LobbyTourTest : public ::testing::Test {
protected:
    // Frames until the script ends; the bound keeps a script that never ends from hanging.
    PlayScript::State run() {
        for (int frame = 0; frame < 100000; ++frame) {
            const PlayScript::State state = script.onFrame();
            if (state != PlayScript::State::Running) return state;
        }
        // Still Running after the last frame means the bound was reached, so a test that expects
        // Failed reports it instead of hanging.
        return PlayScript::State::Running;
    }

    std::ostringstream out;
    Transcript transcript{out};
    PlayScript script{transcript};
    LocalPeers peers;
    SessionScript session{transcript, peers, PlayAccount::fresh(), false};
};

TEST_F(LobbyTourTest, EveryScreenIsVisitedOnceByItsOwnNameWithItsOwnAction) {
    std::set<std::string> names;
    std::set<GModuleID*> screens;
    for (const LobbyTour::Stop& stop : LobbyTour::stops()) {
        SCOPED_TRACE(stop.name);
        EXPECT_TRUE(names.insert(stop.name).second) << "named twice";
        // An assertion rather than an expectation, because the lines below dereference the
        // pointer.
        ASSERT_NE(nullptr, stop.screen);
        EXPECT_NE(nullptr, ModuleIdDefine::find(*stop.screen)) << "not a registered screen";
        EXPECT_TRUE(screens.insert(*stop.screen).second) << "visited twice";
        EXPECT_NE(nullptr, stop.action);
        if (stop.opener == LobbyTour::Opener::Banner) {
            EXPECT_LT(0, stop.banner) << "no banner opens it";
            // The announcements are the one banner kind without a promotion screen of its own.
            if (stop.banner != PROMOTION_ANNOUNCEMENT) {
                EXPECT_EQ(*stop.screen, PromotionTargets::forKind(stop.banner).screen)
                    << "its banner opens another screen";
            }
        } else {
            EXPECT_FALSE(std::string(stop.button).empty()) << "no button opens it";
        }
    }
    // Guards against a screen dropping out of the tour: the loop above would accept a shorter
    // list. A stop added to the tour does not fail here.
    for (const char* name :
         {"settings", "password", "account details", "mail", "announcements", "leaderboard",
          "other games", "help", "vip code chat", "refund", "feed crab", "daily lucky",
          "super sunday", "profile", "rewards", "gold hour", "receive gold", "coin shop",
          "top-up promotions", "level reward", "reward exchange", "vip user"}) {
        EXPECT_EQ(1u, names.count(name)) << name;
    }
}

// A screen whose opening never comes ends the tour there, with a line that names the screen.
TEST_F(LobbyTourTest, AScreenThatCannotOpenFailsTheTourNamingIt) {
    const LobbyTour::Stop unreachable = {"nowhere",
                                         LobbyTour::Opener::BottomBar,
                                         "ButtonNowhere",
                                         0,
                                         &ModuleIdDefine::LOBBY_SETTING_LAYER,
                                         &LobbyTour::switchSoundAndMusic,
                                         LobbyTour::Close::CloseButton};
    // A real stop follows the unreachable one, so the test can tell a tour that ended at the
    // failure from one that went on to the next screen.
    LobbyTour tour(session, transcript, {unreachable, LobbyTour::stops().front()});
    tour.addTo(script);
    ASSERT_EQ(PlayScript::State::Failed, run());
    // rfind with position 0 matches only at the very start, so this tests a prefix and leaves the
    // rest of the failure text free.
    EXPECT_EQ(0u,
              script.failure().rfind("nowhere: the bottom bar's ButtonNowhere can be tapped", 0))
        << script.failure();
    EXPECT_NE(std::string::npos, out.str().find("FAILED  nowhere: ")) << out.str();
    EXPECT_EQ(std::string::npos, out.str().find("settings:")) << "the tour stops at the failure";
}

}  // namespace
