/*
 * Shows messages in the shared confirm popup on the running scene. openBox opens it and sets the
 * text, then showClosable or showQuestion sets the title, the buttons and any callbacks. Without a
 * scene or an initialised box nothing appears, and a question's callbacks are not set.
 */
#include "lobby/features/FeatureMessages.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "util/Tap.h"

namespace {

// Null means there is no box to use, so callers must check before setting anything else.
ConfirmPopup* openBox(const std::string& text) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    if (!box || !box->getIsInit()) return nullptr;
    box->setMessageText(text);
    return box;
}

void showClosable(const char* title, const std::string& text) {
    ConfirmPopup* box = openBox(text);
    if (!box) return;
    // A null title, as showInputCheck passes, leaves the box's own title in place.
    if (title) box->setPopupTitle(title);
    box->setPopupType(POPUP_TYPE_CLOSE);
}

}  // namespace

namespace FeatureMessages {

void showInformation(const std::string& text) {
    showClosable(kTitleNotice, text);
}

void showServerError(const std::string& message) {
    showClosable(kTitleError, message);
}

void showServerError(const std::string& message, const char* title) {
    showClosable(title, message);
}

void showInputCheck(const std::string& text) {
    showClosable(nullptr, text);
}

void showQuestion(const std::string& text, const ConfirmPopup::Callback& yes,
                  const ConfirmPopup::Callback& no) {
    showQuestion(kTitleNotice, text, yes, no);
}

void showQuestion(const char* title, const std::string& text, const ConfirmPopup::Callback& yes,
                  const ConfirmPopup::Callback& no) {
    ConfirmPopup* box = openBox(text);
    if (!box) return;
    box->setPopupTitle(title);
    box->setPopupType(POPUP_TYPE_YES_NO);
    // A copy, because `no` is const and an empty one is replaced by a handler that closes the box.
    ConfirmPopup::Callback answerNo = no;
    if (!answerNo) {
        answerNo = Tap::tapped([](engine::ui::Widget*) { closeQuestion(); });
    }
    box->setCallback(yes, answerNo);
}

void closeQuestion() {
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
}

}  // namespace FeatureMessages
