/*
 * Puts each message through one helper that shows the shared box and fills in its texts, after
 * which the caller's shape picks the buttons. The type is set before any handlers, because the
 * close type binds a handler of its own.
 */
#include "framework/popups/MessageBox.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "util/Tap.h"

namespace {

ConfirmPopup* open(engine::Node* parent, const char* title, const std::string& text) {
    if (!parent) return nullptr;
    GModuleManager::showModuleID(parent, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    // The show itself reports nothing here, so the instance is checked before any setter touches
    // it.
    if (!box || !box->getIsInit()) return nullptr;
    if (title) box->setPopupTitle(title);
    box->setMessageText(text);
    return box;
}

}  // namespace

namespace MessageBox {

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

ConfirmPopup* notice(const char* title, const std::string& text, engine::Node* parent,
                     POPUP_API_TYPE followUp) {
    ConfirmPopup* box = open(parent, title, text);
    if (!box) return nullptr;
    box->setPopupType(POPUP_TYPE_CLOSE);
    // Set on every notice, so the type of an earlier caller does not stay behind on a reused box.
    box->setPopupAPIType(followUp);
    return box;
}

ConfirmPopup* notice(const char* title, const std::string& text, const Callback& ok,
                     engine::Node* parent) {
    ConfirmPopup* box = open(parent, title, text);
    if (!box) return nullptr;
    box->setPopupType(POPUP_TYPE_CLOSE);
    // Bound after the type, so it takes the place of the box's own close on that button.
    box->setCallback(ok, nullptr);
    return box;
}

ConfirmPopup* question(const char* title, const std::string& text, const Callback& yes,
                       const Callback& no, engine::Node* parent) {
    ConfirmPopup* box = open(parent, title, text);
    if (!box) return nullptr;
    box->setPopupType(POPUP_TYPE_YES_NO);
    box->setCallback(yes, no ? no : closing());
    return box;
}

Callback closing(std::function<void()> then) {
    return Tap::tapped([then = std::move(then)](engine::ui::Widget*) {
        // Closing first lets the follow-up put up a box of its own without this close counting
        // against it.
        close();
        if (then) then();
    });
}

void close() {
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
}

}  // namespace MessageBox
