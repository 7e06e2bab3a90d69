#pragma once

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "service/AttemptLimiter.h"
#include "service/ServiceSeed.h"

namespace sim {

// One account as the service keeps it: a password hash, never the password.
struct ServiceUser {
    int64_t userId = 0;
    std::string userName;
    std::string passwordHash;  // empty: the account has no password
    std::string facebookKey;   // hash of the Facebook user id; empty: none
    std::string displayName;
    // The account's one balance: the service's calls and the game server's tables of this
    // process change it alike, under the store's lock.
    int64_t coin = 0;
    // Part of `coin` held at the tables (stakes and covers of rounds not yet paid): not
    // there to spend at the service or to stake again.
    int64_t heldCoins = 0;
    int64_t level = 0;
    int64_t vipId = 0;
    int64_t vipLevel = 0;
    int64_t vipPoint = 0;
    std::string phoneNumber;
    std::string email;
    std::string avatarUrl;
    int64_t changeDisplayName = 0;
    std::string pushToken;
    std::string pushDeviceType;
};

struct CaptchaEntry {
    std::string key;
    std::string answer;
};

// The service's state: configuration, accounts, sessions, captchas and the
// pending phone activations. Every operation takes the one lock, since the
// HTTP server and the game-server peer call in from their own threads.
class ServiceStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Lifetimes {
        std::chrono::seconds session{std::chrono::hours(24)};  // since the last use
        std::chrono::seconds captcha{std::chrono::minutes(5)};
        std::chrono::seconds activation{std::chrono::minutes(10)};
    };
    // Per client address and minute; 0: no limit. High enough for every test and the runner.
    struct AttemptLimits {
        size_t loginsPerMinute = 600;  // account and Facebook logins
        size_t signUpsPerMinute = 120;
    };

    ServiceStore(Clock clock, Lifetimes lifetimes, AttemptLimits limits);

    // Replaces everything with the seed's contents, hashing its passwords.
    bool reset(const ServiceSeed& seed, std::string& error);

    // "http://host:port" of the running server; paths of the seed that start
    // with "/" are addresses on it.
    void setOrigin(const std::string& origin);
    std::string origin() const;

    VersionRules versionRules() const;
    std::string newServiceAddress() const;  // empty when the service has not moved
    GameServerAddress gameServer() const;
    void setGameServerAddress(const std::string& host, int port);
    std::string uploadServer() const;
    CaptchaRules captchaRules() const;
    NewUserRules newUserRules() const;

    std::optional<ServiceUser> userById(int64_t userId) const;
    std::optional<ServiceUser> userByName(const std::string& userName) const;  // any letter case
    std::optional<ServiceUser> userByFacebookId(const std::string& facebookId) const;
    // Gives the new account's id, or nothing when its name is taken (in any
    // letter case). The id of `user` is ignored.
    std::optional<int64_t> addUser(ServiceUser user);
    // Runs `change` on the account under the lock; false when there is no such
    // account or `change` refuses.
    bool updateUser(int64_t userId, const std::function<bool(ServiceUser&)>& change);

    // The tables' side of the ledger. Holds `amount` of the coins not yet held; false,
    // changing nothing, when too few are free or the account is unknown.
    bool holdCoins(int64_t userId, int64_t amount);
    void releaseCoins(int64_t userId, int64_t amount);
    // A round paid: `released` is held no more and `gain` changes the coins (never below
    // 0). The coins after it; nothing for an unknown account.
    std::optional<int64_t> settleCoins(int64_t userId, int64_t released, int64_t gain);

    // A new session replaces the account's earlier one.
    std::string openSession(int64_t userId);
    // The account of a live session, which the use keeps alive.
    std::optional<int64_t> sessionUser(const std::string& token);
    std::optional<int64_t> sessionUser(const std::string& userName, const std::string& token);
    bool checkSession(int64_t userId, const std::string& token);
    bool closeSession(const std::string& userName, const std::string& token);

    CaptchaEntry newCaptcha();
    std::optional<std::string> captchaAnswer(const std::string& key) const;
    // Each key answers once, right or wrong.
    bool takeCaptcha(const std::string& key, const std::string& answer);

    // The right to activate a phone number without a session, given after the
    // account proved its password or Facebook token (or was just registered):
    // a one-time ticket, which replaces the account's earlier one. The user
    // name alone never activates.
    std::string grantActivation(int64_t userId);
    // True once for the account's live ticket; a wrong ticket leaves it in place.
    bool takeActivation(int64_t userId, const std::string& ticket);

    static std::string facebookKey(const std::string& facebookId);

    // Counts a login or a sign-up from `clientAddress`; false once the address used up its minute.
    bool attemptLogin(const std::string& clientAddress);
    bool attemptSignUp(const std::string& clientAddress);

    // The Android side's public key, which its receipts and Facebook tokens are signed with.
    void setDeviceKey(const std::string& publicKey);
    std::string deviceKey() const;

    // The lobby data of the seed (ServiceSeed::dataJson), read and changed
    // under the store's lock: a claim, exchange or mark-as-read changes it so
    // that a later call sees the change. `use` must not call back into the store.
    void withData(const std::function<void(rapidjson::Document& data)>& use);
    // The avatar an account uploaded, served at `path` on this simulator; it replaces the
    // account's earlier one, whose address then answers no more.
    void keepAvatar(int64_t userId, const std::string& path, std::string picture);
    std::optional<std::string> avatarAt(const std::string& path) const;

    // What the lobby data's allocator holds, in bytes; it only grows until the next reset.
    size_t dataMemoryBytes() const;

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Session {
        int64_t userId = 0;
        TimePoint lastUse;
    };

    std::optional<int64_t> liveSessionLocked(const std::string& token, TimePoint now);
    const ServiceUser* findByNameLocked(const std::string& userName) const;

    Clock clock_;
    Lifetimes lifetimes_;
    AttemptLimiter logins_;
    AttemptLimiter signUps_;
    mutable std::mutex mutex_;
    std::string origin_;
    std::string deviceKey_;
    ServiceSeed config_;  // the seed's settings; its user list is left empty
    std::map<int64_t, ServiceUser> users_;
    std::unordered_map<std::string, int64_t> idByName_;  // lower-case name
    std::unordered_map<std::string, Session> sessions_;
    std::unordered_map<int64_t, std::string> tokenByUser_;
    std::unordered_map<std::string, std::pair<std::string, TimePoint>> captchas_;
    std::unordered_map<int64_t, std::pair<std::string, TimePoint>> activations_;
    std::unordered_map<int64_t, std::string> avatarPathByUser_;
    std::unordered_map<std::string, std::string> avatars_;  // by path
    rapidjson::Document data_;
};

}  // namespace sim
