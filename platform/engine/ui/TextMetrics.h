#pragma once

#include <string>

#include "engine/base/Size.h"

namespace engine {

// The size a text takes on screen. Nothing is rendered here, so every font
// gets the same simple, predictable metrics: each character advances half the
// font size and each line is one font size high. Lines break at "\n" and, with
// a wrap width, wherever the next character would pass that width.
class TextMetrics {
public:
    static float advance(float fontSize) { return fontSize / 2.f; }

    // The laid-out size: the widest line by the number of lines (0 x 0 for an
    // empty text). With wrapWidth <= 0 lines break only at "\n".
    static Size measure(const std::string& text, float fontSize, float wrapWidth = 0.f);

    // The size of a label box: a dimension above 0 is kept, otherwise it comes
    // from the text (the height wrapped at the box width when that is set).
    static Size boxSize(const std::string& text, float fontSize, const Size& dimensions);
};

}  // namespace engine
