#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/CreateFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class TableScene;
class TienBay;

// One chip's way in a payout. The people it names are places in the payout's list of people.
struct PayoutFlight {
    // Kinds of flight.
    static constexpr int kToOwner = 1;
    static constexpr int kWinnings = 2;
    static constexpr int kBackToPlayer = 3;

    // The chip that flies; with newAmount, the chip the new one replaces on the board (or null).
    engine::RefPtr<TienBay> chip;
    // Above 0: a new chip of this amount flies, from its door (half of a split stake) or, for
    // winnings, from the door's owner.
    int newAmount = 0;
    int kind = kToOwner;
    // Who the chip flies to; for winnings, also who pays them (kNobody for no one).
    int first = kNobody;
    int second = kNobody;
    int door = 0;

    // The first of the people: the id "", the house.
    static constexpr int kNobody = 0;
};

// The people a payout's chips fly between, each id once: hundreds of flights name a dozen people.
class PayoutPeople {
public:
    PayoutPeople() : ids_{std::string()} {}
    // The place of `id`, added when new.
    int of(const std::string& id);
    const std::string& id(int person) const;
    std::size_t size() const { return ids_.size(); }

private:
    std::vector<std::string> ids_;
};

// Starts the flights of a payout a batch a frame. A full table pays several hundred chips at
// once; made and set off in one frame they would take a large part of it. Every flight waits
// on the board before it moves (the earliest half a second), so a batch started a few frames
// late, with its wait shortened by as much, looks the same. The chips that come home in one
// frame are taken off the board together, later in that same frame, in one pass over the
// board; a batch a frame of them is then let go of over the next frames, where freeing a whole
// landing at once would take a large part of the frame it lands in (off the board, nothing of
// them shows). The queue lives in the chip area until its last chip is home and let go of, so
// it goes with the chips it moves.
class PayoutQueue : public engine::Node {
public:
    ENGINE_CREATE_FUNC(PayoutQueue)

    static constexpr std::size_t kPerFrame = 48;
    static constexpr float kToOwnerDelay = 0.5f;
    static constexpr float kWinningsDelay = 1.5f;
    static constexpr float kBackDelay = 2.2f;

    // Starts the first batch now and the rest over the next frames, earliest flights first. A
    // payout still under way in the area is finished at once.
    static void start(TableScene& scene, PayoutPeople people, std::vector<PayoutFlight> flights);

    std::size_t waiting() const { return flights_.size() - next_; }
    // The chips set off and not yet home.
    std::size_t inAir() const { return inAir_; }
    void update(float dt) override;
    void onExit() override;

    // A chip of this payout is home: it leaves the board with the others home in this frame.
    void takeOff(TienBay* chip);

private:
    static float delayOf(int kind);
    void launchBatch();
    void removeLanded();
    void letGoOfBatch();
    void launch(const PayoutFlight& flight);
    engine::Vec2 placeOf(int person);
    // A door's centre and height, read from the board once a payout.
    struct DoorPlace {
        engine::Vec2 centre;
        float height = 0;
    };
    const DoorPlace& doorPlace(int door);

    TableScene* scene_ = nullptr;
    PayoutPeople people_;
    std::vector<PayoutFlight> flights_;
    std::size_t next_ = 0;
    std::size_t inAir_ = 0;
    engine::RefVector<engine::Node> landed_;
    // Off the board, still to be let go of.
    engine::RefVector<engine::Node> gone_;
    // Time since the payout began.
    float late_ = 0;
    // Each person's place, read from the board once a payout.
    std::vector<std::optional<engine::Vec2>> places_;
    std::vector<std::optional<DoorPlace>> doors_;
};
