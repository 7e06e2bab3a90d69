#include "service/CallTable.h"

#include <cstring>

#include "service/AccountCalls.h"

namespace sim {

std::string CallRequest::param(const std::string& name) const {
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

// The service's calls, one row each. To add a call: write its handler (the
// family's file, such as AccountCalls.cpp: read `request.param(...)`, answer
// through `reply`, "status" 1 on success), then add a row with the client's tag,
// method name and path. A reply that sends a message uses the member the client
// reads for that call ("message" or "msg"). Calls sharing a path are told apart
// by `whenParam`; a path ending in "/" takes every path below it and hands the
// rest to the handler as `request.subPath`.
const std::vector<CallRow>& CallTable::rows() {
    static const std::vector<CallRow> table = {
        {"1", "Login", "user/login", "", &AccountCalls::login},
        {"2", "Register", "user/signup", "", &AccountCalls::registerAccount},
        {"3", "ActivePhoneNumber", "user/phonenumber", "", &AccountCalls::activatePhoneNumber},
        {"4", "ChangePassword", "user/changepassword", "", &AccountCalls::changePassword},
        {"5", "ChangeInfo", "user/editinformation", "", &AccountCalls::changeInfo},
        {"22", "GetSmartFoxInfo", "system/version", "username", &AccountCalls::gameServerInfo},
        {"23", "CheckAppVersion", "system/version", "", &AccountCalls::checkAppVersion},
        {"24", "LogoutServer", "user/logout", "", &AccountCalls::logout},
        {"67", "LoginFB", "user/loginfb", "", &AccountCalls::loginFacebook},
        {"71", "SendPushNotificationInfo", "msg/apple", "", &AccountCalls::pushToken},
        {"75", "GetCaptCha", "captcha/captcha", "", &AccountCalls::captcha},
        {"", "UpdateBaseUserInfo", "user/getbaseinfo", "", &AccountCalls::baseUserInfo},
    };
    return table;
}

const CallRow* CallTable::find(const std::string& path, const CallRequest& request) {
    const CallRow* fallback = nullptr;
    for (const CallRow& row : rows()) {
        const size_t len = std::strlen(row.path);
        const bool prefixRow = len > 0 && row.path[len - 1] == '/';
        const bool matches = prefixRow ? path.compare(0, len, row.path) == 0 : path == row.path;
        if (!matches) continue;
        if (row.whenParam[0] == '\0') {
            if (!fallback) fallback = &row;
        } else if (request.has(row.whenParam)) {
            return &row;
        }
    }
    return fallback;
}

const CallRow* CallTable::byKey(const std::string& nameOrTag) {
    for (const CallRow& row : rows()) {
        if (nameOrTag == row.name || (row.tag[0] != '\0' && nameOrTag == row.tag)) return &row;
    }
    return nullptr;
}

}  // namespace sim
