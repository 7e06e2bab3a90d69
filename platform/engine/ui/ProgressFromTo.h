#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage from one value to another over the
// duration. On a node that is not a progress timer it does nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);

    bool init(float duration, float fromPercent, float toPercent);

    void update(float progress) override;
    ProgressFromTo* clone() const override;
    // From the end back to the start.
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo() = default;

private:
    float from_ = 0.f;
    float to_ = 0.f;
};

}  // namespace engine
