/*
 * Stores the text, font and box of a label and keeps the node's content size in step with them. A
 * change of text, font size or dimensions ends in updateContentSize(), which measures all three
 * through TextMetrics. Font name, colours, outline and alignment take no part in the measure, so
 * their setters just store.
 */
#include "engine/ui/Label.h"

#include "engine/ui/NodeState.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return initAndAutorelease(new (std::nothrow) Label(), text, fontFile, fontSize, dimensions,
                              hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    // The label keeps no mark of the font's kind, so both factories give the same result.
    return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Label::init() {
    return Node::init();
}

bool Label::init(const std::string& text, const std::string& font, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The fields are assigned directly, not through the setters, so the text is measured once,
    // after they are all in place.
    if (!init()) return false;
    text_ = text;
    fontName_ = font;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

size_t Label::getStringLength() const {
    return utf8::length(text_);
}

void Label::setFontName(const std::string& font) {
    fontName_ = font;
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    updateContentSize();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineEnabled_ = true;
    outlineColor_ = color;
    // With no size given, -1 arrives here: after a call with 3, a second call without a size keeps
    // 3.
    if (outlineSize > 0) outlineSize_ = outlineSize;
}

void Label::disableEffect() {
    // Colour and size stay stored, so enabling the outline again without a size brings the old
    // size back.
    outlineEnabled_ = false;
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateContentSize();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    hAlignment_ = hAlignment;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

void Label::updateContentSize() {
    setContentSize(TextMetrics::boxSize(text_, fontSize_, dimensions_));
}

Label* Label::clone() const {
    Label* copy = Label::create();
    if (!copy) return nullptr;
    NodeState::copy(this, copy);
    // Runs after the node state is copied, so the content size that stays is the one measured from
    // the copied text.
    copy->copyTextState(this);
    return copy;
}

void Label::copyTextState(const Label* model) {
    text_ = model->text_;
    fontName_ = model->fontName_;
    fontSize_ = model->fontSize_;
    textColor_ = model->textColor_;
    outlineEnabled_ = model->outlineEnabled_;
    outlineColor_ = model->outlineColor_;
    outlineSize_ = model->outlineSize_;
    dimensions_ = model->dimensions_;
    hAlignment_ = model->hAlignment_;
    vAlignment_ = model->vAlignment_;
    updateContentSize();
}

}  // namespace engine
