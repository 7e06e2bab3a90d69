// The account and version calls of ServerModel: their methods and their reply branches.
#include <cstdint>

#include "model/GameInfo.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ReplyFields.h"
#include "net/ServerModel.h"
#include "net/ServerMsg.h"
#include "net/ServiceAddress.h"
#include "util/RapidUtils.h"

namespace {

using namespace reply_fields;  // member, text, integer, flag, low32

// readCaptcha passes this for every refused captcha instead of the server's own message.
const char* const kCaptchaError = "GET CAPTCHA ERROR";
// Shown when a login reply says yes but lacks the account it logged into.
const char* const kNoConnection = "Không thể kết nối đến server";
const char* const kOk = "OK";
// Fills the code argument when a call succeeds, so the value means something only next to a false
// result.
const int kNoCode = -1;
// Compared as a number because readLoginFB gets its code through integer(). The two codes below
// are strings because the version branches read theirs through text().
const int kCodeNeedsPhone = 1011;
const char* const kCodeUpdate = "1100";
const char* const kCodeMoved = "2200";

// Returns a reference into the shared UserModel, so a branch that writes through it changes the
// account data for every other user of that model.
UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}

// The server's "message", or the connection text when it sent none.
std::string messageOr(const rapidjson::Value& root, const char* fallback) {
    // An empty message counts as none: a reply with "message": "" yields the fallback, so the
    // player doesn't get a blank notice.
    std::string message = text(root, "message");
    return message.empty() ? fallback : message;
}

}  // namespace

// Methods.

void ServerModel::GetCaptCha(CaptchaCallback callback) {
    // The callback goes into the slot first because settlement() is then taken from that slot.
    // With the two steps swapped, it would come from whatever the slot held before.
    captchaCallback_ = std::move(callback);
    send(Call::GetCaptCha, {}, captchaCallback_.settlement());
}

void ServerModel::Login(ResultWithCodeCallback callback, const std::string& username,
                        const std::string& password) {
    loginCallback_ = std::move(callback);
    // The values are matched to the row by position: username is argument 0 and password argument
    // 1. Reordering this list without the row would send each under the other's name.
    send(Call::Login, {username, password}, loginCallback_.settlement());
}

void ServerModel::LoginFB(ResultWithCodeCallback callback, const std::string& accesstoken) {
    loginFBCallback_ = std::move(callback);
    send(Call::LoginFB, {accesstoken}, loginFBCallback_.settlement());
}

void ServerModel::Register(ResultCallback callback, const std::string& username,
                           const std::string& password, const std::string& key,
                           const std::string& captcha) {
    registerCallback_ = std::move(callback);
    send(Call::Register, {username, password, key, captcha}, registerCallback_.settlement());
}

void ServerModel::ActivePhoneNumber(ResultCallback callback, const std::string& phonenumber) {
    activePhoneNumberCallback_ = std::move(callback);
    // Without a ticket the plain row is enough. A ticket comes from an earlier login, Facebook
    // login or registration reply.
    if (activationTicket_.empty()) {
        send(Call::ActivePhoneNumber, {phonenumber}, activePhoneNumberCallback_.settlement());
        return;
    }
    const CallRow& row = rowFor(Call::ActivePhoneNumber);
    // A copy, because the row belongs to the static table. Adding to the row itself would leave
    // the ticket field in every later activation.
    std::vector<QueryField> fields = row.fields;
    // Index 1 points at the second value passed below. The phone number keeps index 0, so the
    // row's own field still finds it.
    fields.push_back(argument("activationticket", 1));
    sendTo(Call::ActivePhoneNumber, row.path, fields, {phonenumber, activationTicket_},
           activePhoneNumberCallback_.settlement());
}

void ServerModel::ChangePassword(ResultWithCodeCallback callback, const std::string& password,
                                 const std::string& oldpassword) {
    changePasswordCallback_ = std::move(callback);
    // The new password comes first: the row sends argument 0 as "password" and argument 1 as
    // "oldpassword".
    send(Call::ChangePassword, {password, oldpassword}, changePasswordCallback_.settlement());
}

