/*
 * Lets time pass by leaving update empty, so the inherited elapsed time alone decides when it
 * ends.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    bool init(float duration) { return initWithDuration(duration); }

    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
