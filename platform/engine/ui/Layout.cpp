/*
 * Holds the background and clipping state of a panel and copies it to clones; nothing is drawn
 * here.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/PictureSource.h"

namespace engine {
namespace ui {

Layout::Layout() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}

void Layout::setBackGroundColor(const Color3B& color) {
    backGroundColor_ = color;
    // Just NONE is replaced: a panel already set to GRADIENT keeps that type and takes the new
    // colour.
    if (backGroundColorType_ == BackGroundColorType::NONE) {
        backGroundColorType_ = BackGroundColorType::SOLID;
    }
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    if (file.empty()) {
        removeBackGroundImage();
        return;
    }
    // A check of existence is enough, since a panel keeps the picture's name and does not take its
    // size.
    if (PictureSource::exists(file, type)) backGroundImage_ = ResourceData{file, type};
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    if (auto* layout = dynamic_cast<const Layout*>(model)) {
        backGroundColorType_ = layout->backGroundColorType_;
        backGroundColor_ = layout->backGroundColor_;
        backGroundColorOpacity_ = layout->backGroundColorOpacity_;
        backGroundImage_ = layout->backGroundImage_;
        clippingEnabled_ = layout->clippingEnabled_;
    }
}

}  // namespace ui
}  // namespace engine