void ServerModel::ChangeInfo(ResultWithCodeCallback callback, const std::string& phonenumber,
                             const std::string& email, const std::string& displayname) {
    changeInfoCallback_ = std::move(callback);
    send(Call::ChangeInfo, {phonenumber, email, displayname}, changeInfoCallback_.settlement());
}

void ServerModel::LogoutServer(LogoutCallback callback) {
    logoutCallback_ = std::move(callback);
    // No values are passed because the row takes the user name and session token from their own
    // sources.
    send(Call::LogoutServer, {}, logoutCallback_.settlement());
}

void ServerModel::CheckAppVersion(VersionCallback callback, const std::string& version,
                                  const std::string& typeos) {
    checkAppVersionCallback_ = std::move(callback);
    // Shares its path with GetSmartFoxInfo, but typeos is argument 1 here and argument 2 there.
    send(Call::CheckAppVersion, {version, typeos}, checkAppVersionCallback_.settlement());
}

void ServerModel::GetSmartFoxInfo(GameServerCallback callback, const std::string& version,
                                  const std::string& username, const std::string& typeos) {
    smartFoxInfoCallback_ = std::move(callback);
    send(Call::GetSmartFoxInfo, {version, username, typeos}, smartFoxInfoCallback_.settlement());
}

void ServerModel::SendPushNotificationInfo(ResultWithCodeCallback, const std::string& devicetoken,
                                           const std::string& devicetype) {
    // The callback is dropped: the row names no branch, so no reply would reach it and no slot or
    // settlement is needed.
    send(Call::SendPushNotificationInfo, {devicetoken, devicetype});
}

// Branches.

bool ServerModel::storeSession(const rapidjson::Value& root) {
    // The token is written only after the user info has been accepted. On a false return the
    // previous token stays, and the caller must report failure.
    const std::string token = text(root, "sessiontoken");
    if (!UserModel::Instance()->deserializeUserInfo(member(root, "userinfo"))) return false;
    user().sessionToken = token;
    return true;
}

void ServerModel::readLogin(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    // Read before the status check, so a refused login can also hand over a ticket. A reply
    // without one replaces the ticket of an earlier reply.
    activationTicket_ = text(root, "activationticket");
    if (reply.status != 1) {
        loginCallback_(false, text(root, "message"), integer(root, "code"));
        return;
    }
    if (!storeSession(root)) {
        loginCallback_(false, messageOr(root, kNoConnection), integer(root, "code"));
        return;
    }
    // An account login is never a Facebook session, whatever an earlier reply left.
    user().isFacebookAccount = false;
    loginCallback_(true, "", kNoCode);
}

void ServerModel::readLoginFB(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    activationTicket_ = text(root, "activationticket");
    if (reply.status == 1) {
        if (!storeSession(root)) {
            loginFBCallback_(false, messageOr(root, kNoConnection), integer(root, "code"));
            return;
        }
        // Set after storeSession has succeeded, so an incomplete reply leaves the flag as it was.
        user().isFacebookAccount = true;
        loginFBCallback_(true, "", kNoCode);
        return;
    }
    const int code = integer(root, "code");
    if (code != kCodeNeedsPhone) {
        loginFBCallback_(false, text(root, "message"), code);
        return;
    }
    // The account still needs a phone number: keep who it is for the activation.
    const rapidjson::Value& info = member(root, "userinfo");
    // An empty name leaves the stored user untouched, though the callback below still reports the
    // missing phone number. A name that was found also shows that info is an object, which
    // HasMember requires.
    const std::string name = text(info, "username");
    if (!name.empty()) {
        UserInfo& u = user();
        u.userName = name;
        u.isFacebookAccount = true;
        // An absent id leaves the stored one alone instead of overwriting it with a default.
        if (info.HasMember("userid")) u.userId = low32(info, "userid");
    }
    // The message is empty on purpose of the code: the receiver has to recognise 1011 and ask for
    // a phone number, since there is no text to show.
    loginFBCallback_(false, "", kCodeNeedsPhone);
}

