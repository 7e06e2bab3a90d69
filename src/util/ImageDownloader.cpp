/*
 * Fetches pictures by address, stores them as files and fills the views that asked. load() shows a
 * file already on disk, or notes the ask in wanted_ and calls start(), which joins the running
 * download of that address or opens one. finish() saves an accepted body and fills the waiters
 * that takeWanted() confirms. inFlight_ lists who joined a download, while wanted_ holds the
 * latest ask of each image, so an outdated waiter may stay in a download and is skipped at its
 * end.
 */
#include "util/ImageDownloader.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/device/FileUtils.h"
#include "engine/device/HttpResponse.h"
#include "engine/ui/ImageHeader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextureCache.h"
#include "util/GUtils.h"
#include "util/LowerAscii.h"
#include "util/md5.h"

namespace {

bool isDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A dotted quad in 127.0.0.0/8, each part a decimal of at most 255.
bool isLoopbackQuad(const std::string& host) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t dot = host.find('.'); ; dot = host.find('.', from)) {
        parts.push_back(host.substr(from, dot == std::string::npos ? dot : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (parts.size() != 4) return false;
    for (const std::string& part : parts) {
        // The digit and length tests come before std::stoi, which throws on text that is no number
        // or is out of range.
        if (!isDigits(part) || part.size() > 3 || std::stoi(part) > 255) return false;
    }
    return std::stoi(parts[0]) == 127;
}

// The host of an address's authority, lower-cased, "" when the authority is malformed. The
// user part before an '@' is not the host: "http://127.0.0.1@example.com/" goes to example.com.
std::string hostOf(const std::string& authority) {
    // Without an '@', rfind gives npos, and npos + 1 wraps to 0, which keeps the whole authority.
    std::string hostPort = authority.substr(authority.rfind('@') + 1);
    std::string host;
    std::string port;
    // A bracketed IPv6 host has colons of its own, so the port is looked for only after the
    // bracket: "[::1]:8080" splits into "[::1]" and "8080".
    if (!hostPort.empty() && hostPort[0] == '[') {
        const size_t close = hostPort.find(']');
        if (close == std::string::npos) return "";
        host = hostPort.substr(0, close + 1);
        const std::string rest = hostPort.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return "";
        port = rest.empty() ? "" : rest.substr(1);
    } else {
        const size_t colon = hostPort.find(':');
        host = hostPort.substr(0, colon);
        port = colon == std::string::npos ? "" : hostPort.substr(colon + 1);
    }
    // An empty port, as in "localhost:", is accepted.
    if (port.size() > 5 || (!port.empty() && !isDigits(port))) return "";
    return lowerAscii(host);
}

}  // namespace

ImageDownloader& ImageDownloader::getInstance() {
    static ImageDownloader* instance = new ImageDownloader();  // lives for the whole run
    return *instance;
}

bool ImageDownloader::isAllowedAddress(const std::string& url) {
    // Spaces, controls and backslashes are read differently by different URL parsers.
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7F || c == '\\') return false;
    }
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = lowerAscii(url.substr(0, schemeEnd));
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    const std::string host = hostOf(url.substr(authorityStart, authorityEnd - authorityStart));
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && (host == "localhost" || host == "[::1]" || isLoopbackQuad(host));
}

bool ImageDownloader::isAcceptedBody(const std::vector<char>& bytes) {
    return bytes.size() <= kMaxBytes &&
           engine::ImageHeader::read(bytes.data(), bytes.size()).isPicture();
}

std::string ImageDownloader::cachePath(const std::string& url, const std::string& extension) {
    return engine::FileUtils::getInstance()->getWritablePath() + md5(url) + extension;
}

void ImageDownloader::load(engine::ui::ImageView* image, const std::string& url,
                           const std::string& key, const std::string& extension,
                           Freshness freshness, const std::string& pagePicture) {
    if (!image) return;
    dropDeadImages();
    if (url.empty() || !isAllowedAddress(url)) {
        forget(image);
        return;
    }
    if (freshness == Freshness::CACHED) {
        const std::string file = cachedFile(url, extension);
        if (!file.empty()) {
            // Withdrawing the earlier ask keeps a download still under way from replacing the
            // cached picture when it ends.
            forget(image);
            image->loadTexture(file, engine::ui::Widget::TextureResType::LOCAL);
            return;
        }
    }
    const Waiter waiter{engine::WeakRef<engine::ui::ImageView>(image), key.empty() ? url : key, pagePicture};
    // Must be noted before start(), since finish() fills only images found in wanted_. It also
    // overwrites what the image asked for before.
    wanted_[image] = waiter;
    start(url, extension, waiter);
}

void ImageDownloader::forget(engine::ui::ImageView* image) {
    wanted_.erase(image);
}

void ImageDownloader::reset() {
    inFlight_.clear();
    cached_.clear();
    wanted_.clear();
}

