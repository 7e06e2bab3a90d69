#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// An ease that springs past the end and settles.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    bool init(ActionInterval* action, float period);

    float ease(float progress) const override;
    EaseElasticOut* clone() const override;
    // The reverse is not elastic in the engine's vocabulary: nullptr.
    ActionEase* reverse() const override { return nullptr; }

private:
    EaseElasticOut() = default;

    float period_ = 0.3f;
};

}  // namespace engine
