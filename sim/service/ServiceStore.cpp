/*
 * Keeps accounts, sessions, captchas, activation tickets, avatars and lobby data in memory behind
 * one mutex. reset() fills it from a seed; after that, getters lock and return copies, while the
 * helpers ending in Locked expect the caller to hold the mutex. withData() and updateUser()
 * instead run the caller's function under the lock. No timer removes old entries: age is checked
 * when a session, captcha or ticket is used, and opening a session or drawing a captcha also
 * sweeps out the expired ones of its kind.
 */
#include "service/ServiceStore.h"

#include <algorithm>

#include <sodium.h>

#include "service/LowerAscii.h"
#include "service/PasswordHash.h"

namespace sim {

namespace {

constexpr size_t kMaxCaptchas = 10000;  // bounds what a flood of captcha calls can hold

// sodium_bin2hex writes two digits per byte and a terminating NUL, so 16 bytes need 33 characters;
// pop_back() drops the NUL and leaves 32.
std::string toHex(const unsigned char* bytes, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

// `bytes` must not exceed the 32-byte buffer. Callers here pass 16, which gives 32 hex digits.
std::string randomHex(size_t bytes) {
    unsigned char buf[32];
    randombytes_buf(buf, bytes);
    return toHex(buf, bytes);
}

std::string randomDigits(size_t count) {
    std::string digits;
    for (size_t i = 0; i < count; ++i) {
        // randombytes_uniform(10) draws each digit with equal chance, where a plain remainder
        // would favour some. The result is text, so a leading zero as in "0472" is kept.
        digits.push_back(static_cast<char>('0' + randombytes_uniform(10)));
    }
    return digits;
}

}  // namespace

ServiceStore::ServiceStore(Clock clock, Lifetimes lifetimes, AttemptLimits limits)
    : clock_(std::move(clock)),
      lifetimes_(lifetimes),
      logins_(limits.loginsPerMinute, std::chrono::minutes(1)),
      signUps_(limits.signUpsPerMinute, std::chrono::minutes(1)) {}

// The time comes from the store's clock, so a virtual clock moves the limiter's minute as well.
bool ServiceStore::attemptLogin(const std::string& clientAddress) {
    return logins_.attempt(clientAddress, clock_());
}

bool ServiceStore::attemptSignUp(const std::string& clientAddress) {
    return signUps_.attempt(clientAddress, clock_());
}

// Hashes without a key, so the same id gives the same 32 hex digits each time and can be matched
// later without keeping the id itself.
std::string ServiceStore::facebookKey(const std::string& facebookId) {
    unsigned char hash[16];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(facebookId.data()),
                       facebookId.size(), nullptr, 0);
    return toHex(hash, sizeof hash);
}

void ServiceStore::setDeviceKey(const std::string& publicKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    deviceKey_ = publicKey;
}

std::string ServiceStore::deviceKey() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceKey_;
}

// Builds users, name index and lobby data in locals and takes the mutex only to swap them in. Slow
// password hashing thus holds up no other caller, and a failure returns with the old contents
// intact.
bool ServiceStore::reset(const ServiceSeed& seed, std::string& error) {
    std::map<int64_t, ServiceUser> users;
    std::unordered_map<std::string, int64_t> idByName;
    for (const SeedUser& s : seed.users) {
        ServiceUser u;
        u.userId = s.userId;
        u.userName = s.userName;
        if (!s.password.empty()) {
            u.passwordHash = PasswordHash::make(s.password);
            if (u.passwordHash.empty()) {
                error = "cannot hash the password of " + s.userName;
                return false;
            }
        }
        if (!s.facebookId.empty()) u.facebookKey = facebookKey(s.facebookId);
        u.displayName = s.displayName;
        u.coin = s.coin;
        u.level = s.level;
        u.vipId = s.vipId;
        u.vipLevel = s.vipLevel;
        u.vipPoint = s.vipPoint;
        u.phoneNumber = s.phoneNumber;
        u.email = s.email;
        u.avatarUrl = s.avatarUrl;
        u.changeDisplayName = s.changeDisplayName;
        // Names are indexed in lower case, so lookups ignore ASCII case. This must come before the
        // next line, which moves the name away with `u`.
        idByName[lowerAscii(u.userName)] = u.userId;
        users[u.userId] = std::move(u);
    }
    rapidjson::Document data;
    data.Parse(seed.dataJson.c_str(), seed.dataJson.size());
    if (data.HasParseError() || !data.IsObject()) {
        error = "the seed's lobby data is not a JSON object";
        return false;
    }

    std::lock_guard<std::mutex> lock(mutex_);
    // The old document ends up in the local `data`, which is declared before the lock and
    // therefore freed after the mutex is released.
    data_.Swap(data);
    config_ = seed;
    // The copied seed still holds the passwords in clear text; clearing its users leaves only the
    // hashes in users_.
    config_.users.clear();
    users_ = std::move(users);
    idByName_ = std::move(idByName);
    // Sessions, tickets and avatars are tied to user ids of the previous seed, so none may
    // survive; clients have to log in again.
    sessions_.clear();
    tokenByUser_.clear();
    captchas_.clear();
    activations_.clear();
    logins_.clear();
    signUps_.clear();
    avatarPathByUser_.clear();
    avatars_.clear();
    return true;
}

