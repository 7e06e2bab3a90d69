#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/round/Bet.h"
#include "table/widgets/ChipTable.h"
#include "util/WeakInterface.h"

namespace engine {
namespace ui {
class ImageView;
}
}  // namespace engine

class Bet;
class PayoutQueue;

// A flying chip: the small chip picture that moves between a player, a door and the house when
// bets are placed, cancelled and settled. It lives in the board's chip area.
class TienBay : public engine::Node {
public:
    using Done = std::function<void(TienBay*)>;
    using Stacks = std::vector<std::vector<engine::RefPtr<TienBay>>>;

    ENGINE_CREATE_FUNC(TienBay)
    bool init() override { return true; }
    ~TienBay() override;

    // Stores the value and takes the picture of its chip (a split half of a pair bet shows the
    // next lower chip; a value without a chip shows the 10 chip).
    void getSprite(int value);
    static int pictureIndexOf(int value);

    void SetPosition(const engine::Vec2& position, float angle);
    void SetTarget(const std::string& source, const std::string& target, int a, int b);
    void Scale(float scale, float duration, float unused);

    // The three flights differ only in how they end.
    void Move(const engine::Vec2& target, float angle, bool remove, engine::Node* book, float delay,
              Done done);
    void Move(const engine::Vec2& target, float angle, bool remove, float delay, Done done);
    void Move(const engine::Vec2& target, float angle, bool remove, const Stacks& stacks,
              float delay, Done done);
    void DestroyRemoveMoney(bool remove);
    void DestroyMoveMoney(bool remove);
    void DestroyMoney(bool remove, const Stacks& stacks);

    // A refused bet's chip flies back to its owner.
    void MoveMoneyToPlayer(const std::string& playerId, Bet* bet, engine::Node* book, Done done);

    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kRestScale = 0.75f;

    engine::ui::ImageView* picture = nullptr;  // a child of the chip
    std::string sourceId;
    std::string targetId;
    std::string playerId;
    engine::RefPtr<Bet> bet;
    int first = 0;
    int second = 0;
    int value = 0;
    engine::Vec2 targetPosition;
    float targetAngle = 0;
    Stacks stacks;
    engine::WeakRef<engine::Node> book;
    // The table the chip flies at, given by its maker before the chip takes its picture.
    WeakInterface<ChipTable> table;
    // The payout the chip flies in, which takes it off the board when it is home.
    engine::WeakRef<PayoutQueue> payout;

protected:
    TienBay() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    void fly(const engine::Vec2& target, float angle, float delay, std::function<void()> end);
    void finish(bool remove, Done& done);

    Done onRemoveDone;
    Done onMoveDone;
    Done onStackDone;
};

class TienBay_1_XiNgau : public TienBay {
public:
    ENGINE_CREATE_FUNC(TienBay_1_XiNgau)

protected:
    TienBay_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
