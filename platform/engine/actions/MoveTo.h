/*
 * Declares a move to a fixed point on top of the relative move, with the delta worked out again at
 * each start.
 */
#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to `position`.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    bool init(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 endPosition_;
};

}  // namespace engine
