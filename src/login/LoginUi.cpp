/*
 * Finds, styles, reads and length-checks the text fields of the login forms; it keeps no state,
 * and a null field is accepted throughout.
 */
#include "login/LoginUi.h"

#include "engine/base/Color4B.h"
#include "engine/ui/TextField.h"
#include "util/ChildAs.h"

namespace {

constexpr std::size_t kMinLength = 8;
constexpr std::size_t kMaxLength = 16;
const engine::Color4B kPlaceholderColor(255, 255, 255, 100);

}  // namespace

engine::ui::TextField* LoginUi::findField(engine::Node* holder, const std::string& fieldName) {
    if (!holder) return nullptr;
    return childAs<engine::ui::TextField>(holder, fieldName);
}

void LoginUi::styleField(engine::ui::TextField* field) {
    if (!field) return;
    field->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    field->setPlaceHolderColor(kPlaceholderColor);
}

std::string LoginUi::textOf(const engine::ui::TextField* field) {
    return field ? field->getString() : std::string();
}

void LoginUi::closeKeyboard(std::initializer_list<engine::ui::TextField*> fields) {
    for (engine::ui::TextField* field : fields) {
        if (field) field->detachWithIME();
    }
}

bool LoginUi::hasValidLength(const std::string& text) {
    // Both ends count, and the size is in bytes: a letter such as "đ" takes two in UTF-8, so four
    // of them already reach the minimum of 8.
    return text.size() >= kMinLength && text.size() <= kMaxLength;
}
