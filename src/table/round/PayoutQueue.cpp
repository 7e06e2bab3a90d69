#include "table/round/PayoutQueue.h"

#include <algorithm>

#include "table/TableScene.h"
#include "table/round/MoneyFlights.h"
#include "table/widgets/TienBay.h"
#include "util/ChildAs.h"

namespace {

constexpr const char* kQueueName = "payout";
constexpr float kWinnerAngle = 90.f;
constexpr float kOnwardDelay = 0.5f;
constexpr float kGrowSeconds = 0.2f;
// Past this time since a payout began none of its chips is in the air any more (winnings wait,
// fly to their door, wait again and fly on), even one whose count a removal under the payout
// kept from coming down: the queue goes then at the latest. Frames of a sixtieth of a second
// have let go of every chip long before.
constexpr float kAllHomeAfter = PayoutQueue::kWinningsDelay + 2 * TienBay::kFlightSeconds + kOnwardDelay + 0.5f;
static_assert(PayoutQueue::kBackDelay + TienBay::kFlightSeconds < kAllHomeAfter, "every kind is home by then");
static_assert(PayoutQueue::kToOwnerDelay < PayoutQueue::kWinningsDelay &&
                  PayoutQueue::kWinningsDelay < PayoutQueue::kBackDelay,
              "start() orders the flights by these waits");

}  // namespace

int PayoutPeople::of(const std::string& id) {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id) return static_cast<int>(i);
    }
    ids_.push_back(id);
    return static_cast<int>(ids_.size() - 1);
}

const std::string& PayoutPeople::id(int person) const {
    const std::size_t at = person >= 0 && static_cast<std::size_t>(person) < ids_.size()
                               ? static_cast<std::size_t>(person)
                               : PayoutFlight::kNobody;
    return ids_[at];
}

float PayoutQueue::delayOf(int kind) {
    switch (kind) {
        case PayoutFlight::kToOwner: return kToOwnerDelay;
        case PayoutFlight::kWinnings: return kWinningsDelay;
        default: return kBackDelay;
    }
}

void PayoutQueue::start(TableScene& scene, PayoutPeople people, std::vector<PayoutFlight> flights) {
    engine::Node* area = scene.chipArea();
    if (!area) return;
    if (auto* running = childAs<PayoutQueue>(area, kQueueName)) {
        // Its chips still in the air take themselves off the board when they land.
        while (running->waiting() > 0) running->launchBatch();
        running->removeFromParent();
    }
    if (flights.empty()) return;
    PayoutQueue* queue = PayoutQueue::create();
    if (!queue) return;
    queue->setName(kQueueName);
    queue->scene_ = &scene;
    queue->places_.resize(people.size());
    queue->people_ = std::move(people);
    queue->landed_.reserve(flights.size());
    queue->gone_.reserve(flights.size());
    // Earliest first, each kind in the order given: one move a flight where a sort moves each
    // several times.
    queue->flights_.reserve(flights.size());
    for (float delay : {kToOwnerDelay, kWinningsDelay, kBackDelay}) {
        for (PayoutFlight& flight : flights) {
            if (delayOf(flight.kind) == delay) queue->flights_.push_back(std::move(flight));
        }
    }
    queue->launchBatch();
    if (queue->waiting() == 0 && queue->inAir() == 0) return;
    area->addChild(queue);
    queue->scheduleUpdate();
}

void PayoutQueue::update(float dt) {
    late_ += dt;
    launchBatch();
    // Past the first wait nothing may be held back any more.
    while (waiting() > 0 && late_ >= kToOwnerDelay) launchBatch();
    // Those that left in earlier frames first: this frame's landing is let go of from the next.
    letGoOfBatch();
    // Runs after the frame's actions, so every chip home in this frame is in the list.
    removeLanded();
    // By the clock every chip is home: whatever long frames left still held goes now, not
    // with the next payout.
    if (late_ > kAllHomeAfter) gone_.clear();
    if (waiting() == 0 && (inAir_ == 0 || late_ > kAllHomeAfter) && gone_.empty()) removeFromParent();
}

