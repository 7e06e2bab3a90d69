#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "service/FaultInjector.h"
#include "service/HttpServer.h"
#include "service/SeedPictures.h"
#include "service/ServiceStore.h"

namespace sim {

struct CallRequest;
struct CallRow;

// What the game-server peer may read of an account.
struct UserSummary {
    int64_t userId = 0;
    std::string userName;
    std::string displayName;
    int64_t coin = 0;
    int64_t heldCoins = 0;  // of `coin`, held at the tables
    std::string avatarUrl;
    int64_t level = 0;
    int64_t vipLevel = 0;
};

// The HTTP JSON service on 127.0.0.1: the system reaches it only by HTTP
// requests, configured with the base address that start() gives. Its state
// is in memory, seeded afresh from a JSON file at every start.
class ServiceSimulator {
public:
    struct Options {
        std::string seedPath;  // empty: defaultSeedPath()
        std::string host = "127.0.0.1";
        int port = 0;               // 0: an ephemeral port
        ServiceStore::Clock clock;  // empty: the steady clock; tests give a virtual one
        ServiceStore::Lifetimes lifetimes;
        ServiceStore::AttemptLimits attemptLimits;
        // The Android side's Ed25519 public key (32 bytes): only receipts and
        // Facebook tokens it signed are accepted. Empty: none is.
        std::string devicePublicKey;
        HttpServer::Limits limits;
        // Digits every captcha draws and takes, in place of the seed's rule; empty keeps it.
        std::string captchaAnswer;
    };

    struct StartResult {
        bool ok = false;
        std::string baseAddress;  // "http://127.0.0.1:PORT/service/"
        int port = 0;
        std::string error;  // why it did not start
    };

    ServiceSimulator();
    explicit ServiceSimulator(Options options);
    ~ServiceSimulator();
    ServiceSimulator(const ServiceSimulator&) = delete;
    ServiceSimulator& operator=(const ServiceSimulator&) = delete;

    // Loads the seed, binds and serves on threads of its own. A second start
    // while running fails; after stop() it starts again from the seed.
    StartResult start();
    // Answers held requests, closes the socket and joins the server's threads.
    void stop();
    bool running() const;

    // For the game-server peer; callable from any thread.
    bool checkSession(int64_t userId, const std::string& token);
    // Kept across restarts, since the game-server peer picks its port once.
    void setGameServerAddress(const std::string& host, int port);
    std::optional<UserSummary> userById(int64_t userId) const;
    // The one ledger of coins, which the game server's tables change (ServiceStore).
    bool holdCoins(int64_t userId, int64_t amount) { return store_.holdCoins(userId, amount); }
    void releaseCoins(int64_t userId, int64_t amount) { store_.releaseCoins(userId, amount); }
    std::optional<int64_t> settleCoins(int64_t userId, int64_t released, int64_t gain) {
        return store_.settleCoins(userId, released, gain);
    }

    // The pictures the seed names on this simulator, served as PNG files.
    size_t pictureCount() const { return pictures_.size(); }

    // For tests. `call` is a method name ("Login") or a tag ("1"); false when
    // no call has that name. The reply answers the call's next request.
    bool injectRawReply(const std::string& call, RawReply reply);
    size_t heldReplyCount() const;
    void releaseHeldReplies();
    std::optional<std::string> captchaAnswer(const std::string& key) const;
    size_t storeMemoryBytes() const { return store_.dataMemoryBytes(); }

    static std::string defaultSeedPath();

private:
    // How `request` is answered, and whether that may block (see HttpServer::Router).
    HttpServer::Answer route(HttpRequest&& request);
    // The row answering `request`, with the call filled in from it; null when none does.
    // Takes the request's query into `call` and collapses its path's doubled slashes.
    const CallRow* findCall(HttpRequest& request, CallRequest& call) const;
    void answerCall(const CallRow& row, const CallRequest& call, HttpResponse& response);

    Options options_;
    ServiceStore store_;
    FaultInjector faults_;
    std::mutex lifecycle_;
    // Set in start(), before the server runs; read by its threads.
    SeedPictures pictures_;
    std::string movedBasePath_;  // the seed's newServicePath
    std::unique_ptr<HttpServer> server_;
    std::atomic<bool> running_{false};
    std::mutex overrideMutex_;
    std::optional<std::pair<std::string, int>> gameServerOverride_;
};

}  // namespace sim
