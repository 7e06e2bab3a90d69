// The rule screens print the configuration's payout factors cut to whole numbers; the one-die
// guide rounds its row factor; a guide's first tap turns the page and the second closes it.
#include "TableFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "model/GameplayConfig.h"
#include "table/popups/IngameHelpLayer.h"
#include "table/popups/IngameRuleLayer.h"

namespace table_test {
namespace {

// Sets payout factors in the shared GameplayConfig, opens the rule and guide screens and compares
// the printed numbers, then closes the screens by tap or back key. The factors have to be set
// before show, since the texts are checked right after it. The guide tests build on the same
// helpers and run once for each table mode.
class RulesHelpTest : public TableTest {
protected:
    void show(GModuleID* id) {
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(), id, false);
    }
    void enter(int mode) {
        enterTable(mode);
        ASSERT_TRUE(settle());
    }
    // The manager has hidden it (the object itself goes at the end of the frame).
    static bool closed(GModuleLayer* layer) { return !layer || !layer->getIsInit(); }
    void tapAnywhere() {
        // The frame of zero seconds lets the closing work of the tap finish without moving the
        // clock.
        engine::testing::tap(engine::Vec2(100, 100));
        engine::testing::runFrames(1, 0.f);
    }
};

TEST_F(RulesHelpTest, TheThreeDiceRulesPrintTheFactorsCutToWholeNumbers) {
    enter(0);
    struct Case {
        float x2;
        float x3;
        const char* shownX2;
        const char* shownX3;
    };
    // The second case tells cutting from rounding: 1.9 and 2.5 print as 1 and 2, where rounding up
    // would give 2 and 3. It also shows that the factors are read anew at each opening.
    for (const Case& c : {Case{2.f, 3.f, "2", "3"}, Case{1.9f, 2.5f, "1", "2"}}) {
        GameplayConfig::x2WIN = c.x2;
        GameplayConfig::x3WIN = c.x3;
        show(ModuleIdDefine::INGAME_RULE_LAYER);
        EXPECT_EQ(textAt("LayerRule/ContentPanel/TextX2/Text"), c.shownX2);
        EXPECT_EQ(textAt("LayerRule/ContentPanel/TextX3/Text"), c.shownX3);
        // Closes the screen so that the next pass opens it with the new factors.
        tapAnywhere();
        EXPECT_TRUE(closed(IngameRuleLayer::existingInstance())) << "a tap closes the rules";
    }
}

TEST_F(RulesHelpTest, TheOneDieRulesAndGuideShowItsFactors) {
    enter(1);
    // The same 1.9 reads "1" in the rules and "X2" in the guide.
    GameplayConfig::TOP_DOWN_WIN = 1.9f;
    GameplayConfig::ONE_BET_WIN = 6.f;
    show(ModuleIdDefine::INGAME_RULE_1_XINGAU_LAYER);
    EXPECT_EQ(textAt("LayerRule_1_XiNgau/ContentPanel/AnX1/TienX1"), "1");
    EXPECT_EQ(textAt("LayerRule_1_XiNgau/ContentPanel/AnX6/TienX6"), "6");
    engine::testing::pressBack();
    EXPECT_TRUE(closed(IngameRule_1_XiNgau_Layer::existingInstance())) << "the back key closes the rules";

    show(ModuleIdDefine::INGAME_HELP_1_XINGAU_LAYER);
    EXPECT_EQ(textAt("LayerHelp_1_XiNgau/Panel1/XiNgau_Tren/X"), "X2") << "the guide rounds";
}

// The fixture is already a gtest Test through its base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GuidePagesTest : public RulesHelpTest, public ::testing::WithParamInterface<int> {};

TEST_P(GuidePagesTest, TheFirstTapTurnsThePageAndTheSecondClosesIt) {
    const int mode = GetParam();
    enter(mode);
    {
        GModuleID* id = mode ? ModuleIdDefine::INGAME_HELP_1_XINGAU_LAYER : ModuleIdDefine::INGAME_HELP_LAYER;
        const std::string layout = mode ? "LayerHelp_1_XiNgau" : "LayerHelp";
        // Looks the guide up anew at every call. A pointer kept from the first opening would
        // dangle once the closed guide is deleted.
        auto live = [mode]() -> TableHelpPages* {
            if (mode) return IngameHelp_1_XiNgau_Layer::existingInstance();
            return IngameHelpLayer::existingInstance();
        };
        show(id);
        EXPECT_TRUE(nodeAt(layout + "/Panel1")->isVisible());
        EXPECT_FALSE(nodeAt(layout + "/Panel2")->isVisible());
        tapAnywhere();
        ASSERT_NE(live(), nullptr) << "the first tap never closes";
        EXPECT_FALSE(nodeAt(layout + "/Panel1")->isVisible());
        EXPECT_TRUE(nodeAt(layout + "/Panel2")->isVisible());
        tapAnywhere();
        EXPECT_TRUE(closed(live()));

        // The closed guide is deleted at the end of a frame, so one has to pass before the same
        // screen is shown again.
        engine::testing::runFrames(1, 0.f);
        show(id);
        EXPECT_FALSE(live()->onSecondPage()) << "every opening starts on the first page";
        // Unlike a tap, which would only turn the page here, the back key closes the guide at
        // once.
        engine::testing::pressBack();
        EXPECT_TRUE(closed(live())) << "the back key closes from the first page";
    }
}

// 0 runs the three-dice guide and 1 the one-die guide.
INSTANTIATE_TEST_SUITE_P(BothModes, GuidePagesTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace table_test
