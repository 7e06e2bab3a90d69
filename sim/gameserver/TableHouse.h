#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/BetRules.h"
#include "gameserver/GameRooms.h"
#include "gameserver/RoomLimits.h"
#include "sfs/RoomVariable.h"
#include "sfs/server/ExtensionCall.h"

namespace sim {

class PlayerAccounts;
struct TableServices;

// The house of one table and the doors it sells: who is the house, who registered
// for the next round, the doors released and taken in the door sale, and the house's
// cancel-bet option. The records here are the truth; "dealerId", "dealerIdNextMatch"
// and "dealerIdSlot%d" follow them. Not thread-safe: its round (TableRound) is
// called under its owner's lock.
class TableHouse {
public:
    struct Player {
        std::int32_t id = -1;
        std::string name;  // the player id
        bool operator==(const Player& other) const { return id == other.id; }
    };

    using RoomVars = std::vector<boost::shared_ptr<sfs::RoomVariable>>;
    // Every accepted bet of the round, by user id.
    using RoundBets = std::map<std::int32_t, std::vector<PlacedBet>>;

    TableHouse(const GameRooms::Entry& entry, const RoomLimits& limits);

    const std::optional<Player>& house() const { return house_; }
    bool isHouse(const std::string& name) const;
    // The house, or registered to be it at the next round.
    bool isHouseOrNext(const std::string& name) const { return isHouse(name) || (next_ && next_->name == name); }
    // The house sells doors in this round's door sale only when it has been the house
    // since the round began.
    bool sells() const { return house_ && roundHouse_ && *house_ == *roundHouse_; }
    // The house's cancel-bet option: bets of its table cannot be cancelled.
    bool cancelLocked() const { return house_ && cancelLocked_; }

    // The player is the house, registered to be it, or pays a round not yet settled: its
    // purse covers this table and no other.
    bool engages(std::int32_t userId) const;

    // Requests. `housesElsewhere`: the sender is engaged at another table.
    void registerDealer(TableServices& services, const sfs::ExtensionCall& call, std::int32_t state,
                        bool housesElsewhere);
    void cancelDealer(TableServices& services, const sfs::ExtensionCall& call, std::int32_t state);
    void releaseDoor(TableServices& services, const sfs::ExtensionCall& call, std::int32_t state,
                     const RoundBets& bets);
    void takeDoor(TableServices& services, const sfs::ExtensionCall& call, std::int32_t state,
                  const RoundBets& bets);
    void setOption(TableServices& services, const sfs::ExtensionCall& call);
    void statusBets(TableServices& services, const sfs::ExtensionCall& call,
                    const RoundBets& bets) const;

    // The round. Each adds what changes to the round's update `vars`.
    // A new round: the registered player becomes the house; the doors are the house's.
    void roundStarts(TableServices& services, RoomVars& vars);
    // The door sale opens: every door that can be sold is the house's.
    void saleOpens(RoomVars& vars);
    // The door sale is over: a door nobody took goes back to the house ("").
    void saleCloses(RoomVars& vars);
    // The round is paid: a house that can no longer cover a round, or that has played
    // its rounds, is let go.
    void roundEnds(TableServices& services);
    // The player left the room.
    void left(TableServices& services, const std::string& name);

    // What covering the bets of the round brings each holder: per user id, the player
    // and the gain (minus what the bettors on its doors won).
    struct Share {
        Player player;
        std::int64_t gain = 0;
        // Coins held from the holder while it covered a door; given back now.
        std::int64_t held = 0;
    };
    std::map<std::int32_t, Share> shares(const RoundBets& bets, const std::vector<std::int32_t>& roll,
                                         const GameplaySettings& settings) const;
    // Who pays a door's winners this round: its buyer, else the round's house; none at a
    // table the bank pays.
    std::optional<Player> holderOf(std::int32_t door) const;
    // Holds from the round's house what the worst roll of `bets` would cost it (or gives
    // back what it no longer needs); false, changing nothing, when its free coins cannot
    // cover them. Always true at a table the bank pays.
    bool cover(TableServices& services, const RoundBets& bets);
    // The round will never be paid: the covers held go back to their holders.
    void abandon(PlayerAccounts& accounts);
    // After the round's payout: nothing more is held.
    void settled() {
        for (auto& door : doors_) door.second.held = 0;
        houseHeld_ = 0;
    }

private:
    bool sellable(std::int32_t door) const;
    // The bets' stakes on each door (index = door).
    std::vector<std::int64_t> doorTotals(const RoundBets& bets) const;
    void answer(TableServices& services, const sfs::ExtensionCall& call, const char* reply,
                std::int32_t code, const std::string& message = std::string()) const;
    void setHouse(TableServices& services, const std::optional<Player>& house, RoomVars& vars);
    void kick(TableServices& services, std::int32_t code);
    void publish(TableServices& services, RoomVars vars) const;

    const GameRooms::Entry entry_;
    const RoomLimits limits_;

    std::optional<Player> house_;
    std::optional<Player> next_;        // registered while a round ran
    std::optional<Player> roundHouse_;  // the house when the round began: it pays the round
    std::int32_t roundsAsHouse_ = 0;
    std::int64_t houseHeld_ = 0;  // held from the round's house to cover the round's bets
    bool cancelLocked_ = false;

    struct Door {
        bool released = false;
        std::optional<Player> buyer;
        std::int64_t held = 0;  // coins held from the buyer to cover the door
    };
    std::map<std::int32_t, Door> doors_;  // the sellable doors of this round's sale
};

}  // namespace sim
