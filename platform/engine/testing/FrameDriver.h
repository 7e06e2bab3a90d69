#pragma once

namespace engine {
namespace testing {

constexpr float kDefaultFrameDt = 1.f / 60.f;

// Runs frames of `frameDt` on the director until `seconds` have passed; the
// last frame is shortened so the clock advances by exactly `seconds` (up to
// float rounding). Returns the number of frames run.
int stepTime(double seconds, float frameDt = kDefaultFrameDt);

// Runs `frames` frames of `frameDt`.
void runFrames(int frames, float frameDt = kDefaultFrameDt);

}  // namespace testing
}  // namespace engine
