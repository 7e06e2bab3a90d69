/*
 * Keeps a picture as a texture, an optional frame, a rectangle and the names they were found by,
 * and gives the node the picture's size. The factories pass their arguments to a matching init,
 * which ends in showTexture for a plain texture or setSpriteFrame for a frame. Those two replace
 * the whole group of fields together, so the getters agree on what is shown. The sprite owns one
 * reference to its texture and one to its frame, dropped in the destructor.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/NodeState.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    return initAndAutorelease(new (std::nothrow) Sprite(), file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return initAndAutorelease(new (std::nothrow) Sprite(), file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return initAndAutorelease(new (std::nothrow) Sprite(), texture);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return initAndAutorelease(new (std::nothrow) Sprite(), frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite() {
    safeRelease(texture_);
    safeRelease(frame_);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::init(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // The texture is looked up before the node is set up, so a missing file fails without touching
    // the node.
    if (!texture || !init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::init(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture || !init()) return false;
    showTexture(texture, rect);
    return true;
}

bool Sprite::init(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::init(SpriteFrame* frame) {
    // The null check is what makes createWithSpriteFrameName fail for an unknown name, since the
    // lookup result is passed on unchecked.
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file)) setTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    // Without a texture the rectangle is zero, so the content size drops to zero as well.
    showTexture(texture, texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::showTexture(Texture2D* texture, const Rect& rect) {
    // Retain comes before release: setting the texture already held could otherwise destroy it
    // when this sprite has the last reference.
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
    safeRelease(frame_);
    frame_ = nullptr;
    frameName_.clear();
    textureFile_ = texture ? texture->getPath() : std::string();
    setTextureRect(rect);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    safeRelease(frame_);
    frame_ = frame;
    frameName_.clear();
    Texture2D* texture = frame->getTexture();
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
    // Taken from the frame, not from the texture, because a frame can name its sheet while its
    // texture is null.
    textureFile_ = frame->getTextureFile();
    rect_ = frame->getRect();
    // The size before trimming is used, not the rectangle's. A 30x20 rectangle cut from a 40x40
    // picture gives a content size of 40x40 while rect_ stays 30x20.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return;
    setSpriteFrame(frame);
    frameName_ = name;
}

Sprite* Sprite::clone() const {
    // The copy is a plain Sprite even when this object is of a derived class. It shares the
    // texture and frame, with its own references to both.
    Sprite* copy = Sprite::create();
    if (copy) copy->copySpriteState(this);
    return copy;
}

void Sprite::copySpriteState(const Sprite* model) {
    NodeState::copy(model, this);
    safeRetain(model->texture_);
    safeRelease(texture_);
    texture_ = model->texture_;
    safeRetain(model->frame_);
    safeRelease(frame_);
    frame_ = model->frame_;
    textureFile_ = model->textureFile_;
    frameName_ = model->frameName_;
    rect_ = model->rect_;
    flippedX_ = model->flippedX_;
    flippedY_ = model->flippedY_;
    // Copied from the model's node, not worked out from rect_, because the two differ for a
    // trimmed frame.
    setContentSize(model->getContentSize());
}

}  // namespace engine
