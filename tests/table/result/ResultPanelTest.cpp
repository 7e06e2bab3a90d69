// The result panel in phase 11: dice, the user's result, the user's bet on every door of the
// mode and the doors the user bought from the house, laid out side by side; gone 2 s later.
#include <boost/make_shared.hpp>
#include <map>

#include "TableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "sfs/RoomVariable.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/ResultSummary.h"
#include "util/GUtils.h"

namespace table_test {
namespace {

namespace P = TableProtocol;
using sfs::RoomVariable;

// Room variables hold a door's owner as text, so the user's id is needed in that form.
const std::string kMeId = std::to_string(kMe);

// The state of one door before the panel opens. Doors a case does not list have no bets and no
// owner set by the test.
struct Door {
    int door;
    double mine;       // the user's sent bets on it
    double total;      // the table's total on it
    bool ownedByMe;    // the user bought it from the house
};

struct PanelCase {
    const char* what;
    std::int32_t mode;
    std::vector<int> dice;
    std::vector<Door> doors;
    double gain;
    // Lists just the owned doors with money on them, since an owned door whose total is 0 gets no
    // row.
    std::vector<int> rows;  // the house rows shown, by door, left to right
};

class ResultPanelTest : public TableTest, public ::testing::WithParamInterface<PanelCase> {};

// Bets, dice, owners and gain are all in place before the phase is published, because the panel is
// checked directly afterwards without stepping time.
TEST_P(ResultPanelTest, ShowsTheRoundForTwoSeconds) {
    const PanelCase& c = GetParam();
    enterTable(c.mode);
    TableScene* table = scene();
    ASSERT_NE(table->resultSummary, nullptr);
    ResultSummary* panel = table->resultSummary.get();
    EXPECT_FALSE(panel->root->isVisible());

    std::vector<boost::shared_ptr<RoomVariable>> vars{
        boost::make_shared<RoomVariable>("rollDice", intArray(c.dice))};
    std::map<int, double> mine;
    for (const Door& d : c.doors) {
        LinhVat* door = table->round().doors()[d.door];
        door->AddBet(d.mine, true);
        // The rest of the total counts as other players' bets. For door 5 in the second case it is
        // 0 - 1000 = -1000, which brings the total back to 0 while the user's own bet stays 1000.
        door->AddBet(d.total - d.mine, false);
        mine[d.door] = d.mine;
        // A door the user does not own is given to another player's id, so the panel must compare
        // ids and not merely see that an owner exists.
        vars.push_back(boost::make_shared<RoomVariable>(P::doorOwnerVariable(d.door), d.ownedByMe ? kMeId : "100099"));
    }
    setRoomVariables(vars);
    table->takeRoundGain(c.gain);
    publishState(P::State::RESULT_SHOWN);

    ASSERT_TRUE(panel->root->isVisible());
    EXPECT_EQ(panel->moneyText->getString(), GUtils::ConvertMoneyToShortString(static_cast<long>(c.gain)));
    const engine::Color4B colour = panel->moneyText->getTextColor();
    // The green channel tells the two colours apart, and a gain of exactly 0 counts as yellow.
    EXPECT_EQ(colour.g, c.gain >= 0 ? 255 : 0) << "yellow for a win or nothing, red for a loss";
    EXPECT_EQ(panel->diceImages.size(), c.dice.size());

    // Mode 0 has six doors. The other mode adds doors 7 and 8, the rows.
    const int doorCount = c.mode ? 8 : 6;
    // The texts are indexed by door number from 1, so the list is one longer than the door count.
    ASSERT_EQ(panel->myBetTexts.size(), static_cast<std::size_t>(doorCount + 1));
    for (int door = 1; door <= doorCount; ++door) {
        // Looking up an unlisted door in the map yields 0, so the panel must show a zero bet there
        // too.
        EXPECT_EQ(panel->myBetTexts[door]->getString(), GUtils::ConvertMoneyToShortString(static_cast<long>(mine[door])))
            << "door " << door;
    }
    const int k = static_cast<int>(c.rows.size());
    for (int j = 0; j < k; ++j) {
        engine::ui::Widget* row = panel->houseRows[c.rows[j]].get();
        EXPECT_TRUE(row->isVisible()) << "door " << c.rows[j];
        // Rows are 135 wide and centred as a group, with integer division. Three rows start at
        // -405 / 2 = -202 and land at -135, 0 and 135, and a single row lands at -67 + 67 = 0.
        EXPECT_FLOAT_EQ(row->getPosition().x, static_cast<float>(-(k * 135) / 2 + 135 * j + 67));
        EXPECT_FLOAT_EQ(row->getPosition().y, -115.f);
    }
    // Counting over all doors catches a row that is visible but not expected, which the loop above
    // would miss.
    int shown = 0;
    for (int door = 1; door <= doorCount; ++door) shown += panel->houseRows[door]->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, k);
    EXPECT_EQ(panel->houseRowsPanel->isVisible(), k > 0);
    EXPECT_EQ(panel->resultPanel->getPosition(), k > 0 ? panel->resultPointAsOwner : panel->resultPoint);

    // Together the two steps bracket the 2 s: still shown at 1.9, gone at 2.1.
    engine::testing::stepTime(1.9);
    EXPECT_TRUE(panel->root->isVisible());
    engine::testing::stepTime(0.2);
    EXPECT_FALSE(panel->root->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultPanelTest,
    ::testing::Values(
        PanelCase{"no door owned", 0, {3, 3, 5}, {{1, 2000, 9000, false}, {4, 500, 500, false}}, 4000, {}},
        PanelCase{"an owned door with nothing on it", 0, {1, 2, 3},
                  {{2, 0, 3000, true}, {5, 1000, 0, true}}, -1000, {2}},
        PanelCase{"three owned doors", 0, {6, 6, 6},
                  {{1, 0, 1000, true}, {3, 0, 2000, true}, {6, 0, 3000, true}}, 0, {1, 3, 6}},
        PanelCase{"one die, bets on the rows", 1, {4}, {{4, 1000, 1000, false}, {7, 2000, 2000, false},
                                                        {8, 5000, 8000, false}}, 3000, {}},
        PanelCase{"one die, a row owned", 1, {2}, {{7, 0, 6000, true}, {8, 3000, 4000, false}}, -3000, {7}}),
    [](const ::testing::TestParamInfo<PanelCase>& info) {
        // Test names may hold letters, digits and underscores, so spaces and commas are replaced:
        // "one die, a row owned" becomes one_die__a_row_owned.
        std::string name = info.param.what;
        for (char& ch : name) ch = (ch == ' ' || ch == ',') ? '_' : ch;
        return name;
    });

}  // namespace
}  // namespace table_test
