/*
 * Drives the profile screen with taps and scripted replies, then checks its widgets, the user
 * model and the requests that reach the game server. Tests that depend on an account setting or a
 * scripted reply put it in place before openProfile(), because the screen takes it up as it opens.
 * Photo tests register an answer on the shared HostPeer, open the avatar chooser and tap one of
 * its buttons. The picture changes first, and the new address reaches the user model and the game
 * server once the upload is done. The helpers look the layer up on every call, since tests close
 * and reopen it.
 */
#include <memory>
#include <string>

#include "FeatureFixture.h"
#include "android/HostPeer.h"
#include "android/PeerAnswer.h"
#include "engine/device/FileUtils.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyProfileAvatarChangeChoseLayer.h"
#include "lobby/features/LobbyProfileLayer.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "sfs/ClientMessage.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "shop/BuyCardHistoryLayer.h"
#include "shop/BuyCardLayer.h"
#include "table/popups/HistoryBetLayer.h"

namespace lobby_test {
namespace {

LobbyProfileLayer* profile() {
    return LobbyProfileLayer::existingInstance();
}
// Hands out the live model by reference, so a test can set a field such as vipLevel for the screen
// to read as well as check what the screen wrote.
UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}
// A node that can't be found counts as not shown, so a path used with EXPECT_FALSE has to match
// the layout exactly.
bool shown(const std::string& path) {
    engine::Node* node = FeatureTest::in(profile(), path);
    return node && node->isVisible();
}
// Takes the name without its extension: "camera1" becomes the writable directory followed by
// "camera1.png". choosePhoto() saves into the same directory, which is what lets the two be
// compared.
std::string photoPath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name + ".png";
}
// "<missing>" tells an absent node, or one that is no ImageView, from an image whose texture name
// is merely empty.
std::string avatarPicture() {
    auto* image =
        dynamic_cast<engine::ui::ImageView*>(FeatureTest::in(profile(), "InfoPanel/ButtonAvatar/AvatarImage"));
    return image ? image->getTextureFile() : "<missing>";
}

class ProfileTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so without this check
        // the lines below would run on a login that never finished.
        if (HasFatalFailure()) return;
        // The simulator's upload server, which the game-server address reply names at login.
        const std::string base = ServerModel::getInstance()->getBaseUrl();
        // Cuts the base address just before "/service/" and adds "/media", so "host/service/x"
        // gives "host/media". This has to follow the base SetUp(), whose login would otherwise
        // overwrite the field.
        GameModel::Instance()->getGameInfo()->uploadServer =
            base.substr(0, base.find("/service/")) + "/media";
    }
    void TearDown() override {
        // The peer is a singleton that outlives the test, so it is reset here to keep one test's
        // answers from reaching the next.
        android::HostPeer::instance().reset();
        FeatureTest::TearDown();
    }

    // Runs the opening animation, then waits for the calls made on opening to be answered, so that
    // tests see filled-in widgets. ASSERT_ macros need a void function and return only from this
    // helper, not from the test calling it.
    void openProfile() {
        ASSERT_TRUE(tap("TopBackGround/ButtonAvatar"));
        letAnimationsRun();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(isOpen(profile()));
    }
    // The chooser's button `choice` with the Android side answering `request` by a photo saved
    // as `name` ("" when nothing was taken).
    void choosePhoto(const char* choice, const char* request, const std::string& name) {
        android::HostPeer& peer = android::HostPeer::instance();
        // An empty name gets a ready answer with no photo behind it. Any other name is answered by
        // saving a photo in the writable directory, where photoPath() expects to find it.
        if (name.empty()) {
            peer.answer(request, android::PeerAnswer::photo(request, ""),
                        android::HostPeer::Delivery::onCallingThread());
        } else {
            peer.on(request,
                    android::PeerAnswer::photoSaved(
                        engine::FileUtils::getInstance()->getWritablePath(), name),
                    android::HostPeer::Delivery::onCallingThread());
        }
        ASSERT_TRUE(settle());  // the last photo's calls are answered
        ASSERT_TRUE(tapIn(profile(), "InfoPanel/ButtonChangeAvatar"));
        engine::testing::runFrames(1);
        auto* chooser = LobbyProfileAvatarChangeChoseLayer::existingInstance();
        ASSERT_TRUE(isOpen(chooser));
        ASSERT_TRUE(tapIn(chooser, choice));
        // Two frames are enough for the answer to come in and the chooser to go. The upload is
        // deliberately not awaited here: one caller waits for the new address, another closes the
        // profile first.
        engine::testing::runFrames(2);
        EXPECT_EQ(nullptr, LobbyProfileAvatarChangeChoseLayer::existingInstance());
    }
    // Collects every avatar address announced since the request log began, oldest first, so back()
    // is the latest and the size counts announcements. syncServer() runs before the log is read,
    // and variables with other names in the same message are skipped.
    std::vector<std::string> avatarsSentToGameServer() {
        syncServer();
        std::vector<std::string> urls;
        for (const sfs::RequestRecord& record :
             gameServer().Requests(sfs::ClientMessage::Kind::SET_USER_VARIABLES)) {
            for (const auto& variable : record.message.variables) {
                if (variable->Name() == "avatar") urls.push_back(*variable->GetStringValue());
            }
        }
        return urls;
    }
};

