/*
 * Runs a wait and a flight as one interval action. update turns the progress over the whole
 * duration into seconds, leaves the chip alone during the delay, calls setOff once to read the
 * start, then blends from start to end and runs the callback on the last frame.
 */
#include "table/round/ChipFlight.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/actions/EaseCurves.h"
#include "engine/scene/Node.h"

ChipFlight* ChipFlight::create(float delay, float seconds, const engine::Vec2& target, float scale,
                               float angle, std::function<void()> end) {
    return engine::initAndAutorelease(new (std::nothrow) ChipFlight(), delay, seconds, target, scale,
                                      angle, std::move(end));
}

bool ChipFlight::init(float delay, float seconds, const engine::Vec2& target, float scale,
                      float angle, std::function<void()> end) {
    delay_ = std::max(delay, 0.f);
    seconds_ = std::max(seconds, 0.f);
    endPosition_ = target;
    endScale_ = scale;
    endAngle_ = angle;
    end_ = std::move(end);
    return initWithDuration(delay_ + seconds_);
}

void ChipFlight::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the state of an earlier run, so the action can be started again and reads a new
    // start.
    flying_ = false;
    ended_ = false;
}

void ChipFlight::setOff() {
    flying_ = true;
    startPosition_ = target_->getPosition();
    startScaleX_ = target_->getScaleX();
    startScaleY_ = target_->getScaleY();
    // The shorter way round, as a turn to an angle takes it.
    startAngle_ = std::fmod(target_->getRotation(), 360.f);
    // From 350 to 10 degrees the difference is -340, which becomes a turn of 20.
    turn_ = std::fmod(endAngle_ - startAngle_, 360.f);
    if (turn_ > 180.f) turn_ -= 360.f;
    if (turn_ < -180.f) turn_ += 360.f;
}

void ChipFlight::update(float progress) {
    if (!target_ || ended_) return;
    const bool done = progress >= 1.f;
    const double time = static_cast<double>(progress) * duration_;
    if (!flying_) {
        // The tolerance keeps rounding from holding the chip back a frame. A jump straight to the
        // end skips this return, so the start is still read before landing.
        if (!done && time + kTimeTolerance < delay_) return;
        setOff();
    }
    float local = 1.f;
    if (!done && seconds_ > 0) {
        // With a delay of 0.5 and a flight of 1 second, time 1.0 gives 0.5: the move is 0.75 done,
        // scale and turn 0.5.
        local = std::min(std::max(static_cast<float>((time - delay_) / seconds_), 0.f), 1.f);
    }
    const float moved = engine::easing::apply(engine::EaseCurve::QUADRATIC_OUT, local);
    const float eased = engine::easing::apply(engine::EaseCurve::QUADRATIC_IN_OUT, local);
    target_->setPosition(startPosition_ + (endPosition_ - startPosition_) * moved);
    target_->setScaleX(startScaleX_ + (endScale_ - startScaleX_) * eased);
    target_->setScaleY(startScaleY_ + (endScale_ - startScaleY_) * eased);
    target_->setRotation(startAngle_ + turn_ * eased);
    if (!done) return;
    // Set before the callback, so a further update returns early and the callback runs once per
    // start.
    ended_ = true;
    // The end may remove the chip, which stops this flight; the action manager keeps it alive.
    if (end_) end_();
}

ChipFlight* ChipFlight::clone() const {
    // Copies the settings but not the progress.
    return create(delay_, seconds_, endPosition_, endScale_, endAngle_, end_);
}

ChipFlight* ChipFlight::reverse() const {
    ActionInterval::reverse();  // a flight to a place has no natural reverse
    return nullptr;
}
