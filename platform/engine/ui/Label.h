#pragma once

#include <string>

#include "engine/base/Color4B.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A line or box of text in a TrueType font (the font file's name is kept; no
// glyph is drawn). The content size follows the text through TextMetrics, or
// the dimensions where they are set.
class Label : public Node {
public:
    static constexpr float kDefaultFontSize = 20.f;

    ENGINE_CREATE_FUNC(Label)
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& font, float fontSize,
              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters (UTF-8 code points).
    size_t getStringLength() const;

    void setFontName(const std::string& font);
    // The TrueType file ("fonts/Roboto_Regular.ttf") or the system font name.
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    // An outline size of 0 or less keeps the current size (1 at first).
    void enableOutline(const Color4B& color, int outlineSize = -1);
    // Drops the outline.
    void disableEffect();
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }

    // A dimension of 0 follows the text (the height wraps at the width).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // A copy of the label's own state; children are not copied.
    Label* clone() const;
    // Copies the text state (string, font, colours, outline, box, alignment).
    void copyTextState(const Label* model);

protected:
    Label();

private:
    void updateContentSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    Color4B textColor_ = Color4B::WHITE;
    bool outlineEnabled_ = false;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineSize_ = 1;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
};

}  // namespace engine