TEST_F(ProfileTest, StatisticsFillTheInformationTab) {
    // Set before opening, so that the screen is built for an account without VIP marks.
    user().vipLevel = 0;
    openProfile();
    EXPECT_TRUE(shown("InfoPanel"));
    EXPECT_FALSE(shown("HistoryPanel"));
    EXPECT_EQ(user().displayName, textIn(profile(), "InfoPanel/DisplayNameText"));
    // rfind() with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix. The figures after it depend on the simulator's account and are left
    // open.
    EXPECT_EQ(0u, textIn(profile(), "InfoPanel/NumWinText/Text").rfind("Tỉ lệ: ", 0));
    EXPECT_NE(std::string::npos, textIn(profile(), "InfoPanel/MoneyInfoBorder/MoneyText").find(" Xu"));
    EXPECT_FALSE(shown("InfoPanel/ButtonAvatar/VipBorder")) << "VIP level 0 shows no VIP marks";
    EXPECT_FALSE(shown("InfoPanel/ButtonAvatar/VipIcon"));
}

TEST_F(ProfileTest, MissingStatisticsShowZeros) {
    // A refusal carries no figures, so each text must fall back to zeros. It is scripted before
    // the screen opens because opening is what asks for the statistics.
    answer("GetProfileStatistics", R"({"status":0,"msg":"x"})");
    openProfile();
    EXPECT_EQ("Tỉ lệ: 0/0", textIn(profile(), "InfoPanel/NumWinText/Text"));
    EXPECT_EQ("0", textIn(profile(), "InfoPanel/VipIDText/Text"));
    EXPECT_EQ("0/0", textIn(profile(), "InfoPanel/LevelPointText/Text"));
}

TEST_F(ProfileTest, TabsSwapPanelsAndLooks) {
    openProfile();
    auto* info = dynamic_cast<engine::ui::Button*>(in(profile(), "ButtonInfo"));
    auto* history = dynamic_cast<engine::ui::Button*>(in(profile(), "ButtonHistoryTrade"));
    // The button of the open tab is the disabled one, so the two buttons trade states with every
    // switch.
    EXPECT_FALSE(info->isEnabled());
    ASSERT_TRUE(tapIn(profile(), "ButtonHistoryTrade"));
    EXPECT_TRUE(shown("HistoryPanel"));
    EXPECT_FALSE(shown("InfoPanel"));
    EXPECT_FALSE(history->isEnabled());
    // Enabled and bright are separate states of a button, and the open tab has to lose both.
    EXPECT_FALSE(history->isBright());
    EXPECT_TRUE(info->isEnabled());
    EXPECT_EQ(LobbyProfileLayer::TAB_HISTORY, profile()->selectedTab());
    ASSERT_TRUE(tapIn(profile(), "ButtonInfo"));
    EXPECT_TRUE(shown("InfoPanel"));
    EXPECT_TRUE(history->isEnabled());
}

