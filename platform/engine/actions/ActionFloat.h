#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Animates a number from `from` to `to`, handing each value to the callback.
class ActionFloat : public ActionInterval {
public:
    using Callback = std::function<void(float)>;

    static ActionFloat* create(float duration, float from, float to, Callback callback);

    bool init(float duration, float from, float to, Callback callback);

    void update(float progress) override;
    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;

private:
    float from_ = 0.f;
    float to_ = 0.f;
    Callback callback_;
};

}  // namespace engine
