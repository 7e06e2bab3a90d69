/*
 * Builds reference-counted picture records from values the caller has already found; no file is
 * opened here.
 */
#include "engine/ui/Texture2D.h"

#include <new>

namespace engine {

Texture2D* Texture2D::create(const std::string& path, const std::string& fullPath, int width,
                             int height) {
    auto* texture = new (std::nothrow) Texture2D(path, fullPath, width, height);
    // The caller must retain the texture to keep it; a failed allocation gives nullptr.
    if (texture) texture->autorelease();
    return texture;
}

Texture2D::Texture2D(const std::string& path, const std::string& fullPath, int width, int height)
    : path_(path), fullPath_(fullPath), width_(width), height_(height) {}

}  // namespace engine
