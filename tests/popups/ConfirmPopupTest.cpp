/*
 * Drives the confirm dialog with injected touches, the back key and stepped time, then checks what
 * is on screen and what is left once it closes. The first fixture looks at the box alone: its
 * texts, its bounce, its buttons and who receives their touches. The second adds a client
 * connected to a scripted server and a logged-in user, so the follow-up of an API type shows as a
 * closed connection, a cleared user or a scene switch. Showing the open dialog again gives the
 * same instance, so table cases close it or rebuild the engine before the next one starts.
 */
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GModuleID.h"
#include "framework/GModuleManager.h"
#include "framework/GScene.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/BaseEvent.h"
#include "sfs/SFSEvent.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"
#include "util/Tap.h"

namespace popups_test {
namespace {

using TouchType = engine::ui::Widget::TouchEventType;
using engine::testing::stepTime;

// The scripted server is set up with this host and port and the clients connect to the same pair,
// so the two must stay in step.
constexpr const char* kHost = "127.0.0.1";
constexpr int kPort = 9961;

class ConfirmPopupTest : public PopupFixture {
protected:
    // Opens the dialog through the module manager, since hiding it and the back key go through the
    // manager as well, and then fetches the shared instance.
    static ConfirmPopup* showDialog(engine::Node* parent) {
        GModuleManager::showModuleID(parent, ModuleIdDefine::CONFIRM_POPUP, false);
        return ConfirmPopup::Instance();
    }
    ConfirmPopup* showDialog() { return showDialog(scene); }
    // The dialog standing in the running scene, or nullptr.
    static ConfirmPopup* shownDialog() {
        // A closed dialog may show itself in three ways: no instance, one that is not initialised,
        // or one without a parent. Each of them counts as not shown.
        ConfirmPopup* dialog = ConfirmPopup::existingInstance();
        return dialog && dialog->getIsInit() && dialog->getParent() ? dialog : nullptr;
    }
    static engine::ui::Text* textOf(ConfirmPopup* dialog, const std::string& path) {
        return engine::testing::findWidgetAs<engine::ui::Text>(dialog->root, path);
    }
    // What the back key does in every scene of the game.
    static void pressBackKey() { GModuleManager::hideBackKeyDestroyListModule(); }
    // Null also stands for a running scene that is not a GScene. The tests read it as a sign that
    // no scene of the game was opened.
    static GSceneID* runningSceneId() {
        auto* running = dynamic_cast<GScene*>(engine::Director::getInstance()->getRunningScene());
        return running ? running->sceneId : nullptr;
    }
    // A touch that starts on the widget and is lifted outside it.
    static void cancelledTouchOn(engine::Node* node) {
        // The end point near the corner has to lie outside the widget; only then does the widget
        // report CANCELED instead of ENDED.
        engine::testing::touchBegan(centreOf(node));
        engine::testing::touchEnded(engine::Vec2(2.f, 2.f));
    }
    // The callback holds a bare pointer, so the vector must outlive every touch sent while the
    // dialog still has it.
    static ConfirmPopup::Callback recordInto(std::vector<TouchType>* got) {
        return [got](engine::Ref*, TouchType type) { got->push_back(type); };
    }
};

TEST_F(ConfirmPopupTest, ShowsTheCallersTitleAndMessage) {
    ConfirmPopup* dialog = showDialog();
    ASSERT_NE(dialog->root, nullptr);
    // Seen before the title is replaced, so that its absence at the end means it was replaced and
    // not that it was never there.
    EXPECT_TRUE(onScreen("Thông báo")) << "the layout's own title";

    dialog->setPopupTitle("Lỗi");
    dialog->setMessageText("Không thể đăng nhập\nLý do: Không thể kết nối tới server game");
    EXPECT_EQ(textOf(dialog, "BackGround/Title")->getString(), "Lỗi");
    EXPECT_EQ(textOf(dialog, "BackGround/TextContain/MessageText")->getString(),
              "Không thể đăng nhập\nLý do: Không thể kết nối tới server game");
    EXPECT_TRUE(onScreen("Lỗi"));
    EXPECT_FALSE(onScreen("Thông báo"));
}

TEST_F(ConfirmPopupTest, OpensOverADimmedScreenWithAShortBounce) {
    ConfirmPopup* dialog = showDialog();
    engine::Node* box = engine::testing::findNode(dialog->root, "BackGround");
    ASSERT_NE(box, nullptr);
    // The scale is 0.1 at the start, 1.1 after 0.15 s, still 1.1 at 0.30 s and 1 at 0.40 s. Time
    // is stepped and not waited for, so the checks fall on exact points of the bounce.
    EXPECT_FLOAT_EQ(box->getScale(), 0.1f);
    stepTime(0.15);
    EXPECT_NEAR(box->getScale(), 1.1f, 1e-3);
    stepTime(0.15);
    EXPECT_NEAR(box->getScale(), 1.1f, 1e-3);
    stepTime(0.1);
    EXPECT_FLOAT_EQ(box->getScale(), 1.f);

    engine::LayerColor* dim = nullptr;
    // The dimming layer is found by its type among the direct children of the dialog, so it has to
    // stay a child of the dialog and not of the layout root.
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) dim = layer;
    }
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getColor4B(), engine::Color4B(0, 0, 0, 100));
    // The lower order puts the dimming behind the box, while both stay inside the dialog, which
    // has its own order in the scene.
    EXPECT_LT(dim->getLocalZOrder(), dialog->root->getLocalZOrder());
    EXPECT_EQ(dialog->getLocalZOrder(), 5);
}