// A remembered path is checked against the disk on every call, so a file deleted during the run is
// dropped from cached_ and downloaded again. A file left by an earlier run is found by its
// computed path and remembered.
std::string ImageDownloader::cachedFile(const std::string& url, const std::string& extension) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    auto known = cached_.find(url);
    if (known != cached_.end()) {
        if (files->isFileExist(known->second)) return known->second;
        cached_.erase(known);
    }
    const std::string file = cachePath(url, extension);
    if (!files->isFileExist(file)) return "";
    cached_[url] = file;
    return file;
}

void ImageDownloader::start(const std::string& url, const std::string& extension,
                            const Waiter& waiter) {
    auto running = inFlight_.find(url);
    if (running != inFlight_.end()) {
        std::vector<Waiter>& waiters = running->second.waiters;
        // An image asking again for the same address replaces its own entry, so its newest key and
        // page picture count and it is listed once.
        auto same = std::find_if(waiters.begin(), waiters.end(), [&](const Waiter& other) {
            return other.image.get() == waiter.image.get();
        });
        if (same == waiters.end()) {
            waiters.push_back(waiter);
        } else {
            *same = waiter;
        }
        return;
    }
    Download& download = inFlight_[url];
    // reset() does not rewind the counter. If download 1 is forgotten and the same address is
    // loaded again as download 2, the late reply of 1 no longer matches in finish().
    download.id = ++nextId_;
    download.path = cachePath(url, extension);
    download.waiters.push_back(waiter);
    // The callback carries the id and the address rather than a reference to the entry, which may
    // be gone when the reply comes.
    const std::uint64_t id = download.id;
    // The tag is the cache file's name, as every picture download of the game carries it.
    GUtils::GetDataFromUrl(
        url.c_str(),
        [this, id, url](engine::network::HttpClient*, engine::network::HttpResponse* response) {
            finish(id, url, response);
        },
        (md5(url) + extension).c_str(), nullptr, kMaxBytes);
}

void ImageDownloader::finish(std::uint64_t id, const std::string& url,
                             engine::network::HttpResponse* response) {
    auto running = inFlight_.find(url);
    if (running == inFlight_.end() || running->second.id != id) return;
    // The entry leaves inFlight_ before any image is filled, so the address is free for a new
    // download, after a failure too, and the waiters are walked in a local copy.
    const Download download = std::move(running->second);
    inFlight_.erase(running);

    // The order matters: the body is examined only after a successful reply and saved only once
    // accepted. A failed save counts as not accepted, so no image is pointed at a file that was
    // not written.
    const bool accepted = response && response->isSucceed() &&
                          isAcceptedBody(*response->getResponseData()) &&
                          GUtils::SaveBufferToFile(response->getResponseData(),
                                                   download.path.c_str());
    if (accepted) {
        cached_[url] = download.path;
        // The file may replace an older picture of the same name that the cache still holds.
        engine::TextureCache::getInstance()->removeTextureForKey(download.path);
    }
    static const std::string kPage = "<html>";
    const std::vector<char>* body = response && response->isSucceed() ? response->getResponseData() : nullptr;
    // The size is compared first because std::equal reads six bytes of the body. The match is
    // exact and at the very start, so a body beginning with "<HTML>" does not count as a page.
    const bool page = !accepted && body && body->size() >= kPage.size() &&
                      std::equal(kPage.begin(), kPage.end(), body->begin());
    for (const Waiter& waiter : download.waiters) {
        // Asked before looking at the outcome, so a failed download also ends the ask and the
        // image keeps what it shows.
        if (!takeWanted(waiter)) continue;
        if (accepted) {
            waiter.image.get()->loadTexture(download.path, engine::ui::Widget::TextureResType::LOCAL);
        } else if (page && !waiter.pagePicture.empty()) {
            waiter.image.get()->loadTexture(waiter.pagePicture, engine::ui::Widget::TextureResType::PLIST);
        }
    }
}

// If an image asked with key "a" and then with "b", the waiter for "a" is turned down and the
// entry for "b" stays for its own download.
bool ImageDownloader::takeWanted(const Waiter& waiter) {
    engine::ui::ImageView* image = waiter.image.get();
    if (!image) return false;
    auto wanted = wanted_.find(image);
    // The map is keyed by raw pointer, and a new image may get the address of a destroyed one. The
    // weak reference in the entry shows whether it belongs to this image.
    if (wanted == wanted_.end() || wanted->second.image.get() != image ||
        wanted->second.key != waiter.key) {
        return false;
    }
    wanted_.erase(wanted);
    return true;
}

// Run at the start of each load() with an image, so entries of destroyed images do not pile up.
// erase() returns the next entry, which keeps the iteration valid.
void ImageDownloader::dropDeadImages() {
    for (auto it = wanted_.begin(); it != wanted_.end();) {
        it = it->second.image ? std::next(it) : wanted_.erase(it);
    }
}
