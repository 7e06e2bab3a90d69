#include "sfs/tcp/FrameBuffer.h"

namespace sfs {

void FrameBuffer::Append(const std::uint8_t* data, std::size_t size) {
    // Frames already read are dropped before the buffer grows, so it holds at most one
    // frame and one read's worth of bytes.
    if (start_ > 0) {
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    bytes_.insert(bytes_.end(), data, data + size);
}

FrameBuffer::Next FrameBuffer::Take() {
    bodyStart_ = nullptr;
    bodySize_ = 0;
    const std::size_t available = bytes_.size() - start_;
    if (available < 4) return Next::NeedMore;
    const std::uint8_t* header = bytes_.data() + start_;
    const std::size_t length = (std::size_t(header[0]) << 24) | (std::size_t(header[1]) << 16) |
                               (std::size_t(header[2]) << 8) | std::size_t(header[3]);
    if (length > maxFrameBytes_) return Next::TooLarge;
    if (available - 4 < length) return Next::NeedMore;
    bodyStart_ = header + 4;
    bodySize_ = length;
    start_ += 4 + length;
    return Next::Frame;
}

}  // namespace sfs
