/*
 * Builds a frame from a sheet's file and its cut-out data, and holds one reference to the sheet's
 * texture until the frame is destroyed. Both create overloads end in the same init.
 */
#include "engine/ui/SpriteFrame.h"

#include "engine/base/CreateFunc.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    // Untrimmed and unrotated: a 32x16 rectangle gives an original size of 32x16.
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    return initAndAutorelease(new (std::nothrow) SpriteFrame(), textureFile, rect, rotated, offset,
                              originalSize);
}

SpriteFrame::~SpriteFrame() {
    safeRelease(texture_);
}

bool SpriteFrame::init(const std::string& textureFile, const Rect& rect, bool rotated,
                       const Vec2& offset, const Size& originalSize) {
    textureFile_ = textureFile;
    // The result is not checked and init still returns true, so users of getTexture must expect
    // null.
    texture_ = TextureCache::getInstance()->addImage(textureFile);
    safeRetain(texture_);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
