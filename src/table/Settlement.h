#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class TableScene;
class TienBay;

// The paid round on the board: every chip flies to where its money goes (a losing stake to its
// door's owner, winnings from the owner to the player, a winning stake back to the player), and
// the user's own result floats into the user's money. The table computes no money: the user's
// result is the server's "money_gain". Works on the scene it is given.
class Settlement {
public:
    explicit Settlement(TableScene& scene) : scene_(scene) {}

    // Kinds of flight.
    static constexpr int kToOwner = 1;
    static constexpr int kWinnings = 2;
    static constexpr int kBackToPlayer = 3;
    static constexpr float kToOwnerDelay = 0.5f;
    static constexpr float kWinningsDelay = 1.5f;
    static constexpr float kBackDelay = 2.2f;

    void ShowResultMatch();
    void ShowMySelfBetResult();
    void playX2X3Sound();
    // The owner of each door, "" for the house; index 0 unused.
    std::vector<std::string> GetListDealerSlot() const;

    // The floating result's text of a gain: "+" or "-" and the short amount.
    static std::string resultText(double gain);

private:
    struct Flight {
        TienBay* chip;
        int kind;
        std::string first;
        std::string second;
        int door;
    };
    TienBay* halfChip(int amount, int door);
    void launch(const Flight& flight, bool& soundToOwner, bool& soundWinnings, bool& soundBack);
    void PlayMoneyResultSFX(float delay);
    // Each player's place, looked up once a settlement.
    engine::Vec2 placeOf(const std::string& playerId);

    TableScene& scene_;
    std::map<std::string, engine::Vec2> places_;
};
