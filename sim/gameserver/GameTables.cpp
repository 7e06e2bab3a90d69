/*
 * Runs the betting rounds and seats of the zone's tables, keyed by room id, under one mutex.
 * Player commands enter through handle(), departures through userLeft() and time through
 * advance(), which the ticking thread or a caller drives; they pass the round a TableServices
 * bundle with the server, accounts, settings, timings and history. open() adds a round and its
 * seats together, and closeIfDone() removes both once a player-made table is empty and settled.
 * stop() ends ticking for good and has to come before the server is destroyed.
 */
#include "gameserver/GameTables.h"

#include <chrono>
#include <random>

#include "table/TableProtocol.h"

namespace sim {

namespace {

namespace P = TableProtocol;

// Often enough that a phase starts within a frame or two of its time.
constexpr std::chrono::milliseconds kTickInterval(20);

}  // namespace

GameTables::GameTables(sfs::ZoneServer& server, GameRooms& rooms, PlayerAccounts& accounts,
                       const GameplaySettings& settings, RoundTimings timings, Clock clock)
    : server_(server),
      rooms_(rooms),
      accounts_(accounts),
      settings_(settings),
      timings_(timings),
      clock_(clock ? std::move(clock) : Clock(&GameTables::systemClockMs)),
      nextSeed_(std::random_device()()) {}

GameTables::~GameTables() {
    // Joins the ticker before taking mutex_: advance() needs that mutex, so joining while holding
    // it could wait forever.
    stop();
    // The zone is gone with its rounds: what they held goes back to the accounts, which
    // outlive it in the service.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : tables_) entry.second->abandon(accounts_);
}

double GameTables::systemClockMs() {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

GameRooms::Entry GameTables::open(std::int32_t type, std::int32_t mode,
                                  const RoomLimits& limits, std::optional<std::int32_t> creator) {
    // Held across opening the room and storing its round and seats, so a tick or a command cannot
    // find one without the others.
    std::lock_guard<std::mutex> lock(mutex_);
    const GameRooms::Entry entry =
        rooms_.open(server_, type, mode, limits, TableRound::startingVariables(clock_()), creator);
    // The counter starts at a random value and moves on by one per table, so tables opened in a
    // row get different seeds.
    tables_[entry.id] = std::make_unique<TableRound>(entry, limits, nextSeed_++);
    seats_.emplace(entry.id, TableSeats(entry.id));
    if (creator) created_.insert(entry.id);
    return entry;
}

void GameTables::closeIfDone(std::int32_t roomId) {
    auto table = tables_.find(roomId);
    // Tables opened without a creator are not in created_ and stay open even when empty. A round
    // that still holds coins also keeps its table.
    if (!created_.count(roomId) || table == tables_.end() || !table->second->holdsNothing()) return;
    // The room goes first, since rooms_ may still refuse; the round and seats are dropped only
    // after it has agreed.
    if (!rooms_.closeIfEmpty(server_, roomId)) return;
    tables_.erase(table);
    seats_.erase(roomId);
    created_.erase(roomId);
}

void GameTables::handle(const sfs::ExtensionCall& call) {
    // Answered before the lock is taken, because it reads nothing but the clock and constants; a
    // long tick does not delay the client's time sync.
    if (call.command == P::SYNC_TIMESTAMP) {
        answerTimestamp(call);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto table = tables_.find(call.roomId);
    if (table == tables_.end()) return;
    TableServices services{server_, accounts_, settings_, timings_, history_};
    if (call.command == P::BET) {
        table->second->bet(services, call);
    } else if (call.command == P::CANCEL_BET) {
        table->second->cancelBets(services, call);
    } else if (call.command == P::SYNC_BETS) {
        table->second->syncBets(services, call);
    } else if (call.command == P::SIT_DOWN) {
        seats_.at(call.roomId).sitDown(server_, call, table->second->house().isHouseOrNext(call.userName));
    } else if (call.command == P::STAND_UP) {
        // Whatever is left goes to the round as a house request. If it returns true and the caller
        // is now the house or next in line, the chair is given up as well.
        seats_.at(call.roomId).standUp(server_, call);
    } else if (table->second->houseRequest(services, call, housesElsewhere(call.roomId, call.userId)) &&
               table->second->house().isHouseOrNext(call.userName)) {
        // The house has no seat.
        seats_.at(call.roomId).standUp(server_, call);
    }
}

// Lets houseRequest() know about the user's engagements at other tables. The table being asked
// about is skipped, so its own house does not count against itself.
bool GameTables::housesElsewhere(std::int32_t roomId, std::int32_t userId) const {
    for (const auto& [id, table] : tables_) {
        if (id != roomId && table->house().engages(userId)) return true;
    }
    return false;
}

void GameTables::userLeft(std::int32_t roomId, const std::string& playerId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto seats = seats_.find(roomId);
    // The seat and the round are told before closeIfDone(), which may erase both entries and leave
    // these iterators dangling.
    if (seats != seats_.end()) seats->second.leave(server_, playerId);
    auto table = tables_.find(roomId);
    if (table != tables_.end()) {
        TableServices services{server_, accounts_, settings_, timings_, history_};
        table->second->userLeft(services, playerId);
        closeIfDone(roomId);
    }
}

void GameTables::answerTimestamp(const sfs::ExtensionCall& call) const {
    auto data = sfs::SFSObject::NewInstance();
    data->PutLong(P::KEY_TIMESTAMP, static_cast<std::int64_t>(clock_()));
    data->PutInt(P::KEY_TIME_ZONE_OFFSET, P::SERVER_TIME_ZONE_OFFSET_MINUTES);
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_ERROR, P::ERROR_NONE);
    params->PutUtfString(P::KEY_MESSAGE, "");
    params->PutSFSObject(P::KEY_DATA, data);
    server_.SendExtensionResponse(call.userId, P::TIMESTAMP, params, call.roomId);
}

void GameTables::advance() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read once, so all tables in this pass are judged against the same moment.
    const double now = clock_();
    TableServices services{server_, accounts_, settings_, timings_, history_};
    for (auto& [roomId, table] : tables_) table->advance(services, now, rooms_.occupied(roomId));
    // A table emptied during a round closes once that round is paid.
    const std::set<std::int32_t> created = created_;
    // Walks a copy because closeIfDone() erases from created_, which would invalidate the iterator
    // of a loop over the set itself.
    for (std::int32_t roomId : created) closeIfDone(roomId);
}

void GameTables::startTicking() {
    std::lock_guard<std::mutex> lock(tickMutex_);
    // A second call while the thread runs does nothing, and neither does a call after stop(),
    // since stopping_ is never reset.
    if (ticker_.joinable() || stopping_) return;
    ticker_ = std::thread([this] {
        std::unique_lock<std::mutex> wait(tickMutex_);
        while (!stopping_) {
            // tickMutex_ is released during the pass, so stop() can set its flag without waiting
            // for the rounds. It is held again before stopping_ is read.
            wait.unlock();
            advance();
            wait.lock();
            tickWake_.wait_for(wait, kTickInterval, [this] { return stopping_; });
        }
    });
}

void GameTables::stop() {
    {
        std::lock_guard<std::mutex> lock(tickMutex_);
        // Set under tickMutex_, so the change cannot fall between the ticker's check of the flag
        // and its sleep, where the notification would be missed.
        stopping_ = true;
    }
    tickWake_.notify_all();
    // The joinable() test makes repeated calls harmless; closing the zone and destroying it both
    // end up here.
    if (ticker_.joinable()) ticker_.join();
}

bool GameTables::scriptRoll(const std::string& roomName, const std::vector<std::int32_t>& dice) {
    const auto entry = rooms_.byName(roomName);
    if (!entry) return false;
    // The table may have closed between the name lookup and this lock, so it is searched for again
    // by id.
    std::lock_guard<std::mutex> lock(mutex_);
    auto table = tables_.find(entry->id);
    return table != tables_.end() && table->second->scriptRoll(dice);
}

}  // namespace sim
