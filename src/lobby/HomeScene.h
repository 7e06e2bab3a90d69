#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/ui/Widget.h"
#include "framework/GSceneSingleton.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Ref;
}  // namespace engine

// The lobby scene (SceneIdDefine::HOME_SCENE): its layout, the top bar, the bottom bar and the
// lobby's game-server handler as modules, the lobby music and the Android back key. The bars
// and the handler show their boxes and feature screens on it. Main thread only.
class HomeScene : public GSceneSingleton<HomeScene> {
public:
    // The lobby sheet: the bars' icons, the slide dots and the table tiles.
    static constexpr const char* kLobbySheet = "res/LobbyScene/LobbyScene.plist";

    // Posts "userid" once, so a menu scene waiting for the lobby to go goes on.
    ~HomeScene() override;

    bool init(GSceneID* id) override;
    void onHide() override {}

    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);
    void ButtonQuitYes(engine::Ref* sender);
    void ButtonQuitNo(engine::Ref* sender);

    engine::EventListenerKeyboard* keyboardListener = nullptr;  // held by the event dispatcher
};
