#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

// The pictures loaded so far, by the name they were asked for. Files are found
// through the file utilities' search paths. A missing file gives nullptr and
// is reported once in the engine log. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture, or a new one read from the file (held by the cache).
    Texture2D* addImage(const std::string& path);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, Texture2D*> textures_;
};

}  // namespace engine
