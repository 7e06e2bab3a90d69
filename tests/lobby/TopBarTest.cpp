/*
 * Checks the lobby's top bar: the user header, avatar downloads, promotion banners, the online
 * count, the start-up announcement, the buttons that open other screens, and what happens to
 * pending work when the bar goes. A test queues service replies with answer() before the call that
 * will use them, triggers the call by entering the lobby or through a method of the bar, and lets
 * settle() or stepUntil() run frames until the reply has been applied. Results are then read from
 * the widgets by path. User and game data live in shared models, which the tests change directly.
 */
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/base/Color4B.h"
#include "engine/base/WeakRef.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyDepositCardLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/records/PromotionTag.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"
#include "util/md5.h"

namespace lobby_test {
namespace {

// The explicit length keeps the NUL bytes inside the string. These bytes are accepted as a picture
// by the downloader, unlike the HTML text that the avatar test serves under a .png address.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x40", 24);

LobbyTopControlLayer* topBar() {
    return LobbyTopControlLayer::existingInstance();
}

engine::ui::PageView* banners() {
    return dynamic_cast<engine::ui::PageView*>(LobbyTest::nodeAt("NoticeListView"));
}

// Each step passes a null on, so a missing list, page or button ends as a null result that the
// caller's assertion reports. The banners are looked up anew on each call because a new reply
// rebuilds them.
engine::ui::Widget* bannerButton(ssize_t page) {
    engine::ui::Widget* item = banners() ? banners()->getItem(page) : nullptr;
    return item ? dynamic_cast<engine::ui::Widget*>(item->getChildByName("Button")) : nullptr;
}

// Dots and banners share their index: the dot at index 1 belongs to the banner on page 1.
std::string dotPicture(ssize_t index) {
    auto* dots = dynamic_cast<engine::ui::ListView*>(LobbyTest::nodeAt("ListSlideDot"));
    engine::ui::Widget* dot = dots ? dots->getItem(index) : nullptr;
    auto* icon = dynamic_cast<engine::ui::ImageView*>(dot ? dot->getChildByName("Icon") : nullptr);
    return icon ? icon->getTextureFile() : "<no dot>";
}

// Builds the path where the downloader stores a picture: the md5 of the full address, plus the
// extension. The caller passes the extension that the address ends in, such as ".jpg" for me.jpg.
std::string cachedFile(const std::string& url, const char* extension) {
    return engine::FileUtils::getInstance()->getWritablePath() + md5(url) + extension;
}

std::string pictureOf(const std::string& path) {
    auto* image = dynamic_cast<engine::ui::ImageView*>(LobbyTest::nodeAt(path));
    return image ? image->getTextureFile() : "<missing " + path + ">";
}

// Adds the success status in front, so the members must be given without a comma at the end.
std::string promotions(const std::string& members) {
    return R"({"status":1,)" + members + "}";
}

class TopBarTest : public LobbyTest {};

TEST_F(TopBarTest, HeaderShowsTheUserAndFollowsChanges) {
    enterLobbyAndSettle();
    EXPECT_EQ("Người Chơi Một", textAt("TopBackGround/DisplayNameText"));
    EXPECT_EQ("Level 5", textAt("TopBackGround/LevelText"));
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(1500000),
              textAt("TopBackGround/MoneyInfoBorder/MoneyText"));
    EXPECT_TRUE(nodeAt("TopBackGround/ButtonAvatar/VIPBorder")->isVisible());
    EXPECT_TRUE(nodeAt("TopBackGround/VIPIcon")->isVisible());

    // A claim elsewhere changed the account.
    UserInfo& user = *UserModel::Instance()->getUserInfo();
    // The model is changed behind the bar's back, and updateUserInfo() must carry all of it over.
    // A vipLevel of 0 has to take away both the border and the icon.
    user.coin = 2750;
    user.level = 12;
    user.vipLevel = 0;
    user.displayName = "Tên Mới";
    topBar()->updateUserInfo();
    EXPECT_EQ("Tên Mới", textAt("TopBackGround/DisplayNameText"));
    EXPECT_EQ("Level 12", textAt("TopBackGround/LevelText"));
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(2750),
              textAt("TopBackGround/MoneyInfoBorder/MoneyText"));
    EXPECT_FALSE(nodeAt("TopBackGround/ButtonAvatar/VIPBorder")->isVisible());
    EXPECT_FALSE(nodeAt("TopBackGround/VIPIcon")->isVisible());
}

