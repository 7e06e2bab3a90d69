#pragma once

#include <string>

// The account a new player makes on the first run: a user name and a password of 8 to 16
// letters and digits, and a phone number for the activation, all picked at random so that runs
// never collide.
class PlayAccount {
public:
    static PlayAccount fresh();
    // A phone number alone (the activation of a restored account).
    static std::string freshPhoneNumber();

    std::string userName;
    std::string password;
    std::string phoneNumber;
};