TEST_F(ConfirmPopupTest, TouchesBesideTheButtonsReachNothingBeneath) {
    std::vector<TouchType> beneath;
    engine::ui::Widget* widget = addWidgetBeneath(&beneath);
    // With this type a touch that strayed onto the button would close the box. That it still
    // stands at the end shows that the taps missed the button as well as the widget beneath.
    showDialog()->setPopupType(POPUP_TYPE_CLOSE);
    engine::testing::tap(engine::Vec2(3.f, 3.f));
    engine::testing::tap(centreOf(widget));
    EXPECT_TRUE(beneath.empty());
    EXPECT_NE(shownDialog(), nullptr);
}

TEST_F(ConfirmPopupTest, SingleButtonTypeMakesACentredCloseButton) {
    ConfirmPopup* dialog = showDialog();
    dialog->setPopupType(POPUP_TYPE_CLOSE);
    engine::ui::Button* yes = dialog->getButtonYes();
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(textOf(dialog, "BackGround/ButtonYes/Text")->getString(), "Đóng");
    EXPECT_FLOAT_EQ(yes->getPositionX(), yes->getParent()->getContentSize().width / 2);
    EXPECT_FALSE(dialog->getButtonNo()->isVisible());

    // A touch lifted off the button is cancelled: nothing happens.
    cancelledTouchOn(yes);
    ASSERT_NE(shownDialog(), nullptr);

    engine::testing::tapWidget(yes);
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(ConfirmPopupTest, OtherTypesKeepBothButtonsWithNothingBound) {
    // 3 is cast from a plain number and has to behave like the yes/no type: both buttons visible
    // and neither of them bound.
    for (int type : {static_cast<int>(POPUP_TYPE_YES_NO), 3}) {
        SCOPED_TRACE(type);
        ConfirmPopup* dialog = showDialog();
        dialog->setPopupType(static_cast<POPUP_TYPE>(type));
        EXPECT_TRUE(dialog->getButtonYes()->isVisible());
        EXPECT_TRUE(dialog->getButtonNo()->isVisible());
        EXPECT_EQ(textOf(dialog, "BackGround/ButtonYes/Text")->getString(), "Đồng ý");
        engine::testing::tapWidget(dialog->getButtonYes());
        engine::testing::tapWidget(dialog->getButtonNo());
        ASSERT_NE(shownDialog(), nullptr) << "no handler closes it";
        // The box is closed by hand because no button does it. Left open, it would be shown a
        // second time in the next round and would then need two closes.
        GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
        ASSERT_EQ(shownDialog(), nullptr);
    }
}

TEST_F(ConfirmPopupTest, CallbacksGetEveryTouchPhaseOfTheirButton) {
    ConfirmPopup* dialog = showDialog();
    std::vector<TouchType> yes, no;
    dialog->setCallback(recordInto(&yes), recordInto(&no));

    // The move of 4 units stays on the button, so the touch ends there as ENDED; the other
    // button's touch ends as CANCELED. A callback gets each phase, so one that should act once per
    // tap has to test for ENDED itself.
    engine::Vec2 yesCentre = centreOf(dialog->getButtonYes());
    engine::testing::touchBegan(yesCentre);
    engine::testing::touchMoved(yesCentre + engine::Vec2(4.f, 0.f));
    engine::testing::touchEnded(yesCentre);
    cancelledTouchOn(dialog->getButtonNo());

    EXPECT_EQ(yes, (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}));
    EXPECT_EQ(no, (std::vector<TouchType>{TouchType::BEGAN, TouchType::CANCELED}));
    EXPECT_NE(shownDialog(), nullptr) << "the callers close it themselves";
}