// The profile is hidden rather than closed while the play history is up, so the same screen can
// come back afterwards. The script must be installed before the history button is tapped, since
// that tap sends the request.
TEST_F(ProfileTest, ThePlayHistoryOpensOverTheProfileAndBringsItBack) {
    // The game server keeps two rounds of the user.
    gameServer().SetExtensionScript("getUserPlayHistory", [](sfs::ZoneServer& server,
                                                             const sfs::ExtensionCall& call) {
        // Builds one round for each face, 2 and then 5, which is where the two list items expected
        // below come from.
        auto histories = sfs::SFSArray::NewInstance();
        for (std::int32_t face : {2, 5}) {
            auto round = sfs::SFSObject::NewInstance();
            round->PutInt("rubic1", face);
            round->PutInt("rubic2", 0);
            round->PutInt("rubic3", 0);
            round->PutLong("top", 1000);
            round->PutLong("playAmount", 900);
            histories->AddSFSObject(round);
        }
        auto data = sfs::SFSObject::NewInstance();
        data->PutSFSArray("histories", histories);
        // The reply nests three levels: params holds the error code, the message and data; data
        // holds histories; histories holds the rounds. It goes back only to the user who called,
        // under the request's name with "_response" added.
        auto params = sfs::SFSObject::NewInstance();
        params->PutInt("error", 0);
        params->PutUtfString("message", "");
        params->PutSFSObject("data", data);
        server.SendExtensionResponse(call.userId, "getUserPlayHistory_response", params);
    });
    openProfile();
    ASSERT_TRUE(tapIn(profile(), "ButtonHistoryTrade"));
    ASSERT_TRUE(tapIn(profile(), "HistoryPanel/ButtonPlayHistory"));
    EXPECT_FALSE(profile()->isVisible()) << "the profile steps aside";
    HistoryBetLayer* history = HistoryBetLayer::existingInstance();
    ASSERT_TRUE(history && history->getIsInit());
    stepSeconds(0.5);
    // The blocker stays up until the reply has been handed to the history screen, so the list is
    // counted only after it has gone.
    ASSERT_TRUE(waitUntil([] { return !blockerUp(); })) << "the lobby passes the reply on";
    auto* list = dynamic_cast<engine::ui::ListView*>(in(history, "ListView"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItems().size(), 2u);
    // Exactly one request shows that opening the screen doesn't ask for the same history twice.
    EXPECT_EQ(zoneRequests("getUserPlayHistory").size(), 1u);

    ASSERT_TRUE(tapIn(history, "TitleBorder/ButtonClose"));
    letAnimationsRun();
    EXPECT_EQ(HistoryBetLayer::existingInstance(), nullptr);
    ASSERT_NE(profile(), nullptr);
    EXPECT_TRUE(profile()->isVisible()) << "the profile is back";
}

TEST_F(ProfileTest, AccountKindHidesButtons) {
    // Each row gives the account's two settings, then the visibility expected of four buttons. A
    // Facebook account loses the password and avatar buttons; an account limited to top-ups loses
    // the card and reward histories. The change-info and play-history buttons stay in every case.
    struct Case {
        bool facebook;
        int onlyTopup;
        bool pass, avatar, cardHistory, rewardHistory;
    };
    const Case cases[] = {{false, 0, true, true, true, true},
                          {true, 0, false, false, true, true},
                          {false, 1, true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facebook ? "facebook" : c.onlyTopup ? "top-ups only" : "plain");
        // Both fields are written in every round, so that nothing carries over from the case
        // before.
        user().isFacebookAccount = c.facebook;
        GameModel::Instance()->getGameInfo()->onlyTopup = c.onlyTopup;
        openProfile();
        EXPECT_EQ(c.pass, shown("InfoPanel/ButtonChangePassWord"));
        EXPECT_EQ(c.avatar, shown("InfoPanel/ButtonChangeAvatar"));
        EXPECT_TRUE(shown("InfoPanel/ButtonChangeInfo"));
        // The history panel itself is hidden here, as the information tab is open, yet its buttons
        // can still be expected visible: isVisible() reports a node's own flag, not its parent's.
        EXPECT_EQ(c.cardHistory, in(profile(), "HistoryPanel/ButtonCardHistory")->isVisible());
        EXPECT_EQ(c.rewardHistory,
                  in(profile(), "HistoryPanel/ButtonChangeRewardHistory")->isVisible());
        EXPECT_TRUE(in(profile(), "HistoryPanel/ButtonPlayHistory")->isVisible());
        // The profile has to be gone before the next round, because the buttons are chosen when it
        // opens.
        engine::testing::pressBack();
        letAnimationsRun();
        ASSERT_EQ(nullptr, profile());
    }
}

TEST_F(ProfileTest, PhotoFromCameraOrGalleryIsShownUploadedAndAnnounced) {
    struct Case {
        const char *choice, *request, *name;
    };
    const Case cases[] = {{"ButtonTakePhoto", "TakePhotoByCamera", "camera1"},
                          {"ButtonPickImage", "TakePhotoByGallery", "gallery1"}};
    openProfile();
    // The server's log keeps growing through the loop, so the expected number of announcements is
    // 1 after the camera and 2 after the gallery.
    size_t announced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::string before = user().avatarUrl;
        choosePhoto(c.choice, c.request, c.name);
        // Right after the tap the widget shows the local file. The address in the user model
        // changes only when the upload is answered, hence the wait that follows.
        EXPECT_EQ(photoPath(c.name), avatarPicture()) << "shown at once";
        ASSERT_TRUE(waitUntil([&] { return user().avatarUrl != before; }));
        EXPECT_NE(std::string::npos, user().avatarUrl.find("/avatars/"));
        const std::vector<std::string> sent = avatarsSentToGameServer();
        ASSERT_EQ(++announced, sent.size());
        EXPECT_EQ(user().avatarUrl, sent.back());
    }
    EXPECT_FALSE(boxUp());
}

