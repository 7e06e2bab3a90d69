/*
 * Exercises the exchange of coins for cards and items, its history and its links, and compares the
 * coin count in the user record with the lobby header. The card and item tabs fill one outer list
 * of groups, and each group has an inner list whose rows hold up to three slots; the history has a
 * list of its own. A tap on a slot raises a question box, Yes sends the request, and requesting()
 * turns false once that has been answered or given up. The helpers look widgets up on each call,
 * since replies redraw the lists.
 */
#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "android/HostPeer.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyChangeRewardLayer.h"
#include "lobby/features/LobbyProfileLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/GUtils.h"

namespace lobby_test {
namespace {

LobbyChangeRewardLayer* exchange() {
    return LobbyChangeRewardLayer::existingInstance();
}
engine::ui::ListView* groups() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(exchange(), "ListView"));
}
// The inner list has the same name as the outer one, so it is looked for among the row's children,
// not from the screen's root.
engine::ui::ListView* innerList(int group) {
    engine::ui::Widget* row = groups() ? groups()->getItem(group) : nullptr;
    return row ? dynamic_cast<engine::ui::ListView*>(row->getChildByName("ListView")) : nullptr;
}
// Slot `slot` (1 to 3) of row `line` of group `group`'s inner list.
engine::ui::Widget* slotAt(int group, int line, int slot) {
    engine::ui::ListView* inner = innerList(group);
    engine::ui::Widget* row = inner && line < static_cast<int>(inner->getItems().size())
                                  ? inner->getItem(line)
                                  : nullptr;
    // Null also when the row no longer has that button, which the layout test reads as an empty
    // slot.
    return row ? dynamic_cast<engine::ui::Widget*>(row->getChildByName("Button" + std::to_string(slot)))
               : nullptr;
}
engine::ui::ListView* historyRows() {
    return dynamic_cast<engine::ui::ListView*>(FeatureTest::in(exchange(), "HistoryPanel/ListView"));
}
engine::Node* inHistoryRow(int index, const std::string& path) {
    engine::ui::Widget* row = historyRows() ? historyRows()->getItem(index) : nullptr;
    return row ? engine::testing::findNode(row, path) : nullptr;
}
std::string historyText(int index, const std::string& path) {
    auto* label = dynamic_cast<engine::ui::Text*>(inHistoryRow(index, path));
    return label ? label->getString() : "<missing " + path + ">";
}
int& coins() {
    return UserModel::Instance()->getUserInfo()->coin;
}
std::string headerCoins() {
    return FeatureTest::textAt("TopBackGround/MoneyInfoBorder/MoneyText");
}
std::vector<std::string> openedLinks() {
    std::vector<std::string> urls;
    // The host peer keeps the messages in the order they were sent. One without a url still adds
    // an empty entry, so the count stays true.
    for (const auto& m : android::HostPeer::instance().messagesNamed("OpenWebURL")) {
        urls.push_back(m.textParam("url").value_or(""));
    }
    return urls;
}

class ChangeRewardTest : public FeatureTest {
protected:
    void openExchange() {
        openFromBottomBar("ButtonChangeReward");
        ASSERT_TRUE(isOpen(exchange()));
    }
    void showTab(const char* button) {
        ASSERT_TRUE(tapIn(exchange(), button)) << button;
        // The animation runs first, then settle() waits for the list that the tab asks for.
        letAnimationsRun();
        ASSERT_TRUE(settle());
    }
};

