/*
 * Keeps a button's three picture names, the size of the normal picture and an optional title
 * label. Loading the normal picture sets the natural size, and any size change centres the title
 * again. Title setters go through getTitleRenderer, which makes the label on first use; title
 * getters only look, and answer with defaults while there is none.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Label.h"
#include "engine/ui/PictureSource.h"

namespace engine {
namespace ui {
namespace {

// The title getters return references, so the empty answer needs a string that outlives the call.
const std::string kNoText;

}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    return initAndAutorelease(new (std::nothrow) Button(), normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
    // The widget must be set up before the pictures load, since the normal one updates its size. A
    // picture that fails to load does not make init fail.
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// Returns true only when the slot has changed. An empty name or a missing picture leaves it
// untouched, so callers can skip whatever depends on the new picture.
bool Button::loadPicture(ResourceData& slot, const std::string& file, TextureResType type) {
    if (file.empty()) return false;
    if (!PictureSource::exists(file, type)) return false;
    slot = ResourceData{file, type};
    return true;
}

// Only this picture decides the natural size. Leaving early keeps normalSize_ in step with normal_
// when nothing was loaded.
void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    if (!loadPicture(normal_, file, type)) return;
    normalSize_ = PictureSource::sizeOf(normal_);
    // Must follow the assignment above, because getNaturalSize returns normalSize_.
    updateNaturalSize();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    loadPicture(pressed_, file, type);
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    loadPicture(disabled_, file, type);
}

Size Button::getNaturalSize() const {
    return normalSize_;
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
}

const std::string& Button::getTitleText() const {
    return title_ ? title_->getString() : kNoText;
}

void Button::setTitleColor(const Color3B& color) {
    getTitleRenderer()->setTextColor(Color4B(color));
}

Color3B Button::getTitleColor() const {
    return title_ ? Color3B(title_->getTextColor()) : Color3B::WHITE;
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return title_ ? title_->getFontSize() : kDefaultTitleFontSize;
}

void Button::setTitleFontName(const std::string& name) {
    getTitleRenderer()->setFontName(name);
}

const std::string& Button::getTitleFontName() const {
    return title_ ? title_->getFontName() : kNoText;
}

Label* Button::getTitleRenderer() {
    if (!title_) {
        title_ = Label::createWithSystemFont("", "", kDefaultTitleFontSize);
        addChild(title_);
        // A label made after the last size change would otherwise stay uncentred until the next
        // one.
        centreTitle();
    }
    return title_;
}

void Button::centreTitle() {
    // The size can change before any title exists. For a 200 x 60 button the title goes to (100,
    // 30).
    if (!title_) return;
    const Size& size = getContentSize();
    title_->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    centreTitle();
}

bool Button::isRendererChild(const Node* child) const {
    // Without the null test, a null child would match while the button has no title.
    return child && child == title_;
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

// The base part is copied from any widget, the rest only from another button. The picture records
// are taken over directly with their measured size, so nothing is looked up again.
void Button::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    auto* button = dynamic_cast<const Button*>(model);
    if (!button) return;
    normal_ = button->normal_;
    pressed_ = button->pressed_;
    disabled_ = button->disabled_;
    normalSize_ = button->normalSize_;
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
    // The label is made only when the model has one, so copying an untitled button creates no
    // empty title.
    if (button->title_) {
        Label* title = getTitleRenderer();
        title->copyTextState(button->title_);
        title->setVisible(button->title_->isVisible());
    }
    centreTitle();
}

}  // namespace ui
}  // namespace engine
