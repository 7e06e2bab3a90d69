#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZoneFixture.h"
#include "gameserver/RoundTimings.h"
#include "sfs/Room.h"

// A zone whose rounds move only when the test moves its clock, with helpers to
// seat players and bet.
class TableFixture : public ZoneFixture {
protected:
    static constexpr double kStartMs = 1.7e12;

    void SetUp() override;

    // Restarts the zone on the virtual clock with these settings.
    void restartTables(const sim::GameplaySettings& settings = sim::GameplaySettings::defaults());

    double nowMs() const { return clockMs_->load(); }
    // Moves the clock on, lets the rounds run and every client take what it was sent.
    void advance(double ms);
    // Moves the clock phase by phase until `player`'s table is in `state` (at most
    // two rounds).
    void advanceToState(Player& player, std::int32_t state);

    // A zone "join" of the table; true when the player is then in it.
    bool join(Player& player, const std::string& table);
    // A room-level request to the player's table.
    void sendToTable(Player& player, const std::string& command,
                     boost::shared_ptr<sfs::SFSObject> params = nullptr);
    void bet(Player& player, std::int32_t id, std::int32_t amount, std::int32_t pos1,
             std::int32_t pos2 = 0);

    static std::int32_t matchState(const Player& player);
    static double balanceOf(const Player& viewer, const std::string& userName);

    sim::RoundTimings timings = sim::RoundTimings::standard();

private:
    std::shared_ptr<std::atomic<double>> clockMs_ = std::make_shared<std::atomic<double>>(kStartMs);
};
