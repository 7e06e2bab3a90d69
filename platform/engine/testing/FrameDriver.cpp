#include "engine/testing/FrameDriver.h"

#include <cmath>

#include "engine/scene/Director.h"

namespace engine {
namespace testing {

int stepTime(double seconds, float frameDt) {
    if (seconds <= 0.0 || frameDt <= 0.f) return 0;
    // Whole frames, with a tolerance so 0.25 s at 1/60 s is 15 frames, not 16.
    int frames = static_cast<int>(std::ceil(seconds / frameDt - 1e-6));
    if (frames < 1) frames = 1;
    Director* director = Director::getInstance();
    for (int i = 0; i < frames - 1; ++i) director->step(frameDt);
    director->step(static_cast<float>(seconds - static_cast<double>(frameDt) * (frames - 1)));
    return frames;
}

void runFrames(int frames, float frameDt) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) director->step(frameDt);
}

}  // namespace testing
}  // namespace engine
