/*
 * Works out text sizes by arithmetic alone, from UTF-8 character counts rather than bytes. The
 * text is cut at each newline, every piece adds its lines and its width to running totals, and the
 * totals are scaled by the font size at the end. Box sizing builds on the same measurement and
 * lets fixed dimensions override it.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Utf8.h"

namespace engine {

Size TextMetrics::measure(const std::string& text, float fontSize, float wrapWidth) {
    if (text.empty() || fontSize <= 0.f) return Size::ZERO;
    const float step = advance(fontSize);
    size_t perLine = 0;  // 0: no wrapping
    if (wrapWidth > 0.f) {
        // At least 1, because a wrap width narrower than one character would floor to 0, which
        // means no wrapping here.
        perLine = std::max<size_t>(1, static_cast<size_t>(std::floor(wrapWidth / step)));
    }
    size_t lines = 0;
    size_t widest = 0;
    size_t lineStart = 0;
    // Characters per line, counted up to each "\n" and at the end.
    auto endLine = [&](size_t chars) {
        if (perLine == 0 || chars <= perLine) {
            // An empty line lands here too and still takes one line of height.
            lines += 1;
            widest = std::max(widest, chars);
        } else {
            // Rounds up: at font size 20 and wrap width 45, perLine is 4, so 10 characters give
            // (10 + 3) / 4 = 3 lines, measured 40 x 60.
            lines += (chars + perLine - 1) / perLine;
            widest = std::max(widest, perLine);
        }
    };
    for (size_t pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', lineStart)) {
        endLine(utf8::length(text, lineStart, pos));
        lineStart = pos + 1;
    }
    // The piece after the last newline counts even when empty, so "ab\n" is two lines high.
    endLine(utf8::length(text, lineStart, text.size()));
    return Size(static_cast<float>(widest) * step, static_cast<float>(lines) * fontSize);
}

Size TextMetrics::boxSize(const std::string& text, float fontSize, const Size& dimensions) {
    Size natural = measure(text, fontSize, dimensions.width);
    // With dimensions (45, 0) and that same text the box is 45 x 60: the width is kept as given,
    // not shrunk to 40.
    return Size(dimensions.width > 0.f ? dimensions.width : natural.width,
                dimensions.height > 0.f ? dimensions.height : natural.height);
}

}  // namespace engine
