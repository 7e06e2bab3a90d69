/*
 * Replaces the origin placeholder in seed text with the running server's address, then scans the
 * text for picture addresses on that server and draws a small PNG for each path. Text has to pass
 * through withOrigin before collect, which searches for the real origin. The finished files stay
 * in memory, keyed by path, for find to return.
 */
#include "service/SeedPictures.h"

#include <sodium.h>

#include <cstdint>
#include <vector>

#include "service/PngFile.h"

namespace sim {

namespace {

constexpr int kSide = 64;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A square with a border, its colours taken from the path, so that pictures tell apart.
std::string pictureFor(const std::string& path) {
    // The first three bytes colour the inside and the last three the border, so one path gives the
    // same picture on every run.
    unsigned char hash[6];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(path.data()),
                       path.size(), nullptr, 0);
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool border = x < 4 || y < 4 || x >= kSide - 4 || y >= kSide - 4;
            const size_t at = (static_cast<size_t>(y) * kSide + x) * 3;
            for (int c = 0; c < 3; ++c) pixels[at + c] = hash[border ? 3 + c : c];
        }
    }
    return PngFile::encode(kSide, kSide, 3, pixels);
}

}  // namespace

std::string SeedPictures::withOrigin(const std::string& text, const std::string& origin) {
    const std::string placeholder = kOriginPlaceholder;
    std::string out;
    size_t at = 0;
    for (size_t found = text.find(placeholder); found != std::string::npos;
         found = text.find(placeholder, at)) {
        out.append(text, at, found - at).append(origin);
        // Resumes behind the placeholder in the source text, so an origin is never itself
        // searched.
        at = found + placeholder.size();
    }
    return out.append(text, at, std::string::npos);
}

void SeedPictures::collect(const std::string& text, const std::string& origin) {
    // An empty origin would match at every position.
    if (origin.empty()) return;
    for (size_t at = text.find(origin); at != std::string::npos; at = text.find(origin, at + 1)) {
        const size_t start = at + origin.size();
        if (start >= text.size() || text[start] != '/') continue;
        // In JSON text an address ends at its closing quote; without any end mark the rest of the
        // text is taken.
        const size_t end = text.find_first_of("\"\\ ", start);
        const std::string path = text.substr(start, end == std::string::npos ? end : end - start);
        if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
            if (!pictures_.count(path)) pictures_[path] = pictureFor(path);
        }
    }
}

std::optional<std::string> SeedPictures::find(const std::string& path) const {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) return std::nullopt;
    return found->second;
}

}  // namespace sim