TEST_F(ChangeRewardTest, CardExchangeChargesTheBalanceAndItsCancelRefundsIt) {
    openExchange();
    ASSERT_EQ(2u, groups()->getItems().size());
    EXPECT_TRUE(innerList(0)->isVisible()) << "the first group stands open";
    EXPECT_FALSE(innerList(1)->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(in(exchange(), "ButtonCard"))->isEnabled())
        << "the selected tab";

    // coins() returns a reference, so the value is copied here as the base for the checks below.
    const int start = coins();
    ASSERT_TRUE(engine::testing::tapWidget(slotAt(0, 0, 1)));
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Đổi thẻ cào", boxTitle());
    EXPECT_EQ("Bạn đã chọn loại thẻ VTT " + GUtils::ConvertMoneyToShortString(10000) +
                  ", bạn có đồng ý không?",
              boxMessage());
    ASSERT_TRUE(tapBoxYes());
    // While the request is on its way no other exchange can be asked.
    exchange()->ButtonChangeRewardCardHandle(slotAt(0, 0, 2));
    EXPECT_FALSE(boxUp());
    // A second Yes, sent straight to the handler, has to be dropped as well: if it were accepted,
    // the balance would end at start - 24000.
    exchange()->ButtonChangeRewardCardYes(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(start - 12000, coins()) << "charged once";
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(coins()), headerCoins());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Yêu cầu đổi thẻ cào VTT 10.000 đã thành công, xin vui lòng chờ duyệt.", boxMessage());
    ASSERT_TRUE(tapBoxYes());
    EXPECT_FALSE(exchange()->requesting());

    showTab("ButtonHistory");
    EXPECT_FALSE(groups()->isVisible());
    ASSERT_EQ(1u, historyRows()->getItems().size());
    EXPECT_EQ("Mã thẻ:", historyText(0, "KeyText2"));
    EXPECT_EQ("12.000 Xu", historyText(0, "CoinText"));
    // The space between date and time has been turned into a line break, as the profile test shows
    // in full.
    EXPECT_EQ(std::string::npos, historyText(0, "DateTimeText").find(' '));
    ASSERT_TRUE(inHistoryRow(0, "ButtonCancel")->isVisible());

    ASSERT_TRUE(engine::testing::tapWidget(inHistoryRow(0, "ButtonCancel")));
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Đổi vật phẩm", boxTitle());
    EXPECT_EQ("Bạn có muốn hủy bỏ đổi thưởng này?", boxMessage());
    ASSERT_TRUE(tapBoxNo());
    EXPECT_FALSE(boxUp());
    ASSERT_TRUE(engine::testing::tapWidget(inHistoryRow(0, "ButtonCancel")));
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Đã hủy yêu cầu và hoàn lại 12.000 Xu", boxMessage());
    ASSERT_TRUE(waitUntil([start] { return coins() == start; })) << "the refund is read back";
    // The history's new list and the balance are two replies; either may come first.
    ASSERT_TRUE(waitUntil([] {
        // The size is checked first: while the list is being redrawn it may be empty, and then
        // there is no row whose button could be read.
        return historyRows()->getItems().size() == 1 && !inHistoryRow(0, "ButtonCancel")->isVisible();
    })) << "drawn again";
    // The box closes before the back key is pressed, so that the key goes to the exchange screen.
    ASSERT_TRUE(tapBoxYes());

    engine::testing::pressBack();
    letAnimationsRun();
    EXPECT_EQ(nullptr, exchange());
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
}

TEST_F(ChangeRewardTest, UnansweredExchangeChargesNothingAndTheNextRequestGoes) {
    openExchange();
    const int start = coins();
    // Only the next exchange goes unanswered; the repeated one below reaches the service and is
    // charged.
    answerNothing("ChangeRewardCard");
    ASSERT_TRUE(engine::testing::tapWidget(slotAt(0, 0, 1)));
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    // The flag has to drop without a reply, or the next tap would be ignored like the one in the
    // test above.
    EXPECT_FALSE(exchange()->requesting());
    EXPECT_EQ(start, coins());
    ASSERT_TRUE(engine::testing::tapWidget(slotAt(0, 0, 1)));
    ASSERT_TRUE(boxUp()) << "the next tap asks again";
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    EXPECT_EQ(start - 12000, coins());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Yêu cầu đổi thẻ cào VTT 10.000 đã thành công, xin vui lòng chờ duyệt.",
              boxMessage());
}

