#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/WeakRef.h"

namespace engine {
namespace network {
class HttpResponse;
}  // namespace network
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

// The one way a screen shows a picture from an address (avatars of the user, of the house, of
// players at a table or in a list). Pictures are cached in the writable folder as the MD5 of
// the address followed by the extension the caller names, and remembered by address for the
// run. One download runs per address at a time; every picture waiting for it is filled when it
// ends. Only https addresses are fetched, or http on a loopback host. A download is cut off as
// soon as its body passes kMaxBytes, and a body is written to disk only when it is a picture
// (PNG or JPEG) within that cap; anything else fills nothing.
//
// A picture is filled only while its image lives and still asks for it: every load names a
// key (the player the image shows, by default the address), and a later load or forget() for
// the same image wins over a download still under way. Main thread only.
class ImageDownloader {
public:
    static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

    enum class Freshness {
        CACHED,   // a picture on disk is shown at once, without a download
        REFRESH,  // downloaded again even when on disk: the address may show a new picture
    };

    static ImageDownloader& getInstance();

    // Shows the picture at `url` in `image`: at once from the cache, else when its download
    // ends. A refused or empty address only withdraws what the image asked for before.
    // A reply that is a web page (its body begins with "<html>") shows `pagePicture`, a frame
    // of a loaded atlas, when one is named.
    void load(engine::ui::ImageView* image, const std::string& url, const std::string& key = "",
              const std::string& extension = ".jpg", Freshness freshness = Freshness::CACHED,
              const std::string& pagePicture = "");
    // The image asks for no picture any more (its seat emptied, its row reused for nobody).
    void forget(engine::ui::ImageView* image);

    // https, or http to 127.0.0.0/8, localhost or [::1].
    static bool isAllowedAddress(const std::string& url);
    // Whether `bytes` may be written to the cache: a whole picture header within the cap.
    static bool isAcceptedBody(const std::vector<char>& bytes);
    // Where the picture of `url` is cached.
    static std::string cachePath(const std::string& url, const std::string& extension);

    size_t downloadsInFlight() const { return inFlight_.size(); }
    // Forgets the cache by address, the downloads under way (their replies are then ignored)
    // and what every image asks for. Files on disk stay.
    void reset();

private:
    struct Waiter {
        engine::WeakRef<engine::ui::ImageView> image;
        std::string key;
        std::string pagePicture;
    };
    struct Download {
        std::uint64_t id = 0;
        std::string path;
        std::vector<Waiter> waiters;
    };

    ImageDownloader() = default;

    // The cached file of `url` when it is on disk, else "".
    std::string cachedFile(const std::string& url, const std::string& extension);
    void start(const std::string& url, const std::string& extension, const Waiter& waiter);
    void finish(std::uint64_t id, const std::string& url, engine::network::HttpResponse* response);
    // True when the image of `waiter` lives and still asks for its key; the ask is then done.
    bool takeWanted(const Waiter& waiter);
    void dropDeadImages();

    std::unordered_map<std::string, Download> inFlight_;    // by address
    std::unordered_map<std::string, std::string> cached_;  // address to file
    std::unordered_map<const engine::ui::ImageView*, Waiter> wanted_;
    std::uint64_t nextId_ = 0;
};
