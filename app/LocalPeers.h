#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sim {
class GameServerSimulator;
class ServiceSimulator;
}  // namespace sim

// The two servers the device talks to, run in this process: the HTTP service simulator (seeded
// from its seed file) on 127.0.0.1 and the game-server simulator of the zone "Tolvane", which the
// service names as the game server. Or running ones of another process (tolvane-gameserver-sim),
// which several runners share: the service is given by its address and names the game server,
// which the client then reaches over TCP.
class LocalPeers {
public:
    LocalPeers();
    ~LocalPeers();
    LocalPeers(const LocalPeers&) = delete;
    LocalPeers& operator=(const LocalPeers&) = delete;

    // The game server's clock (ms since 1970) from the next start on; empty: the system's.
    void setGameServerClock(std::function<double()> clock) { gameServerClock_ = std::move(clock); }

    // Starts both; false with the reason when either cannot start.
    bool start(std::string& error);
    // Uses the running service at `serviceAddress` ("http://HOST:PORT/PATH/"), whose captchas
    // all take `captchaAnswer` (empty: unknown, so no account can be registered). False with the
    // reason for an address of another form.
    bool attach(const std::string& serviceAddress, const std::string& captchaAnswer,
                std::string& error);
    // True after attach: the servers and their accounts outlive this process.
    bool attached() const { return attached_; }
    void stop();

    // "http://127.0.0.1:PORT/service/", the service's base address; "" before start.
    const std::string& serviceAddress() const { return serviceAddress_; }
    std::string gameServerAddress() const;

    // The answer to the captcha of `key`, as the person reading the picture would type it.
    std::optional<std::string> captchaAnswer(const std::string& key) const;

    // The user's coins in the one ledger the two peers of this process keep (the game server
    // settles its tables in the service's accounts); nullopt for peers of another process, or
    // before the user's first zone login.
    std::optional<std::int64_t> coinsOf(std::int32_t userId) const;
    // The coins it holds staked for the user in rounds not yet settled, as coinsOf.
    std::optional<std::int64_t> stakedOf(std::int32_t userId) const;

    // The per-door limit of the cheapest tables of the game server this process runs: low
    // enough that a new account's coins can go over it, so the table's cut can be seen.
    static constexpr std::int32_t kCheapestTableMaxBet = 5000;

    // Whether the service knows the account: it takes its login (true) or refuses it (false, with
    // the service's words in `why`); nullopt, with why, when the service did not answer.
    std::optional<bool> knowsAccount(const std::string& userName, const std::string& password,
                                     std::string& why);

    // The service starts from its seed on every run (a running one, when it is started again),
    // so an account made on an earlier run is unknown to it. This signs the account up again,
    // over HTTP as any client would, with its phone number activated, so the device's saved
    // login finds it. "" on success, else why it failed (a name that the seed holds already is
    // refused, and its account stays as seeded).
    std::string restoreAccount(const std::string& userName, const std::string& password,
                               const std::string& phoneNumber);

private:
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::unique_ptr<sim::GameServerSimulator> gameServer_;
    std::function<double()> gameServerClock_;
    std::string serviceAddress_;
    bool attached_ = false;
    std::string fixedCaptcha_;
};
