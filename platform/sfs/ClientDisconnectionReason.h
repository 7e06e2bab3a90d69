#pragma once

namespace sfs {

// The "reason" text of CONNECTION_LOST. Compare it with these, e.g.
// `*reason == sfs::ClientDisconnectionReason::BAN`.
struct ClientDisconnectionReason {
    static constexpr const char* MANUAL = "manual";  // the client disconnected itself
    static constexpr const char* IDLE = "idle";      // the server dropped an idle client
    static constexpr const char* KICK = "kick";      // the server kicked the user
    static constexpr const char* BAN = "ban";        // the server banned the user
    static constexpr const char* UNKNOWN = "unknown";
};

}  // namespace sfs
