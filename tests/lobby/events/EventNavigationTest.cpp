/*
 * Drives the event hubs and their tabs through taps, the back key and injected server replies, and
 * checks which screen is left. Two tests walk the whole event table; the others use the refund
 * event or the VIP code chat as the example. Replies are queued with answer() or holdNext() before
 * the step that may request them, so whether a request went out can be read from the content shown
 * afterwards. Tests that loop over cases bring the lobby back to an empty state at the end of a
 * round, because the next round opens its hub from there.
 */
#include <string>
#include <vector>

#include "EventFixture.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "framework/GModuleID.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/events/EventModules.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "lobby/features/LobbyAnnounmentLayer.h"

namespace lobby_test {
namespace {

using M = ModuleIdDefine;

class EventNavigationTest : public EventTest {};

// The hub is opened once per event and stays while its tabs come and go, so the hub pointer taken
// at the start serves the whole inner loop.
TEST_F(EventNavigationTest, EveryHubOpensEachTabWhichLoadsAndGoesBack) {
    for (const EventFamily& family : eventFamilies()) {
        SCOPED_TRACE(family.name);
        openHub(*family.hub);
        GModuleLayer* hub = layerOf(*family.hub);
        ASSERT_TRUE(shownInLobby(*family.hub));
        for (const auto& [button, id] : family.tabs) {
            SCOPED_TRACE(button);
            openTab(*family.hub, button);
            GModuleLayer* tab = layerOf(*id);
            ASSERT_TRUE(shownInLobby(*id));
            // An open tab hides its hub, which is why the hub's visibility tells in these tests
            // whether a tab is in front.
            EXPECT_FALSE(hub->isVisible());
            EXPECT_FALSE(boxUp()) << boxMessage();
            engine::Node* content = in(tab, "ListView");
            ASSERT_NE(nullptr, content);
            EXPECT_TRUE(content->isVisible()) << "the seeded reply fills the tab";
            ASSERT_TRUE(tapIn(tab, "TitleBorder/ButtonBack"));
            // Checked before the animations run: afterwards the tab would be gone and the check
            // could not tell an early return of the hub from a late one.
            EXPECT_TRUE(hub->isVisible()) << "the hub shows at once under the departing tab";
            letAnimationsRun();
            // This list is kept when it is left, so it is exempt here. The hub's close below must
            // still remove it, or noEventScreen() fails.
            if (*id != M::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER) {
                EXPECT_FALSE(shownInLobby(*id));
            }
        }
        ASSERT_TRUE(tapIn(hub, "TitleBorder/ButtonClose"));
        letAnimationsRun();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(noEventScreen());
        EXPECT_TRUE(topBarShown());
    }
}

// The hub is opened again for each tab, because closing a tab takes the hub away with it.
TEST_F(EventNavigationTest, CloseOnAnyTabReturnsStraightToTheLobby) {
    for (const EventFamily& family : eventFamilies()) {
        for (const auto& [button, id] : family.tabs) {
            SCOPED_TRACE(std::string(family.name) + " " + button);
            openHub(*family.hub);
            openTab(*family.hub, button);
            tapAndSettle(layerOf(*id), "TitleBorder/ButtonClose");
            EXPECT_TRUE(noEventScreen());
            EXPECT_TRUE(topBarShown());
            // Screens that close must also take their entries off the back key list; one left
            // behind would catch a later press meant for another screen.
            EXPECT_TRUE(GModuleManager::Instance()->getBackKeyList().empty());
        }
    }
}

// What is left on screen after a sequence of steps on a refund tab.
enum class Step { BACK_BUTTON, BACK_KEY, TAB_CLOSE, HUB_CLOSE };
// HUB means the tab is gone and the hub is visible, LOBBY that no event screen remains.
enum class Left { HUB, LOBBY };

// One case, starting from the open rule tab. For example {BACK_KEY, HUB_CLOSE} first returns to
// the hub and then closes it, leaving LOBBY. HUB_CLOSE needs a step back before it, since the hub
// is hidden while the tab is open.
struct Order {
    const char* name;
    std::vector<Step> steps;
    Left left;
};

TEST_F(EventNavigationTest, BackCloseAndTheBackKeyInEveryOrder) {
    const Order orders[] = {
        {"back button", {Step::BACK_BUTTON}, Left::HUB},
        {"back key", {Step::BACK_KEY}, Left::HUB},
        {"tab close", {Step::TAB_CLOSE}, Left::LOBBY},
        {"back button, back key", {Step::BACK_BUTTON, Step::BACK_KEY}, Left::LOBBY},
        {"back key, back key", {Step::BACK_KEY, Step::BACK_KEY}, Left::LOBBY},
        {"back key, hub close", {Step::BACK_KEY, Step::HUB_CLOSE}, Left::LOBBY},
        {"back button, hub close", {Step::BACK_BUTTON, Step::HUB_CLOSE}, Left::LOBBY},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        openHub(M::LOBBY_REFUND_LAYER);
        openTab(M::LOBBY_REFUND_LAYER, "ButtonRule");
        for (Step step : order.steps) {
            switch (step) {
                case Step::BACK_BUTTON:
                    tapAndSettle(layerOf(M::LOBBY_REFUND_RULE_LAYER), "TitleBorder/ButtonBack");
                    break;
                case Step::BACK_KEY:
                    backKeyAndSettle();
                    break;
                case Step::TAB_CLOSE:
                    tapAndSettle(layerOf(M::LOBBY_REFUND_RULE_LAYER), "TitleBorder/ButtonClose");
                    break;
                case Step::HUB_CLOSE:
                    tapAndSettle(layerOf(M::LOBBY_REFUND_LAYER), "TitleBorder/ButtonClose");
                    break;
            }
        }
        EXPECT_FALSE(shownInLobby(M::LOBBY_REFUND_RULE_LAYER));
        // Cases that end on the hub close it here, so the checks below hold for both outcomes and
        // the next case starts from the lobby.
        if (order.left == Left::HUB) {
            EXPECT_TRUE(shownInLobby(M::LOBBY_REFUND_LAYER));
            EXPECT_TRUE(layerOf(M::LOBBY_REFUND_LAYER)->isVisible());
            tapAndSettle(layerOf(M::LOBBY_REFUND_LAYER), "TitleBorder/ButtonClose");
        }
        EXPECT_TRUE(noEventScreen());
        EXPECT_TRUE(topBarShown());
    }
}

TEST_F(EventNavigationTest, ATabButtonPressedWhileTheTabSlidesOutIsIgnored) {
    openHub(M::LOBBY_REFUND_LAYER);
    openTab(M::LOBBY_REFUND_LAYER, "ButtonRule");
    GModuleLayer* hub = layerOf(M::LOBBY_REFUND_LAYER);
    ASSERT_TRUE(tapIn(layerOf(M::LOBBY_REFUND_RULE_LAYER), "TitleBorder/ButtonBack"));
    // Only part of the slide: letAnimationsRun() would finish the departure and leave nothing to
    // press during.
    stepSeconds(0.1);
    ASSERT_TRUE(hub->isVisible());
    // The tap itself has to succeed, so the test is about how the hub reacts to the press and not
    // about a missed button.
    EXPECT_TRUE(tapIn(hub, "ButtonRule"));
    // Had the press opened the tab, the hub would have hidden itself again.
    EXPECT_TRUE(hub->isVisible()) << "the hub waits for the departing tab";
    letAnimationsRun();
    EXPECT_FALSE(shownInLobby(M::LOBBY_REFUND_RULE_LAYER));
    // Once it is gone the same button opens the tab afresh, and it comes into view.
    openTab(M::LOBBY_REFUND_LAYER, "ButtonRule");
    ASSERT_TRUE(shownInLobby(M::LOBBY_REFUND_RULE_LAYER));
    EXPECT_TRUE(layerOf(M::LOBBY_REFUND_RULE_LAYER)->isVisible());
    EXPECT_TRUE(in(layerOf(M::LOBBY_REFUND_RULE_LAYER), "ListView")->isVisible());
}

// The banners of the top bar: one per promotion kind of the reply.
std::string banners(int kind) {
    // banners(7) gives "promotion":[7] with one entry each in detail and numberReward, so the
    // arrays stay equally long.
    return R"({"status":1,"promotion":[)" + std::to_string(kind) +
           R"(],"detail":["x"],"numberReward":[0],"default":0})";
}

// Reads the kind from the tag of the first page's button. A missing view, page or button gives 0,
// which fails a comparison with 7 or 8 instead of crashing.
int firstBannerKind() {
    auto* pages = dynamic_cast<engine::ui::PageView*>(FeatureTest::nodeAt("NoticeListView"));
    engine::ui::Widget* page = pages ? pages->getItem(0) : nullptr;
    engine::Node* button = page ? page->getChildByName("Button") : nullptr;
    return button ? button->getTag() : 0;
}

// Kind 7 is shown first and a reply with kind 8 is queued later, so the number on the first banner
// tells whether the lobby has asked again.
TEST_F(EventNavigationTest, TheLobbyBannerOpensTheHubAndItsCloseRefreshesTheBanners) {
    answer("GetNoticeList", banners(7));
    LobbyTopControlLayer::Instance()->UpdateListNoticeInfo();
    ASSERT_TRUE(settle());
    ASSERT_EQ(7, firstBannerKind());
    auto* pages = dynamic_cast<engine::ui::PageView*>(nodeAt("NoticeListView"));
    ASSERT_TRUE(engine::testing::tapWidget(pages->getItem(0)->getChildByName("Button")));
    letAnimationsRun();
    ASSERT_TRUE(shownInLobby(M::LOBBY_REFUND_LAYER));
    EXPECT_FALSE(topBarShown());

    // Close on a tab asks for no banners; the hub's own close does.
    openTab(M::LOBBY_REFUND_LAYER, "ButtonRule");
    // Queued before the tab closes: a request on that road would turn the 7 into an 8. As none is
    // made, the reply is still waiting when the hub's own close asks for it.
    answer("GetNoticeList", banners(8));
    tapAndSettle(layerOf(M::LOBBY_REFUND_RULE_LAYER), "TitleBorder/ButtonClose");
    EXPECT_TRUE(topBarShown());
    EXPECT_EQ(7, firstBannerKind()) << "no banner request on this road";

    // The banners were not refreshed, so the first page still leads to the refund hub.
    ASSERT_TRUE(engine::testing::tapWidget(pages->getItem(0)->getChildByName("Button")));
    letAnimationsRun();
    tapAndSettle(layerOf(M::LOBBY_REFUND_LAYER), "TitleBorder/ButtonClose");
    EXPECT_TRUE(topBarShown());
    EXPECT_EQ(8, firstBannerKind()) << "the banners were asked for again";
}

// Opens the hub from an announcement's detail twice, once leaving by the hub's close and once by a
// tab's. The first returns one screen, the second goes all the way to the lobby.
TEST_F(EventNavigationTest, TheHubReturnsToTheAnnouncementDetailThatOpenedIt) {
    answer("GetAnnounmentList",
           R"({"status":1,"notifications":[{"id":1,"title":"Hoàn tiền","content":"x","type":0,)"
           R"("typecontent":7,"datecreated":"27/12/2026","unread":false}]})");
    // Hidden by hand, as openHub() does, since the announcements are shown directly here.
    LobbyTopControlLayer::Instance()->setVisible(false);
    GModuleManager::showModuleID(HomeScene::GetScene(), M::LOBBY_ANNOUNMENT_LAYER, false);
    letAnimationsRun();
    ASSERT_TRUE(settle());
    auto* rows = dynamic_cast<engine::ui::ListView*>(
        in(LobbyAnnounmentLayer::existingInstance(), "ListView"));
    ASSERT_NE(nullptr, rows);
    ASSERT_TRUE(engine::testing::tapWidget(rows->getItem(0)));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    LobbyAnnounmentDetailLayer* detail = LobbyAnnounmentDetailLayer::existingInstance();
    tapAndSettle(detail, "Button");
    ASSERT_TRUE(shownInLobby(M::LOBBY_REFUND_LAYER));
    // The detail is hidden but not removed, so the same pointer is used for the checks and the
    // second visit below.
    EXPECT_FALSE(detail->isVisible());

    // The hub's own close: back to the detail, the top bar still hidden.
    tapAndSettle(layerOf(M::LOBBY_REFUND_LAYER), "TitleBorder/ButtonClose");
    EXPECT_FALSE(shownInLobby(M::LOBBY_REFUND_LAYER));
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(topBarShown());

    // Close on a tab: the announcements go too.
    tapAndSettle(detail, "Button");
    openTab(M::LOBBY_REFUND_LAYER, "ButtonReward");
    tapAndSettle(layerOf(M::LOBBY_REFUND_REWARD_LAYER), "TitleBorder/ButtonClose");
    EXPECT_TRUE(noEventScreen());
    EXPECT_FALSE(shownInLobby(M::LOBBY_ANNOUNMENT_LAYER));
    EXPECT_FALSE(shownInLobby(M::LOBBY_ANNOUNMENT_DETAIL_LAYER));
    EXPECT_TRUE(topBarShown());
}

// The held reply is a refusal, which would raise a message box if the departed tab still handled
// it.
TEST_F(EventNavigationTest, AReplyAfterTheTabClosedIsDropped) {
    openHub(M::LOBBY_REFUND_LAYER);
    holdNext("GetRefundRule", R"({"status":0,"msg":"muộn"})");
    // Tapped directly because openTab() also asserts settle(), and the load cannot be answered
    // while its reply is held.
    ASSERT_TRUE(tapIn(layerOf(M::LOBBY_REFUND_LAYER), "ButtonRule"));
    letAnimationsRun();
    // The request must have reached the service before the tab goes; otherwise there would be no
    // late reply to release.
    ASSERT_TRUE(waitUntil([this] { return service().heldReplyCount() == 1; }));
    // The loading blocker keeps taps and the back key off the tab, so it is sent back
    // directly: the late reply must find it gone.
    static_cast<EventTab*>(layerOf(M::LOBBY_REFUND_RULE_LAYER))->ButtonBackHandle(nullptr);
    letAnimationsRun();
    EXPECT_FALSE(shownInLobby(M::LOBBY_REFUND_RULE_LAYER));
    // Released and then flushed, so the reply has been delivered by the time the box is checked.
    service().releaseHeldReplies();
    flushService();
    EXPECT_FALSE(boxUp()) << boxMessage();
    EXPECT_TRUE(layerOf(M::LOBBY_REFUND_LAYER)->isVisible());
}

// Proves that nothing was sent by leaving a refusal in the queue: a request from the closed tab
// would have used it up.
TEST_F(EventNavigationTest, ATabClosedBeforeItsLoadSendsNothing) {
    openHub(M::LOBBY_REFUND_LAYER);
    answer("GetRefundRule", R"({"status":0,"msg":"không được gửi"})");
    ASSERT_TRUE(tapIn(layerOf(M::LOBBY_REFUND_LAYER), "ButtonRule"));
    // Stops while the tab is still coming in, before it asks for its content.
    stepSeconds(0.2);
    ASSERT_TRUE(tapIn(layerOf(M::LOBBY_REFUND_RULE_LAYER), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    // The injected refusal still waits for a request: the next visit gets it.
    openHub(M::LOBBY_REFUND_LAYER);
    openTab(M::LOBBY_REFUND_LAYER, "ButtonRule");
    // The refusal's text in the box shows that this visit's request was the first to take the
    // reply.
    EXPECT_EQ("không được gửi", boxMessage());
}

// The kept VIP code chat award list: shown again without a request, and the back key closes
// what is on top in each state.
TEST_F(EventNavigationTest, TheVipAwardListIsKeptAndTheBackKeyClosesWhatIsOnTop) {
    openHub(M::LOBBY_VIP_CODE_CHAT_LAYER);
    GModuleLayer* hub = layerOf(M::LOBBY_VIP_CODE_CHAT_LAYER);
    openTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonAwardList");
    LobbyVipCodeChatAwardList* list = LobbyVipCodeChatAwardList::existingInstance();
    ASSERT_NE(nullptr, list);
    // Opens the second group as a mark: a list built anew would have lost it.
    list->ExpandItemListAt(1);

    // Both rounds begin and end with the list in front, so the two ways of leaving are tried on
    // the same list.
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "left with the back key" : "left with the back button");
        if (backKey) {
            backKeyAndSettle();
        } else {
            tapAndSettle(list, "TitleBorder/ButtonBack");
        }
        // The same pointer as before the departure: hidden, not rebuilt.
        ASSERT_EQ(list, LobbyVipCodeChatAwardList::existingInstance()) << "kept";
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(hub->isVisible());
        // A different reply would show if a request went out.
        answer("GetVipCodeChatAwardList", R"({"status":1,"items":[]})");
        openTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonAwardList");
        EXPECT_TRUE(list->isVisible());
        auto* groups = dynamic_cast<engine::ui::ListView*>(in(list, "ListView"));
        // Two groups come from the first load; the empty reply queued above would leave none.
        ASSERT_EQ(2u, groups->getItems().size());
        EXPECT_TRUE(groups->getItem(1)->getChildByName("ListView")->isVisible()) << "still open";
    }
    // The back key on the shown list returns to the hub, and on the hub closes the hub and
    // the kept list with it.
    backKeyAndSettle();
    EXPECT_TRUE(hub->isVisible());
    EXPECT_FALSE(list->isVisible());
    backKeyAndSettle();
    EXPECT_TRUE(noEventScreen());
    EXPECT_TRUE(topBarShown());
    // Built and loaded anew at the next opening, all groups closed.
    openHub(M::LOBBY_VIP_CODE_CHAT_LAYER);
    openTab(M::LOBBY_VIP_CODE_CHAT_LAYER, "ButtonAwardList");
    auto* groups = dynamic_cast<engine::ui::ListView*>(
        in(LobbyVipCodeChatAwardList::existingInstance(), "ListView"));
    ASSERT_NE(nullptr, groups);
    // The empty reply from the loop was still unused, so the count drops from 2 to 0 only because
    // the rebuilt list sent a request.
    EXPECT_TRUE(groups->getItems().empty()) << "the injected empty reply was requested";
}

}  // namespace
}  // namespace lobby_test
