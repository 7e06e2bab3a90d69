/*
 * Declares a fade to a fixed colour, given either as three channels or as a Color3B.
 */
#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color3B.h"

namespace engine {

// Changes the target's colour to the given one.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B to_;
    // Taken from the target at every start, so a repeated run begins from the colour shown at that
    // time.
    Color3B from_;
};

}  // namespace engine
