/*
 * Keeps a check box's two pictures and its selection. The background alone sets the natural size;
 * the cross is only recorded. A release inside flips the selection and tells the listener, while
 * setSelected changes the same flag silently.
 */
#include "engine/ui/CheckBox.h"

#include "engine/ui/PictureSource.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           TextureResType type) {
    return initAndAutorelease(new (std::nothrow) CheckBox(), background, cross, type);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
    return true;
}

bool CheckBox::init(const std::string& background, const std::string& cross, TextureResType type) {
    if (!init()) return false;
    loadTextures(background, cross, type);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross,
                            TextureResType type) {
    loadTextureBackGround(background, type);
    loadTextureFrontCross(cross, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) {
    Size size;
    // The size is read into a local, so a failed load leaves both the old picture and its size in
    // place.
    if (file.empty() || !PictureSource::load(file, type, &size)) return;
    background_ = ResourceData{file, type};
    backgroundSize_ = size;
    // Comes last because getNaturalSize returns backgroundSize_.
    updateNaturalSize();
}

void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) {
    if (file.empty() || !PictureSource::exists(file, type)) return;
    cross_ = ResourceData{file, type};
}

// The selection flips even with no listener. It changes before the call, so isSelected inside the
// callback agrees with the reported event type.
void CheckBox::onReleasedInside() {
    selected_ = !selected_;
    if (!eventCallback_) return;
    EventCallback callback = eventCallback_;  // the callback may replace itself
    callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

Widget* CheckBox::createCloneInstance() const {
    return CheckBox::create();
}

// The listener is not copied: the target keeps its own, and a new box has none until
// addEventListener is called.
void CheckBox::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    if (auto* box = dynamic_cast<const CheckBox*>(model)) {
        background_ = box->background_;
        cross_ = box->cross_;
        backgroundSize_ = box->backgroundSize_;
        selected_ = box->selected_;
    }
}

}  // namespace ui
}  // namespace engine
