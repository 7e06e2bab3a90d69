/*
 * Checks what the tabs of the event screens show: rules, code lists, records, award groups and
 * history. A test queues a service reply, or relies on the fixture's seeded data, then opens a hub
 * and taps one of its tab buttons through openEventTab(). It reads the tab's list row by row
 * through small helpers that accept a null parent. In the tables with a header, item 0 is that
 * header, so data rows start at index 1. Tests that open several tabs in turn close each one
 * before the next, so that every opening makes a new request.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleLayer.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/events/EventModules.h"

namespace lobby_test {
namespace {

using M = ModuleIdDefine;

// The default path suits the tabs whose list sits directly under the root. A null parent, a
// missing node or a node of another type all give null.
engine::ui::ListView* listIn(engine::Node* parent, const std::string& path = "ListView") {
    return parent ? dynamic_cast<engine::ui::ListView*>(engine::testing::findNode(parent, path))
                  : nullptr;
}

std::string textOf(engine::Node* parent, const std::string& path) {
    auto* label =
        parent ? dynamic_cast<engine::ui::Text*>(engine::testing::findNode(parent, path)) : nullptr;
    return label ? label->getString() : "<missing " + path + ">";
}

// The darker of the two alternating row styles: a solid background with opacity 99. A null row, or
// one that is no Layout, counts as not dark.
bool dark(engine::Node* row) {
    auto* panel = dynamic_cast<engine::ui::Layout*>(row);
    return panel &&
           panel->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::SOLID &&
           panel->getBackGroundColorOpacity() == 99;
}

bool shown(engine::Node* parent, const std::string& path) {
    engine::Node* node = parent ? engine::testing::findNode(parent, path) : nullptr;
    return node && node->isVisible();
}

// Numbers the codes from 1, so a row's text tells its place in the whole list. A count of 2 gives
// the items {"code":"C1"},{"code":"C2"}.
std::string codesReply(int count) {
    std::string items;
    for (int i = 1; i <= count; ++i) {
        if (!items.empty()) items += ",";
        items += R"({"code":"C)" + std::to_string(i) + R"("})";
    }
    return R"({"status":1,"items":[)" + items + "]}";
}

class EventContentTest : public EventTest {
protected:
    // The hub has to be open before its button can be tapped. The layer is looked up last, because
    // the tab comes into being through that tap. Replies must be queued before this call.
    GModuleLayer* openEventTab(GModuleID* hub, const char* button, GModuleID* tab) {
        openHub(hub);
        openTab(hub, button);
        return layerOf(tab);
    }
};

TEST_F(EventContentTest, VipCodeChatRuleShowsTheTextAndBothTables) {
    GModuleLayer* tab =
        openEventTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonRule", M::LOBBY_VIP_CODE_CHAT_RULE_LAYER);
    engine::ui::ListView* content = listIn(tab->root);
    ASSERT_TRUE(content && content->isVisible());
    EXPECT_NE(std::string::npos, textOf(content, "ItemText/Text").find("Mỗi ngày người chơi VIP"));
    engine::ui::ListView* cards = listIn(content, "CardList/ListView");
    ASSERT_EQ(4u, cards->getItems().size()) << "the header and three rows";
    EXPECT_EQ("100.000 Xu", textOf(cards->getItem(1), "ValueText"));
    EXPECT_EQ("1", textOf(cards->getItem(1), "NumText"));
    EXPECT_EQ("2.000.000 Xu", textOf(cards->getItem(3), "ValueText"));
    // Shading alternates starting from the first data row: items 1 and 3 are dark, item 2 is not.
    // The header is not part of the pattern.
    EXPECT_TRUE(dark(cards->getItem(1)));
    EXPECT_FALSE(dark(cards->getItem(2)));
    engine::ui::ListView* prizes = listIn(content, "RewardList/ListView");
    ASSERT_EQ(4u, prizes->getItems().size());
    EXPECT_EQ("Giải nhì", textOf(prizes->getItem(2), "Giai"));
    EXPECT_EQ("200.000 Xu", textOf(prizes->getItem(2), "DailyText"));
    EXPECT_EQ("2.000.000 Xu", textOf(prizes->getItem(2), "AllText"));
    EXPECT_TRUE(dark(prizes->getItem(1)));
    EXPECT_TRUE(dark(prizes->getItem(3)));
}

TEST_F(EventContentTest, LuckyDrawRuleShowsItsScheduleWithShortAmounts) {
    answer("GetDailyRewardRule",
           R"({"status":1,"information":{"regulation":"Quay","firstprize":1,"secondprize":2,)"
           R"("encouragementprize":10,"data":[{"time":"12:00","firstprize":1500000,)"
           R"("secondprize":25000,"encouragementprize":1000}]}})");
    GModuleLayer* tab =
        openEventTab(M::LOBBY_DAILY_REWARD_LAYER, "ButtonRule", M::LOBBY_DAILY_REWARD_RULE_LAYER);
    // The schedule is a list inside an item of the tab's outer list, hence the longer path. It has
    // the header and one row for the single entry in "data".
    engine::ui::ListView* schedule = listIn(tab->root, "ListView/Item/ListView");
    ASSERT_EQ(2u, schedule->getItems().size());
    engine::Node* header = schedule->getItem(0);
    // The same keys mean two things in the reply. At the top level they count the prizes and go
    // into the header, as in "10 GIẢI K/KHÍCH"; inside "data" they are amounts of money.
    EXPECT_EQ("1 GIẢI NHẤT", textOf(header, "Rank1"));
    EXPECT_EQ("2 GIẢI NHÌ", textOf(header, "Rank2"));
    EXPECT_EQ("10 GIẢI K/KHÍCH", textOf(header, "Rank3"));
    EXPECT_EQ("12:00", textOf(schedule->getItem(1), "Time"));
    // Amounts are shortened with a comma as the decimal sign: 1500000 becomes "1,5T" and 25000
    // becomes "25N".
    EXPECT_EQ("1,5T", textOf(schedule->getItem(1), "Rank1"));
    EXPECT_EQ("25N", textOf(schedule->getItem(1), "Rank2"));
}

TEST_F(EventContentTest, ARefusedRuleShowsTheErrorAndNoContent) {
    answer("GetRefundRule", R"({"status":0,"msg":"Sự kiện đã kết thúc"})");
    GModuleLayer* tab =
        openEventTab(M::LOBBY_REFUND_LAYER, "ButtonRule", M::LOBBY_REFUND_RULE_LAYER);
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Sự kiện đã kết thúc", boxMessage());
    EXPECT_FALSE(shown(tab->root, "ListView"));
    // The refusal hides the content but leaves the tab open, so it is up to the user to close it.
    EXPECT_TRUE(isOpen(tab));
}

TEST_F(EventContentTest, TheRuleTextWrapsAndItsPanelFollowsItsHeight) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "Mỗi lượt chơi trong ngày nhận một lượt quay. ";
    float heights[2] = {0.f, 0.f};
    const Case cases[] = {{"short", "Hoàn trả 5%."}, {"long", longText}};
    // Both texts go through the same tab, opened anew for each, so the two heights differ by the
    // text alone.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].name);
        answer("GetRefundRule", R"({"status":1,"content":")" + cases[i].text + R"("})");
        GModuleLayer* tab =
            openEventTab(M::LOBBY_REFUND_LAYER, "ButtonRule", M::LOBBY_REFUND_RULE_LAYER);
        engine::Node* text = engine::testing::findNode(tab->root, "ListView/ItemText/Text");
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(cases[i].text, textOf(tab->root, "ListView/ItemText/Text"));
        // The width stays fixed while the height is free. If the text were not wrapped, the label
        // would grow sideways and the panel would keep its height.
        EXPECT_EQ(520.f, text->getContentSize().width) << "wrapped at the widget's width";
        heights[i] =
            engine::testing::findNode(tab->root, "ListView/ItemText")->getContentSize().height;
        // Closed so that the next round opens the tab afresh and asks for the second reply.
        tapAndSettle(tab, "TitleBorder/ButtonClose");
    }
    EXPECT_GT(heights[1], heights[0] * 3) << "the panel grows with the wrapped text";
}

// The expected layout for a number of codes. A row holds three codes and a page holds 30 rows,
// which makes 90 codes to a page.
struct Paging {
    int codes;
    std::vector<int> rowsByPage;  // rows of each page
    int codesOnLastRow;
};

TEST_F(EventContentTest, CodesPageByNinety) {
    // The cases sit on the edges: a single code, a page filled exactly, one code too many, and a
    // part-filled third page. For 200 codes, two pages take 180; the 20 left need 7 rows, six full
    // ones and a last one with 2.
    const Paging cases[] = {{1, {1}, 1}, {90, {30}, 3}, {91, {30, 1}, 1}, {200, {30, 30, 7}, 2}};
    for (const Paging& paging : cases) {
        SCOPED_TRACE(paging.codes);
        answer("GetVipCodeChatManageInfo", codesReply(paging.codes));
        // The concrete type is needed for the paging handlers and currentPage(), which the test
        // calls directly.
        auto* tab = dynamic_cast<LobbyVipCodeChatManageVipcodeLayer*>(
            openEventTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonManageVipCode",
                         M::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER));
        ASSERT_NE(nullptr, tab);
        const int pages = static_cast<int>(paging.rowsByPage.size());
        engine::ui::ListView* rows = listIn(tab->root);
        auto* next = dynamic_cast<engine::ui::Widget*>(in(tab, "ButtonNextBlock"));
        auto* previous = dynamic_cast<engine::ui::Widget*>(in(tab, "ButtonBackBlock"));
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(std::to_string(page) + "/" + std::to_string(pages), textIn(tab, "PageText"));
            const int expected = paging.rowsByPage[static_cast<size_t>(page - 1)];
            ASSERT_EQ(static_cast<size_t>(expected), rows->getItems().size());
            // The numbering runs on across pages: page 3 starts at (3 - 1) * 90 + 1, the code
            // C181.
            EXPECT_EQ("C" + std::to_string((page - 1) * 90 + 1), textOf(rows->getItem(0), "Text1"));
            // The codes on this page: a full 90, or what is left on the last one. For 200 codes
            // and page 3 that is min(90, 20) = 20. The first row fills its third column only if
            // there are at least 3.
            const int onPage = std::min(90, paging.codes - (page - 1) * 90);
            EXPECT_EQ(onPage >= 3, shown(rows->getItem(0), "Text3"));
            EXPECT_EQ(page < pages, next->isEnabled());
            EXPECT_EQ(page > 1, previous->isEnabled());
            // Not called on the last page, so the loop ends with that page still shown; the checks
            // of the last row depend on it.
            if (page < pages) tab->ButtonNextBlockHandle(next);
        }
        // The two row styles can be compared only if the last page has a second row; with 1 or 91
        // codes it has just one.
        if (rows->getItems().size() > 1) {
            auto* even = dynamic_cast<engine::ui::Layout*>(rows->getItem(0));
            auto* odd = dynamic_cast<engine::ui::Layout*>(rows->getItem(1));
            EXPECT_EQ(112, even->getBackGroundColor().g);
            EXPECT_EQ(200, even->getBackGroundColorOpacity());
            EXPECT_EQ(0, odd->getBackGroundColor().g);
            EXPECT_EQ(99, odd->getBackGroundColorOpacity());
        }
        engine::Node* lastRow = rows->getItem(rows->getItems().size() - 1);
        // Columns beyond the last code must be hidden. With 91 codes the last row shows Text1 and
        // hides Text2 and Text3.
        for (int column = 1; column <= 3; ++column) {
            EXPECT_EQ(column <= paging.codesOnLastRow,
                      shown(lastRow, "Text" + std::to_string(column)));
        }
        // Past the last page nothing changes; back to the first page rebuilds its rows.
        tab->ButtonNextBlockHandle(next);
        EXPECT_EQ(pages, tab->currentPage());
        for (int page = pages; page > 1; --page) tab->ButtonBackBlockHandle(previous);
        EXPECT_EQ(1, tab->currentPage());
        EXPECT_EQ(static_cast<size_t>(paging.rowsByPage[0]), rows->getItems().size());
        // With two or more codes the first row's second column must be visible again, even after a
        // last page that hid it, as with 91 codes. A single code has no second column to show.
        EXPECT_TRUE(shown(rows->getItem(0), "Text2") || paging.codes < 2);
        tapAndSettle(tab, "TitleBorder/ButtonClose");
    }
}

TEST_F(EventContentTest, AnEmptyCodeListShowsNothing) {
    answer("GetNuoiCuaManageInfo", R"({"status":1,"items":[]})");
    GModuleLayer* tab = openEventTab(M::LOBBY_NUOI_CUA_LAYER, "ButtonManageVipCode",
                                     M::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER);
    // An empty list is a success, not an error: no box comes up, and the list and both paging
    // buttons stay hidden.
    EXPECT_FALSE(boxUp());
    EXPECT_FALSE(shown(tab->root, "ListView"));
    EXPECT_FALSE(shown(tab->root, "ButtonNextBlock"));
    EXPECT_FALSE(shown(tab->root, "ButtonBackBlock"));
}

TEST_F(EventContentTest, TheRefundTotalIsSummedWithoutOverflow) {
    answer("GetRefundManageInfo",
           R"({"status":1,"items":[{"dateCreated":"25/12/2026","value":2000000000},)"
           R"({"dateCreated":"26/12/2026","value":2000000000}]})");
    GModuleLayer* tab = openEventTab(M::LOBBY_REFUND_LAYER, "ButtonManageVipCode",
                                     M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER);
    engine::ui::ListView* rows = listIn(tab->root);
    ASSERT_EQ(4u, rows->getItems().size()) << "header, two rows, total";
    EXPECT_EQ("1", textOf(rows->getItem(1), "STT"));
    EXPECT_EQ("2.000.000.000 Xu", textOf(rows->getItem(1), "Coin"));
    EXPECT_TRUE(dark(rows->getItem(1)));
    EXPECT_FALSE(dark(rows->getItem(2)));
    // Each value fits in 32 bits, but their sum of 4000000000 is above 2147483647, so the total
    // has to be added up in a wider type.
    EXPECT_EQ("4.000.000.000 Xu", textOf(rows->getItem(3), "Coin"));
}

TEST_F(EventContentTest, RecordTotalsAndFailureTitlesByFamily) {
    // Seeded: refund 12.000 + 35.000; the lucky draws show the service's own sum.
    openEventTab(M::LOBBY_REFUND_LAYER, "ButtonManageVipCode",
                 M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER);
    engine::ui::ListView* rows = listIn(layerOf(M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER)->root);
    // The total is the last item, whatever the number of rows.
    EXPECT_EQ("47.000 Xu", textOf(rows->getItem(rows->getItems().size() - 1), "Coin"));
    tapAndSettle(layerOf(M::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER), "TitleBorder/ButtonClose");

    // The sum of 999 deliberately disagrees with the single record of 300000. A total added up
    // from the rows would show 300.000 Xu instead of 999 Xu.
    answer("GetDailyRewardManageInfo",
           R"({"status":1,"sum":999,"history":[{"date":"24/12/2026","money":300000}]})");
    GModuleLayer* daily = openEventTab(M::LOBBY_DAILY_REWARD_LAYER, "ButtonManageVipCode",
                                       M::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER);
    rows = listIn(daily->root);
    ASSERT_EQ(3u, rows->getItems().size());
    EXPECT_EQ("Ngày", textOf(rows->getItem(0), "Date"));
    EXPECT_EQ("Số tiền nhận", textOf(rows->getItem(0), "Coin"));
    EXPECT_EQ("999 Xu", textOf(rows->getItem(2), "Coin"));
    tapAndSettle(daily, "TitleBorder/ButtonClose");

    struct Failure {
        const char* call;
        GModuleID** hub;
        const char* button;
        const char* title;
    };
    // The title of the error box depends on the event, not on the kind of tab: the daily reward
    // and Super Sunday events use "Thông Báo", the refund, Nuoi Cua and VIP code chat events use
    // "Lỗi". The message comes from the service in each case.
    const Failure failures[] = {
        {"GetDailyRewardManageInfo", &M::LOBBY_DAILY_REWARD_LAYER, "ButtonManageVipCode",
         "Thông Báo"},
        {"GetRefundManageInfo", &M::LOBBY_REFUND_LAYER, "ButtonManageVipCode", "Lỗi"},
        {"GetSuperSundayAwardList", &M::LOBBY_SUPER_SUNDAY_LAYER, "ButtonAwardList", "Thông Báo"},
        {"GetRefundAwardList", &M::LOBBY_REFUND_LAYER, "ButtonAwardList", "Lỗi"},
        {"GetSuperSundayRewardInfo", &M::LOBBY_SUPER_SUNDAY_LAYER, "ButtonReward", "Thông Báo"},
        {"GetNuoiCuaRewardInfo", &M::LOBBY_NUOI_CUA_LAYER, "ButtonReward", "Lỗi"},
        {"GetVipCodeChatHistory", &M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonHistory", "Lỗi"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.call);
        answer(failure.call, R"({"status":0,"msg":"Bảo trì"})");
        openHub(*failure.hub);
        openTab(*failure.hub, failure.button);
        EXPECT_EQ(failure.title, boxTitle());
        EXPECT_EQ("Bảo trì", boxMessage());
        // The box is answered first so that the back keys reach the screens. Two of them are
        // needed, as both the tab and its hub are open, and the next failure starts with no event
        // screen left.
        ASSERT_TRUE(tapBoxYes());
        ASSERT_TRUE(settle());
        backKeyAndSettle();
        backKeyAndSettle();
        EXPECT_TRUE(noEventScreen());
    }
}

TEST_F(EventContentTest, AwardGroupsFormAnAccordion) {
    GModuleLayer* tab = openEventTab(M::LOBBY_NUOI_CUA_LAYER, "ButtonAwardList",
                                     M::LOBBY_NUOI_CUA_AWARD_LIST_LAYER);
    auto* awards = dynamic_cast<LobbyNuoiCuaAwardListLayer*>(tab);
    engine::ui::ListView* groups = listIn(tab->root);
    ASSERT_EQ(2u, groups->getItems().size());
    EXPECT_EQ("Kỳ quay 26/12/2026", textOf(groups->getItem(0), "BackGround/Text"));
    // The shading is on the group's BackGround child and starts with the first group, as these
    // lists have no header row.
    EXPECT_TRUE(dark(groups->getItem(0)->getChildByName("BackGround")));
    EXPECT_FALSE(dark(groups->getItem(1)->getChildByName("BackGround")));
    engine::ui::ListView* winners = listIn(groups->getItem(0));
    ASSERT_EQ(3u, winners->getItems().size()) << "the header and two winners";
    engine::Node* first = winners->getItem(1);
    EXPECT_EQ("1", textOf(first, "RankText"));
    EXPECT_EQ("Người Chơi Một", textOf(first, "NameText"));
    EXPECT_EQ("300.000 Xu", textOf(first, "CoinText"));
    EXPECT_EQ("CUA-3381", textOf(first, "CodeText"));
    // Date and time share one label, separated by a line break.
    EXPECT_EQ("26/12/2026\n22:00", textOf(first, "DateText"));
    // The winners' rows exist before the group is opened, as the count above shows; opening only
    // makes the list visible.
    EXPECT_FALSE(winners->isVisible()) << "groups start closed";

    ASSERT_TRUE(engine::testing::tapWidget(
        engine::testing::findNode(groups->getItem(0), "BackGround/ButtonExpand")));
    EXPECT_TRUE(winners->isVisible());
    EXPECT_TRUE(shown(groups->getItem(0), "BackGround/ButtonCollapse"));
    // Opens a group by index, without a tap. The handlers below take the group's item instead, the
    // same one that the list returns.
    awards->ExpandItemListAt(1);
    EXPECT_TRUE(shown(groups->getItem(1), "ListView"));
    // Group 0 was opened by the tap and must close now, while group 1 is the one being opened.
    awards->ButtonExpandHandle(groups->getItem(1));
    EXPECT_FALSE(winners->isVisible()) << "opening one closes the others";
    awards->ButtonCollapseHandle(groups->getItem(1));
    EXPECT_FALSE(shown(groups->getItem(1), "ListView"));
}

TEST_F(EventContentTest, TieredWinnersAndTheLazyVipGroups) {
    GModuleLayer* tiered = openEventTab(M::LOBBY_DAILY_REWARD_LAYER, "ButtonAwardList",
                                        M::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER);
    // Winners are listed by prize: item 0 of the inner list carries the prize's title, and the
    // first winner's name is in item 2.
    engine::ui::ListView* inner = listIn(listIn(tiered->root)->getItem(0));
    ASSERT_GE(inner->getItems().size(), 3u);
    EXPECT_EQ("Giải nhất", textOf(inner->getItem(0), "Text"));
    EXPECT_EQ("Đại Gia", textOf(inner->getItem(2), "NameText"));
    EXPECT_EQ("1.000.000 Xu", textOf(inner->getItem(2), "CoinText")) << "money as sent";
    tapAndSettle(tiered, "TitleBorder/ButtonClose");

    GModuleLayer* lazy = openEventTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonAwardList",
                                      M::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER);
    engine::ui::ListView* groups = listIn(lazy->root);
    ASSERT_EQ(2u, groups->getItems().size());
    engine::ui::ListView* rows = listIn(groups->getItem(0));
    // Unlike the Nuoi Cua groups, these start with two items and get the rest on opening.
    EXPECT_EQ(2u, rows->getItems().size()) << "rows are built when the group opens";
    LobbyVipCodeChatAwardList::existingInstance()->ExpandItemListAt(0);
    ASSERT_EQ(4u, rows->getItems().size());
    EXPECT_EQ("58213", textOf(rows->getItem(0), "NameText"));
    EXPECT_EQ("Giải nhì", textOf(rows->getItem(3), "RankText"));
    EXPECT_EQ("6", textOf(rows->getItem(3), "NumText"));
    // A second call for the same group must find the rows in place. Building them again would add
    // two more and give 6.
    LobbyVipCodeChatAwardList::existingInstance()->ExpandItemListAt(0);
    EXPECT_EQ(4u, rows->getItems().size()) << "never built twice";
}

TEST_F(EventContentTest, HistoryRowsShowCoinsOrThePrize) {
    answer("GetVipCodeChatHistory",
           R"({"status":1,"items":[{"Item":"","DateCreate":"20/12","Coins":25000},)"
           R"({"Item":"","DateCreate":"21/12","Coins":1500000},)"
           R"({"Item":"Thẻ cào","DateCreate":"22/12","Coins":0},)"
           R"({"Item":"Áo","DateCreate":"23/12","Coins":-5}]})");
    GModuleLayer* tab = openEventTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonHistory",
                                     M::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER);
    engine::ui::ListView* rows = listIn(tab->root);
    ASSERT_EQ(5u, rows->getItems().size()) << "the header and four rows";
    // The first two entries have coins and an empty Item, so the short amount is shown. The last
    // two have 0 and -5 coins, and the prize's name takes their place.
    const char* items[] = {"25N Xu", "1,5T Xu", "Thẻ cào", "Áo"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* row = rows->getItem(i + 1);
        EXPECT_EQ(std::to_string(i + 1), textOf(row, "STT"));
        // The reply carries no name; the row is filled with the user's own display name.
        EXPECT_EQ("Người Chơi Một", textOf(row, "Name"));
        EXPECT_EQ(items[i], textOf(row, "Item"));
        EXPECT_EQ(i % 2 == 0, dark(row));
    }
}

TEST_F(EventContentTest, AnEmptyHistoryShowsNothing) {
    answer("GetVipCodeChatHistory", R"({"status":1,"items":[]})");
    GModuleLayer* tab = openEventTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonHistory",
                                     M::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER);
    // No entries means no list at all, not even the header row, and no error box since the call
    // succeeded.
    EXPECT_FALSE(shown(tab->root, "ListView"));
    EXPECT_FALSE(boxUp());
}

}  // namespace
}  // namespace lobby_test
