/*
 * Writes an opaque black PNG of the configured size into the writable folder and reports the
 * outcome through the main thread queue. captureScreen first settles the path, then encodes and
 * writes on the calling thread, so only the callback is deferred. The size is kept in atomics,
 * which any thread may set or read.
 */
#include "engine/device/ScreenCapture.h"

#include <png.h>

#include <atomic>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/device/FileUtils.h"

namespace engine {
namespace utils {
namespace {

std::atomic<int> captureWidth{640};
std::atomic<int> captureHeight{1136};
// Bounds the pixel buffer: 16384 by 16384 at 4 bytes a pixel is 1 GiB.
const int kMaxCaptureSide = 16384;

// The capture's full path, or "" when the name would land outside the
// writable folder.
std::string outputPath(const std::string& filename) {
    if (filename.empty()) return "";
    std::string writable = FileUtils::getInstance()->getWritablePath();
    std::string joined = FileUtils::isAbsolutePath(filename) ? filename : writable + filename;
    // Resolves ".." before the comparison: with "/data/save/" as the folder, "../a.png" becomes
    // "/data/a.png" and is refused. The folder's closing "/" keeps a sibling such as
    // "/data/save2/a.png" from matching, and the size test rejects the folder itself.
    std::string normal = std::filesystem::path(joined).lexically_normal().string();
    bool inside =
        normal.size() > writable.size() && normal.compare(0, writable.size(), writable) == 0;
    return inside ? normal : "";
}

std::vector<char> encodePlainPng(int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Pixels are four bytes, R, G, B, A, so alpha sits at 3, 7, 11 and so on; the zeros elsewhere
    // give black.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;

    std::vector<char> png;
    png_alloc_size_t size = 0;
    // Asks for the encoded size first, so the buffer can be allocated to fit. The row stride of 0
    // means rows are packed without padding.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr)) {
        png.resize(size);
        if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr)) {
            png.clear();
        }
        png.resize(size);
    }
    png_image_free(&image);
    return png;
}

}  // namespace

void setCaptureSize(int width, int height) {
    // A bad side rejects the pair, leaving both old values in place.
    if (width < 1 || height < 1 || width > kMaxCaptureSide || height > kMaxCaptureSide) return;
    captureWidth.store(width);
    captureHeight.store(height);
}

int getCaptureWidth() {
    return captureWidth.load();
}

int getCaptureHeight() {
    return captureHeight.load();
}

void captureScreen(
    const std::function<void(bool succeeded, const std::string& outputFile)>& afterCaptured,
    const std::string& filename) {
    std::string path = outputPath(filename);
    bool ok = false;
    if (path.empty()) {
        Log::write("captureScreen: refused " + filename + ": outside the writable folder");
        // Gives the callback the name as it was asked for, since there is no resolved path.
        path = filename;
    } else {
        std::vector<char> png = encodePlainPng(getCaptureWidth(), getCaptureHeight());
        ok = !png.empty() && FileUtils::getInstance()->writeDataToFile(png, path);
        if (!ok) Log::write("captureScreen: cannot write " + path);
    }
    if (afterCaptured) {
        // Captures copies, because the caller's function and strings may be gone when the queue
        // runs this.
        MainThreadQueue::instance().post([afterCaptured, ok, path] { afterCaptured(ok, path); });
    }
}

}  // namespace utils
}  // namespace engine
