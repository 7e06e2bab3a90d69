#include "lobby/HomeScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/SpriteFrameCache.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/NotificationNames.h"
#include "framework/SoundConfig.h"
#include "framework/popups/LoadingLayer.h"
#include "framework/popups/MessageBox.h"
#include "lobby/LobbyBarsReturn.h"
#include "lobby/LobbyUi.h"
#include "login/MenuScene.h"
#include "shop/PurchaseVerifier.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

constexpr int kKeyboardPriority = 1;
const char* const kLobbyMusic = "sounds/bg_menu.mp3";

}  // namespace

HomeScene::~HomeScene() {
    detachSingleInstance();
    if (keyboardListener && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener);
    }
    // A lobby entered while this one was still running plays the same track: it stays on.
    if (!GetScene()) SoundConfig::getInstance()->stopMusic();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification(NotificationNames::kLobbyGone);
    if (MenuScene* menu = MenuScene::GetScene()) {
        center->removeObserver(menu, NotificationNames::kLobbyGone);
    }
}

bool HomeScene::init(GSceneID* id) {
    // Set up once: a lobby entered while one runs is a new scene (the scene manager sees to it).
    if (sceneId) return false;
    if (!GScene::init(id)) return false;
    if (auto* background = childAs(root, "Background")) {
        background->setVisible(false);
    }
    // The bars' layouts and icons take their pictures from it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLobbySheet);

    GModuleManager::showModuleID(this, ModuleIdDefine::LOBBY_TOP_CONTROL, false);
    GModuleManager::showModuleID(this, ModuleIdDefine::LOBBY_BOTTOM_CONTROL, false);
    GModuleManager::showModuleID(this, ModuleIdDefine::LOBBY_SFS, false);
    LobbyBarsReturn::watch(this);
    // A store purchase that the last run could not have checked is checked now.
    PurchaseVerifier::getInstance()->resume();
    SoundConfig::getInstance()->playMusic(kLobbyMusic, true);

    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key,
                                             engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        keyboardListener, kKeyboardPriority);
    return true;
}

void HomeScene::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK) return;
    // A scene being replaced keeps quiet in its last frame.
    if (GetScene() != this) return;
    if (LoadingLayer* blocker = LoadingLayer::existingInstance()) {
        if (blocker->getIsInit()) return;
    }
    if (GModuleManager::hideBackKeyDestroyListModule()) return;
    MessageBox::question(MessageBox::kTitleNotice, LobbyUi::kQuitQuestion,
                         Tap::tapped(this, &HomeScene::ButtonQuitYes),
                         Tap::tapped(this, &HomeScene::ButtonQuitNo), HomeScene::GetScene());
}

void HomeScene::ButtonQuitYes(engine::Ref*) {
    engine::Director::getInstance()->end();
}

void HomeScene::ButtonQuitNo(engine::Ref*) {
    MessageBox::close();
}
