// The house's panels on their own: a taken door's notice with a long name, and the door totals
// panel with replies of every length.
#include <string>
#include <vector>

#include "SimTableScene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "table/house/BangHuyCua.h"
#include "table/house/HuyCua.h"
#include "table/house/IngameCanTien_Layer.h"

namespace {

class HousePanelsTest : public SimTableScene {};

// The limit counts UTF-8 bytes, not letters: "Khách" is five letters but six bytes and still fits.
// Two dots mark a cut name, so a name of exactly eight bytes has none.
TEST_P(HousePanelsTest, ATakenDoorNamesItsBuyerInEightBytesAtMost) {
    enterAs(kPlayer);
    HuyCua* panel = scene()->doorSale->doorPanels.back().get();
    struct Case {
        const char* name;
        const char* notice;
    };
    // In "Phạm Đức" the first four letters take six bytes and the space is the seventh, so the
    // two-byte "Đ" would end on the ninth and the cut falls back to seven.
    for (const Case& c : std::vector<Case>{
             {"Khách", "Khách đã nhận"},
             {"abcdefgh", "abcdefgh đã nhận"},
             {"abcdefghi", "abcdefgh.. đã nhận"},
             // The eighth byte falls inside "Đ": the whole character goes.
             {"Phạm Đức", "Phạm .. đã nhận"},
             {"", " đã nhận"},
         }) {
        panel->UpdateView(false, 1500, c.name);
        EXPECT_EQ(panel->takenNotice->getString(), c.notice) << c.name;
        EXPECT_TRUE(panel->takenPanel->isVisible());
        EXPECT_FALSE(panel->onSalePanel->isVisible());
    }
}

// Entry 0 of both lists is ignored and row n shows entry n + 1. The shorter list sets the number
// of rows, with eight at most: four house entries and two buyer entries leave one row, twelve of
// each leave eight.
TEST_P(HousePanelsTest, TheDoorTotalsShowTheDoorsTheReplyCovers) {
    enterAs(kPlayer);
    struct Case {
        const char* what;
        std::vector<std::int32_t> dealer;
        std::vector<std::int32_t> banker;
        std::vector<std::string> rows;  // "house / buyer" per row
    };
    const std::vector<Case> cases = {
        {"three dice", {0, 1000000, 2, 3, 4, 5, 6}, {0, 0, 0, 7, 0, 0, 0},
         {"1000000 Xu / 0 Xu", "2 Xu / 0 Xu", "3 Xu / 7 Xu", "4 Xu / 0 Xu", "5 Xu / 0 Xu", "6 Xu / 0 Xu"}},
        {"entry 0 only", {0}, {0}, {}},
        {"empty", {}, {}, {}},
        {"a buyer list cut short", {0, 1, 2, 3}, {0, 9}, {"1 Xu / 9 Xu"}},
        {"more entries than doors", std::vector<std::int32_t>(12, 1), std::vector<std::int32_t>(12, 2),
         std::vector<std::string>(8, "1 Xu / 2 Xu")},
    };
    GModuleManager::showModuleID(scene()->moduleParent(), ModuleIdDefine::INGAME_CAN_TIEN_LAYER, false);
    IngameCanTien_Layer* panel = IngameCanTien_Layer::existingInstance();
    ASSERT_TRUE(panel && panel->getIsInit());
    for (const Case& c : cases) {
        // The same panel takes the replies in turn, so each has to replace the rows before it:
        // "entry 0 only" must clear the six rows of the first case.
        panel->updateDisplayed(c.dealer, c.banker);
        std::vector<std::string> rows;
        for (engine::ui::Widget* row : panel->listView->getItems()) {
            rows.push_back(dynamic_cast<engine::ui::Text*>(row->getChildByName("XuNhaCai"))->getString() + " / " +
                           dynamic_cast<engine::ui::Text*>(row->getChildByName("XuBanker"))->getString());
        }
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // A one-die reply: eight doors, the two rows last.
    panel->updateDisplayed(std::vector<std::int32_t>(9, 0), std::vector<std::int32_t>(9, 0));
    EXPECT_EQ(panel->listView->getItems().size(), 8u);

    // The close button, then the panel is gone.
    panel->onCloseButtonHandle(nullptr);
    // Pumping before the check also allows for a removal that waits for a frame. The panel pointer
    // must not be used from here on.
    pump();
    EXPECT_EQ(IngameCanTien_Layer::existingInstance(), nullptr);
}

// Three dice are enough here, since the one-die layout is tested by handing the panel a nine-entry
// reply directly.
INSTANTIATE_TEST_SUITE_P(ThreeDice, HousePanelsTest, ::testing::Values(sim::GameplaySettings::kThreeDice));

}  // namespace
