/*
 * Runs one GameZone at a time and passes scripting and queries on to it. A non-null zone_ is what
 * running means: the forwarding calls lock mutex_, test it, and answer false, nullopt or an empty
 * list when it is null. Starting builds and seeds a zone, binds its address, and only then stores
 * it and tells the service where it is. port_ survives a stop, so that a restart can return to the
 * same address.
 */
#include "gameserver/GameServerSimulator.h"

#include "gameserver/GameZone.h"

namespace sim {

namespace {

constexpr int kPortsTried = 100;

}  // namespace

GameServerSimulator::GameServerSimulator(ServiceSimulator& service)
    : GameServerSimulator(service, Options()) {}

GameServerSimulator::GameServerSimulator(ServiceSimulator& service, Options options)
    : service_(service), options_(std::move(options)) {}

GameServerSimulator::~GameServerSimulator() {
    stop();
}

GameServerSimulator::StartResult GameServerSimulator::start() {
    std::lock_guard<std::mutex> lock(mutex_);
    StartResult result;
    if (zone_) {
        result.error = "the game-server simulator is already running";
        return result;
    }
    auto zone = std::make_unique<GameZone>(options_.zone, service_, options_.settings,
                                           options_.tableCapacity, options_.rounds,
                                           options_.clock, !options_.manualRounds,
                                           options_.onRequest);
    // Seeded before anyone can connect, so the first login already lists the tables.
    zone->seedRooms(options_.threeDiceRoomsPerType, options_.oneDieRoomsPerType);
    // On failure the new zone is dropped while zone_ stays null and port_ keeps its value, so
    // start() can be tried again.
    if (!listenLocked(*zone, result)) return result;
    zone_ = std::move(zone);
    service_.setGameServerAddress(options_.host, port_);
    result.ok = true;
    result.host = options_.host;
    result.port = port_;
    return result;
}

// Needs mutex_ held. It sets port_ only on success, and otherwise leaves the reason in
// result.error.
bool GameServerSimulator::listenLocked(GameZone& zone, StartResult& result) {
    if (options_.overTcp) {
        // A picked port is asked for again, so the address the service names stays right.
        const int wanted = options_.port != 0 ? options_.port : port_;
        // With no fixed port, wanted is 0 on the first start and the port bound then on later
        // ones. A return of 0 means failure, and no other port is tried here.
        const int bound = zone.listenTcp(options_.host, wanted, result.error, options_.tcpLimits);
        if (bound == 0) return false;
        port_ = bound;
        return true;
    }
    // A fixed port is tried once and not replaced, since the caller asked for that very address.
    if (options_.port != 0) {
        if (zone.listen(options_.host, options_.port)) {
            port_ = options_.port;
            return true;
        }
        result.error =
            "the address " + options_.host + ":" + std::to_string(options_.port) + " is taken";
        return false;
    }
    // The service keeps the address across restarts, so a picked port is tried first.
    if (port_ != 0 && zone.listen(options_.host, port_)) return true;
    // Reached on the first start or when the remembered port is taken. The scan tries 9933 to
    // 10032 in turn, so a restart can end on another port, which start() then passes to the
    // service.
    for (int port = kFirstPort; port < kFirstPort + kPortsTried; ++port) {
        if (zone.listen(options_.host, port)) {
            port_ = port;
            return true;
        }
    }
    result.error = "no free port from " + std::to_string(kFirstPort) + " on " + options_.host;
    return false;
}

void GameServerSimulator::stop() {
    std::unique_ptr<GameZone> zone;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        zone = std::move(zone_);
    }
    // Closed after the lock is released: a callback on the server's thread that asks for running()
    // or port() would otherwise deadlock with a close that waits for that thread. A second stop()
    // finds null and does nothing.
    if (zone) zone->close();
}

bool GameServerSimulator::running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return zone_ != nullptr;
}

int GameServerSimulator::port() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return port_;
}

bool GameServerSimulator::seatAtNextLogin(std::int32_t userId, const std::string& roomName) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is held through the call, so stop() cannot take the zone away in the middle; the
    // other forwarding methods rely on the same.
    return zone_ && zone_->seatAtNextLogin(userId, roomName);
}

bool GameServerSimulator::setRoomVariables(
    const std::string& roomName, std::vector<boost::shared_ptr<sfs::RoomVariable>> variables) {
    std::lock_guard<std::mutex> lock(mutex_);
    return zone_ && zone_->setRoomVariables(roomName, std::move(variables));
}

bool GameServerSimulator::advanceRounds() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!zone_) return false;
    zone_->advanceRounds();
    // True says only that a zone is running, even if no phase was due.
    return true;
}

bool GameServerSimulator::setNextRoll(const std::string& roomName,
                                      const std::vector<std::int32_t>& dice) {
    std::lock_guard<std::mutex> lock(mutex_);
    return zone_ && zone_->scriptRoll(roomName, dice);
}

std::optional<PlayerAccounts::Record> GameServerSimulator::accountOf(std::int32_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!zone_) return std::nullopt;
    return zone_->account(userId);
}

std::optional<std::int64_t> GameServerSimulator::coinsOf(std::int32_t userId) const {
    // accountOf() takes the lock, so it must not be held here. Each call reads a fresh record, so
    // a round may settle between coinsOf() and stakedOf() and the two need not match.
    const auto account = accountOf(userId);
    if (!account) return std::nullopt;
    return account->coins;
}

std::optional<std::int64_t> GameServerSimulator::stakedOf(std::int32_t userId) const {
    const auto account = accountOf(userId);
    if (!account) return std::nullopt;
    return account->staked;
}

std::vector<sfs::RoomSnapshot> GameServerSimulator::gameRooms() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return zone_ ? zone_->gameRooms() : std::vector<sfs::RoomSnapshot>();
}

bool GameServerSimulator::waitIdle(std::chrono::milliseconds bound) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is held for the whole wait, so stop() and the other locking calls on other threads
    // can block for up to `bound`.
    return zone_ && zone_->server().WaitIdle(bound);
}

}  // namespace sim
