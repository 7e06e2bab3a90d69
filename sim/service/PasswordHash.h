#pragma once

#include <string>

namespace sim {

// Salted, slow password hashes (Argon2id at libsodium's interactive limits).
// Only these hashes are kept in memory, never the passwords.
class PasswordHash {
public:
    // Empty when hashing failed (out of memory).
    static std::string make(const std::string& password);
    static bool verify(const std::string& hash, const std::string& password);
};

}  // namespace sim
