#pragma once

#include <boost/shared_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "table/round/Bet.h"

namespace engine {
class Node;
}  // namespace engine

namespace sfs {
class SFSObject;
}  // namespace sfs

// The round's bet book as the table uses it, seen through the common bet class whatever the
// mode's own: the bets of the round per player and the user's bets of the last round in which
// the user bet. RoundState owns the one of its table (RoundBetsOf over the mode's book).
class RoundBets {
public:
    using BetRefs = std::vector<engine::RefPtr<Bet>>;
    using BetsByPlayer = std::map<std::string, BetRefs>;

    virtual ~RoundBets() = default;

    // An empty book, at the table's set-up.
    virtual void reset() = 0;
    // The round is over: the user's bets, when there were any, become the old bets.
    virtual void endRound(const std::string& me) = 0;

    // A bet of the mode's class from a bet request or reply.
    virtual Bet* newBet(const boost::shared_ptr<sfs::SFSObject>& object) const = 0;
    virtual void add(const std::string& player, Bet* bet) = 0;
    // Removes the player's first bet with the bet's id; false when there is none.
    virtual bool remove(const std::string& player, Bet* bet) = 0;
    virtual void removeIds(const std::string& player, const std::vector<long>& ids) = 0;
    virtual BetRefs list(const std::string& player) const = 0;
    virtual BetRefs old() const = 0;
    virtual BetsByPlayer all() const = 0;
    // Empties the book and returns the room's bets of the "sync_bets" reply, per player id.
    virtual BetsByPlayer sync(const boost::shared_ptr<sfs::SFSObject>& bets) = 0;
    virtual bool hasBetsOf(const std::string& player) const = 0;
    virtual bool hasOldBets() const = 0;
    // The book's engine object, which a refused bet's chip keeps a weak reference to.
    virtual engine::Node* node() const = 0;
    // Scores a bet against the faces of the mode.
    virtual void score(Bet* bet, const std::vector<int>& faces) const = 0;
};