TEST_F(TopBarTest, AvatarsAreDownloadedCachedAndShown) {
    pictures().set("me.jpg", kPicture);
    pictures().set("a.png", kPicture);
    pictures().set("page.png", "<html><body>moved</body></html>");
    const std::string mine = pictures().url("me.jpg");
    const std::string shared = pictures().url("a.png");
    const std::string html = pictures().url("page.png");
    const std::string missing = pictures().url("gone.png");
    // Set before entering the lobby, since that is when the header and the list of players start
    // their downloads.
    UserModel::Instance()->getUserInfo()->avatarUrl = mine;
    // The same address twice: both places get the picture.
    answer("Get5AvatarInfo", R"({"status":1,"avatar":[")" + shared + R"(",")" + shared + R"(",")" +
                                 html + R"(",")" + missing + R"("]})");
    enterLobbyAndSettle();

    // Waits for the header and for the second place of the shared address. As one download serves
    // both places, the first place is then checked without waiting any further.
    ASSERT_TRUE(stepUntil([&] {
        return pictureOf("TopBackGround/AvatarImage") == cachedFile(mine, ".jpg") &&
               pictureOf("ListOnlineLayerPanel/AvatarPlayer2") == cachedFile(shared, ".png");
    }));
    EXPECT_EQ(cachedFile(shared, ".png"), pictureOf("ListOnlineLayerPanel/AvatarPlayer1"));
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(cachedFile(mine, ".jpg")));
    // The checks below expect nothing to have happened. They mean something only once the bad page
    // and the failed download are finished, not while they are still on their way.
    ASSERT_TRUE(stepUntil([] { return ImageDownloader::getInstance().downloadsInFlight() == 0; }));
    EXPECT_EQ(1, pictures().requests("a.png")) << "one download for both places";
    // A page instead of a picture, and a failed download, leave their places as they were.
    EXPECT_EQ("", pictureOf("ListOnlineLayerPanel/AvatarPlayer3"));
    // The address ends in .png, but the content is no picture, so it must not be left in the
    // cache, where a later lookup would find it.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(cachedFile(html, ".png")));
    EXPECT_EQ("", pictureOf("ListOnlineLayerPanel/AvatarPlayer4"));

    // A refreshed header fetches the user's picture again: it may have changed behind its address.
    const int mineFetched = pictures().requests("me.jpg");
    topBar()->updateUserInfo();
    ASSERT_TRUE(stepUntil([] { return ImageDownloader::getInstance().downloadsInFlight() == 0; }));
    // Exactly one more request, although the file is already cached, and the avatar stays in place
    // afterwards.
    EXPECT_EQ(mineFetched + 1, pictures().requests("me.jpg"));
    EXPECT_EQ(cachedFile(mine, ".jpg"), pictureOf("TopBackGround/AvatarImage"));
}

