/*
 * Serves a JSON-over-HTTP service from a store seeded anew at each start. start() loads the seed,
 * binds the socket, fills the pictures and the store, and only then lets the server's threads run;
 * stop() ends held replies and the server. Each request goes through route(), which picks an
 * upload, a seed picture, a kept avatar or a table call and returns a closure that writes the
 * response, with a flag for work that may block. Request threads read pictures_ and movedBasePath_
 * without a lock, so both must be complete before server->start().
 */
#include "service/ServiceSimulator.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "service/AccountCalls.h"
#include "service/CallTable.h"
#include "service/PasswordHash.h"
#include "service/ProfileShopCalls.h"
#include "service/SeedPictures.h"

namespace sim {

namespace {

// The client joins its base address and some paths with a doubled slash.
// In place: a path without a doubled slash, almost every one, is only read.
void collapseSlashes(std::string& path) {
    // std::unique keeps the first slash of each run, so "/service//a///b" becomes "/service/a/b";
    // erase then cuts the leftover tail.
    path.erase(std::unique(path.begin(), path.end(),
                           [](char a, char b) { return a == '/' && b == '/'; }),
               path.end());
}

bool startsWith(const std::string& s, const std::string& prefix) {
    // compare() clamps the count to the length of `s`, so a shorter string is simply unequal. An
    // empty prefix matches everything, which is why findCall() tests movedBasePath_ for emptiness
    // first.
    return s.compare(0, prefix.size(), prefix) == 0;
}

void notFound(HttpResponse& response) {
    JsonReply reply;
    reply.setInt("status", 0).setText("message", "Không tìm thấy chức năng này");
    response.status = 404;
    response.body = reply.text();
}

// Replaces an unset clock once, so the store can call its clock without testing it.
ServiceStore::Clock clockOrSteady(ServiceStore::Clock clock) {
    if (clock) return clock;
    return [] { return std::chrono::steady_clock::now(); };
}

}  // namespace

ServiceSimulator::ServiceSimulator() : ServiceSimulator(Options()) {}

// store_ reads options_ and not the parameter, which has been moved from by then. This relies on
// options_ being declared before store_.
ServiceSimulator::ServiceSimulator(Options options)
    : options_(std::move(options)),
      store_(clockOrSteady(options_.clock), options_.lifetimes, options_.attemptLimits) {}

ServiceSimulator::~ServiceSimulator() {
    // Request closures hold `this`, so the server's threads must be joined before any member is
    // destroyed.
    stop();
}

std::string ServiceSimulator::defaultSeedPath() {
    return TOLVANE_SERVICE_SEED_PATH;
}

ServiceSimulator::StartResult ServiceSimulator::start() {
    std::lock_guard<std::mutex> lock(lifecycle_);
    StartResult result;
    if (running_) {
        result.error = "the service simulator is already running";
        return result;
    }
    // Must come before any hashing or random token. libsodium returns 1 when it is already
    // initialised, so only a negative value is a failure and a restart passes.
    if (sodium_init() < 0) {
        result.error = "libsodium cannot be initialised";
        return result;
    }
    ServiceSeed seed;
    const std::string seedPath = options_.seedPath.empty() ? defaultSeedPath() : options_.seedPath;
    if (!ServiceSeed::load(seedPath, seed, result.error)) return result;
    if (!options_.captchaAnswer.empty()) seed.captcha.fixedAnswer = options_.captchaAnswer;
    {
        // The store's reset() takes its whole configuration from the seed, so an address set
        // earlier is written into the seed here or a restart would lose it.
        std::lock_guard<std::mutex> overrides(overrideMutex_);
        if (gameServerOverride_) {
            seed.gameServer.host = gameServerOverride_->first;
            seed.gameServer.port = gameServerOverride_->second;
        }
    }

    // The server stays a local until all steps have succeeded; a failure below drops it and leaves
    // server_ and running_ untouched.
    auto server = std::make_unique<HttpServer>(
        options_.limits, [this](HttpRequest&& request) { return route(std::move(request)); });
    const int port = server->listen(options_.host, options_.port, result.error);
    if (port < 0) {
        result.error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                       ": " + result.error;
        return result;
    }
    const std::string origin = "http://" + options_.host + ":" + std::to_string(port);
    // The seed's addresses on this simulator, and the pictures at them.
    seed.dataJson = SeedPictures::withOrigin(seed.dataJson, origin);
    // A restart may have another port or seed, so pictures of the previous run are dropped first.
    pictures_.clear();
    movedBasePath_ = seed.version.newServicePath;
    pictures_.collect(seed.dataJson, origin);
    for (SeedUser& user : seed.users) {
        user.avatarUrl = SeedPictures::withOrigin(user.avatarUrl, origin);
        pictures_.collect(user.avatarUrl, origin);
    }
    if (!store_.reset(seed, result.error)) return result;
    // Asking for the dummy hash now makes a hashing failure stop the start instead of showing up
    // in a request.
    if (PasswordHash::dummy().empty()) {
        result.error = "cannot hash a password";
        return result;
    }
    // reset() touches neither the device key nor the origin, so both are set separately, and
    // before requests can ask for addresses built on the origin.
    store_.setDeviceKey(options_.devicePublicKey);
    store_.setOrigin(origin);
    faults_.open();
    server->start();
    server_ = std::move(server);
    running_ = true;
    result.ok = true;
    result.port = port;
    result.baseAddress = origin + CallTable::kBasePath;
    return result;
}

void ServiceSimulator::stop() {
    std::lock_guard<std::mutex> lock(lifecycle_);
    if (!running_) return;
    // Held replies must be let go first: stopping the server joins its threads, and one still
    // waiting in answerCall() would block that join for good.
    faults_.shutdown();
    server_->stop();
    server_.reset();
    running_ = false;
}

bool ServiceSimulator::running() const {
    // Reads the atomic without lifecycle_, so it doesn't wait for a start or stop in progress.
    return running_;
}

bool ServiceSimulator::checkSession(int64_t userId, const std::string& token) {
    return store_.checkSession(userId, token);
}

// Writes the address twice: the override is for the next start(), the store's copy for calls
// answered now. The two locks are taken one after the other, not nested.
void ServiceSimulator::setGameServerAddress(const std::string& host, int port) {
    {
        std::lock_guard<std::mutex> lock(overrideMutex_);
        gameServerOverride_ = std::make_pair(host, port);
    }
    store_.setGameServerAddress(host, port);
}

std::optional<UserSummary> ServiceSimulator::userById(int64_t userId) const {
    // Works on a copy made under the store's lock and passes on only the summary's fields; the
    // password hash and contact data stay behind.
    const auto user = store_.userById(userId);
    if (!user) return std::nullopt;
    UserSummary s;
    s.userId = user->userId;
    s.userName = user->userName;
    s.displayName = user->displayName;
    s.coin = user->coin;
    s.heldCoins = user->heldCoins;
    s.avatarUrl = user->avatarUrl;
    s.level = user->level;
    s.vipLevel = user->vipLevel;
    return s;
}

bool ServiceSimulator::injectRawReply(const std::string& call, RawReply reply) {
    const CallRow* row = CallTable::byKey(call);
    if (!row) return false;
    // The reply is queued under the row's name, the key answerCall() takes from, so a row's tag
    // and its method name reach the same queue.
    faults_.push(row->name, std::move(reply));
    return true;
}

size_t ServiceSimulator::heldReplyCount() const {
    return faults_.heldCount();
}

void ServiceSimulator::releaseHeldReplies() {
    faults_.releaseHeld();
}

std::optional<std::string> ServiceSimulator::captchaAnswer(const std::string& key) const {
    return store_.captchaAnswer(key);
}

// Runs on the HTTP server's threads. Nothing here logs: queries carry
// passwords and session tokens.
HttpServer::Answer ServiceSimulator::route(HttpRequest&& request) {
    // The avatar upload is a multipart POST to the upload server's address when that is here;
    // every call is a GET. Its picture is decoded, which may take long.
    if (request.method == "POST") {
        // The closure runs after route() has returned, so it must own the request. Any POST lands
        // here, whatever its path.
        return {true, [this, request = std::move(request)](HttpResponse& response) {
                    ProfileShopCalls::answerUpload(store_, request, response);
                }};
    }
    // Pictures and avatars are looked up by the path as sent; slashes are collapsed only later, in
    // findCall().
    if (auto picture = pictures_.find(request.path)) {
        return {false, [picture = std::move(*picture)](HttpResponse& response) mutable {
                    response.contentType = "image/png";
                    response.body = std::move(picture);
                }};
    }
    if (auto avatar = store_.avatarAt(request.path)) {
        return {false, [avatar = std::move(*avatar)](HttpResponse& response) mutable {
                    // The first four bytes decide the type. Data that is shorter or starts
                    // otherwise is labelled JPEG.
                    const bool png = avatar.compare(0, 4, "\x89PNG") == 0;
                    response.contentType = png ? "image/png" : "image/jpeg";
                    response.body = std::move(avatar);
                }};
    }
    CallRequest call;
    const CallRow* row = findCall(request, call);
    if (!row) return {false, &notFound};
    // A queued test reply may be held.
    const bool mayBlock = AccountCalls::takesLong(row->handler) || faults_.anyQueued();
    // anyQueued() looks at the queues of all calls, so a call may be flagged as blocking because
    // of another's reply. The closure keeps a pointer to the row, which must outlive the request.
    return {mayBlock, [this, row, call = std::move(call)](HttpResponse& response) {
                answerCall(*row, call, response);
            }};
}

const CallRow* ServiceSimulator::findCall(HttpRequest& request, CallRequest& call) const {
    collapseSlashes(request.path);
    const std::string& path = request.path;
    if (startsWith(path, CallTable::kBasePath)) {
        call.basePath = CallTable::kBasePath;
    } else if (!movedBasePath_.empty() && startsWith(path, movedBasePath_)) {
        call.basePath = movedBasePath_;
    } else {
        return nullptr;
    }
    // The query's entries are moved, not copied: the first of each name stays, a later one
    // with the same name is dropped.
    while (!request.query.empty()) call.params.insert(request.query.extract(request.query.begin()));
    call.clientAddress = request.peerAddress;

    // The base path is cut off with its final slash: "/service/abc" is looked up as "abc".
    const std::string callPath = path.substr(call.basePath.size());
    const CallRow* row = CallTable::find(callPath, call);
    if (!row) return nullptr;
    // A row path ending in a slash matches as a prefix, and the rest becomes subPath: row "x/"
    // with "x/7" gives "7". Testing the length first keeps an empty path from being indexed at -1.
    if (const size_t len = std::strlen(row->path); len > 0 && row->path[len - 1] == '/') {
        call.subPath = callPath.substr(len);
    }
    return row;
}

void ServiceSimulator::answerCall(const CallRow& row, const CallRequest& call,
                                  HttpResponse& response) {
    // A queued reply takes the handler's place, so that request leaves the store unchanged. Only a
    // held one waits, and it answers 503 when the wait ends without a release.
    if (auto fault = faults_.take(row.name)) {
        if (fault->hold && !faults_.waitWhileHeld()) {
            response.status = 503;
            return;
        }
        response.status = fault->httpStatus;
        response.body = fault->body;
        response.contentType = fault->contentType;
        return;
    }
    JsonReply reply;
    row.handler(store_, call, reply);
    response.body = reply.text();
}

}  // namespace sim