// A screen that asks through the box and notes its own end.
struct AskingScreen : engine::Node {
    AskingScreen(std::vector<std::string>* answers, bool* destroyed)
        : answers_(answers), destroyed_(destroyed) {}
    // Written through a pointer to the test's own flag, because the screen can no longer be asked
    // once it is destroyed. The flag has to outlive the screen.
    ~AskingScreen() override { *destroyed_ = true; }
    void ButtonYes(engine::Ref*) {
        // The yes handler closes the box itself, while the no handler only notes its answer and
        // leaves the box standing.
        answers_->push_back("yes");
        GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
    }
    void ButtonNo(engine::Ref*) { answers_->push_back("no"); }
    void ask(ConfirmPopup* dialog) {
        // The test below relies on this binding in two ways: it must not keep the screen alive,
        // and it must not call the screen once that is gone.
        dialog->setCallback(Tap::tapped(this, &AskingScreen::ButtonYes),
                            Tap::tapped(this, &AskingScreen::ButtonNo));
    }
    std::vector<std::string>* answers_;
    bool* destroyed_;
};

// The screen that asked closes while the box is still up, and a new one opens in its place: the
// box's buttons kept nothing alive and now reach nobody; the box waits for another caller.
TEST_F(ConfirmPopupTest, FollowUpsOfAScreenThatClosedReachNeitherItNorOneOpenedAgain) {
    std::vector<std::string> answers;
    bool firstGone = false;
    auto* first = new AskingScreen(&answers, &firstGone);
    scene->addChild(first);
    // After this the scene holds the only reference, so removing the screen destroys it at once,
    // unless the dialog's buttons kept one of their own.
    first->release();
    ConfirmPopup* dialog = showDialog();
    first->ask(dialog);
    first->removeFromParentAndCleanup(true);
    EXPECT_TRUE(firstGone) << "the box's buttons do not keep the screen";

    bool againGone = false;
    // The new screen has the same type and may even get the address of the destroyed one. A
    // binding that went by address alone could then reach it, although it never asked anything.
    auto* again = new AskingScreen(&answers, &againGone);
    scene->addChild(again);
    again->release();
    // Both stale buttons are tapped, with a frame after each so that work put off until then would
    // show up in `answers` too.
    for (engine::ui::Button* button : {dialog->getButtonYes(), dialog->getButtonNo()}) {
        engine::testing::tapWidget(button);
        stepTime(kFrame);
    }
    EXPECT_TRUE(answers.empty());
    ASSERT_NE(shownDialog(), nullptr);

    again->ask(dialog);
    engine::testing::tapWidget(dialog->getButtonYes());
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(shownDialog(), nullptr);
    again->removeFromParentAndCleanup(true);
    EXPECT_TRUE(againGone);
}