void PayoutQueue::onExit() {
    // Chips home in this frame do not wait for an update that will not come.
    removeLanded();
    engine::Node::onExit();
}

void PayoutQueue::takeOff(TienBay* chip) {
    landed_.pushBack(chip);
    if (inAir_ > 0) --inAir_;
}

void PayoutQueue::removeLanded() {
    if (landed_.empty()) return;
    // Chips home while these leave wait for the next pass.
    engine::RefVector<engine::Node> landed;
    landed.swap(landed_);
    if (engine::Node* area = getParent()) area->removeChildren(landed, true);
    gone_.pushBack(landed);
    landed.clearKeepingRoom();
    if (landed_.empty()) landed_.swap(landed);
}

void PayoutQueue::letGoOfBatch() {
    for (std::size_t i = 0; i < kPerFrame && !gone_.empty(); ++i) gone_.popBack();
}

void PayoutQueue::launchBatch() {
    const std::size_t end = std::min(flights_.size(), next_ + kPerFrame);
    for (; next_ < end; ++next_) launch(flights_[next_]);
    if (next_ < flights_.size()) return;
    // Every chip is the board's now: each goes when it is home, not with the queue.
    std::vector<PayoutFlight>().swap(flights_);
    next_ = 0;
}

engine::Vec2 PayoutQueue::placeOf(int person) {
    const std::size_t at = static_cast<std::size_t>(person);
    if (person < 0 || at >= places_.size()) return scene_->GetPlayerPossitionByID(people_.id(person));
    if (!places_[at]) places_[at] = scene_->GetPlayerPossitionByID(people_.id(person));
    return *places_[at];
}

const PayoutQueue::DoorPlace& PayoutQueue::doorPlace(int door) {
    // No door of the table (a number the server made up) has its centre at the origin.
    static const DoorPlace kOffBoard{engine::Vec2::ZERO, 0};
    if (!scene_->round().door(door)) return kOffBoard;
    const std::size_t at = static_cast<std::size_t>(door);
    if (at >= doors_.size()) doors_.resize(at + 1);
    std::optional<DoorPlace>& place = doors_[at];
    if (!place) {
        MoneyFlights money(*scene_);
        place = DoorPlace{money.doorPosition(door), money.doorHeight(door)};
    }
    return *place;
}

void PayoutQueue::launch(const PayoutFlight& flight) {
    MoneyFlights money(*scene_);
    TienBay* chip = flight.chip.get();
    if (flight.newAmount > 0) {
        if (chip && chip->getParent()) chip->removeFromParentAndCleanup(true);
        chip = money.newChip(flight.newAmount);
        if (!chip) return;
        chip->setRotation(0);
        if (flight.kind == PayoutFlight::kWinnings) {
            chip->setPosition(placeOf(flight.second));
            chip->setScale(0);
            chip->Scale(TienBay::kRestScale, kGrowSeconds, 1.3f);
        } else {
            chip->setPosition(doorPlace(flight.door).centre);
            chip->setScale(1.0f);
        }
    } else if (!chip || !chip->getParent()) {
        return;  // the board was cleared under the payout
    }
    chip->SetTarget(people_.id(flight.first), people_.id(flight.second), flight.kind, flight.door);
    chip->payout = this;
    ++inAir_;
    const float wait = std::max(0.f, delayOf(flight.kind) - late_);
    if (flight.kind == PayoutFlight::kWinnings) {
        float angle = 0;
        const DoorPlace& door = doorPlace(flight.door);
        const engine::Vec2 onDoor = MoneyFlights::randomPointAround(door.centre, door.height, angle);
        const engine::Vec2 winner = placeOf(flight.first);
        chip->Move(onDoor, angle, false, wait, [winner](TienBay* landed) {
            landed->Move(winner, kWinnerAngle, true, kOnwardDelay, nullptr);
        });
    } else {
        chip->Move(placeOf(flight.first), 0, true, wait, nullptr);
    }
}
