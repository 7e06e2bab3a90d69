#pragma once

#include <functional>
#include <string>

namespace engine {
namespace utils {

// The size of the screen that captureScreen writes; 640 by 1136 unless set.
// Sides below 1 or above 16384 are ignored.
void setCaptureSize(int width, int height);
int getCaptureWidth();
int getCaptureHeight();

// Writes the screen to a PNG file and calls afterCaptured on the main thread
// (through the MainThreadQueue) with the outcome and the file's full path.
// Nothing is drawn, so the picture is the capture size in plain opaque black.
// A relative filename is taken inside the writable folder; an absolute one, or
// one that climbs out with "..", is refused unless it lies inside the writable
// folder. A refused name or a failed write gives (false, the path tried).
void captureScreen(
    const std::function<void(bool succeeded, const std::string& outputFile)>& afterCaptured,
    const std::string& filename);

}  // namespace utils
}  // namespace engine
