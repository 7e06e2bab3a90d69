#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture2D;

// One picture cut out of a sprite sheet: the sheet's file and the rectangle
// in it. The texture is looked up in the texture cache when the frame is made
// and may be null when the sheet's picture is missing; the frame still names
// its file.
class SpriteFrame : public Ref {
public:
    // The original size is the rectangle's size.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    ~SpriteFrame() override;

    const std::string& getTextureFile() const { return textureFile_; }
    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The picture's size before the sheet trimmed it; a sprite takes this size.
    const Size& getOriginalSize() const { return originalSize_; }

    bool init(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

private:
    SpriteFrame() = default;

    std::string textureFile_;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
