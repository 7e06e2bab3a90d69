#pragma once

#include <boost/shared_ptr.hpp>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"

// The bets of the round per player, in the order they entered, and the user's bets of the last
// round in which the user bet (what re-bet places again). BetT is the mode's bet class; the
// two books KivraGame and KivraGame_1_XiNgau are this one with their own bet.
template <class BetT>
class BetBook : public engine::Node {
public:
    using BetType = BetT;
    using BetRef = engine::RefPtr<BetT>;
    using BetList = std::vector<BetRef>;
    using BetMap = std::map<std::string, BetList>;

    bool init() override {
        betsByPlayer.clear();
        myOldBets.clear();
        return true;
    }

    void addBet(const std::string& player, BetT* bet) {
        if (bet) betsByPlayer[player].push_back(bet);
    }

    // Removes the player's first bet with the bet's id; false when there is none.
    bool RemoveBet(const std::string& player, BetT* bet) {
        if (!bet) return false;
        auto entry = betsByPlayer.find(player);
        if (entry == betsByPlayer.end()) return false;
        BetList& list = entry->second;
        auto it = std::find_if(list.begin(), list.end(),
                               [bet](const BetRef& b) { return b->id == bet->id; });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    void removeAllBet(const std::string& player) { betsByPlayer.erase(player); }

    // Removes the player's bets whose id is listed. A player without bets stays without an
    // entry: an entry, even empty, would replace the old bets at the next round reset.
    void removeAllBet(const std::string& player, const std::vector<long>& ids) {
        auto entry = betsByPlayer.find(player);
        if (entry == betsByPlayer.end()) return;
        BetList& list = entry->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&ids](const BetRef& b) { return listed(ids, b->id); }),
                   list.end());
    }

    BetList GetListBetByPlayerID(const std::string& player) const {
        auto entry = betsByPlayer.find(player);
        return entry == betsByPlayer.end() ? BetList{} : entry->second;
    }

    // The player's first bet with that id, or null when the book has none.
    BetT* GetBetByPlayerIdAndBetId(const std::string& player, long id) const {
        auto entry = betsByPlayer.find(player);
        if (entry == betsByPlayer.end()) return nullptr;
        for (const BetRef& bet : entry->second) {
            if (bet->id == id) return bet.get();
        }
        return nullptr;
    }

    BetList GetBetByPlayerIdAndBetIds(const std::string& player,
                                      const std::vector<long>& ids) const {
        BetList found;
        auto entry = betsByPlayer.find(player);
        if (entry == betsByPlayer.end()) return found;
        for (const BetRef& bet : entry->second) {
            if (listed(ids, bet->id)) found.push_back(bet);
        }
        return found;
    }

    BetList GetMyOldBets() const { return myOldBets; }

    // The round is over: the user's bets, when there were any, become the old bets.
    void clearBets(const std::string& me) {
        auto entry = betsByPlayer.find(me);
        if (entry != betsByPlayer.end()) myOldBets = entry->second;
        betsByPlayer.clear();
    }

    // Empties the book and returns the room's bets of the "sync_bets" reply, per player id. The
    // bets enter the book again as the display shows them.
    BetMap syncBets(const boost::shared_ptr<sfs::SFSObject>& bets) {
        betsByPlayer.clear();
        BetMap result;
        if (!bets) return result;
        for (const std::string& player : bets->GetKeys()) {
            auto array = bets->GetSFSArray(player);
            BetList& list = result[player];
            if (!array) continue;
            for (std::size_t i = 0; i < array->Size(); ++i) {
                auto element = array->GetSFSObject(i);
                BetT* bet = BetT::create();
                if (!element || !bet) continue;
                // A server that names its bets' ids lets a refusal or a cancel find them.
                bet->id = intOf(*element, "id");
                bet->amount = intOf(*element, "amount");
                bet->pos1 = intOf(*element, "pos");
                bet->pos2 = intOf(*element, "pos2");
                list.push_back(bet);
            }
        }
        return result;
    }

    BetMap betsByPlayer;
    BetList myOldBets;

protected:
    BetBook() = default;

private:
    static bool listed(const std::vector<long>& ids, long id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static int intOf(const sfs::SFSObject& object, const char* key) {
        auto value = object.GetInt(key);
        return value ? *value : 0;
    }
};