// `use` runs with the mutex held, and std::mutex is not recursive: calling a locking method of the
// store from it would deadlock. References into the data must not be kept after it returns.
void ServiceStore::withData(const std::function<void(rapidjson::Document& data)>& use) {
    std::lock_guard<std::mutex> lock(mutex_);
    use(data_);
}

void ServiceStore::keepAvatar(int64_t userId, const std::string& path, std::string picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto previous = avatarPathByUser_.find(userId);
    // Each user has at most one picture. The old one is erased before the new one is stored; the
    // other way round, reusing the same path would delete the new picture.
    if (previous != avatarPathByUser_.end()) avatars_.erase(previous->second);
    avatarPathByUser_[userId] = path;
    avatars_[path] = std::move(picture);
}

std::optional<std::string> ServiceStore::avatarAt(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = avatars_.find(path);
    if (found == avatars_.end()) return std::nullopt;
    // Returns a copy, so a reply being sent is not affected when keepAvatar() replaces the
    // picture.
    return found->second;
}

size_t ServiceStore::dataMemoryBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // GetAllocator() is not const, hence the cast; Size() only reads. RapidJSON's pool doesn't
    // reclaim replaced values, so the number can grow as the data is edited. Users and avatars are
    // not counted.
    return const_cast<rapidjson::Document&>(data_).GetAllocator().Size();
}

void ServiceStore::setOrigin(const std::string& origin) {
    std::lock_guard<std::mutex> lock(mutex_);
    origin_ = origin;
}

std::string ServiceStore::origin() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return origin_;
}

VersionRules ServiceStore::versionRules() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.version;
}

std::string ServiceStore::newServiceAddress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string& path = config_.version.newServicePath;
    // Empty means that the service has not moved. Otherwise "/service2/" is appended to the origin
    // to make a full address.
    return path.empty() ? std::string() : origin_ + path;
}

GameServerAddress ServiceStore::gameServer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.gameServer;
}

void ServiceStore::setGameServerAddress(const std::string& host, int port) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only host and port change; the other game server fields keep their seeded values.
    config_.gameServer.host = host;
    config_.gameServer.port = port;
}

std::string ServiceStore::uploadServer() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string& upload = config_.uploadServer;
    // A value starting with "/" lies on this simulator and gets the origin in front; anything else
    // is returned as it is. The emptiness test must come first, as front() on an empty string is
    // undefined.
    return !upload.empty() && upload.front() == '/' ? origin_ + upload : upload;
}

CaptchaRules ServiceStore::captchaRules() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.captcha;
}

NewUserRules ServiceStore::newUserRules() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.newUser;
}

// Needs mutex_ held, and the returned pointer may be used only as long as it is. at() relies on
// each index entry having its user: both are added together and neither is removed outside
// reset().
const ServiceUser* ServiceStore::findByNameLocked(const std::string& userName) const {
    auto id = idByName_.find(lowerAscii(userName));
    if (id == idByName_.end()) return nullptr;
    return &users_.at(id->second);
}

std::optional<ServiceUser> ServiceStore::userById(int64_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(userId);
    if (found == users_.end()) return std::nullopt;
    return found->second;
}

