#include "lobby/LobbyUi.h"

#include "engine/scene/Node.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"

ConfirmPopup* LobbyUi::showBox(engine::Node* parent, const std::string& title,
                               const std::string& text) {
    if (!parent) return nullptr;
    GModuleManager::showModuleID(parent, ModuleIdDefine::CONFIRM_POPUP, false);
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    if (!box || !box->getIsInit()) return nullptr;
    box->setPopupTitle(title);
    box->setMessageText(text);
    return box;
}

void LobbyUi::showNotice(const std::string& title, const std::string& text,
                         POPUP_API_TYPE followUp) {
    ConfirmPopup* box = showBox(HomeScene::GetScene(), title, text);
    if (!box) return;
    box->setPopupType(POPUP_TYPE_CLOSE);
    box->setPopupAPIType(followUp);
}

void LobbyUi::showQuestion(const std::string& title, const std::string& text,
                           const ConfirmPopup::Callback& yes, const ConfirmPopup::Callback& no) {
    ConfirmPopup* box = showBox(HomeScene::GetScene(), title, text);
    if (!box) return;
    box->setPopupType(POPUP_TYPE_YES_NO);
    box->setCallback(yes, no);
}

void LobbyUi::hideBox() {
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
}
