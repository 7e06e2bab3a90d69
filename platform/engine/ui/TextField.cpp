/*
 * Edits a line of text under an optional length limit, and tracks which field holds the keyboard.
 * Attaching moves the shared gAttachedField pointer from the previous field to this one, and the
 * key functions act just while attached_ is set. Edits follow one path: change text_, update the
 * natural size, then fire the event, so a callback sees the finished state. The size is measured
 * from the displayed text, so the placeholder and the mask affect it too.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace ui {
namespace {

// The field holding the keyboard, if any.
TextField* gAttachedField = nullptr;

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    return initAndAutorelease(new (std::nothrow) TextField(), placeholder, fontName, fontSize);
}

TextField::~TextField() {
    // Prevents the shared pointer from outliving the field. No detach event is sent from here.
    if (gAttachedField == this) gAttachedField = nullptr;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
    return true;
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    placeholder_ = placeholder;
    fontName_ = fontName;
    fontSize_ = fontSize;
    updateNaturalSize();
    return true;
}

std::string TextField::fitToMaxLength(const std::string& text) const {
    // The limit is applied as text comes in; turning it on or lowering it later does not cut text
    // already held. With a limit of 3, "abcd" becomes "abc"; with 0 it becomes empty.
    if (!maxLengthEnabled_) return text;
    return utf8::prefix(text, static_cast<size_t>(maxLength_));
}

void TextField::setString(const std::string& text) {
    text_ = fitToMaxLength(text);
    updateNaturalSize();
}

size_t TextField::getStringLength() const {
    return utf8::length(text_);
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (!passwordEnabled_) return text_;
    std::string masked;
    size_t count = utf8::length(text_);
    // The reserve is in bytes while the count is in characters: four characters under a three-byte
    // mask need 12 bytes.
    masked.reserve(count * passwordStyle_.size());
    for (size_t i = 0; i < count; ++i) masked += passwordStyle_;
    return masked;
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    updateNaturalSize();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    updateNaturalSize();
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    updateNaturalSize();
}

void TextField::setPasswordStyleText(const std::string& style) {
    std::string mask = utf8::first(style);
    // An empty style keeps the current mask, so a password field does not end up showing nothing.
    if (mask.empty()) return;
    passwordStyle_ = mask;
    updateNaturalSize();
}

void TextField::attachWithIME() {
    if (attached_) return;
    // The previous field lets go first, so its detach event comes before this field's attach
    // event, and its clearing of the shared pointer cannot undo the assignment below.
    if (gAttachedField && gAttachedField != this) gAttachedField->detachWithIME();
    attached_ = true;
    gAttachedField = this;
    fireEvent(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    // The state changes before the event is sent, so a callback that calls detachWithIME again
    // returns at once and no second event follows.
    attached_ = false;
    if (gAttachedField == this) gAttachedField = nullptr;
    fireEvent(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!attached_ || text.empty()) return;
    std::string added = text;
    if (maxLengthEnabled_) {
        size_t length = utf8::length(text_);
        // With a limit of 5 and 3 characters held, room is 2 and "abc" adds "ab". Text already at
        // or over the limit gives 0; subtracting there without the test would wrap round to a huge
        // unsigned value.
        size_t room = length < static_cast<size_t>(maxLength_) ? maxLength_ - length : 0;
        added = utf8::prefix(text, room);
    }
    if (added.empty()) return;  // nothing fitted
    text_ += added;
    updateNaturalSize();
    fireEvent(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!attached_ || text_.empty()) return;
    text_ = utf8::dropLast(text_);
    updateNaturalSize();
    fireEvent(EventType::DELETE_BACKWARD);
}

void TextField::fireEvent(EventType type) {
    if (!eventCallback_) return;
    EventCallback callback = eventCallback_;  // the callback may replace itself
    // Keeps the field alive if the callback drops the last outside reference. The matching
    // autorelease puts off the release, so the field is still valid when control returns to the
    // calling method.
    retain();
    callback(this, type);
    autorelease();
}

Size TextField::getNaturalSize() const {
    return TextMetrics::measure(getDisplayedText(), fontSize_);
}

void TextField::onReleasedInside() {
    attachWithIME();
}

Widget* TextField::createCloneInstance() const {
    return TextField::create();
}

void TextField::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    auto* field = dynamic_cast<const TextField*>(model);
    // The keyboard state and the event callback are left out below, so a clone starts detached and
    // without a listener.
    if (!field) return;
    text_ = field->text_;
    placeholder_ = field->placeholder_;
    placeholderColor_ = field->placeholderColor_;
    textColor_ = field->textColor_;
    fontName_ = field->fontName_;
    fontSize_ = field->fontSize_;
    hAlignment_ = field->hAlignment_;
    vAlignment_ = field->vAlignment_;
    maxLengthEnabled_ = field->maxLengthEnabled_;
    maxLength_ = field->maxLength_;
    passwordEnabled_ = field->passwordEnabled_;
    passwordStyle_ = field->passwordStyle_;
}

}  // namespace ui
}  // namespace engine
