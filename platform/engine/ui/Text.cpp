/*
 * Holds a label's text and style and measures the space the text needs. Changes to the text, font
 * size or text area end in updateNaturalSize, and the size itself comes from getNaturalSize, which
 * leads to getAutoRenderSize. Font name, colours, outline and alignment play no part in that
 * measurement, so changing them does not ask for a new size.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return initAndAutorelease(new (std::nothrow) Text(), text, fontName, fontSize);
}

bool Text::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    setString(text);
    // Needed although setString also does this: setString returns early when the text is
    // unchanged, as with an empty string on a new label, and the new font size would then go
    // unmeasured.
    updateNaturalSize();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateNaturalSize();
}

size_t Text::getStringLength() const {
    return utf8::length(text_);
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    updateNaturalSize();
}

void Text::enableOutline(const Color4B& color, int outlineSize) {
    outlineEnabled_ = true;
    outlineColor_ = color;
    // With 0 or less the outline is still turned on and recoloured.
    if (outlineSize > 0) outlineSize_ = outlineSize;
}

void Text::disableEffect() {
    outlineEnabled_ = false;
}

void Text::setTextAreaSize(const Size& size) {
    textAreaSize_ = size;
    updateNaturalSize();
}

Size Text::getAutoRenderSize() const {
    return TextMetrics::boxSize(text_, fontSize_, textAreaSize_);
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    // A model of another widget type contributes just the base properties.
    if (auto* text = dynamic_cast<const Text*>(model)) {
        text_ = text->text_;
        fontName_ = text->fontName_;
        fontSize_ = text->fontSize_;
        textColor_ = text->textColor_;
        outlineEnabled_ = text->outlineEnabled_;
        outlineColor_ = text->outlineColor_;
        outlineSize_ = text->outlineSize_;
        textAreaSize_ = text->textAreaSize_;
        hAlignment_ = text->hAlignment_;
        vAlignment_ = text->vAlignment_;
    }
}

}  // namespace ui
}  // namespace engine
