#include "login/LoginUi.h"

#include "engine/base/Color4B.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "login/MenuScene.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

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
    return text.size() >= kMinLength && text.size() <= kMaxLength;
}

void LoginUi::showMessage(const std::string& text, const char* title) {
    MenuScene* scene = MenuScene::GetScene();
    if (!scene) return;
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    if (!box) return;
    box->setMessageText(text);
    box->setPopupType(POPUP_TYPE_CLOSE);
    if (title) box->setPopupTitle(title);
}

void LoginUi::askYesNo(const std::string& text, const char* title, std::function<void()> yes,
                       std::function<void()> no) {
    MenuScene* scene = MenuScene::GetScene();
    if (!scene) return;
    GModuleManager::showModuleID(scene, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    if (!box || !box->getIsInit()) return;
    box->setPopupType(POPUP_TYPE_YES_NO);
    box->setMessageText(text);
    if (title) box->setPopupTitle(title);
    // The button runs a copy of its handler, so the close freeing the box's own does no harm.
    auto closeThen = [](std::function<void()> action) {
        return Tap::tapped([action = std::move(action)](engine::ui::Widget*) {
            GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
            if (action) action();
        });
    };
    box->setCallback(closeThen(std::move(yes)), closeThen(std::move(no)));
}