// An empty name stands for nothing taken, and the other names contain path separators. Each must
// leave the picture, the stored address and the game server as they were.
TEST_F(ProfileTest, NothingTakenOrAForeignNameChangesNothing) {
    openProfile();
    const std::string before = user().avatarUrl;
    const std::string shownBefore = avatarPicture();
    for (const char* name : {"", "../escape", "/etc/passwd", "a/b"}) {
        SCOPED_TRACE(name);
        // choosePhoto() isn't used because it would save a photo for any name that isn't empty.
        // Here the name is handed over exactly as written, with no file behind it.
        android::HostPeer::instance().answer(
            "TakePhotoByCamera", android::PeerAnswer::photo("TakePhotoByCamera", name),
            android::HostPeer::Delivery::onCallingThread());
        ASSERT_TRUE(settle());  // the last photo's calls are answered
        ASSERT_TRUE(tapIn(profile(), "InfoPanel/ButtonChangeAvatar"));
        engine::testing::runFrames(1);
        ASSERT_TRUE(tapIn(LobbyProfileAvatarChangeChoseLayer::existingInstance(), "ButtonTakePhoto"));
        engine::testing::runFrames(2);
        // Waits for outstanding calls, so that an upload started by mistake would have shown its
        // effect before the checks.
        ASSERT_TRUE(settle());
        EXPECT_EQ(shownBefore, avatarPicture());
    }
    EXPECT_EQ(before, user().avatarUrl);
    EXPECT_TRUE(avatarsSentToGameServer().empty());
}

