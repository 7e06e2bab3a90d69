// The signal meter: levels by round trip, and the low-signal banner's first show and repeat on
// the scene clock.
#include <boost/make_shared.hpp>

#include "TableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/resources/ResourceTables.h"
#include "model/SmartFoxConnection.h"
#include "sfs/BaseEvent.h"
#include "sfs/EventParams.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "table/TableScene.h"
#include "table/widgets/Ping.h"
#include "table/widgets/RoomAnnoun.h"

namespace table_test {
namespace {

// The cases come in pairs on both sides of a threshold, and the threshold itself already belongs
// to the lower level: 149 ms gives 6 while 150 ms gives 5, and likewise at 320, 400, 500 and 700.
// The 5000 ms case shows that level 1 is the floor.
TEST(PingLevels, FollowTheRoundTrip) {
    struct Case {
        int lag;
        int level;
    };
    for (const Case& c : {Case{0, 6}, Case{149, 6}, Case{150, 5}, Case{319, 5}, Case{320, 4},
                          Case{399, 4}, Case{400, 3}, Case{499, 3}, Case{500, 2}, Case{699, 2},
                          Case{700, 1}, Case{5000, 1}}) {
        EXPECT_EQ(Ping::levelOfLag(c.lag), c.level) << c.lag << " ms";
    }
}

class SignalTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    // The reports come from the test alone: real round trips of a loaded machine would add
    // their own.
    void enterQuietTable() {
        enterTable(GetParam());
        SmartFoxConnection::Instance()->client->EnableLagMonitor(false);
    }
    void report(int lagMs) {
        auto params = boost::make_shared<sfs::EventParams>();
        params->SetValue<std::int32_t>("lagValue", lagMs);
        // The scene's handler is called directly, so the tests can check the picture, the banner
        // and the last lag as soon as this returns.
        scene()->OnSmartFoxPing(sfs::BaseEvent(sfs::SFSEvent::PING_PONG, params, {}));
    }
    // A banner that doesn't exist, has no text or is inactive reads as an empty string, so callers
    // compare one value for "not shown".
    std::string banner() const {
        LowPingAnnoun* low = scene()->lowPingAnnoun.get();
        return low && low->text && low->isActive() ? low->text->getString() : "";
    }
    void hideBanner() {
        if (scene()->lowPingAnnoun) scene()->lowPingAnnoun->deactive();
    }
};

// The pictures are indexed by level minus one: 450 ms is level 3 and ArrPing[2], 100 ms is level 6
// and ArrPing[5]. The signal improves and then drops, so the picture has to follow in both
// directions.
TEST_P(SignalTest, ThePictureFollowsTheLevel) {
    enterQuietTable();
    engine::ui::ImageView* picture = scene()->ping->picture;
    ASSERT_NE(picture, nullptr);
    report(450);
    EXPECT_EQ(picture->getTextureFile(), ArrPing[2]);
    EXPECT_EQ(scene()->ping->level(), 3);
    report(100);
    EXPECT_EQ(scene()->ping->level(), 6);
    EXPECT_EQ(picture->getTextureFile(), ArrPing[5]);
    report(720);
    EXPECT_EQ(picture->getTextureFile(), ArrPing[0]);
}

TEST_P(SignalTest, TheLowSignalBannerShowsOnEntryAndAgainOnlyAfterTenSeconds) {
    enterQuietTable();
    struct Step {
        double after;  // seconds of scene clock before the report
        int lag;
        bool shown;
    };
    // On the running clock, 700 ms at 1 s shows the banner, the low reports at 6 s and 10 s fall
    // within ten seconds of it, and the one at 12 s shows it again. The good report at 13 s ends
    // the low spell, so 700 ms at 14 s shows it at once, two seconds after the last show.
    const Step steps[] = {{0, 699, false}, {1, 700, true},  {5, 700, false}, {4, 900, false},
                          {2, 700, true},  {1, 300, false}, {1, 700, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.lag) + " ms after " + std::to_string(step.after) + " s");
        // Without this a banner still up from an earlier step would pass for a new one.
        hideBanner();
        engine::testing::stepTime(step.after);
        report(step.lag);
        EXPECT_EQ(banner(), step.shown ? TableScene::kLowSignal : "");
        EXPECT_EQ(scene()->lastLag(), step.lag);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, SignalTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
