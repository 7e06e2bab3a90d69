#pragma once

#include <string>

#include "engine/base/Color4B.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A text widget. By default it takes the size of its text (TextMetrics);
// with a text area it wraps at the area's width, and with adaptation turned
// off it keeps the size it is given.
class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 20.f;

    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters (UTF-8 code points).
    size_t getStringLength() const;

    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline size of 0 or less keeps the current size (1 at first).
    void enableOutline(const Color4B& color, int outlineSize = 1);
    // Drops the outline.
    void disableEffect();
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }

    // A width above 0 wraps the text; a height of 0 follows the wrapped text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return textAreaSize_; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }

    // The size the text takes laid out in its area.
    Size getAutoRenderSize() const;

protected:
    Text() = default;

    Size getNaturalSize() const override { return getAutoRenderSize(); }
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    std::string text_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    Color4B textColor_ = Color4B::WHITE;
    bool outlineEnabled_ = false;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineSize_ = 1;
    Size textAreaSize_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

}  // namespace ui
}  // namespace engine
