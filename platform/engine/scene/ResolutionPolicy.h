#pragma once

namespace engine {

// How the design resolution maps onto the frame.
enum class ResolutionPolicy {
    // Both axes stretched independently: the design size fills the frame.
    EXACT_FIT,
    // One scale, the larger: the frame is filled, part of the design is cut.
    NO_BORDER,
    // One scale, the smaller: the whole design shows, with borders.
    SHOW_ALL,
    // Scale by height; the design width becomes frame width / scale, rounded up.
    FIXED_HEIGHT,
    // Scale by width; the design height becomes frame height / scale, rounded up.
    FIXED_WIDTH,
    UNKNOWN,
};

}  // namespace engine
