#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

// A chip's whole flight as one action: it waits where it is, then over `seconds` moves to its
// target (quadratic out) while it scales and turns to its ends (quadratic in and out), then its
// end runs, in the frame the flight ends. The start is read when the chip sets off, as a move
// after a wait reads it. A payout starts hundreds of flights at once; one action each, instead
// of a sequence of a wait, a spawn of three eased moves and a call, keeps that cheap.
class ChipFlight : public engine::ActionInterval {
public:
    static ChipFlight* create(float delay, float seconds, const engine::Vec2& target, float scale,
                              float angle, std::function<void()> end);

    bool init(float delay, float seconds, const engine::Vec2& target, float scale, float angle,
              std::function<void()> end);

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;
    ChipFlight* clone() const override;
    ChipFlight* reverse() const override;

private:
    ChipFlight() = default;

    void setOff();

    float delay_ = 0;
    float seconds_ = 0;
    engine::Vec2 endPosition_;
    float endScale_ = 1;
    float endAngle_ = 0;
    std::function<void()> end_;

    bool flying_ = false;
    bool ended_ = false;
    engine::Vec2 startPosition_;
    float startScaleX_ = 1;
    float startScaleY_ = 1;
    float startAngle_ = 0;
    float turn_ = 0;
};
