#pragma once

#include <string>

#include "engine/ui/TextField.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// The account details screen (ModuleIdDefine::LOBBY_CHANGE_INFO_LAYER): display name, e-mail
// address and phone number, checked and sent; opened on top of the settings or the profile
// screen, which it shows again when it closes. The display name is editable only while the
// account may still change it.
class LobbyChangeInfoLayer : public GModuleSingleton<LobbyChangeInfoLayer, FeatureScreen> {
public:
    void ButtonBackHandle(engine::Ref* sender);
    void ButtonChangeHandle(engine::Ref* sender);
    void changeInfoAction();
    void onChangeInfoCallback(bool ok, const std::string& message, int code);

protected:
    Options options() const override;
    void build() override;
    std::vector<engine::Node*> openers() const override;
    void onClosed() override;

private:
    // Dims the name and locks it unless the account may change it.
    void applyNameLock();

    // Display name, e-mail address, phone number.
    engine::ui::TextField* nameField_ = nullptr;
    engine::ui::TextField* emailField_ = nullptr;
    engine::ui::TextField* phoneField_ = nullptr;
    // Set by a successful change: the openers and the lobby header show the new details.
    bool changed_ = false;
};