TEST_F(ChangeRewardTest, CardsGoThreeToARowAndTheLastRowKeepsOnlyItsCards) {
    std::string body = R"({"status":1,"items":[)";
    // With three cards to a row, 4 cards take two rows and leave one in the last, 3 fill one row,
    // 6 fill two and 1 stands alone; the table below expects 2, 1, 2 and 1 rows.
    const int sizes[] = {4, 3, 6, 1};
    for (int g = 0; g < 4; ++g) {
        body += std::string(g ? "," : "") + R"({"name":"G)" + std::to_string(g) +
                R"(","title":"","url":"","link":"","items":[)";
        for (int k = 0; k < sizes[g]; ++k) {
            // Ids stay distinct because no group has more than 10 cards: group 2 uses 20 to 25.
            // The price is a text with dots, the value a plain number.
            body += std::string(k ? "," : "") + R"({"itemid":)" + std::to_string(g * 10 + k) +
                    R"(,"price":"20.000","value":25000,"cardtype":"VNP"})";
        }
        body += "]}";
    }
    answer("GetChangeRewardCardList", body + "]}");
    openExchange();
    ASSERT_EQ(4u, groups()->getItems().size());
    struct Case {
        int group, rows;
        const char* lastRowSlots;  // which of slots 1 to 3 the last row keeps
    };
    for (const Case& c : {Case{0, 2, "100"}, Case{1, 1, "111"}, Case{2, 2, "111"}, Case{3, 1, "100"}}) {
        SCOPED_TRACE(c.group);
        ASSERT_EQ(static_cast<size_t>(c.rows), innerList(c.group)->getItems().size());
        for (int slot = 1; slot <= 3; ++slot) {
            // An unused slot has to be gone from the row, not just hidden, since slotAt() finds
            // hidden ones too.
            EXPECT_EQ(c.lastRowSlots[slot - 1] == '1', slotAt(c.group, c.rows - 1, slot) != nullptr)
                << "slot " << slot;
        }
    }
    auto slotText = [](const char* name) {
        auto* label = dynamic_cast<engine::ui::Text*>(slotAt(0, 0, 1)->getChildByName(name));
        return label ? label->getString() : std::string("<missing>");
    };
    EXPECT_EQ("VNP", slotText("Title"));
    // The text 20.000 has to be read as 20000; taken for a decimal number it would be 20.
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(20000), slotText("Price")) << "the dots are thousands";
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(25000) + " Xu", slotText("Value"));

    // Opening the third group closes the first; only one stands open.
    ASSERT_TRUE(engine::testing::tapWidget(
        dynamic_cast<engine::ui::Widget*>(groups()->getItem(2)->getChildByName("Background"))));
    for (int g = 0; g < 4; ++g) EXPECT_EQ(g == 2, innerList(g)->isVisible()) << g;
}

