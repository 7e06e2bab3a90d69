/*
 * Declares an opacity change with a fixed end and a start taken from the target.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity to `opacity` (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    bool init(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    uint8_t toOpacity_ = 255;
    // Overwritten at every start, so a restarted fade continues from the target's opacity at that
    // moment.
    uint8_t fromOpacity_ = 255;
};

}  // namespace engine
