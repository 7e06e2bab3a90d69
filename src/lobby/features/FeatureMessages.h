#pragma once

#include <string>

#include "framework/popups/ConfirmPopup.h"

// The four kinds of message a feature screen shows, all in the shared box on the running scene.
namespace FeatureMessages {

constexpr const char* kTitleNotice = "Thông báo";
constexpr const char* kTitleError = "Lỗi";

// Information and success: "Thông báo", one close button.
void showInformation(const std::string& text);
// The service's refusal: "Lỗi" with the reply's message, one close button.
void showServerError(const std::string& message);
// The service's refusal under a title of the screen's own.
void showServerError(const std::string& message, const char* title);
// A field that fails its check: the box's own title, one close button.
void showInputCheck(const std::string& text);
// Yes and no under "Thông báo". `no` runs on a tap of no; without one, no closes the box.
void showQuestion(const std::string& text, const ConfirmPopup::Callback& yes,
                  const ConfirmPopup::Callback& no = nullptr);
// The same question under a title of the screen's own.
void showQuestion(const char* title, const std::string& text, const ConfirmPopup::Callback& yes,
                  const ConfirmPopup::Callback& no = nullptr);
// The no answer of a question: the box goes, nothing else changes.
void closeQuestion();

}  // namespace FeatureMessages
