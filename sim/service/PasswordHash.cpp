/*
 * Hashes and checks passwords with libsodium, holding callers back once as many hashes run as
 * there are cores. make() and verify() each hold a Slot while libsodium works, and a caller that
 * finds none free sleeps until another gives one back. With no stored hash, verify() still runs a
 * check, against dummy().
 */
#include "service/PasswordHash.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace sim {

namespace {

// Each hash takes 64 MiB for a moment: a burst of logins runs one hash per
// core and the rest wait their turn, so memory stays bounded while logins scale.
class HashSlots {
public:
    // hardware_concurrency() may return 0 when the count is unknown, and with no slot at all
    // take() would wait for ever.
    HashSlots() : free_(std::max(1u, std::thread::hardware_concurrency())) {}

    void take() {
        std::unique_lock<std::mutex> lock(mutex_);
        freed_.wait(lock, [this] { return free_ > 0; });
        --free_;
    }
    void give() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++free_;
        }
        freed_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    unsigned free_;
};

HashSlots& slots() {
    static HashSlots s;
    return s;
}

struct Slot {
    Slot() { slots().take(); }
    ~Slot() { slots().give(); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
};

std::atomic<uint64_t> verificationCount{0};

std::mutex beforeMutex;
std::function<void()> beforeVerify;

}  // namespace

std::string PasswordHash::make(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    Slot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return out;
}

const std::string& PasswordHash::dummy() {
    static const std::string hash = [] {
        unsigned char secret[16];
        randombytes_buf(secret, sizeof secret);
        return make(std::string(reinterpret_cast<const char*>(secret), sizeof secret));
    }();
    return hash;
}

bool PasswordHash::verify(const std::string& hash, const std::string& password) {
    std::function<void()> before;
    {
        std::lock_guard<std::mutex> lock(beforeMutex);
        // Copied under the lock but called outside it, so the function may itself call
        // setBeforeVerifyForTesting().
        before = beforeVerify;
    }
    if (before) before();
    ++verificationCount;
    // dummy() is asked for before the slot is taken: its first use runs make(), which takes a slot
    // itself, and with a single slot the two would wait for each other.
    const std::string& checked = hash.empty() ? dummy() : hash;
    bool matches = false;
    {
        Slot slot;
        matches = !checked.empty() &&
                  crypto_pwhash_str_verify(checked.c_str(), password.data(), password.size()) == 0;
    }
    // A match against the dummy hash is still a refusal.
    return matches && !hash.empty();
}

uint64_t PasswordHash::verifications() {
    return verificationCount;
}

void PasswordHash::setBeforeVerifyForTesting(std::function<void()> before) {
    std::lock_guard<std::mutex> lock(beforeMutex);
    beforeVerify = std::move(before);
}

}  // namespace sim
