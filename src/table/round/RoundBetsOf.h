/*
 * Adapts a mode's own book class, given as the template argument, to the common RoundBets
 * interface. Bets go down to the book as that mode's class, and its lists come back up as lists of
 * the common Bet. The book exists only after reset(); until then queries answer empty or false and
 * changes do nothing.
 */
#pragma once

#include <type_traits>

#include "table/round/RoundBets.h"

// The round's bet book over the mode's book (KivraGame or KivraGame_1_XiNgau) and its bet class.
template <class Book>
class RoundBetsOf : public RoundBets {
public:
    using BetT = typename Book::BetType;

    void reset() override { game = Book::create(); }
    void endRound(const std::string& me) override {
        if (game) game->clearBets(me);
    }

    Bet* newBet(const boost::shared_ptr<sfs::SFSObject>& object) const override {
        return BetT::FromSFSObject(object);
    }
    void add(const std::string& player, Bet* bet) override {
        // The cast is unchecked, so the bet must be of this mode's class, as those from newBet()
        // are.
        if (game && bet) game->addBet(player, static_cast<BetT*>(bet));
    }
    bool remove(const std::string& player, Bet* bet) override {
        return game && bet && game->RemoveBet(player, static_cast<BetT*>(bet));
    }
    void removeIds(const std::string& player, const std::vector<long>& ids) override {
        if (game) game->removeAllBet(player, ids);
    }
    BetRefs list(const std::string& player) const override {
        return game ? widen(game->GetListBetByPlayerID(player)) : BetRefs{};
    }
    BetRefs old() const override { return game ? widen(game->GetMyOldBets()) : BetRefs{}; }
    BetsByPlayer all() const override {
        BetsByPlayer every;
        if (!game) return every;
        for (const auto& entry : game->betsByPlayer) every[entry.first] = widen(entry.second);
        return every;
    }
    BetsByPlayer sync(const boost::shared_ptr<sfs::SFSObject>& bets) override {
        BetsByPlayer every;
        if (!game) return every;
        for (const auto& entry : game->syncBets(bets)) every[entry.first] = widen(entry.second);
        return every;
    }
    bool hasBetsOf(const std::string& player) const override {
        return game && !game->GetListBetByPlayerID(player).empty();
    }
    bool hasOldBets() const override { return game && !game->GetMyOldBets().empty(); }
    // Null until reset() has created the book.
    engine::Node* node() const override { return game.get(); }
    void score(Bet* bet, const std::vector<int>& faces) const override {
        if (!bet) return;
        // A missing face reads as 0, so a short list is never indexed past its end.
        auto face = [&faces](std::size_t i) { return i < faces.size() ? faces[i] : 0; };
        // Chosen at compile time, since the two kinds of bet class take different numbers of
        // faces: three for the common Bet, only the first for another class.
        if constexpr (std::is_same<BetT, Bet>::value) {
            bet->calcResultBet(face(0), face(1), face(2));
        } else {
            static_cast<BetT*>(bet)->calcResultBet(face(0));
        }
    }

private:
    // The caller gets a vector of its own, which stays valid while the book changes.
    template <class List>
    static BetRefs widen(const List& list) {
        return BetRefs(list.begin(), list.end());
    }

    engine::RefPtr<Book> game;
};