TEST_F(TopBarTest, PromotionsBecomeBannersWithBadgesDotsAndTheDefaultFirst) {
    answer("GetNoticeList",
           promotions(R"("promotion":[3,8,10],"detail":["Mã VIP","Nuôi Cua","VIP"],)"
                      R"("numberReward":[0,100,99],"default":8,)"
                      R"("feedCrabTotalReward":1234567)"));
    enterLobbyAndSettle();

    ASSERT_NE(nullptr, banners());
    ASSERT_EQ(3u, banners()->getItems().size());
    // The reply's "default" is a promotion kind, not a position: 8 is found at index 1, so page 1
    // is the current one.
    EXPECT_EQ(1, banners()->getCurrentPageIndex());
    struct Expected {
        int tag;
        const char* caption;
        const char* badge;  // nullptr: hidden
        bool current;
    };
    // The reply's three arrays run in parallel, one entry per banner. The reward counts 0, 100 and
    // 99 cover the edges of the badge: 0 hides it, 99 is shown as it is, and anything from 100 is
    // capped to "+99".
    const Expected expected[] = {
        {3, "Mã VIP", nullptr, false}, {8, "Nuôi Cua", "+99", true}, {10, "VIP", "99", false}};
    for (ssize_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<engine::ui::Button*>(bannerButton(i));
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(expected[i].tag, button->getTag());
        EXPECT_EQ("res/TinhnangExtras/Promotion_" + std::to_string(expected[i].tag) + ".jpg",
                  button->getNormalFile().file);
        auto* caption = dynamic_cast<engine::ui::Text*>(button->getChildByName("Text"));
        EXPECT_EQ(expected[i].caption, caption->getString());
        EXPECT_EQ(2, caption->getOutlineSize());
        engine::Node* badge = button->getChildByName("IconNotifi");
        EXPECT_EQ(expected[i].badge != nullptr, badge->isVisible());
        if (expected[i].badge) {
            EXPECT_EQ(expected[i].badge,
                      dynamic_cast<engine::ui::Text*>(badge->getChildByName("Text"))->getString());
        }
        // Only the current banner can be tapped, and its dot is lit.
        EXPECT_EQ(expected[i].current, button->isEnabled());
        EXPECT_EQ(expected[i].current ? "res/LobbyScene/Slide_dot_2.png"
                                      : "res/LobbyScene/Slide_dot_1.png",
                  dotPicture(i));
        // Each banner has a Reward label, but it is shown for kind 8 alone, filled from
        // feedCrabTotalReward.
        auto* reward = dynamic_cast<engine::ui::Text*>(button->getChildByName("Reward"));
        EXPECT_EQ(expected[i].tag == 8, reward->isVisible());
    }
    EXPECT_EQ(
        GUtils::ConvertMoneyToShortString(1234567) + " Xu",
        dynamic_cast<engine::ui::Text*>(bannerButton(1)->getChildByName("Reward"))->getString());

    // A default matching no banner starts on the first; the list is rebuilt whole.
    answer("GetNoticeList",
           promotions(R"("promotion":[9,11],"detail":["a","b"],"numberReward":[1,0],)"
                      R"("default":5)"));
    topBar()->UpdateListNoticeInfo();
    ASSERT_TRUE(settle());
    ASSERT_EQ(2u, banners()->getItems().size());
    // The default of 5 is neither 9 nor 11, so the first page is current. The old page index of 1
    // would also be in range here, which is why 0 proves that it was not carried over.
    EXPECT_EQ(0, banners()->getCurrentPageIndex());
    EXPECT_EQ("res/LobbyScene/Slide_dot_2.png", dotPicture(0));

    // A refusal keeps the banners and says why.
    answer("GetNoticeList", R"({"status":0,"msg":"Hệ thống bảo trì"})");
    topBar()->UpdateListNoticeInfo();
    ASSERT_TRUE(settle());
    // Two banners are those of the previous reply; the refused one brought none to replace them
    // with.
    EXPECT_EQ(2u, banners()->getItems().size());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ("Hệ thống bảo trì", boxMessage());
}

