#pragma once

#include <array>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "sfs/SFSObject.h"
#include "sfs/server/ExtensionCall.h"
#include "sfs/server/ZoneServer.h"

namespace sim {

// The rounds each user really played, as "getUserPlayHistory" reports them: the bets per door,
// what the user covered as the house, the dice and both results. Kept for the zone's run, the
// newest kKept rounds of each user. Thread-safe.
class PlayHistory {
public:
    static constexpr std::size_t kKept = 50;

    struct Round {
        double dateMs = 0;
        std::vector<std::int32_t> dice;  // three faces, or one at a one-die table
        std::array<std::int64_t, 9> bets{};     // by door 1..8, index 0 unused
        std::array<std::int64_t, 9> covered{};  // as the house, by door
        std::int64_t houseResult = 0;
        std::int64_t playResult = 0;
    };

    void add(std::int32_t userId, Round round);
    // Newest first.
    std::vector<Round> of(std::int32_t userId) const;

    // The "data" of the reply: "histories", newest first.
    static boost::shared_ptr<sfs::SFSObject> toData(const std::vector<Round>& rounds);
    // Answers the sender of "getUserPlayHistory"; `known` says whether the zone has an account
    // for the user.
    void answer(sfs::ZoneServer& server, const sfs::ExtensionCall& call, bool known) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int32_t, std::deque<Round>> rounds_;  // by user id, newest first
};

}  // namespace sim
