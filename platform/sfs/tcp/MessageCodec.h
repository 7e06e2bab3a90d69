#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sfs/ClientMessage.h"
#include "sfs/ServerMessage.h"

namespace sfs {

// Whole messages as frame bodies: every field of the message, in a fixed order, so the
// receiver gets the same message the sender built (a null params object stays null).
// Decoding refuses a body that is cut short, has bytes left over, names an unknown
// kind or holds a value ValueCodec refuses.
class MessageCodec {
public:
    static void Encode(const ClientMessage& message, std::vector<std::uint8_t>& out);
    static void Encode(const ServerMessage& message, std::vector<std::uint8_t>& out);
    static std::optional<ClientMessage> DecodeClient(const std::uint8_t* data, std::size_t size);
    static std::optional<ServerMessage> DecodeServer(const std::uint8_t* data, std::size_t size);
};

}  // namespace sfs
