#pragma once

#include <functional>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A text input. The keyboard is attached by attachWithIME (or a tap ending on
// the field) and detached by detachWithIME or didNotSelectSelf; one field at a
// time holds it. While attached, insertText and deleteBackward act as the
// keyboard's keys. Lengths count characters (UTF-8 code points); with the
// maximum length on, longer input is cut. In password mode getString gives the
// typed text while the field shows one mask character per character.
// Touch enabled from the start; by default it takes the size of what it shows.
class TextField : public Widget {
public:
    static constexpr float kDefaultFontSize = 20.f;

    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(TextField)
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);

    ~TextField() override;

    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    // Cut to the maximum length when that is on; sends no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    // What a person sees: the text, masked in password mode, or the
    // placeholder while the text is empty.
    std::string getDisplayedText() const;
    bool isShowingPlaceHolder() const { return text_.empty(); }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color3B& color) { placeholderColor_ = Color4B(color); }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlignment_; }
    void setTextVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getTextVerticalAlignment() const { return vAlignment_; }

    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    // The first character of `style` masks each typed character ("*" at first).
    void setPasswordStyleText(const std::string& style);
    const std::string& getPasswordStyleText() const { return passwordStyle_; }

    // Sends ATTACH_WITH_IME (the field holding the keyboard before is detached
    // first); nothing when already attached.
    void attachWithIME();
    // Sends DETACH_WITH_IME; nothing when not attached.
    void detachWithIME();
    // A touch went elsewhere: the keyboard leaves this field.
    void didNotSelectSelf() { detachWithIME(); }
    bool getAttachWithIME() const { return attached_; }

    // Keyboard input; ignored while detached. insertText adds what fits in
    // the maximum length and sends INSERT_TEXT when something was added.
    void insertText(const std::string& text);
    // Removes the last character and sends DELETE_BACKWARD (nothing on an
    // empty field).
    void deleteBackward();

    // Replaces the event callback.
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

protected:
    TextField() = default;

    Size getNaturalSize() const override;
    void onReleasedInside() override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    std::string fitToMaxLength(const std::string& text) const;
    void fireEvent(EventType type);

    std::string text_;
    std::string placeholder_;
    Color4B placeholderColor_ = Color4B::GRAY;
    Color4B textColor_ = Color4B::WHITE;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool passwordEnabled_ = false;
    std::string passwordStyle_ = "*";
    bool attached_ = false;
    EventCallback eventCallback_;
};

}  // namespace ui
}  // namespace engine
