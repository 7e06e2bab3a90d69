#pragma once

#include "engine/base/Size.h"

namespace engine {
namespace testing {

// Gives a test a fresh engine: the director reset (no scenes, schedules,
// actions or listeners, an empty autorelease pool, the clock at zero, the
// animation running at 1/60 s) with a view of `frameSize` pixels at the
// design resolution 640x1136, fixed height; the notification centre emptied;
// the main-thread queue cleared; the log back on standard error; injected
// touches forgotten.
void resetEngine(const Size& frameSize = Size(640.f, 1136.f));

// Drops everything without making a new view (end of a test).
void shutDownEngine();

}  // namespace testing
}  // namespace engine
