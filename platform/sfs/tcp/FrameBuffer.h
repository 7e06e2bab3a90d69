#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfs {

// Bytes as they arrive from a socket, cut into frames (a 4-byte big-endian body length,
// then the body). Knows when a frame is under way, for the frame time limit.
class FrameBuffer {
public:
    explicit FrameBuffer(std::size_t maxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}

    // A frame ready to read (see Body), or not yet, or a length past the limit.
    enum class Next { Frame, NeedMore, TooLarge };

    void Append(const std::uint8_t* data, std::size_t size);
    // After Frame, Body holds it until the next call.
    Next Take();
    const std::uint8_t* Body() const { return bodyStart_; }
    std::size_t BodySize() const { return bodySize_; }
    // True while part of a frame has arrived.
    bool MidFrame() const { return start_ < bytes_.size(); }

private:
    const std::size_t maxFrameBytes_;
    std::vector<std::uint8_t> bytes_;
    std::size_t start_ = 0;  // where the next frame begins
    const std::uint8_t* bodyStart_ = nullptr;
    std::size_t bodySize_ = 0;
};

}  // namespace sfs
