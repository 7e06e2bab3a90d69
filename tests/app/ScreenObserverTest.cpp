/*
 * Builds small scenes, calls observe() on a ScreenObserver and compares the lines it printed, with
 * the time stamps cut off. Each observation reports only the difference from the one before, so
 * the tests change one thing at a time and observe again. SetUp() spends the first observation on
 * the empty scene, which leaves each test with just its own lines. Module lines come before text
 * lines, and a text is named by its module id and the node names below the module's root.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScreenObserver.h"
#include "Transcript.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "util/ChildAs.h"

namespace app_test {

// A module screen as the module manager leaves it on screen: initialised, with its id and a
// layout root (built here, so the test does not depend on a layout file).
class ShownModule : public GModuleLayer {
public:
    static ShownModule* create(GModuleID* id) {
        auto* layer = new ShownModule();
        // The reference from new goes to the autorelease pool, so after the pool drains the screen
        // lives only as long as its parent holds it.
        layer->autorelease();
        layer->moduleId = id;
        layer->isInit = true;
        layer->root = engine::ui::Layout::create();
        layer->root->setName("LayerLoginGameServer");
        layer->addChild(layer->root);
        return layer;
    }
    // Taken off screen by the test, not by the module manager.
    ~ShownModule() override { isInit = false; }
};

class ScreenObserverTest : public engine::testing::EngineTest {
protected:
    // The order matters: the scene must be running before the first observe(), so that its own
    // line is printed here and then thrown away with out.str(""). Otherwise it would head the
    // first result of each test.
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::runFrames(1);
        observer.observe();
        out.str("");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The id object is shared and outlives the test, so the counter is put back for the next
        // one.
        ModuleIdDefine::CONFIRM_POPUP->showCounter = 0;
    }

    // What the observer printed since the last call, without the time stamps.
    std::vector<std::string> printed() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.substr(line.find("] ") + 2));
        // Emptying the stream is what makes the next call return new lines only.
        out.str("");
        return lines;
    }
    std::vector<std::string> observe() {
        observer.observe();
        return printed();
    }

    // Puts a screen with one label on the running scene. The label's name matters, as it becomes
    // the last part of the path in the expected lines.
    ShownModule* showGameServerLogin(const std::string& status) {
        ShownModule* screen = ShownModule::create(ModuleIdDefine::MENU_LOGIN_GAME_SERVER);
        auto* text = engine::ui::Text::create(status, "", 30);
        text->setName("txtStatus");
        screen->root->addChild(text);
        scene->addChild(screen);
        return screen;
    }
    static engine::ui::Text* statusLine(ShownModule* screen) {
        return childAs<engine::ui::Text>(screen->root, "txtStatus");
    }

    engine::Scene* scene = nullptr;
    // The stream must be declared before the transcript, and the transcript before the observer,
    // since each is passed to the constructor of the next.
    std::ostringstream out;
    Transcript transcript{out};
    ScreenObserver observer{transcript};
};

using Lines = std::vector<std::string>;

TEST_F(ScreenObserverTest, AModuleIsReportedWithItsTextsAndThenOnlyWhatChanges) {
    ShownModule* screen = showGameServerLogin("Đang kết nối...");
    // The root's own name, LayerLoginGameServer, does not appear in the path: it runs from the
    // module id straight to txtStatus.
    EXPECT_EQ(observe(), (Lines{"module  + MENU_LOGIN_GAME_SERVER (app_test::ShownModule)",
                                "text    MENU_LOGIN_GAME_SERVER/txtStatus = \"Đang kết nối...\""}));
    EXPECT_EQ(observe(), Lines{});

    statusLine(screen)->setString("Đang đăng nhập tài khoản...");
    EXPECT_EQ(observe(),
              Lines{"text    MENU_LOGIN_GAME_SERVER/txtStatus = \"Đang đăng nhập tài khoản...\""});

    // Hiding the label is enough for it to count as gone; the node is still in the tree.
    statusLine(screen)->setVisible(false);
    EXPECT_EQ(observe(), Lines{"text    MENU_LOGIN_GAME_SERVER/txtStatus (gone)"});
}

TEST_F(ScreenObserverTest, AScreenThatGoesOrIsSetInvisibleIsOneLineNotOnePerText) {
    ShownModule* screen = showGameServerLogin("Đang kết nối...");
    observe();

    // Hiding the whole screen prints no "(gone)" for its text.
    screen->setVisible(false);
    EXPECT_EQ(observe(), Lines{"module  MENU_LOGIN_GAME_SERVER set invisible"});
    screen->setVisible(true);
    // The text has not changed, but it is printed again: what was known of a screen's texts is
    // dropped when the screen turns invisible.
    EXPECT_EQ(observe(), (Lines{"module  MENU_LOGIN_GAME_SERVER visible again",
                                "text    MENU_LOGIN_GAME_SERVER/txtStatus = \"Đang kết nối...\""}));

    screen->removeFromParent();
    EXPECT_EQ(observe(), Lines{"module  - MENU_LOGIN_GAME_SERVER"});
}

TEST_F(ScreenObserverTest, AScreenBuiltWhereTheLastOneWasIsANewScreen) {
    // The allocator may hand the next screen the address of the one just destroyed: the
    // phone activation hands over to the game-server login in one frame.
    ShownModule* screen = showGameServerLogin("Kích hoạt tài khoản");
    // Changing the id of one object gives the observer a new screen at an old address without
    // relying on the allocator. A comparison by pointer alone would miss it.
    screen->moduleId = ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER;
    observe();

    screen->moduleId = ModuleIdDefine::MENU_LOGIN_GAME_SERVER;
    statusLine(screen)->setString("Đang kiểm tra phiên bản...");
    // The arrival is printed before the departure, and the new text stands as a first report, with
    // no "(gone)" for the old screen's text.
    EXPECT_EQ(observe(),
              (Lines{"module  + MENU_LOGIN_GAME_SERVER (app_test::ShownModule)",
                     "module  - MENU_ACTIVE_PHONE_NUMBER",
                     "text    MENU_LOGIN_GAME_SERVER/txtStatus = \"Đang kiểm tra phiên bản...\""}));
}

TEST_F(ScreenObserverTest, TheMessageBoxIsReportedWholeWithItsButtons) {
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::Instance();
    box->setPopupTitle("Thông báo");
    box->setPopupType(POPUP_TYPE_CLOSE);
    box->setMessageText("Không thể đăng nhập\nLý do: Không thể kết nối tới server game");

    // Title, message and buttons share one line, so the line break in the message is printed as
    // \n. None of them is listed again as a text.
    EXPECT_EQ(observe(),
              (Lines{"module  + CONFIRM_POPUP (ConfirmPopup)",
                     "box     [Thông báo] \"Không thể đăng nhập\\nLý do: Không thể kết nối tới "
                     "server game\" (buttons: \"Đóng\")"}));
    box->setMessageText("Lỗi khác");
    // A change in the message alone prints the whole box again, title and buttons included.
    EXPECT_EQ(observe(), Lines{"box     [Thông báo] \"Lỗi khác\" (buttons: \"Đóng\")"});
}

TEST_F(ScreenObserverTest, OnlyWhatAPersonSeesIsRead) {
    // The status is empty on purpose: an empty text gets no line, which leaves three lines below,
    // for the module, the password field and the page.
    ShownModule* screen = showGameServerLogin("");
    auto* password = engine::ui::TextField::create("Mật khẩu", "", 20);
    password->setName("PassField");
    password->setPasswordEnabled(true);
    password->setString("matkhau0001");
    screen->root->addChild(password);

    // Copied rows keep the template's name; the page view shows one of them.
    auto* pages = engine::ui::PageView::create();
    pages->setName("Pages");
    for (const char* title : {"page 0", "page 1", "page 2"}) {
        auto* page = engine::ui::Layout::create();
        page->setName("Item");
        auto* text = engine::ui::Text::create(title, "", 20);
        text->setName("Text");
        page->addChild(text);
        pages->addPage(page);
    }
    pages->setCurrentPageIndex(1);
    screen->root->addChild(pages);

    const Lines lines = observe();
    const std::string masked(std::string("matkhau0001").size(), '*');
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.at(1).find("matkhau0001"), std::string::npos) << lines.at(1);
    // The expected text is what the field itself shows, so the test does not depend on which
    // character the widget masks with.
    EXPECT_EQ(lines.at(1), "text    MENU_LOGIN_GAME_SERVER/PassField = \"" +
                               engine::testing::visibleTexts(password).at(0) + "\"");
    // The three pages share the name Item, so the path adds an index counted from 0 to tell them
    // apart. Pages 0 and 2 are in the tree but not in view, and get no line.
    EXPECT_EQ(lines.at(2), "text    MENU_LOGIN_GAME_SERVER/Pages/Item[1]/Text = \"page 1\"");

    pages->setCurrentPageIndex(2);
    // Turning the page reports the text that came into view first, then the one that left.
    EXPECT_EQ(observe(), (Lines{"text    MENU_LOGIN_GAME_SERVER/Pages/Item[2]/Text = \"page 2\"",
                                "text    MENU_LOGIN_GAME_SERVER/Pages/Item[1]/Text (gone)"}));
}

TEST_F(ScreenObserverTest, ASceneSwitchNamesTheSceneClassAndId) {
    GSceneManager::StartWithScene(SceneIdDefine::SPLASH_SCENE);
    // The frame lets the director make the switch; observe() would otherwise still find the old
    // scene.
    engine::testing::runFrames(1);
    EXPECT_EQ(observe(), Lines{"scene   SplashScene (SPLASH_SCENE)"});
}

}  // namespace app_test
