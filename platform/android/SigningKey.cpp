/*
 * Makes one Ed25519 key pair per object and signs texts with it through libsodium. sign() and
 * facebookToken() share detached(), which signs the bytes and encodes the signature, and differ in
 * the base64 variant they ask for. instance() gives the process one shared key, so everything
 * signed through it verifies against the same public key.
 */
#include "android/SigningKey.h"

#include <sodium.h>

namespace android {

namespace {

std::string base64(const unsigned char* bytes, size_t size, int variant) {
    // The length from libsodium counts the terminating NUL: 12 bytes without padding need 16
    // characters, so 17 are reserved and the last is dropped below.
    std::string out(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, variant);
    out.pop_back();  // the terminating NUL
    return out;
}

std::string detached(const std::string& secretKey, const std::string& text, int variant) {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                         text.size(), reinterpret_cast<const unsigned char*>(secretKey.data()));
    return base64(signature, sizeof signature, variant);
}

}  // namespace

SigningKey& SigningKey::instance() {
    static SigningKey key;
    return key;
}

SigningKey::SigningKey()
    : publicKey_(crypto_sign_PUBLICKEYBYTES, '\0'), secretKey_(crypto_sign_SECRETKEYBYTES, '\0') {
    // sodium_init is idempotent and safe from several threads.
    if (sodium_init() < 0) return;
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey_.data()),
                        reinterpret_cast<unsigned char*>(secretKey_.data()));
}

std::string SigningKey::sign(const std::string& text) const {
    return detached(secretKey_, text, sodium_base64_VARIANT_ORIGINAL);
}

std::string SigningKey::facebookToken(const std::string& facebookUserId) const {
    unsigned char nonce[12];
    randombytes_buf(nonce, sizeof nonce);
    const std::string payload =
        "fb:" + facebookUserId + ":" +
        base64(nonce, sizeof nonce, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The signature covers the payload without the joining ".". That character is not in the
    // URL-safe alphabet, so the last "." in a token marks where the signature begins.
    return payload + "." + detached(secretKey_, payload, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

}  // namespace android