void ServerModel::readActivePhoneNumber(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    if (reply.status != 1) {
        activePhoneNumberCallback_(false, text(root, "message"));
        return;
    }
    if (!storeSession(root)) {
        activePhoneNumberCallback_(false, messageOr(root, kNoConnection));
        return;
    }
    // Cleared only on success, so a refused or incomplete activation can be repeated with the same
    // ticket. It happens before the callback, so a call started from there doesn't send the used
    // one.
    activationTicket_.clear();
    activePhoneNumberCallback_(true, "");
}

void ServerModel::readRegister(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    if (reply.status != 1) {
        registerCallback_(false, text(root, "message"));
        return;
    }
    // Registration opens no session: only the ticket and user id are kept, ready for
    // ActivePhoneNumber. A refused registration leaves the earlier ticket in place.
    activationTicket_ = text(root, "activationticket");
    user().userId = low32(root, "userid");
    registerCallback_(true, "");
}

void ServerModel::readChangePassword(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    if (reply.status != 1) {
        changePasswordCallback_(false, text(root, "message"), integer(root, "code"));
        return;
    }
    changePasswordCallback_(true, "", kNoCode);
}

void ServerModel::readChangeInfo(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    if (reply.status != 1) {
        changeInfoCallback_(false, text(root, "message"), integer(root, "code"));
        return;
    }
    // The server's flag is inverted: 0 means the display name may still be changed, 1 gives false.
    user().canChangeDisplayName = integer(root, "changedisplayname") == 0;
    changeInfoCallback_(true, "", kNoCode);
}

void ServerModel::readCaptcha(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    if (reply.status != 1) {
        captchaCallback_(false, kCaptchaError, "");
        return;
    }
    captchaCallback_(true, text(root, "key"), text(root, "img"));
}

// The row's envelope is Raw and the reply is not read, so the callback runs whatever the server
// answered. The stored session is not cleared here.
void ServerModel::readLogout(const Reply&) {
    logoutCallback_();
}

void ServerModel::readCheckAppVersion(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    ServerMsg* result = ServerMsg::create();
    if (!result) return;
    // Only status 0 is a refusal here and any other value counts as success, unlike the login
    // branches, where only 1 succeeds.
    if (reply.status == 0) {
        result->success = false;
        result->code = text(root, "code");
        result->message = text(root, "msg");
        if (result->code == kCodeUpdate) {
            // The reply carries one link per platform, keyed by its name. With code "1100" on
            // "ios", url is taken from the member "ios"; on another system it stays as create()
            // left it.
            const std::string os = UserModel::Instance()->getPlatformSysInfo()->osName;
            if (os == "android" || os == "ios") result->url = text(root, os.c_str());
        } else if (result->code == kCodeMoved) {
            // The new base receives every later query, passwords and tokens included.
            const std::string moved = text(root, "ipserver");
            if (ServiceAddress::isTrusted(moved)) result->url2 = moved;
        }
    } else {
        result->success = true;
    }
    checkAppVersionCallback_(result);
}

void ServerModel::readGetSmartFoxInfo(const Reply& reply) {
    const rapidjson::Value& root = *reply.root;
    ServerMsg* result = ServerMsg::create();
    if (!result) return;
    if (reply.status == 0) {
        result->success = false;
        result->code = text(root, "code");
        result->message = text(root, "msg");
        // No server details exist on a refusal, so the second argument is null.
        smartFoxInfoCallback_(result, nullptr);
        return;
    }
    result->success = true;
    result->message = kOk;
    GameInfo* info = GameInfo::create();
    // If create() gives nothing, the callback still runs with success true and a null info, so
    // receivers must check the pointer as well as the result.
    if (info) {
        info->host = text(root, "ip");
        info->port = integer(root, "port");
        info->onlyTopup = integer(root, "onlytopup");
        // The avatar upload posts the session token there.
        const std::string upload = text(root, "uploadserver");
        // A rejected address is not copied, and the remaining fields are still delivered.
        if (ServiceAddress::isTrusted(upload)) info->uploadServer = upload;
        info->active1hot = integer(root, "active1hot");
    }
    smartFoxInfoCallback_(result, info);
}
