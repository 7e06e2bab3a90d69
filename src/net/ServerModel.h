#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "net/ServiceCallback.h"

class CoreAPIRequest;
class GameInfo;
class ServerMsg;

// The client of the HTTPS JSON service: the base address, one method per call, one callback slot
// per method, and the one dispatcher that every reply goes through. Main thread only.
//
// A call method keeps the caller's callback in its slot (a newer call of the same method replaces
// it; a slot is never emptied), builds the query from the call's row of the call table and sends
// it as a CoreAPIRequest. The dispatcher finds the row by the reply's tag, checks the envelope
// the row asks for, runs the row's branch, which builds the callback's arguments and calls the
// slot when it holds a live callback, and only then takes down the loading blocker the request
// put up, so a callback that sends another call keeps the blocker up.
//
// Callbacks may carry a ReplyGuard: ServiceCallback(guard, fn). A screen that can go away while
// its call is out should pass one, so a late reply never calls into the destroyed screen.
class ServerModel {
public:
    using ResultWithCodeCallback = ServiceCallback<bool, std::string, int>;   // ok, message, code
    using ResultCallback = ServiceCallback<bool, std::string>;                // ok, message
    using CaptchaCallback = ServiceCallback<bool, std::string, std::string>;  // ok, key, image
    using VersionCallback = ServiceCallback<ServerMsg*>;
    using GameServerCallback = ServiceCallback<ServerMsg*, GameInfo*>;  // info null on failure
    using LogoutCallback = ServiceCallback<>;

    static constexpr const char* kDefaultBaseUrl = "https://service.tolvane.vn:443/service/";

    static ServerModel* getInstance();

    // Ends with "/": paths are appended to it directly.
    const std::string& getBaseUrl() const { return baseUrl_; }
    // Taken only when ServiceAddress::isTrusted holds for it (every later call, with its
    // passwords and tokens, goes there); false and unchanged otherwise.
    bool setBaseUrl(const std::string& url);

    // Account and version calls. Each returns at once; the outcome reaches the callback.
    void GetCaptCha(CaptchaCallback callback);
    void Login(ResultWithCodeCallback callback, const std::string& username,
               const std::string& password);
    void LoginFB(ResultWithCodeCallback callback, const std::string& accesstoken);
    void Register(ResultCallback callback, const std::string& username, const std::string& password,
                  const std::string& key, const std::string& captcha);
    void ActivePhoneNumber(ResultCallback callback, const std::string& phonenumber);
    void ChangePassword(ResultWithCodeCallback callback, const std::string& password,
                        const std::string& oldpassword);
    void ChangeInfo(ResultWithCodeCallback callback, const std::string& phonenumber,
                    const std::string& email, const std::string& displayname);
    // Any reply text, JSON or not, runs the callback.
    void LogoutServer(LogoutCallback callback);
    void CheckAppVersion(VersionCallback callback, const std::string& version,
                         const std::string& typeos);
    void GetSmartFoxInfo(GameServerCallback callback, const std::string& version,
                         const std::string& username, const std::string& typeos);
    // Keeps no callback; the reply is not read.
    void SendPushNotificationInfo(ResultWithCodeCallback callback, const std::string& devicetoken,
                                  const std::string& devicetype);

    // Profile, lobby information, avatar upload, coin shop and reward exchange calls.
    // @PROFILE_SHOP-METHODS@

    // Mail, lobby info, promotion, announcement and bonus calls.
    // @MAIL_BONUS-METHODS@

    // Event calls: VIP code chat, refund, feed crab, daily lucky and Super Sunday.
    // @EVENTS-METHODS@

    // The dispatcher: every request's string callback. `text` is the reply body up to its first
    // zero byte.
    void onCoreAPIRequestStringCallback(CoreAPIRequest* request, const char* text);
    // Every request's error callback: gives back the service's hold; no screen is told.
    void onCoreAPIRequestErrorCallback(CoreAPIRequest* request);

