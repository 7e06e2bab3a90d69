#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"

class Bet;
class TableScene;
class TienBay;

// Every bet the table shows passes here: on the board (door totals up, a chip flies from its
// player or is placed at once, the bet enters the book) and off it again (totals down, the chip
// flies back, then the book forgets it); the user's money texts and the chip stacks of the
// doors. Works on the scene it is given; holds nothing of its own.
class MoneyFlights {
public:
    using Landing = std::function<void(TienBay*)>;

    explicit MoneyFlights(TableScene& scene) : scene_(scene) {}

    // A door keeps this many chips in the air before new chips land on earlier ones.
    static constexpr std::size_t kStackedChips = 7;

    void UpdateUIWhenAddBet(const std::string& playerId, Bet* bet, bool isSync);
    void UpdateUIWhenRemoveBet(const std::string& playerId, Bet* bet);
    // A bet of the user that stays on the board through a bet sync: its doors, the pending sum
    // and the book take it again; its chip stays where it is.
    void rebook(const std::string& playerId, Bet* bet);
    TienBay* MoveMoneyByPlayerID(const std::string& playerId, int amount, int firstDoor, int secondDoor);
    TienBay* MoveMoney(int amount, const engine::Vec2& from, int firstDoor, int secondDoor, float delay,
                       Landing onArrival);
    TienBay* MoveMoneyGameObj(int amount, const engine::Vec2& from, const engine::Vec2& to, float angle,
                              bool removeOnArrival, float delay, Landing onArrival);
    TienBay* SyncMoney(int amount, int firstDoor, int secondDoor);
    TienBay* SyncMoneyGameObj(int amount, const engine::Vec2& at, float angle);
    void ShowInfoBetOfPlayer(double pending, double extra);
    // The amount-being-bet text alone (the count of the floating result's end).
    void showBetting(double amount);
    // A server figure as the chip bar shows it: whole coins, saturated, in the full money format.
    static std::string coinsText(double amount);
    void LinhVatBetClear();
    // The chip stacks forget the chip (a cancelled or refused bet's chip leaves its door).
    void unstack(TienBay* chip);

    // A new chip of the mode with the picture of `amount`, in the chip area; null without one.
    TienBay* newChip(int amount);
    // The centre of a door in the chip area's space, and the height its random spread uses.
    engine::Vec2 doorPosition(int door) const;
    float doorHeight(int door) const;
    // A random point of the door, as a chip landing on it gets.
    engine::Vec2 randomPointOf(int door, float& angle) const;
    // The same about a door's centre and height, known already.
    static engine::Vec2 randomPointAround(const engine::Vec2& centre, float height, float& angle);

private:
    bool isDoor(int door) const;
    bool isPair(int firstDoor, int secondDoor) const;
    // Adds (sign 1) or takes off (sign -1) the bet's shares on its doors.
    void changeDoors(const Bet& bet, bool mine, int sign);
    engine::Vec2 landingPoint(int firstDoor, int secondDoor, bool stacked, float& angle) const;
    void land(int door, TienBay* chip);

    TableScene& scene_;
};
