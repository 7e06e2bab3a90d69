#include "net/ServerModel.h"

// The call table: every call of the service, one row each. Everything that tells one call from
// another on the way out and on the way back lives here: tag, path, query fields, blocker,
// envelope and branch. Row order does not matter; tags are distinct.
//
// To add a call:
//   1. add its entry to ServerModel::Call and a row to its family's rows(): the tag (the call's number as text),
//      the method's name, the path, whether the loading blocker shows (MarkMailAsRead alone
//      sends without it), the envelope its branch needs, the branch, and the query fields, each
//      naming its source: argument(name, i) for the method's i-th argument, fixed(name, value),
//      userName(), sessionToken(), device() for the seven device parameters, appVersion(name);
//   2. declare the method and its slot in ServerModel.h; the method stores the callback in the
//      slot and calls send(Call::X, {its arguments in order});
//   3. write the branch, a member taking the Reply: it reads the members it needs through
//      RapidUtils (getMember for every lookup), builds all the callback's arguments, then calls
//      the slot (which does nothing when it holds no live callback). The dispatcher has already
//      checked the row's envelope, and takes the blocker down after the branch returns.
// Two methods sharing one slot (GetProfileStatistics and GetFriendProfileStatistics, say) store
// into the same slot member, and their rows name the same branch.
// A call whose path or fields depend on an argument's value adds a path or field override to
// send() rather than a second row: the tag alone finds the row of a reply.
const std::vector<ServerModel::CallRow>& ServerModel::callTable() {
    static const std::vector<CallRow> rows = [] {
        std::vector<CallRow> all;
        for (const auto& family : {accountRows(), profileShopRows(), mailBonusRows(), eventRows()}) {
            all.insert(all.end(), family.begin(), family.end());
        }
        return all;
    }();
    return rows;
}

// The account and version calls. Each other family lists its rows beside its methods and
// branches (ServerModelProfileShopCalls.cpp, ServerModelMailBonusCalls.cpp,
// ServerModelEventCalls.cpp).
std::vector<ServerModel::CallRow> ServerModel::accountRows() {
    using E = Envelope;
    const bool blocker = true;
    // clang-format off
    return {
        {Call::Login, "1", "Login", "user/login", blocker, E::IntegerStatus,
         &ServerModel::readLogin,
         {argument("username", 0), argument("password", 1), device()}},
        {Call::Register, "2", "Register", "user/signup", blocker, E::IntegerStatus,
         &ServerModel::readRegister,
         {argument("username", 0), argument("password", 1), argument("key", 2),
          argument("captcha", 3), fixed("cpcode", "1"), device()}},
        {Call::ActivePhoneNumber, "3", "ActivePhoneNumber", "user/phonenumber", blocker,
         E::IntegerStatus, &ServerModel::readActivePhoneNumber,
         {argument("phonenumber", 0), userName()}},
        {Call::ChangePassword, "4", "ChangePassword", "user/changepassword", blocker,
         E::IntegerStatus, &ServerModel::readChangePassword,
         {argument("password", 0), argument("oldpassword", 1), sessionToken()}},
        {Call::ChangeInfo, "5", "ChangeInfo", "user/editinformation", blocker, E::IntegerStatus,
         &ServerModel::readChangeInfo,
         {argument("phonenumber", 0), argument("email", 1), argument("displayname", 2),
          sessionToken()}},
        {Call::GetSmartFoxInfo, "22", "GetSmartFoxInfo", "system/version", blocker,
         E::IntegerStatus, &ServerModel::readGetSmartFoxInfo,
         {argument("version", 0), argument("username", 1), argument("typeos", 2)}},
        {Call::CheckAppVersion, "23", "CheckAppVersion", "system/version", blocker,
         E::IntegerStatus, &ServerModel::readCheckAppVersion,
         {argument("version", 0), argument("typeos", 1)}},
        {Call::LogoutServer, "24", "LogoutServer", "user/logout", blocker, E::Raw,
         &ServerModel::readLogout,
         {userName(), sessionToken()}},
        {Call::LoginFB, "67", "LoginFB", "user/loginfb", blocker, E::IntegerStatus,
         &ServerModel::readLoginFB,
         {argument("accesstoken", 0), fixed("cpcode", "1"), device()}},
        {Call::SendPushNotificationInfo, "71", "SendPushNotificationInfo", "msg/apple", blocker,
         E::Raw, nullptr,
         {argument("devicetoken", 0), argument("devicetype", 1), userName(), sessionToken(),
          appVersion("version")}},
        {Call::GetCaptCha, "75", "GetCaptCha", "captcha/captcha", blocker, E::IntegerStatus,
         &ServerModel::readCaptcha,
         {}},
    };
    // clang-format on
}

ServerModel::QueryField ServerModel::argument(const char* name, int index) {
    return {name, QueryField::Source::Argument, index, nullptr};
}

ServerModel::QueryField ServerModel::fixed(const char* name, const char* value) {
    return {name, QueryField::Source::Fixed, 0, value};
}

ServerModel::QueryField ServerModel::userName() {
    return {"username", QueryField::Source::UserName, 0, nullptr};
}

ServerModel::QueryField ServerModel::sessionToken() {
    return {"sessiontoken", QueryField::Source::SessionToken, 0, nullptr};
}

ServerModel::QueryField ServerModel::device() {
    return {"", QueryField::Source::Device, 0, nullptr};
}

ServerModel::QueryField ServerModel::appVersion(const char* name) {
    return {name, QueryField::Source::AppVersion, 0, nullptr};
}
