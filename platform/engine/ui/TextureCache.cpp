/*
 * Keeps one texture per requested name and holds a reference to each until it is removed. A
 * request is answered from the map first; otherwise the path is resolved, the pixel size is read
 * from the file's header, and the new texture is stored.
 */
#include "engine/ui/TextureCache.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/ui/PngHeader.h"
#include "engine/ui/Texture2D.h"

namespace engine {
namespace {

// The width and height in a PNG's header; 0 x 0 when the file is not a PNG.
void readPngSize(const std::string& fullPath, int& width, int& height) {
    // Zeroed first, so a file that cannot be opened or is shorter than the header reports 0 x 0.
    width = 0;
    height = 0;
    unsigned char header[PngHeader::kSize] = {};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return;
    PngHeader::readSize(header, sizeof header, width, height);
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();  // lives for the whole run
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        // Failures are not cached, so a later call searches for the file again.
        Log::once("TextureCache.missing:" + path, "TextureCache: missing image " + path);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    readPngSize(fullPath, width, height);
    Texture2D* texture = Texture2D::create(path, fullPath, width, height);
    if (!texture) return nullptr;
    // The cache's own reference, balanced by release() on removal; create() returns an
    // autoreleased object.
    texture->retain();
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    Texture2D* texture = it->second;
    // Erased before the release, so the map never holds a pointer that may already be destroyed.
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    // The map is emptied before any release, for the same reason.
    std::unordered_map<std::string, Texture2D*> old;
    old.swap(textures_);
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
