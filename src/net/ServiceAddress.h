#pragma once

#include <string>

// Decides whether an address that a server hands the client (a moved service base, the avatar
// upload server) may be used. Such an address would receive every later query, passwords and
// session tokens included, so only https is taken, or plain http to this machine, where the
// local peers listen.
class ServiceAddress {
public:
    ServiceAddress() = delete;

    // True for "https://host..." with a non-empty host, and for "http://" to localhost,
    // 127.x.x.x or [::1]. Scheme and host are compared without regard to case. Refused: other
    // schemes, user info ("name@host"), blanks or control characters anywhere.
    static bool isTrusted(const std::string& url);
};
