#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Node;
namespace ui {
class TextField;
}  // namespace ui
}  // namespace engine

// What the login road's screens share: their text fields and their message boxes.
class LoginUi {
public:
    LoginUi() = delete;

    static constexpr const char* kTitleNotice = "Thông báo";
    static constexpr const char* kTitleError = "Lỗi";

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

    // The shared message box on the menu scene with its one close button. Without a title the
    // box keeps the title it has.
    static void showMessage(const std::string& text, const char* title = nullptr);
    // The box on the menu scene with its yes and no buttons: a tap on either closes the box,
    // then runs its action. The actions should hold the screen they call into weakly.
    static void askYesNo(const std::string& text, const char* title, std::function<void()> yes,
                         std::function<void()> no);
};