TEST_F(ConfirmPopupTest, TheLaterOfTypeAndCallbacksDecidesWhatYesDoes) {
    // Callbacks after the single-button type: the caller's yes runs, the label stays.
    ConfirmPopup* dialog = showDialog();
    dialog->setPopupType(POPUP_TYPE_CLOSE);
    // Within one show, the callbacks set next take the place of the OK handler, which would have
    // run this follow-up.
    dialog->setPopupAPIType(POPUP_API_LOGGED_OUT);
    std::vector<TouchType> yes, no;
    dialog->setCallback(recordInto(&yes), recordInto(&no));
    engine::testing::tapWidget(dialog->getButtonYes());
    stepTime(kFrame);
    // Only the last phase is compared, since the callback was also given the start of the touch.
    EXPECT_EQ(yes.back(), TouchType::ENDED);
    EXPECT_EQ(textOf(dialog, "BackGround/ButtonYes/Text")->getString(), "Đóng");
    EXPECT_NE(shownDialog(), nullptr);
    EXPECT_EQ(runningSceneId(), nullptr) << "the API type had no effect";
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);

    // The single-button type after callbacks: the OK handler runs and the caller's yes is gone.
    yes.clear();
    dialog = showDialog();
    dialog->setCallback(recordInto(&yes), recordInto(&no));
    dialog->setPopupType(POPUP_TYPE_CLOSE);
    engine::testing::tapWidget(dialog->getButtonYes());
    EXPECT_TRUE(yes.empty());
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(ConfirmPopupTest, ASecondShowWhileOpenTakesTheNewTextsAndNeedsTwoCloses) {
    ConfirmPopup* first = showDialog();
    first->setPopupType(POPUP_TYPE_CLOSE);
    first->setMessageText("Phòng đã đầy");
    ConfirmPopup* second = showDialog();
    EXPECT_EQ(second, first);
    second->setPopupTitle("Lỗi");
    second->setMessageText("Bạn không đủ tiền");
    EXPECT_TRUE(onScreen("Bạn không đủ tiền"));
    EXPECT_FALSE(onScreen("Phòng đã đầy"));

    // Two shows need two closes: the first tap undoes one of them and leaves the box up, the
    // second takes it away.
    engine::testing::tapWidget(second->getButtonYes());
    ASSERT_NE(shownDialog(), nullptr);
    engine::testing::tapWidget(second->getButtonYes());
    EXPECT_EQ(shownDialog(), nullptr);

    // The next show starts from the layout again.
    ConfirmPopup* fresh = showDialog();
    EXPECT_TRUE(fresh->getButtonNo()->isVisible());
    EXPECT_TRUE(onScreen("Thông báo"));
    EXPECT_FALSE(onScreen("Bạn không đủ tiền"));
}

TEST_F(ConfirmPopupTest, BackKeyClosesWithoutRunningTheCallersHandlers) {
    std::vector<TouchType> beneath;
    addWidgetBeneath(&beneath);
    ConfirmPopup* dialog = showDialog();
    std::vector<TouchType> yes, no;
    dialog->setCallback(recordInto(&yes), recordInto(&no));
    dialog->setPopupAPIType(POPUP_API_CONNECTION_LOST);  // no OK handler is bound to run it
    pressBackKey();
    stepTime(kFrame);
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_TRUE(yes.empty());
    EXPECT_TRUE(no.empty());
    EXPECT_EQ(runningSceneId(), nullptr);
    // The dialog's entry has to leave this list as well, or a later press of the back key would be
    // spent on a box that is gone.
    EXPECT_TRUE(GModuleManager::Instance()->getBackKeyList().empty());
}

// A connection to a scripted game server, with one listener on it, and a logged-in user.
class ConfirmFollowUpTest : public ConfirmPopupTest {
protected:
    // The base comes first because connecting steps engine time. TearDown goes the other way round
    // and ends the connection while the engine still stands.
    void SetUp() override {
        ConfirmPopupTest::SetUp();
        connect();
    }
    void TearDown() override {
        disconnect();
        ConfirmPopupTest::TearDown();
    }
    // A new engine, scene and connection for the next case of a table.
    void startOver() {
        // The server is a member and lives on through this, so the new client connects to the same
        // server. Everything else that a case may have changed is built again.
        disconnect();
        ConfirmPopupTest::TearDown();
        ConfirmPopupTest::SetUp();
        connect();
    }

