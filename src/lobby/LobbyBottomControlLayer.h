#pragma once

#include "engine/base/RefVector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

// The lobby's bottom bar (ModuleIdDefine::LOBBY_BOTTOM_CONTROL): eight feature buttons, each
// opening one feature screen under the lobby scene and standing selected until that screen
// closes, and the unread-mail badge. It asks the service for the lobby counters and writes them
// into the user's figures (UserFigures); the badge observes them there. Main thread only.
//
// Notifications it observes: "UpdateMailUnread" (a claim, exchange or top-up changed the
// counters: asks for them again) and "ResetButtonBottomLobby" (a feature screen has opened:
// takes down the loading blocker of the tap).
class LobbyBottomControlLayer : public GModuleSingleton<LobbyBottomControlLayer> {
public:
    ~LobbyBottomControlLayer() override;

    bool init(GModuleID* id) override;

    // setButtonState on every listed button; the feature screens call it with true on closing.
    void setAllButtonState(bool normal);
    // Write the unread count into the user's figures; the badge follows.
    void UpdateMailUnread(int count);
    // A negative amount is allowed (an unread mail opened).
    void IncreaseMailUnread(int amount);
    // The unread count the user's figures hold; init sets it to 0.
    int mailUnread() const;

    // Normal: bright, enabled, white caption, picture 1; selected: dim, disabled, yellow
    // caption, picture 2.
    void setButtonState(engine::ui::Button* button, bool normal);
    // Selects the button of `tag`, closes the open feature screens, opens the tag's screen and
    // hides the top bar. A tag outside 0 to 7 opens nothing.
    void onButtonTapAction(int tag);
    void onButtonHTouchHandle(engine::Ref* sender);
    void getLobbyInfo(engine::Ref* sender);
    void getLobbyInfoCallback(const char* text);
    void ResetBottomButton(engine::Ref* sender);

    // Shop, help, mail, Facebook, top, change reward, settings, new games.
    engine::RefVector<engine::ui::Button> buttons;

private:
    void redrawMailBadge();
};