TEST_F(TopBarTest, ABannerOpensTheScreenOfItsKind) {
    enterLobbyAndSettle();
    // Indexed by kind minus one, so the order of the entries matters. Kinds 2 and 12 both lead to
    // the deposit card screen, which is why its title is checked as well.
    GModuleID** screens[] = {
        &ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER,    &ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER,
        &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER, &ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER,
        &ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER,  &ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER,
        &ModuleIdDefine::LOBBY_REFUND_LAYER,        &ModuleIdDefine::LOBBY_NUOI_CUA_LAYER,
        &ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER,     &ModuleIdDefine::LOBBY_VIP_USER_LAYER,
        &ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER,  &ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER,
    };
    for (int tag = 1; tag <= 12; ++tag) {
        SCOPED_TRACE(tag);
        answer("GetNoticeList", promotions(R"("promotion":[)" + std::to_string(tag) +
                                           R"(],"detail":["x"],"numberReward":[0],"default":0)"));
        // Each round replaces the banners with a single one of the wanted kind, so page 0 is the
        // banner to tap.
        topBar()->UpdateListNoticeInfo();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(engine::testing::tapWidget(bannerButton(0)));
        GModuleID* screen = *screens[tag - 1];
        EXPECT_TRUE(shownInLobby(screen));
        EXPECT_FALSE(topBar()->isVisible());
        if (tag == PROMOTION_CARD_TOPUP || tag == PROMOTION_FIRST_TOPUP) {
            // Told which of its two promotions it shows.
            auto* title = dynamic_cast<engine::ui::Text*>(engine::testing::findNode(
                LobbyDepositCardLayer::existingInstance()->root, "TitleBorder/Title"));
            ASSERT_NE(nullptr, title);
            EXPECT_EQ(tag == PROMOTION_CARD_TOPUP ? "KHUYẾN MÃI NẠP THẺ" : "NẠP THẺ LẦN ĐẦU",
                      title->getString());
        }
        // The screen's close.
        GModuleManager::hideModuleID(screen);
        // Opening the screen hid the bar. It is shown again so that the next round starts from a
        // visible bar and its hiding can be observed.
        topBar()->setVisible(true);
    }

    // A kind outside 1 to 12 opens nothing.
    answer("GetNoticeList",
           promotions(R"("promotion":[13],"detail":["x"],"numberReward":[0],"default":0)"));
    topBar()->UpdateListNoticeInfo();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(engine::testing::tapWidget(bannerButton(0)));
    // A banner that opens a screen hides the bar, so a bar still visible means that nothing was
    // opened.
    EXPECT_TRUE(topBar()->isVisible());
}

TEST_F(TopBarTest, OnlineCountFirstAfterHalfASecondThenEveryFiveMinutes) {
    // Each request takes the next of these replies, so the count shown tells how many went.
    answer("GetUserOnline", R"({"status":1,"onlineusers":1234})");
    answer("GetUserOnline", R"({"status":0})");
    answer("GetUserOnline", R"({"status":1,"onlineusers":3000})");
    // Enters without settling: settling runs frames, and those would use up part of the half
    // second that is measured here.
    enterLobby();
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getTotalTime();
    // Waiting for a reply runs frames too, so every wait ends before the next call is due.
    auto stepTo = [&](double seconds, float frame) {
        // Steps by what is left to an absolute time since the start. The frames spent in settle()
        // are thus taken off the next wait, and the small delays do not add up over ten minutes.
        engine::testing::stepTime(start + seconds - director->getTotalTime(), frame);
        EXPECT_TRUE(settle());
    };
    engine::testing::stepTime(0.45, 1.f / 60);
    EXPECT_EQ("0", textAt("ListOnlineLayerPanel/NumOnlineText")) << "not asked yet";
    stepTo(0.55, 1.f / 60);
    EXPECT_EQ("1234", textAt("ListOnlineLayerPanel/NumOnlineText"));

    // Frames of a quarter second cross the five minutes in about 1200 steps, where 1/60 s would
    // take about 18000. Only the last second around the expected call is stepped finely.
    stepTo(299.5, 0.25f);
    EXPECT_EQ("1234", textAt("ListOnlineLayerPanel/NumOnlineText"));
    // The second request has to fall between 299.5 and 300.5 seconds. Its reply is a refusal, so
    // the count changes from 1234 to 0, which shows that the call was made.
    stepTo(300.5, 1.f / 60);
    EXPECT_EQ("0", textAt("ListOnlineLayerPanel/NumOnlineText")) << "a refusal reads as 0";
    stepTo(599.5, 0.25f);
    EXPECT_EQ("0", textAt("ListOnlineLayerPanel/NumOnlineText"));
    stepTo(600.5, 1.f / 60);
    EXPECT_EQ("3000", textAt("ListOnlineLayerPanel/NumOnlineText"));
}

TEST_F(TopBarTest, StartUpAnnouncementAsksToOpenTheAnnouncements) {
    // The argument lets the announcement through; the tests that enter without it go on with no
    // box in their way.
    enterLobbyAndSettle(true);
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Chào mừng", boxTitle());
    EXPECT_EQ("Chào mừng bạn đến với Tolvane! Nạp thẻ hôm nay nhận thêm 50% giá trị.",
              boxMessage());
    ASSERT_TRUE(tapBoxNo());
    engine::testing::runFrames(1);
    EXPECT_FALSE(boxUp());
    EXPECT_TRUE(topBar()->isVisible());

    // Entering once more brings the announcement back, so the answer No did not switch it off for
    // good.
    enterLobbyAndSettle(true);
    ASSERT_TRUE(boxUp()) << blockerUp();
    ASSERT_TRUE(tapBoxYes());
    EXPECT_FALSE(boxUp());
    EXPECT_TRUE(shownInLobby(ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER));
    EXPECT_FALSE(topBar()->isVisible());
}

