#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The button set of the message box.
enum POPUP_TYPE {
    // One close button labelled "Đóng", running the box's own OK handler.
    POPUP_TYPE_CLOSE = 0,
    // The yes and no buttons of the layout, acting through setCallback.
    POPUP_TYPE_YES_NO = 1,
};

// What the single close button does before it closes the box.
enum POPUP_API_TYPE {
    POPUP_API_NONE = 0,
    // Drop the game-server connection and log in again from the saved login.
    POPUP_API_GAME_LOGIN_ERROR = 4,
    // Back to the menu scene; the connection is left alone.
    POPUP_API_LOGGED_OUT = 5,
    // As POPUP_API_GAME_LOGIN_ERROR.
    POPUP_API_CONNECTION_LOST = 6,
    POPUP_API_INVITATION_EXPIRED = 7,
    // Every fresh box: close only.
    POPUP_API_DEFAULT = 8,
};

// The shared message box (ModuleIdDefine::CONFIRM_POPUP). Screens put it up through
// MessageBox (framework/popups/MessageBox.h), which shows it through the module manager and
// sets it up with the setters below.
// A show while the box is up reuses it (the new caller's texts and buttons replace the old
// ones) and needs one more close before it goes. A follow-up that leaves the screen (API types
// 4, 5 and 6) is never lost on the way: a later show that replaces it keeps it for the box's
// end, and the back key runs it as the close button would.
class ConfirmPopup : public GModuleSingleton<ConfirmPopup> {
public:
    using Callback = engine::ui::Widget::TouchCallback;

    // The layout over a dimmed screen, a listener that keeps every other touch from what lies
    // beneath, the opening animation, and a place on the back-key list.
    bool init(GModuleID* id) override;
    // Notes a leaving follow-up that a later show is about to replace.
    void onShow() override;
    // The back key's close; see the class comment.
    void onHide() override;
    // The box's end: a follow-up still owed runs in the next frame.
    void removeInit() override;

    void setPopupTitle(const std::string& title);
    void setMessageText(const std::string& text);
    // POPUP_TYPE_CLOSE makes "ButtonYes" the centred "Đóng" button of onButtonOKouchHandle and
    // hides "ButtonNo"; any other value is only stored.
    void setPopupType(POPUP_TYPE type);
    void setPopupAPIType(POPUP_API_TYPE type);
    // Binds the handlers to "ButtonYes" and "ButtonNo", replacing whatever they ran (the OK
    // handler included). They receive every touch phase and close the box themselves.
    void setCallback(const Callback& yes, const Callback& no);

    engine::ui::Button* getButtonYes() const;
    engine::ui::Button* getButtonNo() const;

    // The close button's handler: on a touch that ends on it, the follow-up, then the close.
    void onButtonOKouchHandle(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onExit() override;

private:
    // The follow-up the close button runs now: the API type while the OK handler is bound.
    int armedFollowUp() const;
    engine::Node* backGround() const;
    engine::Node* findInBackGround(const std::string& name) const;
    // The game-server and scene steps of a follow-up (nothing for the types that only close).
    static void runFollowUp(int apiType);
    // The one of two follow-ups that leaves the screen more thoroughly.
    static int stronger(int first, int second);

    Callback yesCallback_;
    Callback noCallback_;
    int popupType_ = POPUP_TYPE_YES_NO;
    int apiType_ = POPUP_API_DEFAULT;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // owned by the dispatcher
    // Whether "ButtonYes" runs the OK handler (setPopupType(0) bound it last).
    bool okBound_ = false;
    // A leaving follow-up of an earlier caller that a later show replaced, still owed.
    int owedFollowUp_ = POPUP_API_NONE;
};