TEST_F(ProfileTest, UploadFinishingAfterCloseStillUpdatesHeaderAndGameServer) {
    openProfile();
    // Remembered before the photo is chosen, so the later wait can tell when the upload has
    // changed the address.
    const std::string before = user().avatarUrl;
    choosePhoto("ButtonTakePhoto", "TakePhotoByCamera", "late1");
    // Closed before the upload's reply can arrive.
    ASSERT_TRUE(tapIn(profile(), "TitleBorder/ButtonClose"));
    letAnimationsRun();
    ASSERT_EQ(nullptr, profile());
    ASSERT_TRUE(waitUntil([&] { return user().avatarUrl != before; }));
    // Comparing the whole list checks both that the new address was announced and that it was
    // announced only once, although the profile had already closed.
    EXPECT_EQ(std::vector<std::string>{user().avatarUrl}, avatarsSentToGameServer());
    EXPECT_TRUE(LobbyTopControlLayer::existingInstance()->isVisible());
}

// The details screen covers a hidden profile, and the back key closes only the upper one.
TEST_F(ProfileTest, PagesOpenedFromTheProfileHideIt) {
    openProfile();
    ASSERT_TRUE(tapIn(profile(), "InfoPanel/ButtonChangeInfo"));
    letAnimationsRun();
    EXPECT_FALSE(profile()->isVisible());
    engine::testing::pressBack();
    letAnimationsRun();
    EXPECT_TRUE(profile()->isVisible()) << "the details screen shows the profile again";
}

// The shop and the top-up history load only once told where they stand; opened from the
// profile they must still load.
TEST_F(ProfileTest, TheShopAndTheTopUpHistoryOpenedFromTheProfileLoad) {
    // The flag is shared with the callback so that it stays valid even if the wait fails and the
    // test returns before the reply comes.
    auto done = std::make_shared<bool>(false);
    // Makes one top-up through the server model, so that the history opened later has exactly one
    // row, with the serial 500000000001 passed here.
    ServerModel::getInstance()->BuyCoinByCard(
        [done](bool ok, std::string, BuyCardInfo*) { *done = ok; }, "VTT", "50000", "10000000001",
        "500000000001");
    ASSERT_TRUE(waitUntil([done] { return *done; }));

    openProfile();
    ASSERT_TRUE(tapIn(profile(), "InfoPanel/MoneyInfoBorder/ButtonBuyMoney"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    BuyCardLayer* shop = BuyCardLayer::existingInstance();
    ASSERT_TRUE(isOpen(shop));
    EXPECT_FALSE(profile()->isVisible());
    // The shop must have been told that it stands in the lobby and not in a game.
    EXPECT_FALSE(shop->GetIsIngameScene());
    EXPECT_EQ((std::vector<std::string>{"VTT", "VMS", "VNP", "IAP"}), shop->tabCodes());
    auto* cards = dynamic_cast<engine::ui::ListView*>(in(shop, "SubPanel/ListView"));
    ASSERT_NE(nullptr, cards);
    EXPECT_EQ(4u, cards->getItems().size()) << "the first tab's cards";
    // Back closes the shop and shows the profile again, which the next steps need in order to tap
    // its history tab.
    engine::testing::pressBack();
    letAnimationsRun();
    ASSERT_TRUE(profile()->isVisible());

    ASSERT_TRUE(tapIn(profile(), "ButtonHistoryTrade"));
    ASSERT_TRUE(tapIn(profile(), "HistoryPanel/ButtonCardHistory"));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    BuyCardHistoryLayer* history = BuyCardHistoryLayer::existingInstance();
    ASSERT_TRUE(isOpen(history));
    auto* rows = dynamic_cast<engine::ui::ListView*>(in(history, "SubPanel/ListView"));
    ASSERT_NE(nullptr, rows);
    // Asserted before getItem(0) is used, as the serial is read from that single row.
    ASSERT_EQ(1u, rows->getItems().size());
    auto* serial =
        dynamic_cast<engine::ui::Text*>(engine::testing::findNode(rows->getItem(0), "SerialText"));
    ASSERT_NE(nullptr, serial);
    EXPECT_EQ("500000000001", serial->getString())
        << "the top-up's row, not the layout's blank one";
}

}  // namespace
}  // namespace lobby_test
