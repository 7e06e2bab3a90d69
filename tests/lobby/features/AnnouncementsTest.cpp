/*
 * Feeds the announcement list a scripted reply, opens its rows and checks the detail screen that
 * each promotion kind gives. everyKind() builds that reply and kKinds holds the matching
 * expectations, row i of the one belonging to entry i of the other. openList() has to run first,
 * since openRow() taps inside the list it put on screen. Control then passes from the list to the
 * detail, from there to a promotion screen, and back, with the opener hidden meanwhile.
 */
#include <string>

#include "FeatureFixture.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/FeatureModules.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "lobby/features/LobbyAnnounmentLayer.h"

namespace lobby_test {
namespace {

LobbyAnnounmentLayer* list() {
    return LobbyAnnounmentLayer::existingInstance();
}
LobbyAnnounmentDetailLayer* detail() {
    return LobbyAnnounmentDetailLayer::existingInstance();
}

// Null past the last row or when the list view is missing, which the tests use to find where the
// list ends.
engine::ui::Widget* row(int index) {
    auto* view = dynamic_cast<engine::ui::ListView*>(FeatureTest::in(list(), "ListView"));
    return view ? view->getItem(index) : nullptr;
}

// One notification of each promotion kind 1 to 12 and one of a kind this app does not know,
// row i of kind i + 1; rows 0 and 1 of type 0, the first unread, row 2 of type 1.
std::string everyKind() {
    std::string list;
    for (int kind = 1; kind <= 13; ++kind) {
        if (!list.empty()) list += ",";
        // Type and unread flag each stand out in a row of their own, so the icon test can tell the
        // two reasons apart.
        const int type = kind == 3 ? 1 : 0;
        const bool unread = kind == 1;
        list += R"({"id":)" + std::to_string(400 + kind) + R"(,"title":"Tin )" +
                std::to_string(kind) + R"(","content":"Nội dung )" + std::to_string(kind) +
                R"(","type":)" + std::to_string(type) + R"(,"typecontent":)" +
                std::to_string(kind) + R"(,"datecreated":"27/12/2026","unread":)" +
                (unread ? "true" : "false") + "}";
    }
    return R"({"status":1,"notifications":[)" + list + "]}";
}

// Kinds 2 and 12 lead to the same deposit screen and are told apart by notice; 0 means that notice
// is not checked.
struct Kind {
    int kind;
    const char* title;
    GModuleID** target;  // null: no button
    int notice;
};

// Addresses of the ids are stored, not the ids, so the table does not depend on when
// ModuleIdDefine's pointers are filled. The last entry is the unknown kind: it gets an empty title
// and no button.
const Kind kKinds[] = {
    {1, "THÔNG BÁO", nullptr, 0},
    {2, "KHUYẾN MÃI NẠP THẺ", &ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER, 2},
    {3, "VIP CODE CHẤT", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER, 0},
    {4, "NHẬN TIỀN", &ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER, 0},
    {5, "MAY MẮN HẰNG NGÀY", &ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER, 0},
    {6, "SIÊU CHỦ NHẬT", &ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER, 0},
    {7, "HOÀN TIỀN", &ModuleIdDefine::LOBBY_REFUND_LAYER, 0},
    {8, "NUÔI CUA", &ModuleIdDefine::LOBBY_NUOI_CUA_LAYER, 0},
    {9, "GIỜ VÀNG", &ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER, 0},
    {10, "VIP USER", &ModuleIdDefine::LOBBY_VIP_USER_LAYER, 0},
    {11, "TIỀN THƯỞNG ĐẲNG CẤP", &ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER, 0},
    {12, "NẠP THẺ LẦN ĐẦU", &ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER, 12},
    {13, "", nullptr, 0},
};

class AnnouncementsTest : public FeatureTest {
protected:
    // As the top bar opens it: the bar hides itself first.
    void openList(const std::string& reply) {
        // Scripted before the screen is shown, because opening it sends the request.
        answer("GetAnnounmentList", reply);
        LobbyTopControlLayer::Instance()->setVisible(false);
        GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER,
                                     false);
        letAnimationsRun();
        ASSERT_TRUE(settle());
    }
    void openRow(int index) {
        // Scrolled as a person would, so the row is inside the list's window.
        auto* view = dynamic_cast<engine::ui::ListView*>(in(list(), "ListView"));
        ASSERT_NE(nullptr, view);
        // Indexes 0 to 5 are reached from the top and 6 to 12 from the bottom; a row outside the
        // window could not be tapped.
        if (index < 6) {
            view->jumpToTop();
        } else {
            view->jumpToBottom();
        }
        ASSERT_TRUE(engine::testing::tapWidget(row(index)));
        ASSERT_TRUE(settle());
        letAnimationsRun();
    }
};

