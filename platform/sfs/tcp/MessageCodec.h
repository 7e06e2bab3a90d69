#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sfs/ClientMessage.h"
#include "sfs/ServerMessage.h"
#include "sfs/tcp/WireWriter.h"

namespace sfs {

// Whole messages as frame bodies (Encode appends to what `out` holds): every field of the
// message, in a fixed order, so the receiver gets the same message the sender built (a null
// params object stays null).
// Decoding refuses a body that is cut short, has bytes left over, names an unknown
// kind or holds a value ValueCodec refuses.
class MessageCodec {
public:
    static constexpr std::size_t kUsualFrameBytes = 256;
    static constexpr std::size_t kKeptFrameBytes = 64 * 1024;

    template <class Message>
    static void Encode(const Message& message, std::vector<std::uint8_t>& out) {
        WireWriter writer(std::move(out));
        EncodeInto(message, writer);
        out = std::move(writer.Bytes());
    }
    // The body behind its frame header (FrameBuffer), ready for the socket, in `frame`
    // (what it held is replaced): a sender that keeps one buffer allocates nothing for
    // frames of the usual size.
    template <class Message>
    static void FrameInto(const Message& message, std::vector<std::uint8_t>& frame) {
        // Room for a request or a reply of the usual size in one step, written over behind
        // the header, so the encoding neither grows nor zeroes the buffer step by step.
        if (frame.size() < kUsualFrameBytes) frame.resize(kUsualFrameBytes);
        WireWriter writer(std::move(frame), 4);
        EncodeInto(message, writer);
        frame = std::move(writer.Bytes());
        const auto size = static_cast<std::uint32_t>(frame.size() - 4);
        for (int i = 0; i < 4; ++i) frame[i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    }
    template <class Message>
    static std::vector<std::uint8_t> Frame(const Message& message) {
        std::vector<std::uint8_t> frame;
        FrameInto(message, frame);
        return frame;
    }
    // A kept buffer that an unusually large frame grew is let go, so a connection does not
    // hold on to its largest frame.
    static void ReleaseIfLarge(std::vector<std::uint8_t>& frame) {
        if (frame.capacity() > kKeptFrameBytes) std::vector<std::uint8_t>().swap(frame);
    }
    // `maxValues`: the most values the body may hold (WireReader::LimitValues).
    static std::optional<ClientMessage> DecodeClient(const std::uint8_t* data, std::size_t size,
                                                     std::uint64_t maxValues = 0);
    // Into `message`, which must be as default-built, so the request is built where it is
    // handled; false: refused, and `message` holds a part of it.
    static bool DecodeClientInto(const std::uint8_t* data, std::size_t size,
                                 std::uint64_t maxValues, ClientMessage& message);
    static std::optional<ServerMessage> DecodeServer(const std::uint8_t* data, std::size_t size);
    // Into `message`, which must be as default-built (a queue's fresh slot), so the message
    // is built where it stays; false: refused, and `message` holds a part of it.
    static bool DecodeServerInto(const std::uint8_t* data, std::size_t size,
                                 ServerMessage& message);

private:
    static void EncodeInto(const ClientMessage& message, WireWriter& writer);
    static void EncodeInto(const ServerMessage& message, WireWriter& writer);
};

}  // namespace sfs
