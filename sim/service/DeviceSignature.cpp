/*
 * Checks Ed25519 signatures over the exact bytes of a text. Both public methods go through verify
 * and differ in their base64 variant; facebookUser reads the id only after the signature holds.
 */
#include "service/DeviceSignature.h"

#include <sodium.h>

namespace sim {

namespace {

bool verify(const std::string& publicKey, const std::string& text, const std::string& signature,
            int variant) {
    // libsodium gets a bare pointer and reads the full key length, so a shorter key would be read
    // past its end.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    unsigned char raw[crypto_sign_BYTES];
    size_t length = 0;
    // Decoding fails on foreign characters or too many bytes; the length test catches signatures
    // that are too short.
    if (sodium_base642bin(raw, sizeof raw, signature.data(), signature.size(), nullptr, &length,
                          nullptr, variant) != 0 ||
        length != sizeof raw) {
        return false;
    }
    return crypto_sign_verify_detached(
               raw, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
               reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

}  // namespace

bool DeviceSignature::receiptSigned(const std::string& publicKey, const std::string& receipt,
                                    const std::string& signature) {
    return verify(publicKey, receipt, signature, sodium_base64_VARIANT_ORIGINAL);
}

std::optional<std::string> DeviceSignature::facebookUser(const std::string& publicKey,
                                                         const std::string& token) {
    // The signature's alphabet has no dot, so the last one is the separator even if the payload
    // holds others.
    const size_t dot = token.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string payload = token.substr(0, dot);
    if (!verify(publicKey, payload, token.substr(dot + 1),
                sodium_base64_VARIANT_URLSAFE_NO_PADDING)) {
        return std::nullopt;
    }
    const std::string prefix = "fb:";
    // "fb:123:abc" gives end 6 and the id "123"; "fb::abc" gives end 3, an empty id, and is
    // refused.
    const size_t end = payload.find(':', prefix.size());
    if (payload.compare(0, prefix.size(), prefix) != 0 || end == std::string::npos ||
        end == prefix.size()) {
        return std::nullopt;
    }
    return payload.substr(prefix.size(), end - prefix.size());
}

}  // namespace sim
