// The play history's rows from the reply: the house's and the user's door pictures and their
// heights, the results, the dice of both kinds of round, and the wait for the reply.
#include <boost/make_shared.hpp>

#include <map>
#include <string>

#include "TableFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/popups/HistoryBetLayer.h"
#include "table/popups/PlayHistoryProtocol.h"

namespace table_test {
namespace {

namespace H = PlayHistoryProtocol;
namespace P = TableProtocol;
using engine::testing::findNode;

// Builds play-history records by hand, hands them to the history screen and checks the rows it
// draws. Each Record becomes an SFSObject, and the objects are packed into an array that goes
// either straight to SetListOfUserPlayHistory or through reply, which sends it as the server's
// response. The reading helpers then take pictures, texts and heights back out of the node tree. A
// test has to call open first, because the list is looked up under the root of the live screen.
struct Record {
    std::vector<std::int32_t> dice;
    std::map<std::string, std::int64_t> amounts;  // by key
    // Stays 0 when a test gives no time; such a row shows an empty DateTimeText.
    std::int64_t date = 0;
};

// Writes all three dice keys whatever the record holds, with 0 for a die it lacks: {2} goes out as
// 2, 0, 0. Amounts are written only for the keys listed, so a record can leave a door out
// altogether or send it as 0.
boost::shared_ptr<sfs::SFSObject> recordObject(const Record& r) {
    auto object = sfs::SFSObject::NewInstance();
    object->PutLong(H::KEY_DATE_CREATED, r.date);
    for (std::size_t i = 0; i < 3; ++i) object->PutInt(H::KEY_DICE[i], i < r.dice.size() ? r.dice[i] : 0);
    for (const auto& [key, amount] : r.amounts) object->PutLong(key, amount);
    return object;
}

boost::shared_ptr<sfs::SFSArray> histories(const std::vector<Record>& records) {
    auto array = sfs::SFSArray::NewInstance();
    for (const Record& r : records) array->AddSFSObject(recordObject(r));
    return array;
}

class HistoryRowsTest : public TableTest {
protected:
    // Enters table 0 in every test, so the one-die rows checked below cannot come from the table's
    // mode; they follow from the record. The check is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    HistoryBetLayer* open() {
        enterTable(0);
        GModuleManager::showModuleID(scene()->moduleParent(), ModuleIdDefine::HISTORY_BET_LAYER, false);
        HistoryBetLayer* history = HistoryBetLayer::existingInstance();
        EXPECT_TRUE(history && history->getIsInit());
        return history;
    }
    engine::ui::ListView* list() const {
        return dynamic_cast<engine::ui::ListView*>(findNode(HistoryBetLayer::existingInstance()->root, "ListView"));
    }
    engine::Node* row(std::size_t i) const { return list()->getItem(i); }
    static std::string text(engine::Node* row, const std::string& path) {
        auto* label = engine::testing::findWidgetAs<engine::ui::Text>(row, path);
        return label ? label->getString() : "<missing " + path + ">";
    }
    // Walks Icon1 to Icon8 in order and keeps the visible ones as "file amount", so one comparison
    // covers which doors show, their order and their amounts. A missing icon is skipped just like
    // a hidden one.
    static std::vector<std::string> pictures(engine::Node* row, const std::string& panel) {
        std::vector<std::string> shown;
        for (int k = 1; k <= 8; ++k) {
            auto* icon = engine::testing::findWidgetAs<engine::ui::ImageView>(row, panel + "/Icon" + std::to_string(k));
            if (icon && icon->isVisible()) shown.push_back(icon->getTextureFile() + " " + text(icon, "Value"));
        }
        return shown;
    }
    // The records travel along even when error is not 0, so a list that stays empty after an error
    // reply is due to the code and not to missing data. The closing sync lets the client take the
    // reply in before the test looks.
    void reply(std::int32_t error, const std::vector<Record>& records) {
        auto data = sfs::SFSObject::NewInstance();
        data->PutSFSArray(H::KEY_HISTORIES, histories(records));
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt(P::KEY_ERROR, error);
        params->PutUtfString(P::KEY_MESSAGE, "");
        params->PutSFSObject(P::KEY_DATA, data);
        server_->Server().SendExtensionResponse(kMe, P::GET_USER_PLAY_HISTORY_RESPONSE, params);
        sync();
    }
};

TEST_F(HistoryRowsTest, ThreeDiceRowsShowTheDoorsWithAmountsAndGrowWithThem) {
    open();
    HistoryBetLayer::SetListOfUserPlayHistory(histories({
        // Four doors with bets, one of them past 32 bits; the rows ignore "top" and "bot".
        {{1, 2, 6},
         {{"nai", 1000}, {"ga", 5000000000LL}, {"tom", 2000}, {"ca", 500}, {"top", 9000},
          {"playAmount", -3500}, {"naiHostAmount", 0}, {"hostAmount", 7000}}},
        // No bet at all, a house part of only zeros, no result, no time.
        {{3, 3, 3}, {}},
    }));
    // Fatal on purpose: the rows are dereferenced below, and a shorter list would crash the test
    // instead of failing it.
    ASSERT_EQ(list()->getItems().size(), 2u);
    engine::Node* first = row(0);
    // The doors come in the screen's own order, not in that of the map, which would sort them ca,
    // ga, nai, tom. Amounts are shortened only when large: 1000 reads 1.000 and 5000000000 reads
    // 5Ty.
    EXPECT_EQ(pictures(first, "Bets"),
              (std::vector<std::string>{"res/Global/XiNgau_1S_Nai.png 1.000", "res/Global/XiNgau_3S_Ga.png 5Ty",
                                        "res/Global/XiNgau_6S_Tom.png 2.000", "res/Global/XiNgau_4S_Ca.png 500"}));
    // Picture rows are 50 high and hold three doors: four bets take two rows, so 100. An empty
    // panel keeps the height of one row, as HostPanel does here with its single amount of 0.
    EXPECT_FLOAT_EQ(findNode(first, "Bets")->getContentSize().height, 100.f);
    EXPECT_FLOAT_EQ(findNode(first, "HostPanel")->getContentSize().height, 50.f);
    EXPECT_EQ(text(first, "UserCoin"), "-3.500 Xu");
    EXPECT_EQ(text(first, "CaiCoin"), "") << "a house of no amount shows no result";
    EXPECT_FLOAT_EQ(findNode(first, "Bets")->getPositionY(), 65.f);
    // The row's height is the sum of its parts, 65 + 100 + 15 + 50 = 230, so it has to be worked
    // out after the height of Bets is known.
    EXPECT_FLOAT_EQ(first->getContentSize().height, 65.f + 100.f + 15.f + 50.f);
    // The third die is 6 and its picture is the 4S one: the number in the file name is not the
    // value of the die.
    EXPECT_EQ(engine::testing::findWidgetAs<engine::ui::ImageView>(first, "Results/Result3")->getTextureFile(),
              "res/Global/XiNgau_4S_Ca.png");
    EXPECT_TRUE(findNode(first, "Results/Result2")->isVisible());

    engine::Node* second = row(1);
    EXPECT_TRUE(pictures(second, "Bets").empty());
    EXPECT_FLOAT_EQ(findNode(second, "Bets")->getContentSize().height, 50.f);
    EXPECT_EQ(text(second, "UserCoin"), "") << "a result of 0 leaves the layout's text";
    EXPECT_EQ(text(second, "DateTimeText"), "");

    // Rows alternate: the template's background first, then black at 89.
    auto* shaded = dynamic_cast<engine::ui::Layout*>(second);
    ASSERT_TRUE(shaded);
    EXPECT_EQ(shaded->getBackGroundColor(), engine::Color3B::BLACK);
    EXPECT_EQ(shaded->getBackGroundColorOpacity(), HistoryBetLayer::kOddRowOpacity);
    EXPECT_NE(dynamic_cast<engine::ui::Layout*>(first)->getBackGroundColorOpacity(),
              HistoryBetLayer::kOddRowOpacity);
}

TEST_F(HistoryRowsTest, OneDieRowsReadTheRowsAndShowOneDieAboveOrBelow) {
    open();
    HistoryBetLayer::SetListOfUserPlayHistory(histories({
        {{2}, {{"top", 4000}, {"bot", 1000}, {"topHostAmount", 3000}, {"hostAmount", -2500}}},
        {{5}, {{"cua", 1000}}},
    }));
    ASSERT_EQ(list()->getItems().size(), 2u);
    engine::Node* first = row(0);
    EXPECT_EQ(pictures(first, "Bets"),
              (std::vector<std::string>{"res/Global/1S_Tren.png 4.000", "res/Global/1S_Duoi.png 1.000"}));
    EXPECT_EQ(pictures(first, "HostPanel"), (std::vector<std::string>{"res/Global/1S_Tren.png 3.000"}));
    // The house's result shows here because topHostAmount is not 0; in the three-dice test a
    // hostAmount of 7000 stays hidden beside a house part of only zeros.
    EXPECT_EQ(text(first, "CaiCoin"), "-2.500 Xu");
    // A die of 2 reads "Trên" and a die of 5 reads "Dưới". The other two results, sent as 0, are
    // hidden.
    EXPECT_EQ(text(first, "Results/Result1/Text"), "Trên");
    EXPECT_FALSE(findNode(first, "Results/Result2")->isVisible());
    EXPECT_FALSE(findNode(first, "Results/Result3")->isVisible());
    EXPECT_EQ(text(row(1), "Results/Result1/Text"), "Dưới");
}

TEST_F(HistoryRowsTest, EightDoorsTakeThreePictureRows) {
    open();
    std::map<std::string, std::int64_t> all;
    for (int door = 0; door < H::DOOR_COUNT; ++door) all[H::KEY_DOOR_BETS[door]] = 1000;
    HistoryBetLayer::SetListOfUserPlayHistory(histories({{{4}, all}}));
    ASSERT_EQ(list()->getItems().size(), 1u);
    EXPECT_EQ(pictures(row(0), "Bets").size(), 8u);
    // Eight doors at three to a row fill 3 + 3 + 2, so three rows of 50.
    EXPECT_FLOAT_EQ(findNode(row(0), "Bets")->getContentSize().height, 150.f);
}

TEST_F(HistoryRowsTest, TheTableHandsTheReplyOnOnlyWhileTheHistoryWaits) {
    open();
    engine::testing::stepTime(0.5);
    sync();
    EXPECT_EQ(server_->ExtensionRequests(P::GET_USER_PLAY_HISTORY).size(), 1u);
    EXPECT_TRUE(blockerUp());
    // The error reply carries a good record, which must not reach the list.
    reply(1, {{{1, 2, 3}, {{"nai", 1000}}}});
    EXPECT_FALSE(blockerUp()) << "an error reply takes the blocker down and shows nothing";
    EXPECT_TRUE(list()->getItems().empty());
    reply(0, {{{1, 2, 3}, {{"nai", 1000}}}});
    EXPECT_EQ(list()->getItems().size(), 1u) << "a second reply in the wait still counts";

    // Ten seconds are enough to end the wait, after which waiting() turns false.
    engine::testing::stepTime(10.0);
    EXPECT_FALSE(HistoryBetLayer::existingInstance()->waiting());
    // This reply holds two records while the list holds one, so a late reply that got through
    // would change the count to 2.
    reply(0, {{{1, 2, 3}, {{"nai", 1000}}}, {{4, 5, 6}, {{"bau", 1000}}}});
    EXPECT_EQ(list()->getItems().size(), 1u) << "a reply after the wait is dropped";
    EXPECT_FALSE(blockerUp());
}

}  // namespace
}  // namespace table_test
