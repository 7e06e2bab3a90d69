/*
 * Adapts one concrete bet book to the virtual book calls of TableScene, so the scene works with
 * plain Bet pointers while the book keeps its own bet type. createBook fills game; until then the
 * calls act as on an empty book, adding nothing and returning empty lists. Lists leave the class
 * widened to base references.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/base/RefPtr.h"
#include "table/TableScene.h"
#include "table/round/Bet.h"

// A table scene with the bet book of its mode (KivraGame or KivraGame_1_XiNgau).
template <class Book>
class TableSceneOf : public TableScene {
public:
    using BetT = typename Book::BetType;
    engine::RefPtr<Book> game;

    Bet* newBet(const boost::shared_ptr<sfs::SFSObject>& object) const override {
        return BetT::FromSFSObject(object);
    }
    void bookAdd(const std::string& player, Bet* bet) override {
        // The cast is unchecked: bet has to be a BetT, as the ones from this scene's newBet are.
        if (game && bet) game->addBet(player, static_cast<BetT*>(bet));
    }
    bool bookRemove(const std::string& player, Bet* bet) override {
        return game && bet && game->RemoveBet(player, static_cast<BetT*>(bet));
    }
    void bookRemoveIds(const std::string& player, const std::vector<long>& ids) override {
        if (game) game->removeAllBet(player, ids);
    }
    BetRefs bookList(const std::string& player) const override {
        return game ? widen(game->GetListBetByPlayerID(player)) : BetRefs{};
    }
    BetRefs bookOld() const override { return game ? widen(game->GetMyOldBets()) : BetRefs{}; }
    BetsByPlayer bookAll() const override {
        BetsByPlayer all;
        if (!game) return all;
        for (const auto& entry : game->betsByPlayer) all[entry.first] = widen(entry.second);
        return all;
    }
    BetsByPlayer bookSync(const boost::shared_ptr<sfs::SFSObject>& bets) override {
        BetsByPlayer all;
        if (!game) return all;
        for (const auto& entry : game->syncBets(bets)) all[entry.first] = widen(entry.second);
        return all;
    }
    engine::Node* bookNode() const override { return game.get(); }
    void scoreBet(Bet* bet, const std::vector<int>& faces) const override {
        if (!bet) return;
        // A missing face reads as 0, so faces {4} reaches a three-face bet as 4, 0, 0.
        auto face = [&faces](std::size_t i) { return i < faces.size() ? faces[i] : 0; };
        // The book's bet type picks the call, not the mode. if constexpr is needed because the
        // branch not taken may not compile for this type.
        if constexpr (std::is_same<BetT, Bet>::value) {
            bet->calcResultBet(face(0), face(1), face(2));
        } else {
            static_cast<BetT*>(bet)->calcResultBet(face(0));
        }
    }

protected:
    explicit TableSceneOf(const TableMode& mode) : TableScene(mode) {}

    void createBook() override { game = Book::create(); }
    void clearBook(const std::string& me) override {
        if (game) game->clearBets(me);
    }
    bool hasBetsOf(const std::string& player) const override {
        return game && !game->GetListBetByPlayerID(player).empty();
    }
    bool hasOldBets() const override { return game && !game->GetMyOldBets().empty(); }

private:
    // A container of derived references is unrelated to BetRefs, so the elements are converted one
    // by one.
    template <class List>
    static BetRefs widen(const List& list) {
        return BetRefs(list.begin(), list.end());
    }
};