std::optional<ServiceUser> ServiceStore::userByName(const std::string& userName) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const ServiceUser* u = findByNameLocked(userName);
    if (!u) return std::nullopt;
    return *u;
}

std::optional<ServiceUser> ServiceStore::userByFacebookId(const std::string& facebookId) const {
    // Hashing is done before locking. An account without a Facebook identity has an empty key,
    // which can't equal a 32-digit hash, so the scan passes over it.
    const std::string key = facebookKey(facebookId);
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, u] : users_) {
        if (u.facebookKey == key) return u;
    }
    return std::nullopt;
}

// Checks the name and inserts under one lock, so of two simultaneous sign-ups with the same name
// only one succeeds. The other gets nullopt.
std::optional<int64_t> ServiceStore::addUser(ServiceUser user) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string name = lowerAscii(user.userName);
    if (idByName_.count(name)) return std::nullopt;
    // The map is ordered by id, so its last key is the highest: with users 3 and 10 the new one
    // gets 11. An id set by the caller is overwritten.
    user.userId = users_.empty() ? 1 : users_.rbegin()->first + 1;
    idByName_[name] = user.userId;
    const int64_t id = user.userId;
    users_[id] = std::move(user);
    return id;
}

// `change` edits the stored account in place under the mutex, so it must not call back into the
// store. It must also leave userName and userId alone, as the name index is not updated. Its
// result is passed on, but returning false undoes nothing.
bool ServiceStore::updateUser(int64_t userId, const std::function<bool(ServiceUser&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(userId);
    return found != users_.end() && change(found->second);
}

bool ServiceStore::holdCoins(int64_t userId, int64_t amount) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(userId);
    if (found == users_.end() || amount < 0) return false;
    ServiceUser& u = found->second;
    // Only coins not yet held can be held. With 1000 coins and 300 held, 800 is refused and 700
    // accepted; the balance itself stays at 1000.
    if (u.coin - u.heldCoins < amount) return false;
    u.heldCoins += amount;
    return true;
}

void ServiceStore::releaseCoins(int64_t userId, int64_t amount) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(userId);
    if (found == users_.end() || amount < 0) return;
    // Releasing more than is held stops at zero, so heldCoins can't turn negative and make more
    // coins available than the balance.
    found->second.heldCoins = std::max<int64_t>(0, found->second.heldCoins - amount);
}

// Releases the stake and books the result under one lock, so nobody sees the coins freed before a
// loss is taken. `gain` is negative for a loss: 1000 coins with 300 held, settled with 300 and
// -300, leave 700 coins and none held.
std::optional<int64_t> ServiceStore::settleCoins(int64_t userId, int64_t released, int64_t gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = users_.find(userId);
    if (found == users_.end()) return std::nullopt;
    ServiceUser& u = found->second;
    u.heldCoins = std::max<int64_t>(0, u.heldCoins - std::max<int64_t>(0, released));
    // What a round can take was held when it was staked or covered, so the floor is
    // never reached by a round the tables accepted.
    u.coin = std::max<int64_t>(0, u.coin + gain);
    return u.coin;
}

std::string ServiceStore::openSession(int64_t userId) {
    const std::string token = randomHex(16);
    std::lock_guard<std::mutex> lock(mutex_);
    const TimePoint now = clock_();
    // sessions_ and tokenByUser_ mirror each other, so an expired session is removed from both.
    // Sweeping at each login keeps abandoned sessions from piling up.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        if (now - it->second.lastUse > lifetimes_.session) {
            tokenByUser_.erase(it->second.userId);
            it = sessions_.erase(it);
        } else {
            ++it;
        }
    }
    // A user has one session at a time: a new login ends the previous one, whose token stops
    // working at once.
    auto previous = tokenByUser_.find(userId);
    if (previous != tokenByUser_.end()) sessions_.erase(previous->second);
    sessions_[token] = Session{userId, now};
    tokenByUser_[userId] = token;
    return token;
}

