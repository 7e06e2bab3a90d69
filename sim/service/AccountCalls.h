#pragma once

#include <vector>

#include "service/CallTable.h"

namespace sim {

// The account and version calls: version check, game-server query, login,
// Facebook login, captcha, registration, phone activation, password and
// information changes, logout, push token and the balance refresh.
class AccountCalls {
public:
    static std::vector<CallRow> rows();
    // Its calls that take a password hash's time or a picture's drawing.
    static bool takesLong(CallHandler handler);

    // "code" values of refusals, for the calls whose client reads one.
    static constexpr int kCodeWrongLogin = 1001;
    static constexpr int kCodeBadInput = 1002;
    static constexpr int kCodeWrongOldPassword = 1003;
    static constexpr int kCodeNoPassword = 1004;
    static constexpr int kCodeNameLocked = 1005;
    static constexpr int kCodeNeedsPhone = 1011;  // the client opens phone activation
    static constexpr int kCodeFacebookRefused = 1012;
    static constexpr int kCodeTooManyAttempts = 1013;  // too many logins from one address
    static constexpr int kCodeSession = 8001;          // wrong or expired session token

    static void checkAppVersion(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void gameServerInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void login(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void loginFacebook(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void captcha(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void registerAccount(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void activatePhoneNumber(ServiceStore& store, const CallRequest& request,
                                    JsonReply& reply);
    static void changePassword(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void changeInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void logout(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void pushToken(ServiceStore& store, const CallRequest& request, JsonReply& reply);
    static void baseUserInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply);
};

}  // namespace sim