    void connect() {
        ASSERT_TRUE(server.IsListening());
        SmartFoxConnection::initServer();
        // `this` travels as the listener's context and is cast back in onConnection, so both casts
        // must name the same class. The test uses this listener to find out whether a follow-up
        // removed it.
        SmartFoxConnection::AddEventListener(
            sfs::SFSEvent::CONNECTION,
            boost::make_shared<sfs::EventListenerDelegate>(
                &ConfirmFollowUpTest::onConnection, reinterpret_cast<sfs::DelegateContext>(this)));
        SmartFoxConnection::connectToServer(kHost, kPort);
        // Each round lets the server finish its work and then steps a frame in which the client
        // can take in the answer. The limit of 50 rounds turns a failed connection into a failed
        // test instead of an endless loop.
        for (int i = 0; i < 50 && !client()->IsConnected(); ++i) {
            server.WaitIdle();
            stepTime(kFrame);
        }
        ASSERT_TRUE(client()->IsConnected());
        // The connection just made was counted too; from here on only later ones are.
        connectionEvents = 0;
        // A name to recognise: expectAfter takes any other name as proof that the user data was
        // cleared.
        UserModel::Instance()->getUserInfo()->userName = "tester";
    }
    void disconnect() {
        // The client is dropped only after the disconnect has used it. This state is held by
        // singletons and not by the fixture, so it would otherwise leak into the next case.
        SmartFoxConnection::Disconnect();
        SmartFoxConnection::Instance()->client.reset();
        UserModel::Instance()->clear();
    }

    static void onConnection(sfs::DelegateContext context, boost::shared_ptr<sfs::BaseEvent>) {
        ++reinterpret_cast<ConfirmFollowUpTest*>(context)->connectionEvents;
    }
    static sfs::SmartFox* client() { return SmartFoxConnection::Instance()->client.get(); }

    // What the follow-ups leave behind.
    struct After {
        bool connected;
        // Looked at only when `connected` is false, because it takes a new connection to find out
        // whether the listener is still there.
        bool listening;
        bool userKept;
        bool inMenuScene;
    };
    static constexpr After kStays{true, true, true, false};
    static constexpr After kToMenu{true, true, true, true};
    // Despite the name, the scene that follows is the menu scene; what sets this outcome apart is
    // that connection, listener and user are gone.
    static constexpr After kToLogin{false, false, false, true};

    void expectAfter(const After& after) {
        // A follow-up owed at the box's end runs in the next frame; its scene switch in the one
        // after.
        stepTime(2 * kFrame);
        EXPECT_EQ(client()->IsConnected(), after.connected);
        EXPECT_EQ(UserModel::Instance()->getUserInfo()->userName == "tester", after.userKept);
        EXPECT_EQ(runningSceneId() == SceneIdDefine::MENU_SCENE, after.inMenuScene);
        if (!after.connected) {
            // Connect again by hand: a listener left behind would hear it.
            client()->Connect(kHost, kPort);
            // The server has to be done before the client processes events. Otherwise the
            // connection event might not be there yet, and a listener left behind would go
            // unnoticed.
            server.WaitIdle();
            client()->ProcessEvents();
            EXPECT_EQ(connectionEvents > 0, after.listening);
        }
    }

    sfs::testing::TestServer server{kHost, kPort};
    int connectionEvents = 0;
};