// Needs mutex_ held. A successful lookup counts as use and restarts the idle time, so a session
// ends only after a full lifetime without calls. An age of exactly the lifetime is still live.
std::optional<int64_t> ServiceStore::liveSessionLocked(const std::string& token, TimePoint now) {
    auto found = sessions_.find(token);
    if (found == sessions_.end()) return std::nullopt;
    if (now - found->second.lastUse > lifetimes_.session) {
        tokenByUser_.erase(found->second.userId);
        sessions_.erase(found);
        return std::nullopt;
    }
    found->second.lastUse = now;
    return found->second.userId;
}

std::optional<int64_t> ServiceStore::sessionUser(const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    return liveSessionLocked(token, clock_());
}

std::optional<int64_t> ServiceStore::sessionUser(const std::string& userName,
                                                 const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    const ServiceUser* u = findByNameLocked(userName);
    if (!u) return std::nullopt;
    auto id = liveSessionLocked(token, clock_());
    // An empty optional compares unequal to any id, so this one test covers an unknown or expired
    // token as well as another user's token.
    if (id != u->userId) return std::nullopt;
    return id;
}

bool ServiceStore::checkSession(int64_t userId, const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty optional equals no value, so a dead token fails even for user id 0.
    return liveSessionLocked(token, clock_()) == userId;
}

bool ServiceStore::closeSession(const std::string& userName, const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    const ServiceUser* u = findByNameLocked(userName);
    // The token must be live and belong to the named user; otherwise nothing is closed.
    if (!u || liveSessionLocked(token, clock_()) != u->userId) return false;
    sessions_.erase(token);
    tokenByUser_.erase(u->userId);
    return true;
}

CaptchaEntry ServiceStore::newCaptcha() {
    CaptchaEntry entry{randomHex(16), {}};
    std::lock_guard<std::mutex> lock(mutex_);
    // Read under the lock because the rule is part of config_, which reset() replaces.
    entry.answer =
        config_.captcha.fixedAnswer.empty() ? randomDigits(4) : config_.captcha.fixedAnswer;
    const TimePoint now = clock_();
    for (auto it = captchas_.begin(); it != captchas_.end();) {
        if (now - it->second.second > lifetimes_.captcha) {
            it = captchas_.erase(it);
        } else {
            ++it;
        }
    }
    // At 10000 entries one is dropped before the new one goes in, so the count never passes the
    // limit. The victim is the first in the container's order, not the oldest, so a captcha still
    // in use may go.
    if (captchas_.size() >= kMaxCaptchas) captchas_.erase(captchas_.begin());
    captchas_[entry.key] = {entry.answer, now};
    return entry;
}

// Only looks: the captcha is neither used up nor checked for age.
std::optional<std::string> ServiceStore::captchaAnswer(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = captchas_.find(key);
    if (found == captchas_.end()) return std::nullopt;
    return found->second.first;
}

bool ServiceStore::takeCaptcha(const std::string& key, const std::string& answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = captchas_.find(key);
    if (found == captchas_.end()) return false;
    const bool fresh = clock_() - found->second.second <= lifetimes_.captcha;
    const bool right = found->second.first == answer;
    // Erased whether the answer was right or wrong, so each captcha allows one try. Both results
    // are computed first because erasing invalidates `found`.
    captchas_.erase(found);
    return fresh && right;
}

std::string ServiceStore::grantActivation(int64_t userId) {
    std::string ticket = randomHex(16);
    std::lock_guard<std::mutex> lock(mutex_);
    // A new ticket overwrites the user's earlier one, so only the latest is accepted.
    activations_[userId] = {ticket, clock_()};
    return ticket;
}

bool ServiceStore::takeActivation(int64_t userId, const std::string& ticket) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = activations_.find(userId);
    if (found == activations_.end()) return false;
    if (clock_() - found->second.second > lifetimes_.activation) {
        activations_.erase(found);
        return false;
    }
    const std::string& live = found->second.first;
    // sodium_memcmp reads the same number of bytes from both sides, so the sizes must match first;
    // its time doesn't depend on where the bytes differ. A wrong ticket leaves the entry in place,
    // and the right one still works until it expires.
    if (ticket.size() != live.size() ||
        sodium_memcmp(ticket.data(), live.data(), live.size()) != 0) {
        return false;
    }
    // Used up on success, so a ticket works once. `live` refers into this entry and must not be
    // read after the erase.
    activations_.erase(found);
    return true;
}

}  // namespace sim
