#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture on screen: a texture (from a file) or a sprite frame (a rectangle
// of a sheet). Its content size is the picture's size. Nothing is drawn; the
// sprite keeps which file or frame it shows and its flips.
class Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Sprite)
    // nullptr (reported once by the texture cache) when the file is missing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    // nullptr for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr (reported once by the frame cache) when no frame has the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    ~Sprite() override;

    bool init() override;
    bool init(const std::string& file);
    bool init(const std::string& file, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(SpriteFrame* frame);

    // A missing file keeps what the sprite showed (reported once).
    virtual void setTexture(const std::string& file);
    // The whole texture; nullptr clears the picture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The picture file shown: the texture's name, or the frame's sheet (kept
    // even when the sheet's picture is missing); "" when none.
    const std::string& getTextureFile() const { return textureFile_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // An unknown name keeps the current picture (reported once).
    virtual void setSpriteFrame(const std::string& name);
    // The frame shown, or nullptr when the picture came from a file.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The name the frame was set by ("" when set by object or from a file).
    const std::string& getSpriteFrameName() const { return frameName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // A copy of this sprite's own state (node state, picture, flips); children
    // are not copied.
    Sprite* clone() const;

protected:
    Sprite();

    void copySpriteState(const Sprite* model);

private:
    void showTexture(Texture2D* texture, const Rect& rect);

    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    std::string textureFile_;
    std::string frameName_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
