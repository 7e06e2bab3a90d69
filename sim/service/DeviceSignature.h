#pragma once

#include <optional>
#include <string>

namespace sim {

// Checks what the Android side signed with its Ed25519 key (its public key is
// given to the service at start): the store's purchase receipts and the
// Facebook tokens. With no key, or a key of the wrong size, nothing verifies.
class DeviceSignature {
public:
    // `signature`: the detached signature of the whole receipt text, standard base64.
    static bool receiptSigned(const std::string& publicKey, const std::string& receipt,
                              const std::string& signature);
    // The Facebook user id of a token "fb:<id>:<nonce>.<signature>" that the key
    // signed; nothing for any other text.
    static std::optional<std::string> facebookUser(const std::string& publicKey,
                                                   const std::string& token);
};

}  // namespace sim
