#pragma once

#include <map>
#include <optional>
#include <string>

namespace sim {

// The pictures the seed names on the simulator itself (the online avatars,
// the other games' icons, the rewards' pictures, account avatars): small PNG
// files made at start, each of its own colour, served at those addresses.
class SeedPictures {
public:
    // The seed writes an address on the simulator as "{origin}/path"; start() puts the running
    // server's "http://host:port" in its place.
    static constexpr const char* kOriginPlaceholder = "{origin}";
    static std::string withOrigin(const std::string& text, const std::string& origin);

    // Makes a picture for every address in `text` that starts with `origin` and ends in
    // ".png", ".jpg" or ".jpeg".
    void collect(const std::string& text, const std::string& origin);
    void clear() { pictures_.clear(); }

    // The PNG file at `path` ("/media/avatars/top-1.png"), if the seed names it.
    std::optional<std::string> find(const std::string& path) const;
    size_t size() const { return pictures_.size(); }

private:
    std::map<std::string, std::string> pictures_;  // by path
};

}  // namespace sim
