/*
 * Makes up random login details for a new player, drawing each character independently from a
 * fixed alphabet.
 */
#include "PlayAccount.h"

#include <random>

namespace {

std::string randomFrom(const std::string& alphabet, size_t length) {
    static std::random_device device;
    // Both bounds are inclusive, hence the minus one; an empty alphabet would wrap around.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string out;
    for (size_t i = 0; i < length; ++i) out += alphabet[pick(device)];
    return out;
}

const std::string kDigits = "0123456789";

}  // namespace

PlayAccount PlayAccount::fresh() {
    PlayAccount account;
    account.userName = "khach" + randomFrom(kDigits, 7);
    // The alphabet leaves out l, o, 0 and 1, which are easily misread.
    account.password = randomFrom("abcdefghijkmnpqrstuvwxyz23456789", 12);
    account.phoneNumber = freshPhoneNumber();
    return account;
}

std::string PlayAccount::freshPhoneNumber() {
    return "09" + randomFrom(kDigits, 8);
}
