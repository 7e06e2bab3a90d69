#pragma once

#include <string>

namespace android {

// The Android side's signing key: an Ed25519 key pair made when the process
// first asks for it. The store's receipts and the Facebook tokens the device
// hands out are signed with it, and a server that is given the public key
// accepts only what it signed, as a store's server checks its store's receipts.
class SigningKey {
public:
    static SigningKey& instance();

    SigningKey();  // a fresh key pair

    // The 32 raw bytes of the public key.
    const std::string& publicKey() const { return publicKey_; }
    // The detached signature of `text`, in standard base64.
    std::string sign(const std::string& text) const;
    // A Facebook access token for the user `facebookUserId`: "fb:<id>:<nonce>"
    // and its signature in URL-safe base64, joined by ".". Each call gives a new token.
    std::string facebookToken(const std::string& facebookUserId) const;

private:
    std::string publicKey_;
    std::string secretKey_;
};

}  // namespace android
