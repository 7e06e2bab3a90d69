/*
 * Answers the account calls: version checks, sign-up, login, phone activation, profile changes and
 * sessions. The handlers keep no state; they check the request step by step, read or change the
 * ServiceStore, and fill the reply with status 1, or with status 0 and a text. A new account gets
 * an activation ticket first and a session only once activatePhoneNumber has stored its phone
 * number; later logins go straight to a session. Calls made within a session start by turning its
 * token into a user id. rows() ties call names and paths to the handlers.
 */
#include "service/AccountCalls.h"

#include <algorithm>
#include <vector>

#include "service/CaptchaImage.h"
#include "service/DeviceSignature.h"
#include "service/PasswordHash.h"
#include "service/ServiceStore.h"
#include "service/TextRules.h"

namespace sim {

namespace {

// These texts go to the player as they stand, in "message" or "msg". kTextFacebookName is the
// exception: it becomes the display name of a new Facebook account.
const char* const kTextWrongLogin = "Tên đăng nhập hoặc mật khẩu không đúng";
const char* const kTextNeedsPhone = "Tài khoản chưa kích hoạt số điện thoại";
const char* const kTextFacebookRefused = "Đăng nhập Facebook không thành công";
const char* const kTextSession = "Phiên đăng nhập đã hết hạn, vui lòng đăng nhập lại";
const char* const kTextNameLength = "Tên phải từ 8 đến 16 ký tự";
const char* const kTextNameLetters = "Tên chỉ gồm chữ cái không dấu, chữ số và dấu gạch dưới";
const char* const kTextNameTaken = "Tên tài khoản đã tồn tại";
const char* const kTextPasswordLength = "Mật khẩu phải từ 8 đến 16 ký tự";
const char* const kTextNewPasswordLength = "Mật khẩu mới phải từ 8 đến 16 ký tự";
const char* const kTextWrongOldPassword = "Mật khẩu cũ không đúng";
const char* const kTextNoPassword = "Tài khoản Facebook không có mật khẩu";
const char* const kTextWrongCaptcha = "Mã xác nhận không đúng";
const char* const kTextNoCaptcha = "Không lấy được mã xác nhận";
const char* const kTextPhone = "Để bảo mật tài khoản, vui lòng nhập đúng số điện thoại.";
const char* const kTextActivationGone = "Vui lòng đăng nhập lại để kích hoạt số điện thoại";
const char* const kTextDisplayName = "Vui lòng nhập tên hiển thị !!";
const char* const kTextEmail = "Email phải chứa kí tự @ !!";
const char* const kTextDisplayNameRules = "Tên hiển thị tối đa 32 ký tự và không chứa ký tự lạ";
const char* const kTextEmailRules = "Email tối đa 64 ký tự và không chứa ký tự lạ";
const char* const kTextNameLocked = "Bạn chỉ được đổi tên hiển thị một lần";
const char* const kTextUpdate = "Đã có phiên bản mới, vui lòng cập nhật để tiếp tục chơi.";
const char* const kTextMoved = "Máy chủ đã chuyển sang địa chỉ mới";
const char* const kTextTooManyLogins = "Bạn đăng nhập quá nhiều lần, vui lòng thử lại sau ít phút";
const char* const kTextTooManySignUps =
    "Bạn đăng ký quá nhiều tài khoản, vui lòng thử lại sau ít phút";
const char* const kTextFacebookName = "Người chơi Facebook";

// The text fields of the account screens hold no more.
constexpr size_t kMaxDisplayNameCharacters = 32;
constexpr size_t kMaxEmailCharacters = 64;

void refuse(JsonReply& reply, const char* message) {
    reply.setInt("status", 0).setText("message", message);
}

// Here the code is sent as a number, while the version replies send theirs as text ("1100",
// "2200").
void refuse(JsonReply& reply, int code, const char* message) {
    reply.setInt("status", 0).setInt("code", code).setText("message", message);
}

// Counts bytes, both ends included: 8 and 16 pass, 7 and 17 do not.
bool lengthBetween8And16(const std::string& s) {
    return s.size() >= 8 && s.size() <= 16;
}

// Explicit ranges keep the result independent of the locale and refuse every byte of an accented
// letter. An empty name would pass, so the length has to be checked as well.
bool validUserName(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// Takes 9 to 11 bare digits; a plus sign, a space or a dash makes the number invalid.
bool validPhoneNumber(const std::string& s) {
    return s.size() >= 9 && s.size() <= 11 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Dotted numbers compared part by part; a missing or non-numeric part counts 0.
bool versionOlder(const std::string& version, const std::string& current) {
    // Splits at the dots and reads the leading digits of each part: "1.10.3b" gives 1, 10, 3.
    auto parts = [](const std::string& v) {
        std::vector<long> out;
        size_t at = 0;
        // The bound includes v.size(), so an empty version still gives one part, 0, and a trailing
        // dot adds a last 0.
        while (at <= v.size()) {
            const size_t dot = std::min(v.find('.', at), v.size());
            long n = 0;
            // Reading stops once n reaches a million, so a part is at most 9999999 and a long run
            // of digits cannot overflow; the digits left over are ignored.
            for (size_t i = at; i < dot && v[i] >= '0' && v[i] <= '9' && n < 1000000; ++i) {
                n = n * 10 + (v[i] - '0');
            }
            out.push_back(n);
            at = dot + 1;
        }
        return out;
    };
    std::vector<long> a = parts(version), b = parts(current);
    const size_t n = std::max(a.size(), b.size());
    // Padding with zeros makes "1.2" equal to "1.2.0"; unpadded, the shorter list would count as
    // older.
    a.resize(n, 0);
    b.resize(n, 0);
    // Vectors compare element by element as numbers, so 1.9 is older than 1.10, which a text
    // comparison would get wrong.
    return a < b;
}

// The client learns only whether a password exists, never its hash. An empty hash stands for an
// account without one.
void putUserInfo(const ServiceUser& u, JsonReply& info) {
    info.setInt("userid", u.userId)
        .setText("username", u.userName)
        .setText("displayname", u.displayName)
        .setInt("changedisplayname", u.changeDisplayName)
        .setInt("coin", u.coin)
        .setInt("level", u.level)
        .setBool("haspassword", !u.passwordHash.empty())
        .setText("phonenumber", u.phoneNumber)
        .setInt("vipid", u.vipId)
        .setInt("vipLevel", u.vipLevel)
        .setInt("vippoint", u.vipPoint)
        .setText("avatarurl", u.avatarUrl)
        .setText("email", u.email);
}

// A proven account either gets a session or, without a phone number yet, the
// right to activate one.
void signIn(ServiceStore& store, const ServiceUser& user, bool facebook, JsonReply& reply) {
    // Callers must have proven the user's identity first, since nothing is checked again here. The
    // missing phone number is reported as a refusal, yet the reply carries the ticket that
    // activatePhoneNumber asks for.
    if (user.phoneNumber.empty()) {
        refuse(reply, AccountCalls::kCodeNeedsPhone, kTextNeedsPhone);
        reply.setText("activationticket", store.grantActivation(user.userId));
        // Someone coming from Facebook never typed a user name, and activatePhoneNumber looks the
        // account up by it, so the generated name is sent along.
        if (facebook) {
            JsonReply info;
            info.setText("username", user.userName).setInt("userid", user.userId);
            reply.setObject("userinfo", info);
        }
        return;
    }
    JsonReply info;
    putUserInfo(user, info);
    reply.setInt("status", 1)
        .setText("sessiontoken", store.openSession(user.userId))
        .setObject("userinfo", info);
}

}  // namespace

void AccountCalls::checkAppVersion(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    const VersionRules rules = store.versionRules();
    const std::string moved = store.newServiceAddress();
    // The move is announced only to requests that came in on kBasePath, and ahead of the version
    // check, so an outdated client there hears of the new address first.
    if (!moved.empty() && request.basePath == CallTable::kBasePath) {
        reply.setInt("status", 0)
            .setText("code", "2200")
            .setText("msg", kTextMoved)
            .setText("ipserver", moved);
    } else if (versionOlder(request.param("version"), rules.current)) {
        reply.setInt("status", 0)
            .setText("code", "1100")
            .setText("msg", rules.updateMessage.empty() ? kTextUpdate : rules.updateMessage)
            .setText("android", rules.androidLink)
            .setText("ios", rules.iosLink);
    } else {
        reply.setInt("status", 1);
    }
}

void AccountCalls::gameServerInfo(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const VersionRules rules = store.versionRules();
    // An outdated client gets the same "1100" as in checkAppVersion, but without the store links,
    // and is not told the game server's address.
    if (versionOlder(request.param("version"), rules.current)) {
        reply.setInt("status", 0)
            .setText("code", "1100")
            .setText("msg", rules.updateMessage.empty() ? kTextUpdate : rules.updateMessage);
        return;
    }
    const GameServerAddress game = store.gameServer();
    reply.setInt("status", 1)
        .setText("ip", game.host)
        .setInt("port", game.port)
        .setInt("onlytopup", game.onlyTopup)
        .setText("uploadserver", store.uploadServer())
        .setInt("active1hot", game.active1hot);
}

void AccountCalls::login(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    // The attempt is put to the store before the lookup and the slow hashing, so a client over its
    // limit costs neither.
    if (!store.attemptLogin(request.clientAddress)) {
        return refuse(reply, kCodeTooManyAttempts, kTextTooManyLogins);
    }
    const auto user = store.userByName(request.param("username"));
    // An unknown name is hashed too, so the time of a refusal does not tell which names exist.
    const bool proven =
        PasswordHash::verify(user ? user->passwordHash : std::string(), request.param("password"));
    // An unknown name and a wrong password give the same code and text, so the reply does not
    // reveal which names exist. The test of user also guards the dereference below.
    if (!user || !proven) {
        refuse(reply, kCodeWrongLogin, kTextWrongLogin);
        return;
    }
    signIn(store, *user, false, reply);
}

void AccountCalls::loginFacebook(ServiceStore& store, const CallRequest& request,
                                 JsonReply& reply) {
    if (!store.attemptLogin(request.clientAddress)) {
        return refuse(reply, kCodeTooManyAttempts, kTextTooManyLogins);
    }
    // Only a token the device's Facebook side signed names a Facebook user.
    const auto facebookId =
        DeviceSignature::facebookUser(store.deviceKey(), request.param("accesstoken"));
    if (!facebookId) {
        refuse(reply, kCodeFacebookRefused, kTextFacebookRefused);
        return;
    }
    // The first login with a Facebook id creates its account; later ones find it by that id.
    auto user = store.userByFacebookId(*facebookId);
    if (!user) {
        ServiceUser fresh;
        // The account is named after the first 12 characters of the key, so the name has at most
        // 15. Its passwordHash stays empty, which is why changePassword refuses such accounts.
        fresh.facebookKey = ServiceStore::facebookKey(*facebookId);
        fresh.userName = "fb_" + fresh.facebookKey.substr(0, 12);
        fresh.displayName = kTextFacebookName;
        const NewUserRules rules = store.newUserRules();
        fresh.coin = rules.coin;
        fresh.level = rules.level;
        const auto id = store.addUser(fresh);
        // Read back by the new id, so signIn works on the stored record. If addUser gives no id,
        // user stays empty and the login is refused below.
        if (id) user = store.userById(*id);
    }
    if (!user) {
        refuse(reply, kCodeFacebookRefused, kTextFacebookRefused);
        return;
    }
    signIn(store, *user, true, reply);
}

void AccountCalls::captcha(ServiceStore& store, const CallRequest&, JsonReply& reply) {
    // With captchas switched off there is none to fetch, and registerAccount skips its check under
    // the same rule.
    if (!store.captchaRules().enabled) {
        refuse(reply, kTextNoCaptcha);
        return;
    }
    const CaptchaEntry entry = store.newCaptcha();
    // The client gets the key as text but the answer only as a picture; it sends both back when
    // registering.
    reply.setInt("status", 1)
        .setText("key", entry.key)
        .setText("img", CaptchaImage::pngBase64(entry.answer));
}

void AccountCalls::registerAccount(ServiceStore& store, const CallRequest& request,
                                   JsonReply& reply) {
    const std::string name = request.param("username");
    const std::string password = request.param("password");
    if (!store.attemptSignUp(request.clientAddress)) return refuse(reply, kTextTooManySignUps);
    // The captcha comes before the checks of name and password, so while captchas are enabled only
    // a sender who solved one learns whether a name is taken.
    if (store.captchaRules().enabled &&
        !store.takeCaptcha(request.param("key"), request.param("captcha"))) {
        refuse(reply, kTextWrongCaptcha);
        return;
    }
    if (!lengthBetween8And16(name)) return refuse(reply, kTextNameLength);
    if (!validUserName(name)) return refuse(reply, kTextNameLetters);
    if (!lengthBetween8And16(password)) return refuse(reply, kTextPasswordLength);
    // This early look saves hashing a password for a name already in use. It does not settle the
    // matter, as another sign-up may take the name before addUser runs.
    if (store.userByName(name)) return refuse(reply, kTextNameTaken);

    ServiceUser user;
    user.userName = name;
    user.displayName = name;
    user.passwordHash = PasswordHash::make(password);
    const NewUserRules rules = store.newUserRules();
    user.coin = rules.coin;
    user.level = rules.level;
    // An empty hash means none could be made, and no account is then added, since it would look
    // like one without a password. The record is moved from and must not be used afterwards.
    const auto id = user.passwordHash.empty() ? std::nullopt : store.addUser(std::move(user));
    if (!id) return refuse(reply, kTextNameTaken);
    // No session is opened yet: the account has no phone number, so the client gets the ticket for
    // activatePhoneNumber instead.
    reply.setInt("status", 1)
        .setInt("userid", *id)
        .setText("activationticket", store.grantActivation(*id));
}

void AccountCalls::activatePhoneNumber(ServiceStore& store, const CallRequest& request,
                                       JsonReply& reply) {
    const std::string phone = request.param("phonenumber");
    // Checked before the ticket is taken, so a mistyped number does not reach takeActivation.
    if (!validPhoneNumber(phone)) return refuse(reply, kTextPhone);
    const auto user = store.userByName(request.param("username"));
    // The ticket is tried against this user's id, so the name and the ticket must belong together.
    // Both failures get the same text.
    if (!user || !store.takeActivation(user->userId, request.param("activationticket"))) {
        return refuse(reply, kTextActivationGone);
    }
    store.updateUser(user->userId, [&](ServiceUser& u) {
        u.phoneNumber = phone;
        return true;
    });
    // The user read above predates the change, so the record is fetched again for the reply to
    // show the new number. Should it be gone by now, the earlier one is used.
    const auto updated = store.userById(user->userId);
    JsonReply info;
    putUserInfo(updated ? *updated : *user, info);
    reply.setInt("status", 1)
        .setText("sessiontoken", store.openSession(user->userId))
        .setObject("userinfo", info);
}

void AccountCalls::changePassword(ServiceStore& store, const CallRequest& request,
                                  JsonReply& reply) {
    const auto id = store.sessionUser(request.param("sessiontoken"));
    // The session can be unknown or its user missing; both leave user empty and are answered as an
    // expired session.
    const auto user = id ? store.userById(*id) : std::nullopt;
    if (!user) return refuse(reply, kCodeSession, kTextSession);
    // Without a hash there is no old password to compare, so the player is told that instead of
    // being called wrong.
    if (user->passwordHash.empty()) return refuse(reply, kCodeNoPassword, kTextNoPassword);
    if (!PasswordHash::verify(user->passwordHash, request.param("oldpassword"))) {
        return refuse(reply, kCodeWrongOldPassword, kTextWrongOldPassword);
    }
    const std::string password = request.param("password");
    if (!lengthBetween8And16(password)) {
        return refuse(reply, kCodeBadInput, kTextNewPasswordLength);
    }
    // The slow hashing is done before updateUser, so the change itself only assigns a finished
    // string.
    const std::string hash = PasswordHash::make(password);
    // An empty hash stops here and never reaches the record, where it would turn the account into
    // one without a password.
    const bool stored = !hash.empty() && store.updateUser(*id, [&](ServiceUser& u) {
        u.passwordHash = hash;
        return true;
    });
    if (!stored) return refuse(reply, kCodeSession, kTextSession);
    reply.setInt("status", 1);
}

void AccountCalls::changeInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto id = store.sessionUser(request.param("sessiontoken"));
    if (!id) return refuse(reply, kCodeSession, kTextSession);
    const std::string displayName = request.param("displayname");
    const std::string email = request.param("email");
    const std::string phone = request.param("phonenumber");
    // All the fields are checked before the record is touched, so a bad email or phone number
    // leaves the display name unchanged too.
    if (displayName.empty()) return refuse(reply, kCodeBadInput, kTextDisplayName);
    if (!TextRules::fits(displayName, 1, kMaxDisplayNameCharacters)) {
        return refuse(reply, kCodeBadInput, kTextDisplayNameRules);
    }
    if (email.find('@') == std::string::npos) return refuse(reply, kCodeBadInput, kTextEmail);
    if (!TextRules::fits(email, 3, kMaxEmailCharacters)) {
        return refuse(reply, kCodeBadInput, kTextEmailRules);
    }
    if (!validPhoneNumber(phone)) return refuse(reply, kCodeBadInput, kTextPhone);

    // updateUser gives false both for a missing user and for a change the lambda declined; this
    // flag tells the two apart, so it is tested first afterwards.
    bool nameLocked = false;
    int64_t changes = 0;
    const bool found = store.updateUser(*id, [&](ServiceUser& u) {
        // Only a different name counts as a change. With the counter at 0 a new name is taken and
        // the counter becomes 1; after that another name is refused, while sending the same name
        // still lets email and phone be edited.
        if (displayName != u.displayName) {
            // Tested before any field is assigned, so a refused name leaves the email and phone
            // number as they were.
            if (u.changeDisplayName > 0) {
                nameLocked = true;
                return false;
            }
            u.displayName = displayName;
            ++u.changeDisplayName;
        }
        u.email = email;
        u.phoneNumber = phone;
        changes = u.changeDisplayName;
        return true;
    });
    if (nameLocked) return refuse(reply, kCodeNameLocked, kTextNameLocked);
    if (!found) return refuse(reply, kCodeSession, kTextSession);
    reply.setInt("status", 1).setInt("changedisplayname", changes);
}

void AccountCalls::logout(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    // The user name and the token are both handed over, and a session that cannot be closed is
    // answered as expired, without a code.
    if (!store.closeSession(request.param("username"), request.param("sessiontoken"))) {
        return refuse(reply, kTextSession);
    }
    reply.setInt("status", 1);
}

void AccountCalls::pushToken(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto id = store.sessionUser(request.param("username"), request.param("sessiontoken"));
    // Without a valid session the && skips the update, so an unknown session and a failed update
    // share one answer.
    const bool stored = id && store.updateUser(*id, [&](ServiceUser& u) {
        u.pushToken = request.param("devicetoken");
        u.pushDeviceType = request.param("devicetype");
        return true;
    });
    if (!stored) return refuse(reply, kCodeSession, kTextSession);
    reply.setInt("status", 1);
}

// Changes nothing and sends only the coins and levels. The key here is "viplevel", while
// putUserInfo writes "vipLevel".
void AccountCalls::baseUserInfo(ServiceStore& store, const CallRequest& request, JsonReply& reply) {
    const auto id = store.sessionUser(request.param("username"), request.param("sessiontoken"));
    const auto user = id ? store.userById(*id) : std::nullopt;
    if (!user) return refuse(reply, kTextSession);
    reply.setInt("status", 1)
        .setInt("coin", user->coin)
        .setInt("level", user->level)
        .setInt("viplevel", user->vipLevel);
}

// Names the handlers that hash a password or draw a captcha picture. The list is kept by hand, so
// a new handler with such work has to be added; loginFacebook checks a signed token and is not in
// it.
bool AccountCalls::takesLong(CallHandler handler) {
    return handler == &AccountCalls::login || handler == &AccountCalls::registerAccount ||
           handler == &AccountCalls::changePassword || handler == &AccountCalls::captcha;
}

// GetSmartFoxInfo and CheckAppVersion share the path "system/version", so the path alone does not
// pick a handler; the fourth column, "username" for the first and empty for the second, differs
// between them. UpdateBaseUserInfo has an empty first column, so that column cannot serve as a key
// for every row.
std::vector<CallRow> AccountCalls::rows() {
    return {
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
}

}  // namespace sim
