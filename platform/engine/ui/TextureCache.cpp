#include "engine/ui/TextureCache.h"

#include <cstdint>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/ui/Texture2D.h"

namespace engine {
namespace {

uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}

// The width and height in a PNG's header (signature, then the IHDR chunk);
// 0 x 0 when the file is not a PNG.
void readPngSize(const std::string& fullPath, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    width = 0;
    height = 0;
    unsigned char header[24] = {};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return;
    for (size_t i = 0; i < sizeof kSignature; ++i) {
        if (header[i] != kSignature[i]) return;
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return;
    uint32_t w = bigEndian32(header + 16);
    uint32_t h = bigEndian32(header + 20);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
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
        Log::once("TextureCache.missing:" + path, "TextureCache: missing image " + path);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    readPngSize(fullPath, width, height);
    Texture2D* texture = Texture2D::create(path, fullPath, width, height);
    if (!texture) return nullptr;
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
    textures_.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> old;
    old.swap(textures_);
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
