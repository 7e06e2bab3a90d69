#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/GModuleSingleton.h"
#include "model/GameServerSubscription.h"
#include "sfs/DelegateOneArgument.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace sfs {
class BaseEvent;
}  // namespace sfs

class GameInfo;
class ServerMsg;

// The game-server login screen (ModuleIdDefine::MENU_LOGIN_GAME_SERVER), shown on the menu scene
// after a login to the service. It asks the service where the game server is, connects (a fresh
// client for every attempt, again 2 s after each failure, without limit), logs into the zone
// with the user id and the session token, asks for the gameplay configuration and hands the
// connection over: to the lobby when the user is in no room, straight to the table of the
// room's mode when the server still holds the user in a room of the group "games". While it
// owns the connection its handlers are the client's only listeners; it removes them all before
// it hands over. Main thread only.
class MenuLoginGameServerLayer : public GModuleSingleton<MenuLoginGameServerLayer> {
public:
    ~MenuLoginGameServerLayer() override;

    // Copies the logged-in user's id and session token into the connection; every caller runs
    // it right before it shows the screen.
    static void login();

    // Shown the first time: the status and error lines, then the address request.
    bool init(GModuleID* id) override;

    void getSmartFoxInfo();
    void onGetSmartFoxInfoCallback(ServerMsg* msg, GameInfo* info);
    void connectServer();
    // connectServer() after `seconds`, unless the screen is gone by then.
    void connectServerDelay(float seconds);
    void LoginZone();
    void onSendPushNotificationInfoCallback();

    // The status and error lines of the screen that exists; null otherwise.
    static engine::ui::Text* m_txtStatus;
    static engine::ui::Text* m_txtError;

private:
    // The client's listeners.
    void OnSmartFoxConnection(const sfs::BaseEvent& event);
    void OnSmartFoxConnectionLost(const sfs::BaseEvent& event);
    void OnSmartFoxLogin(const sfs::BaseEvent& event);
    void OnSmartFoxLoginError(const sfs::BaseEvent& event);
    void onSmartFoxExtensionResponse(const sfs::BaseEvent& event);
    static void OnDebugMessage(sfs::DelegateContext context,
                               boost::shared_ptr<sfs::BaseEvent> event);

    // Removes every listener of the client: before a hand-over, after a lost connection.
    void releaseConnection();
    // The box of a refused login: its OK drops the connection and goes back to the menu.
    void showLoginRefused();
    // A request for the address that ends with no usable reply never calls back: after a wait
    // longer than the request's own limit, the player is asked whether to try again or go back
    // to the login menu.
    void awaitAddress();
    void addressCame();
    void addressNeverCame();
    void applyConfiguration(const sfs::BaseEvent& event);

    // This screen's listeners on the client of the current attempt, until it lets them go.
    GameServerSubscription gameServer_;
    // The try-again question about the address is up.
    bool askingForAddress_ = false;
};