TEST_F(ChangeRewardTest, EachGroupsLinkOpensItsOwnAddress) {
    answer("GetChangeRewardCardList",
           R"({"status":1,"items":[)"
           R"({"name":"A","title":"Xem A","url":"https://a.example.vn/","link":"a","items":[]},)"
           R"({"name":"B","title":"Xem B","url":"https://b.example.vn/","link":"b","items":[]},)"
           R"({"name":"C","title":"Xem C","url":"file:///sdcard/a.html","link":"c","items":[]}]})");
    openExchange();
    ASSERT_EQ(3u, groups()->getItems().size());
    for (int g : {0, 1, 2}) {
        engine::ui::ListView* inner = innerList(g);
        // A group without items still has one row, which carries its link.
        ASSERT_EQ(1u, inner->getItems().size());
        auto* link = dynamic_cast<engine::ui::Widget*>(
            engine::testing::findNode(inner->getItem(0), "Text1/Button"));
        // Only one group stands open, so the links of the others could not be tapped; the handler
        // is called with each link button instead.
        exchange()->ButtonLinkHandle(link);
    }
    EXPECT_EQ((std::vector<std::string>{"https://a.example.vn/", "https://b.example.vn/"}),
              openedLinks())
        << "a link that is no web address is not opened";
}

TEST_F(ChangeRewardTest, ItemExchangeChargesTheBalanceAndARefusalLeavesItUntouched) {
    openExchange();
    // The item tab fills the same list that held the cards, so slotAt() now finds items.
    showTab("ButtonItem");
    ASSERT_EQ(2u, groups()->getItems().size());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(in(exchange(), "ButtonItem"))->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(in(exchange(), "ButtonCard"))->isEnabled());
    const int start = coins();

    // The service refuses: the phone costs more than the player has.
    ASSERT_TRUE(engine::testing::tapWidget(slotAt(0, 0, 2)));
    EXPECT_EQ("Bạn đã chọn vật phẩm Xiaomi Điện thoại Redmi 13C, bạn có đồng ý không?", boxMessage());
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Bạn không đủ Xu để đổi phần thưởng này", boxMessage());
    EXPECT_EQ(start, coins());
    ASSERT_TRUE(tapBoxYes());
    EXPECT_FALSE(exchange()->requesting()) << "a refusal lets the next request go";

    // The scripted reply carries neither price nor item name, so the amount and the names checked
    // below come from the item that was tapped.
    answer("ChangeRewardItem", R"({"status":1,"msg":"ok"})");
    ASSERT_TRUE(engine::testing::tapWidget(slotAt(0, 0, 1)));
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(settle());
    EXPECT_EQ(start - 6000000, coins());
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(coins()), headerCoins());
    EXPECT_EQ("Yêu cầu đổi vật phẩm Samsung Điện thoại Galaxy A15 đã thành công, chúng tôi sẽ liên "
              "hệ với bạn trong thời gian sớm nhất.",
              boxMessage());
}

// From the profile the exchange starts on the history, and its close brings the profile back.
TEST_F(ChangeRewardTest, OpenedFromTheProfileShowsTheHistoryAndReturnsToTheProfile) {
    // Scripted before the profile is opened, so it is waiting when the history tab asks for it.
    answer("GetChangeRewardHistoryList",
           R"({"status":1,"cards":[{"id":5,"datetime":"27/12/2026 10:00","type":"ITEM",)"
           R"("typename":"Điện thoại","itemname":"Galaxy","requeststate":"Đang xử lý","code":"",)"
           R"("serial":"","price":0,"coin":6000000,"cancel":false}]})");
    ASSERT_TRUE(tap("TopBackGround/ButtonAvatar"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    // This pointer may be kept: the profile is hidden while the exchange is up, not destroyed, and
    // is used again at the end.
    LobbyProfileLayer* profile = LobbyProfileLayer::existingInstance();
    ASSERT_TRUE(isOpen(profile));
    ASSERT_TRUE(tapIn(profile, "ButtonHistoryTrade"));
    ASSERT_TRUE(tapIn(profile, "HistoryPanel/ButtonChangeRewardHistory"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(isOpen(exchange()));
    EXPECT_FALSE(profile->isVisible());
    EXPECT_EQ(LobbyChangeRewardLayer::TAB_HISTORY, exchange()->selectedTab);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(in(exchange(), "ButtonHistory"))->isEnabled());
    ASSERT_EQ(1u, historyRows()->getItems().size()) << "only the history was loaded";
    EXPECT_FALSE(inHistoryRow(0, "ButtonCancel")->isVisible());
    EXPECT_FALSE(inHistoryRow(0, "KeyText2")->isVisible()) << "an item has no code line";
    EXPECT_EQ("Tình trạng:", historyText(0, "KeyText3"));
    EXPECT_EQ("Đang xử lý", historyText(0, "KeyText3/ValueText3"));
    EXPECT_EQ("27/12/2026\n10:00", historyText(0, "DateTimeText"));
    EXPECT_TRUE(groups()->getItems().empty()) << "the cards were never asked for";

    ASSERT_TRUE(tapIn(exchange(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_EQ(nullptr, exchange());
    EXPECT_TRUE(profile->isVisible());
}

}  // namespace
}  // namespace lobby_test
