#pragma once

#include <initializer_list>
#include <string>

namespace engine {
class Node;
namespace ui {
class TextField;
}  // namespace ui
}  // namespace engine

// What the login road's screens share: their text fields.
class LoginUi {
public:
    LoginUi() = delete;

    // The text field named `fieldName` under the layout node `holder`; nullptr when either is
    // missing or the node is not a text field.
    static engine::ui::TextField* findField(engine::Node* holder, const std::string& fieldName);
    // Centred text and the translucent white placeholder of the forms.
    static void styleField(engine::ui::TextField* field);
    // What the field holds ("" for a missing field).
    static std::string textOf(const engine::ui::TextField* field);
    // The on-screen keyboard leaves whichever of the fields holds it.
    static void closeKeyboard(std::initializer_list<engine::ui::TextField*> fields);
    // User names and passwords are 8 to 16 bytes of UTF-8 text.
    static bool hasValidLength(const std::string& text);
};
