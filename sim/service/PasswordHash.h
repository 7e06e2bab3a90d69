#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sim {

// Salted, slow password hashes (Argon2id at libsodium's interactive limits).
// Only these hashes are kept in memory, never the passwords. Hashes run on the
// calling thread under no lock, at most one per core at a time.
class PasswordHash {
public:
    // Empty when hashing failed (out of memory).
    static std::string make(const std::string& password);
    // An empty `hash` (an unknown user name, an account without a password) is
    // checked against a dummy hash, so that it takes as long to refuse as a wrong password.
    static bool verify(const std::string& hash, const std::string& password);

    // Made once, on first use; start() asks for it so that no login pays for it.
    static const std::string& dummy();

    // For tests: how many verifications ran, and a function each one calls first.
    static uint64_t verifications();
    static void setBeforeVerifyForTesting(std::function<void()> before);
};

}  // namespace sim
