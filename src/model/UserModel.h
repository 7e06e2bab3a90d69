#pragma once

#include <rapidjson/document.h>

#include <memory>

#include "model/UserFigures.h"

class PlatformSysInfo;
class UserInfo;

namespace engine {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The client's picture of the logged-in user and of the device, for the whole run. Every service
// call reads the user name, the session token and the device fields from here at the moment it
// is made. Main thread only.
class UserModel {
public:
    // How long the balance refresh may take to connect, for that request alone.
    static constexpr double kRefreshConnectTimeoutSeconds = 3.0;

    static UserModel* Instance();

    // Never null.
    UserInfo* getUserInfo() const { return userInfo_; }
    PlatformSysInfo* getPlatformSysInfo() const { return platformSysInfo_; }
    // The coins and counters the screens show, with their change notifications.
    UserFigures& getFigures() { return figures_; }

    // Forgets the logged-in user (UserInfo::ResetUserInfo) and its counters.
    void clear();
    // clear, then back to the menu scene; the saved login stays, so the menu can log in again.
    void loadLoginScreenAndClearLoginInfo();

    // Fills the user record from a login reply's "userinfo". Writes nothing and returns false
    // unless the value is an object holding all of "userid", "changedisplayname", "coin",
    // "displayname", "haspassword", "level", "username", "phonenumber", "vipid", "vipLevel" and
    // "vippoint"; "avatarurl" and "email" are taken when present. Never touches the session
    // token or the Facebook flag.
    bool deserializeUserInfo(const rapidjson::Value& value);

    // Refreshes coin, level and VIP level with a request of its own, sent at once on a thread of
    // its own: no loading blocker, no service callback slot. Every failure is silent.
    void UpdateBaseUserInfo();
    // The request UpdateBaseUserInfo sends: GET base address + "/user/getbaseinfo" with the user
    // name and session token, its own connect time-out, completion onUpdateBaseUserInfoCompleted.
    std::shared_ptr<engine::network::HttpRequest> buildBaseUserInfoRequest();
    void onUpdateBaseUserInfoCompleted(engine::network::HttpClient* client,
                                       engine::network::HttpResponse* response);

    UserModel(const UserModel&) = delete;
    UserModel& operator=(const UserModel&) = delete;

private:
    UserModel();
    ~UserModel();

    UserInfo* userInfo_ = nullptr;
    PlatformSysInfo* platformSysInfo_ = nullptr;
    UserFigures figures_;
};
