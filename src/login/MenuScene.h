#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/input/EventKeyboard.h"
#include "engine/ui/Widget.h"
#include "framework/GSceneSingleton.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Ref;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ServerMsg;

// The menu (login) scene: the road from start-up to the game-server login. Every entry asks
// the Android side for the device information, shows the login menu, checks the app version
// 0.25 s later and then logs in automatically from the saved login, or leaves the login menu to
// the player. Every module of the login road is shown on it. Main thread only.
//
// A switch to the menu scene while one is already running (a failed game-server login going
// back) builds a new scene as any entry does, but leaves the login to the player: the saved
// login is not tried again on its own, since it would fail in a loop with nobody watching.
class MenuScene : public GSceneSingleton<MenuScene> {
public:
    ~MenuScene() override;

    bool init(GSceneID* id) override;

    void WaitGetDeviceInfoCallBack();
    void HomeDestructorCallBack(engine::Ref* sender);

    void CheckAppVersion();
    void onCheckAppVersionCallback(ServerMsg* msg);
    void onClickCheckAppVersionFAILCallBack(engine::Ref* sender);
    void ButtonCheckAppVerCallBack(engine::Ref* sender);

    void CheckForAutoLogin();
    void CallLoginService();
    void onLoginCallback(bool ok, const std::string& message, int code);

    void CallFBInit();
    void LoginFacebookDone(engine::Node* target, const engine::Value& value);
    void onLoginFBCallback(bool ok, const std::string& message, int code);

    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    void ButtonQuitYes(engine::Ref* sender);
    void ButtonQuitNo(engine::Ref* sender);
    void ButtonHelpHandle(engine::Ref* sender);

    engine::EventListenerKeyboard* keyboardListener = nullptr;  // held by the event dispatcher
    engine::ui::Text* versionText = nullptr;
    std::string storeLink;

private:
    // The scene the login road runs on: a scene being replaced keeps quiet in its last frame.
    bool isCurrent() const { return GetScene() == this; }
    void enableLoginButtons();
    // The one-button box on this scene with a handler of its own on the button.
    // A "2200" reply: the new address is taken and asked, unless it is refused or the moves
    // have no end; then the player is told why and retries by hand.
    void followServiceMove(const ServerMsg& msg);

    // Entered while a menu scene was already running.
    bool rebuilt_ = false;
    // Service moves followed since the last other answer or the player's own retry.
    int serviceMovesInARow_ = 0;
};
