#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "table/TableScene.h"

// A table scene with the bet book of its mode (KivraGame or KivraGame_1_XiNgau).
template <class Book>
class TableSceneOf : public TableScene {
public:
    engine::RefPtr<Book> game;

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
    void enterBook(const std::string& player, const boost::shared_ptr<sfs::SFSObject>& request)
        override {
        if (!game) return;
        game->addBet(player, Book::BetType::FromSFSObject(request));
    }
};
