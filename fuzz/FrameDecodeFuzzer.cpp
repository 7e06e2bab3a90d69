// Frame bodies from the network, as either side decodes them. A body must decode or be
// refused without a fault, and a body that decodes must encode back to the very same bytes:
// the encoding has one form per message, so nothing is lost or invented on the way.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "sfs/tcp/MessageCodec.h"

namespace {

template <class Message>
void CheckRoundTrip(const std::optional<Message>& decoded, const std::uint8_t* data,
                    std::size_t size) {
    if (!decoded) return;
    std::vector<std::uint8_t> again;
    sfs::MessageCodec::Encode(*decoded, again);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckRoundTrip(sfs::MessageCodec::DecodeClient(data, size), data, size);
    CheckRoundTrip(sfs::MessageCodec::DecodeServer(data, size), data, size);
    return 0;
}