TEST_F(AnnouncementsTest, RowsShowTitleDateAndTheirIcon) {
    openList(everyKind());
    ASSERT_NE(nullptr, row(12));
    EXPECT_EQ(nullptr, row(13));
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(
            "Tin " + std::to_string(i + 1),
            dynamic_cast<engine::ui::Text*>(row(i)->getChildByName("TitleText"))->getString());
        auto* panel = dynamic_cast<engine::ui::Layout*>(row(i));
        EXPECT_EQ(i % 2 == 0, panel->getBackGroundColorType() ==
                                  engine::ui::Layout::BackGroundColorType::SOLID);
    }
    // The icon shows for an unread entry or for type 1: row 0 is unread, row 1 is neither, row 2
    // is read but of type 1.
    auto* newIcon = dynamic_cast<engine::ui::ImageView*>(row(0)->getChildByName("Icon"));
    EXPECT_TRUE(newIcon->isVisible());
    EXPECT_FALSE(row(1)->getChildByName("Icon")->isVisible()) << "read";
    EXPECT_TRUE(row(2)->getChildByName("Icon")->isVisible()) << "type 1";
}

TEST_F(AnnouncementsTest, EachKindOpensItsDetailAndReachesItsTarget) {
    openList(everyKind());
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.kind);
        openRow(k.kind - 1);
        EXPECT_FALSE(list()->isVisible());
        ASSERT_TRUE(isOpen(detail()));
        EXPECT_EQ(k.title, textIn(detail(), "TitleBorder/Title"));
        EXPECT_EQ("Tin " + std::to_string(k.kind), textIn(detail(), "TitleText"));
        engine::Node* button = in(detail(), "Button");
        EXPECT_EQ(k.target != nullptr, button->isVisible());
        if (k.target) {
            ASSERT_TRUE(tapIn(detail(), "Button"));
            EXPECT_FALSE(detail()->isVisible());
            EXPECT_TRUE(shownInLobby(*k.target));
            // The top-up promotion asks the service at once, under the loading blocker.
            ASSERT_TRUE(settle());
            if (k.notice) {
                EXPECT_EQ(k.notice, LobbyDepositCardLayer::existingInstance()->typeNotice);
            }
            // The promotion screens bring the detail back when they close.
            GModuleManager::hideModuleID(*k.target);
            // The promotion was hidden through the manager, not by its own close button, so the
            // test has to bring the detail back itself.
            detail()->setVisible(true);
        } else {
            // A tap on the hidden button may report either result; it fails the test only if it
            // also takes the detail away.
            EXPECT_FALSE(tapIn(detail(), "Button") && !detail()->isVisible());
        }
        ASSERT_TRUE(tapIn(detail(), "TitleBorder/ButtonBack"));
        // The list is back at once, while the detail goes only when its animation has ended.
        EXPECT_TRUE(list()->isVisible());
        letAnimationsRun();
        EXPECT_EQ(nullptr, detail());
        EXPECT_TRUE(isOpen(list())) << "back to the list, not the lobby";
    }
}

TEST_F(AnnouncementsTest, ContentAreaIsTallerWithoutAPromotionButton) {
    openList(everyKind());
    float heights[2] = {0, 0};
    int slot = 0;
    for (int index : {0, 1}) {  // kinds 1 (no button) and 2 (button)
        openRow(index);
        // Measured while the detail is open, as closing it destroys the view. Slot 0 is the screen
        // without a button, so the difference below is positive.
        heights[slot++] = in(detail(), "ListView")->getContentSize().height;
        ASSERT_TRUE(tapIn(detail(), "TitleBorder/ButtonClose"));
        letAnimationsRun();
    }
    EXPECT_FLOAT_EQ(340.f, heights[0] - heights[1]);
}

TEST_F(AnnouncementsTest, MarkedAnnouncementLosesItsNewIcon) {
    openList(everyKind());
    // The icon goes once the service has confirmed the mark; the reply is in place before the row
    // opens.
    answer("MarkAnnounmentAsReaded", R"({"status":1})");
    openRow(0);
    engine::testing::pressBack();
    engine::testing::runFrames(1);
    letAnimationsRun();
    EXPECT_EQ(nullptr, detail());
    EXPECT_FALSE(row(0)->getChildByName("Icon")->isVisible());

    // A refused mark leaves it.
    answer("MarkAnnounmentAsReaded", R"({"status":0})");
    // This row was never unread; its icon comes from type 1.
    openRow(2);
    ASSERT_TRUE(tapIn(detail(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_TRUE(row(2)->getChildByName("Icon")->isVisible());
}

TEST_F(AnnouncementsTest, ClosingTheListBringsBackTheTopBar) {
    openList(everyKind());
    ASSERT_TRUE(tapIn(list(), "TitleBorder/ButtonClose"));
    // The content vanishes at once, yet the layer lives on until its animation ends.
    EXPECT_FALSE(in(list(), "ListView")->isVisible());
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
    letAnimationsRun();
    ASSERT_TRUE(settle()) << "the notices are asked for again";
    EXPECT_EQ(nullptr, list());
}

TEST_F(AnnouncementsTest, RefusedListStaysEmpty) {
    openList(R"({"status":0,"message":"Lỗi máy chủ"})");
    ASSERT_TRUE(isOpen(list()));
    EXPECT_EQ(nullptr, row(0));
}

}  // namespace
}  // namespace lobby_test
