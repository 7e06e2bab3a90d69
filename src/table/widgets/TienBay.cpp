/*
 * Gives a chip its picture and flies it between places on the table. Its maker sets table, then
 * calls getSprite, then one of the Move overloads; each stores its callback in a separate slot and
 * starts a ChipFlight through fly. When the flight ends, the matching Destroy method hands that
 * slot to finish, which takes the chip off the board if asked and then runs the callback.
 * MoveMoneyToPlayer is such a flight for a refused bet.
 */
#include "table/widgets/TienBay.h"

#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "table/round/Bet.h"
#include "table/round/ChipFlight.h"
#include "table/round/PayoutQueue.h"

TienBay::~TienBay() {
    // The bet outlives its chip in the book: it must not point at a freed chip.
    if (bet && bet->chip == this) bet->chip = nullptr;
}

int TienBay::pictureIndexOf(int value) {
    // Catches 0 and negative values too. The cases below are halves of a chip, such as 25 from a
    // split 50.
    if (value < 10) return 0;
    switch (value) {
        case 25: return 1;
        case 250: return 4;
        case 2500: return 7;
        case 25000: return 10;
        case 250000: return 14;
        default: return TableMode::chipPictureIndex(value);
    }
}

void TienBay::getSprite(int chipValue) {
    value = chipValue;
    ChipTable* owner = table.get();
    engine::ui::ImageView* source =
        owner ? owner->chipPicture(static_cast<std::size_t>(pictureIndexOf(chipValue))) : nullptr;
    if (!source) return;
    auto* copy = dynamic_cast<engine::ui::ImageView*>(source->clone());
    if (!copy) return;
    // The old picture goes only once a copy is ready, so a failed lookup or clone leaves it in
    // place, though value has already changed.
    if (picture) picture->removeFromParent();
    picture = copy;
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPositionPercent(engine::Vec2(0.5f, 0.5f));
    addChild(picture);
}

void TienBay::SetPosition(const engine::Vec2& position, float angle) {
    setPosition(position);
    setRotation(angle);
    setScale(kRestScale);
}

void TienBay::SetTarget(const std::string& source, const std::string& target, int a, int b) {
    sourceId = source;
    targetId = target;
    second = a;
    first = b;
}

void TienBay::Scale(float scale, float duration, float) {
    if (picture) picture->runAction(engine::ScaleTo::create(duration, scale));
}

void TienBay::fly(const engine::Vec2& target, float angle, float delay, std::function<void()> end) {
    targetPosition = target;
    targetAngle = angle;
    runAction(ChipFlight::create(delay, kFlightSeconds, target, kRestScale, angle, std::move(end)));
}

void TienBay::Move(const engine::Vec2& target, float angle, bool remove, engine::Node* betBook,
                   float delay, Done done) {
    onRemoveDone = std::move(done);
    // A null betBook keeps the book set earlier.
    if (betBook) book = betBook;
    fly(target, angle, delay, [this, remove] { DestroyRemoveMoney(remove); });
}

void TienBay::Move(const engine::Vec2& target, float angle, bool remove, float delay, Done done) {
    onMoveDone = std::move(done);
    fly(target, angle, delay, [this, remove] { DestroyMoveMoney(remove); });
}

void TienBay::Move(const engine::Vec2& target, float angle, bool remove, const Stacks& chipStacks,
                   float delay, Done done) {
    onStackDone = std::move(done);
    stacks = chipStacks;
    fly(target, angle, delay, [this, remove] { DestroyMoney(remove, stacks); });
}

// Removal comes before the callback, so code in done must not count on the chip still being on the
// board when remove is true.
void TienBay::finish(bool remove, Done& done) {
    // Keeps the chip alive through its own removal and the callback.
    engine::RefPtr<TienBay> self(this);
    if (remove) {
        if (PayoutQueue* queue = payout.get()) {
            queue->takeOff(this);
        } else {
            removeFromParentAndCleanup(true);
        }
    }
    if (done) {
        // Emptying the slot before the call lets the callback start another Move of the same kind
        // without its new done being wiped afterwards.
        Done callback = std::move(done);
        done = nullptr;
        callback(this);
    }
}

void TienBay::DestroyRemoveMoney(bool remove) { finish(remove, onRemoveDone); }
void TienBay::DestroyMoveMoney(bool remove) { finish(remove, onMoveDone); }
void TienBay::DestroyMoney(bool remove, const Stacks&) { finish(remove, onStackDone); }

void TienBay::MoveMoneyToPlayer(const std::string& player, Bet* refused, engine::Node* betBook,
                                Done done) {
    playerId = player;
    bet = refused;
    book = betBook;
    second = 3;
    ChipTable* owner = table.get();
    // Without a table or a bet the chip flies to where it already is, so the flight still ends in
    // its removal and the callback.
    const engine::Vec2 home = owner && refused
                                  ? owner->GetPositionWhenMoveMoneyByPlayerID(player, refused->amount)
                                  : getPosition();
    Move(home, 0, true, betBook, 0, std::move(done));
}