TEST_F(TopBarTest, TopUpOnlyModeHidesTheRewardsAndTheAnnouncement) {
    GameModel::Instance()->getGameInfo()->onlyTopup = 1;
    // Enters with the announcement allowed, as the test before does, so that its absence comes
    // from the top-up flag.
    enterLobbyAndSettle(true);
    EXPECT_FALSE(boxUp());
    EXPECT_FALSE(nodeAt("ButtonReward")->isVisible());
}

TEST_F(TopBarTest, HeaderButtonsOpenTheirScreensAndTheQuitQuestion) {
    enterLobbyAndSettle();
    struct Row {
        const char* button;
        GModuleID** screen;
    };
    // The three buttons share one rule: their screen is shown and the bar hides. The bar is
    // brought back after each so that the next button can be tapped.
    for (const Row& row :
         {Row{"TopBackGround/ButtonAvatar", &ModuleIdDefine::LOBBY_PROFILE_LAYER},
          Row{"TopBackGround/MoneyInfoBorder/ButtonBuyMoney", &ModuleIdDefine::BUY_CARD_LAYER},
          Row{"ButtonReward", &ModuleIdDefine::LOBBY_REWARD_LAYER}}) {
        SCOPED_TRACE(row.button);
        ASSERT_TRUE(tap(row.button));
        EXPECT_TRUE(shownInLobby(*row.screen));
        EXPECT_FALSE(topBar()->isVisible());
        GModuleManager::hideModuleID(*row.screen);
        topBar()->setVisible(true);
    }

    ASSERT_TRUE(tap("ButtonQuitGame"));
    EXPECT_EQ("Quý khách có muốn thoát khỏi Kivra không?", boxMessage());
    // The No answer is tried first because Yes ends the director, after which there is no lobby
    // left to test.
    ASSERT_TRUE(tapBoxNo());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    ASSERT_TRUE(tap("ButtonQuitGame"));
    ASSERT_TRUE(tapBoxYes());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// The bar goes while its quit question is up and a promotions call is on its way: it is freed at
// once, the refusal that comes later shows nothing, and the question's buttons reach nobody.
TEST_F(TopBarTest, ABarGoneBeforeItsReplyAndItsAnswerIsFreedAndNeverCalled) {
    enterLobbyAndSettle();
    ASSERT_TRUE(tap("ButtonQuitGame"));
    ASSERT_TRUE(boxUp());
    answer("GetNoticeList", R"({"status":0,"msg":"Hệ thống bảo trì"})");
    // The call is sent but frames are not run, so its reply is still outstanding when the bar is
    // taken away.
    topBar()->UpdateListNoticeInfo();
    // A weak reference does not keep the bar alive, so it turns null exactly when the last owner
    // lets go. A pending call or the open box holding the bar would show up here.
    engine::WeakRef<LobbyTopControlLayer> bar(topBar());
    GModuleManager::hideModuleID(ModuleIdDefine::LOBBY_TOP_CONTROL);
    EXPECT_EQ(nullptr, bar.get()) << "nothing pending keeps the bar";

    // Lets the refusal arrive now that its bar is gone. A handler that still ran would replace the
    // quit question with an error box.
    ASSERT_TRUE(settle());
    EXPECT_EQ("Quý khách có muốn thoát khỏi Kivra không?", boxMessage()) << "no error box";
    // The box outlives the bar, so its buttons can still be tapped. Yes must not end the director,
    // and No leaves the box up because closing it was the bar's part.
    ASSERT_TRUE(tapBoxYes());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    ASSERT_TRUE(tapBoxNo());
    EXPECT_TRUE(boxUp()) << "the gone bar's answer does not close the box";
}

}  // namespace
}  // namespace lobby_test
