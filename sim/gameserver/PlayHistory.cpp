/*
 * Keeps a capped deque of rounds per user in memory and turns it into the reply's nested arrays.
 * add() writes and of() copies, both under the mutex, so toData() works on its own copy and builds
 * the reply without holding the lock.
 */
#include "gameserver/PlayHistory.h"

#include "gameserver/TableReplies.h"
#include "sfs/SFSArray.h"
#include "table/TableProtocol.h"
#include "table/popups/PlayHistoryProtocol.h"

namespace sim {

namespace H = PlayHistoryProtocol;

void PlayHistory::add(std::int32_t userId, Round round) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::deque<Round>& kept = rounds_[userId];
    // The newest goes in front, so the oldest falls off the back: the 51st round pushes out the
    // first.
    kept.push_front(std::move(round));
    while (kept.size() > kKept) kept.pop_back();
}

std::vector<PlayHistory::Round> PlayHistory::of(std::int32_t userId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = rounds_.find(userId);
    // Looking up with find() adds no empty entry for a user who has not played.
    if (found == rounds_.end()) return {};
    return {found->second.begin(), found->second.end()};
}

boost::shared_ptr<sfs::SFSObject> PlayHistory::toData(const std::vector<Round>& rounds) {
    auto histories = sfs::SFSArray::NewInstance();
    for (const Round& round : rounds) {
        auto record = sfs::SFSObject::NewInstance();
        record->PutLong(H::KEY_DATE_CREATED, static_cast<std::int64_t>(round.dateMs));
        // The reply has three dice whatever the table: a one-die round that rolled 4 is sent as 4,
        // 0, 0.
        for (std::size_t i = 0; i < 3; ++i)
            record->PutInt(H::KEY_DICE[i], i < round.dice.size() ? round.dice[i] : 0);
        for (std::int32_t door = 1; door <= H::DOOR_COUNT; ++door) {
            // Rounds are indexed by door number but the keys from 0, so door 1 is read from
            // bets[1] and written under KEY_DOOR_BETS[0].
            record->PutLong(H::KEY_DOOR_BETS[door - 1], round.bets[door]);
            record->PutLong(H::KEY_DOOR_HOUSE_AMOUNTS[door - 1], round.covered[door]);
        }
        record->PutLong(H::KEY_HOUSE_RESULT, round.houseResult);
        record->PutLong(H::KEY_PLAY_RESULT, round.playResult);
        histories->AddSFSObject(record);
    }
    auto data = sfs::SFSObject::NewInstance();
    data->PutSFSArray(H::KEY_HISTORIES, histories);
    return data;
}

void PlayHistory::answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call,
                         bool known) const {
    const auto params = known ? replyParams(H::ERROR_NONE, "", toData(of(call.userId)))
                              : replyParams(H::ERROR_NO_ACCOUNT, "", nullptr);
    server.SendExtensionResponse(call.userId, TableProtocol::GET_USER_PLAY_HISTORY_RESPONSE,
                                 params);
}

}  // namespace sim