    ServerModel(const ServerModel&) = delete;
    ServerModel& operator=(const ServerModel&) = delete;

private:
    // One entry per call method; the call table gives each its row.
    enum class Call {
        Login,
        Register,
        ActivePhoneNumber,
        ChangePassword,
        ChangeInfo,
        GetSmartFoxInfo,
        CheckAppVersion,
        LogoutServer,
        LoginFB,
        SendPushNotificationInfo,
        GetCaptCha,
        // @PROFILE_SHOP-CALLS@
        // @MAIL_BONUS-CALLS@
        // @EVENTS-CALLS@
    };

    // What the dispatcher checks before it runs a row's branch.
    enum class Envelope {
        Raw,            // nothing: the branch gets the escaped text, JSON or not
        Object,         // the reply is a JSON object
        StatusPresent,  // ... with a member "status" (a non-integer one counts as "not 1")
        IntegerStatus,  // ... whose "status" is a 32-bit integer
    };

    // Where one query parameter takes its value from.
    struct QueryField {
        enum class Source { Argument, Fixed, UserName, SessionToken, Device, AppVersion };
        const char* name;
        Source source;
        int argument;       // Argument: index into the method's own arguments
        const char* fixed;  // Fixed: the value
    };

    // What a branch reads: the escaped text (always), and for the parsed envelopes the root
    // object with its status (0 when not an integer).
    struct Reply {
        const char* text;
        const rapidjson::Value* root;
        int status;
    };
    using Branch = void (ServerModel::*)(const Reply& reply);

    struct CallRow {
        Call call;
        const char* tag;     // the call's number as text; travels with its request
        const char* method;  // for readers of the table
        const char* path;    // below the base address, no leading "/"
        bool showsLoading;
        Envelope envelope;
        Branch branch;  // null: the reply is not read
        std::vector<QueryField> fields;
    };

    using Params = std::map<std::string, std::string>;

    ServerModel();

    static const std::vector<CallRow>& callTable();
    // The rows of each family of calls, joined by callTable().
    static std::vector<CallRow> accountRows();
    static std::vector<CallRow> profileShopRows();
    static std::vector<CallRow> mailBonusRows();
    static std::vector<CallRow> eventRows();
    static const CallRow* rowForTag(const char* tag);
    static const CallRow& rowFor(Call call);
    static QueryField argument(const char* name, int index);
    static QueryField fixed(const char* name, const char* value);
    static QueryField userName();
    static QueryField sessionToken();
    static QueryField device();
    static QueryField appVersion(const char* name);

    // Builds the query of `call` from its row and sends it.
    void send(Call call, const std::vector<std::string>& arguments);
    static Params buildParams(const CallRow& row, const std::vector<std::string>& arguments);
    void runBranch(const CallRow& row, const char* text);
    static void showConnectionError();

    // Branches of the account and version calls.
    void readLogin(const Reply& reply);
    void readLoginFB(const Reply& reply);
    void readActivePhoneNumber(const Reply& reply);
    void readRegister(const Reply& reply);
    void readChangePassword(const Reply& reply);
    void readChangeInfo(const Reply& reply);
    void readCaptcha(const Reply& reply);
    void readLogout(const Reply& reply);
    void readCheckAppVersion(const Reply& reply);
    void readGetSmartFoxInfo(const Reply& reply);
    // The token and "userinfo" of a successful login or activation; false, storing nothing,
    // when "userinfo" is incomplete.
    static bool storeSession(const rapidjson::Value& root);

    // @PROFILE_SHOP-BRANCHES@
    // @MAIL_BONUS-BRANCHES@
    // @EVENTS-BRANCHES@

    std::string baseUrl_;

    // Callback slots.
    ResultWithCodeCallback loginCallback_;
    ResultWithCodeCallback loginFBCallback_;
    ResultCallback registerCallback_;
    ResultCallback activePhoneNumberCallback_;
    ResultWithCodeCallback changePasswordCallback_;
    ResultWithCodeCallback changeInfoCallback_;
    CaptchaCallback captchaCallback_;
    LogoutCallback logoutCallback_;
    VersionCallback checkAppVersionCallback_;
    GameServerCallback smartFoxInfoCallback_;
    // @PROFILE_SHOP-SLOTS@
    // @MAIL_BONUS-SLOTS@
    // @EVENTS-SLOTS@
};