TEST_F(ConfirmFollowUpTest, TheCloseButtonRunsTheFollowUpOfItsApiType) {
    struct Case {
        int apiType;
        After after;
    };
    // Three outcomes are told apart: nothing changes, the menu opens with the connection kept, or
    // the connection and the user go as well. The plain numbers 2 and -1 have to act like a type
    // without a follow-up.
    const std::vector<Case> cases = {
        {POPUP_API_NONE, kStays},
        {POPUP_API_GAME_LOGIN_ERROR, kToLogin},
        {POPUP_API_LOGGED_OUT, kToMenu},
        {POPUP_API_CONNECTION_LOST, kToLogin},
        {POPUP_API_INVITATION_EXPIRED, kStays},
        {POPUP_API_DEFAULT, kStays},
        {2, kStays},
        {-1, kStays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API type " + std::to_string(c.apiType));
        startOver();
        ConfirmPopup* dialog = showDialog(engine::Director::getInstance()->getRunningScene());
        dialog->setPopupType(POPUP_TYPE_CLOSE);
        dialog->setPopupAPIType(static_cast<POPUP_API_TYPE>(c.apiType));
        cancelledTouchOn(dialog->getButtonYes());
        ASSERT_TRUE(client()->IsConnected()) << "a cancelled touch does nothing";

        engine::testing::tapWidget(dialog->getButtonYes());
        // The box is gone right after the tap. What its follow-up does is checked only once
        // expectAfter has stepped the frames it needs.
        EXPECT_EQ(shownDialog(), nullptr);
        expectAfter(c.after);
    }
}

TEST_F(ConfirmFollowUpTest, AFreshSingleButtonDialogOnlyCloses) {
    ConfirmPopup* dialog = showDialog();
    // No API type is set after this, so the tap has to leave connection, user and scene as they
    // were.
    dialog->setPopupType(POPUP_TYPE_CLOSE);
    engine::testing::tapWidget(dialog->getButtonYes());
    EXPECT_EQ(shownDialog(), nullptr);
    expectAfter(kStays);
}

TEST_F(ConfirmFollowUpTest, BackKeyRunsALeavingFollowUpAsTheCloseButtonWould) {
    struct Case {
        int apiType;
        After after;
    };
    for (const Case& c :
         {Case{POPUP_API_GAME_LOGIN_ERROR, kToLogin}, Case{POPUP_API_LOGGED_OUT, kToMenu},
          Case{POPUP_API_CONNECTION_LOST, kToLogin}, Case{POPUP_API_NONE, kStays},
          Case{POPUP_API_DEFAULT, kStays}}) {
        SCOPED_TRACE("API type " + std::to_string(c.apiType));
        startOver();
        ConfirmPopup* dialog = showDialog(engine::Director::getInstance()->getRunningScene());
        dialog->setPopupType(POPUP_TYPE_CLOSE);
        dialog->setPopupAPIType(static_cast<POPUP_API_TYPE>(c.apiType));
        // The back key goes through the module manager and touches no button, so the follow-up has
        // to come from the closing of the dialog and not from a tap on OK. The close type set
        // above matters: with the caller's own callbacks bound instead, as in the earlier back key
        // test, nothing runs.
        pressBackKey();
        EXPECT_EQ(shownDialog(), nullptr);
        expectAfter(c.after);
    }
}

TEST_F(ConfirmFollowUpTest, ALaterShowKeepsALeavingFollowUpOwed) {
    struct Case {
        const char* name;
        int firstApiType;
        // The later caller's set-up, and how the box is then closed until it is gone.
        bool laterAsksYesNo;
        After after;
    };
    const std::vector<Case> cases = {
        {"a later notice replaces a lost connection", POPUP_API_CONNECTION_LOST, false, kToLogin},
        {"a later question replaces a lost connection", POPUP_API_CONNECTION_LOST, true, kToLogin},
        {"a later question replaces a log-out", POPUP_API_LOGGED_OUT, true, kToMenu},
        {"a later notice replaces a plain notice", POPUP_API_NONE, false, kStays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        engine::Node* running = engine::Director::getInstance()->getRunningScene();
        ConfirmPopup* dialog = showDialog(running);
        dialog->setPopupType(POPUP_TYPE_CLOSE);
        dialog->setPopupAPIType(static_cast<POPUP_API_TYPE>(c.firstApiType));

        // The second show is the point of the test. What comes after it, new callbacks or the API
        // type NONE, must not cancel what the first caller left owed: a lost connection followed
        // by a question still ends in kToLogin.
        dialog = showDialog(running);
        dialog->setMessageText("Bạn có muốn thoát?");
        if (c.laterAsksYesNo) {
            ConfirmPopup::Callback closeOnEnd = [](engine::Ref*, TouchType type) {
                // Acting on ENDED alone gives one close per tap; the start of the same touch would
                // otherwise close the box as well.
                if (type == TouchType::ENDED) {
                    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
                }
            };
            dialog->setCallback(closeOnEnd, closeOnEnd);
        } else {
            dialog->setPopupType(POPUP_TYPE_CLOSE);
            dialog->setPopupAPIType(POPUP_API_NONE);
        }
        // Two shows can need two closes, so the tap is repeated while the box stands, at most
        // twice. The dialog is looked up anew in each round because the tap before may have closed
        // it.
        for (int i = 0; i < 2 && shownDialog(); ++i) {
            engine::testing::tapWidget(shownDialog()->getButtonYes());
        }
        EXPECT_EQ(shownDialog(), nullptr);
        expectAfter(c.after);
    }
}

}  // namespace
}  // namespace popups_test
