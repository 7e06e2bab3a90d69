#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One account of the seed file. The password is only read to be hashed.
struct SeedUser {
    int64_t userId = 0;
    std::string userName;
    std::string password;     // empty: no password (a Facebook account)
    std::string facebookId;   // the Facebook user id; empty: no Facebook identity
    std::string displayName;  // defaults to the user name
    int64_t coin = 0;
    int64_t level = 1;
    int64_t vipId = 0;
    int64_t vipLevel = 0;
    int64_t vipPoint = 0;
    std::string phoneNumber;  // empty: the account still needs phone activation
    std::string email;
    std::string avatarUrl;
    int64_t changeDisplayName = 0;  // how often the display name was changed
};

struct VersionRules {
    std::string current;  // older app versions are told to update
    std::string androidLink;
    std::string iosLink;
    std::string updateMessage;
    // Empty, or a base path such as "/service2/" that version checks arriving
    // under "/service/" are sent to.
    std::string newServicePath;
};

struct GameServerAddress {
    std::string host;
    int64_t port = 0;
    int64_t onlyTopup = 0;
    int64_t active1hot = 0;
};

struct CaptchaRules {
    bool enabled = true;
    std::string fixedAnswer;  // digits; empty: a random answer per captcha
};

struct NewUserRules {
    int64_t coin = 0;
    int64_t level = 1;
};

// The seed file: the service's configuration and its first accounts.
class ServiceSeed {
public:
    VersionRules version;
    GameServerAddress gameServer;
    // An absolute address, or a path starting with "/" on the simulator itself.
    std::string uploadServer;
    CaptchaRules captcha;
    NewUserRules newUser;
    std::vector<SeedUser> users;
    // Lobby data of the call families beyond the account calls (leaderboards,
    // mail, shop, events, ...): one JSON object, compact text. It is the seed's
    // own "data" object merged with every `data/*.json` file beside the seed
    // (in name order, later members replacing earlier ones), so each family
    // keeps its seed in a file of its own.
    std::string dataJson = "{}";

    // Both give false with a message naming the file position or the member
    // at fault, and leave `out` unspecified.
    static bool load(const std::string& path, ServiceSeed& out, std::string& error);
    static bool parse(const std::string& text, ServiceSeed& out, std::string& error);

private:
    static bool mergeDataFiles(const std::string& seedPath, ServiceSeed& out, std::string& error);
};

}  // namespace sim
