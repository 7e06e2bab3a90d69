/*
 * Turns a login password into base64 text and back with libsodium's secretbox, under a key fetched
 * from the platform's key storage on each call. Sealing lays out the nonce, then the
 * authentication tag and ciphertext; opening splits the decoded text at the same offsets. Both
 * directions wipe their copy of the key right after the cipher call, and without a key neither
 * reaches it.
 */
#include "framework/settings/SavedPasswordCipher.h"

#include <sodium.h>

#include <vector>

#include "android/KeyStorage.h"
#include "util/base64.h"

static_assert(android::KeyStorage::kKeySize == crypto_secretbox_KEYBYTES,
              "the protected key must be a secretbox key");

namespace {

// A box is 24 nonce bytes and 16 tag bytes longer than its password: 8 characters of ASCII seal to
// 48 bytes, which become 64 base64 characters.
constexpr size_t kHeader = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;

// sodium_init returns 1 when the library is already set up, so calling it each time is fine and
// only a negative result counts as failure.
std::optional<android::KeyStorage::Key> currentKey() {
    if (sodium_init() < 0) return std::nullopt;
    const auto storage = android::KeyStorage::current();
    if (!storage) return std::nullopt;
    return storage->getOrCreateKey();
}

}  // namespace

std::optional<std::string> SavedPasswordCipher::seal(const std::string& password) {
    if (password.empty()) return std::string();
    auto key = currentKey();
    if (!key) return std::nullopt;

    std::vector<unsigned char> box(kHeader + password.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                          nonce, key->data());
    sodium_memzero(key->data(), key->size());
    return base64_encode(box.data(), static_cast<unsigned>(box.size()));
}

std::string SavedPasswordCipher::open(const std::string& stored) {
    if (stored.empty()) return std::string();
    const std::string box = base64_decode(stored);
    // The decoder stops at the first stray character; only the exact encoding of a sealed box
    // counts, so nothing added to or changed in the stored text slips through.
    if (box.size() < kHeader || base64_encode(reinterpret_cast<const unsigned char*>(box.data()),
                                              static_cast<unsigned>(box.size())) != stored) {
        return std::string();
    }
    auto key = currentKey();
    if (!key) return std::string();

    const auto* bytes = reinterpret_cast<const unsigned char*>(box.data());
    // Cannot wrap below zero, because the check above turned away boxes shorter than kHeader.
    const size_t length = box.size() - kHeader;
    std::vector<unsigned char> plain(length + 1);  // never empty, so data() is a real buffer
    const bool opened = crypto_secretbox_open_easy(
                            plain.data(), bytes + crypto_secretbox_NONCEBYTES,
                            box.size() - crypto_secretbox_NONCEBYTES, bytes, key->data()) == 0;
    sodium_memzero(key->data(), key->size());
    std::string password;
    if (opened) password.assign(reinterpret_cast<const char*>(plain.data()), length);
    // Wiped whether or not the box opened; the returned string is then the one copy made here that
    // remains.
    sodium_memzero(plain.data(), plain.size());
    return password;
}
