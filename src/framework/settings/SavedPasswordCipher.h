#pragma once

#include <optional>
#include <string>

// The protected form of the saved login password: sealed (XSalsa20-Poly1305, a fresh random
// nonce each time) under the device-bound key of the platform's protected key storage, stored
// as base64 of nonce then ciphertext. Nothing here logs or keeps the password.
class SavedPasswordCipher {
public:
    SavedPasswordCipher() = delete;

    // The stored text for a password; "" for the empty password. std::nullopt when the key
    // storage gives no key: the password must then not be kept at all.
    static std::optional<std::string> seal(const std::string& password);

    // The password again; "" for the empty text and for anything that does not open under the
    // current key (another device, a lost key, a changed or damaged value).
    static std::string open(const std::string& stored);
};
