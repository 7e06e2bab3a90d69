/*
 * Keeps a picture's name and measured size together and reports that size to the base widget as
 * the natural one, which loadTexture() asks it to apply again.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/PictureSource.h"

namespace engine {
namespace ui {

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    return initAndAutorelease(new (std::nothrow) ImageView(), file, type);
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!init()) return false;
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    Size size;
    // The size is measured into a local, so a failed load leaves the old name and the old size
    // both in place.
    if (file.empty() || !PictureSource::load(file, type, &size)) return;
    picture_ = ResourceData{file, type};
    pictureSize_ = size;
    updateNaturalSize();
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    if (auto* image = dynamic_cast<const ImageView*>(model)) {
        // Copied straight from the model, with no second load of the picture.
        picture_ = image->picture_;
        pictureSize_ = image->pictureSize_;
        scale9Enabled_ = image->scale9Enabled_;
    }
}

}  // namespace ui
}  // namespace engine
