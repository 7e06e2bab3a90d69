#pragma once

#include <string>

#include "engine/ui/TextField.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// The password screen (ModuleIdDefine::LOBBY_CHANGE_PASS_LAYER), opened on top of the settings
// or the profile screen, which it shows again when it closes. The new password is checked on
// the device, sent, and on success also replaces the saved login's password, so the next
// automatic login uses it.
class LobbyChangePassLayer : public GModuleSingleton<LobbyChangePassLayer, FeatureScreen> {
public:
    void ButtonBackHandle(engine::Ref* sender);
    void ButtonChangeHandle(engine::Ref* sender);
    void changePasswordAction();
    void onChangePassCallback(bool ok, const std::string& message, int code);

protected:
    Options options() const override;
    void build() override;
    std::vector<engine::Node*> openers() const override;

private:
    // Old password, new password, the new one again.
    engine::ui::TextField* oldField_ = nullptr;
    engine::ui::TextField* newField_ = nullptr;
    engine::ui::TextField* confirmField_ = nullptr;
};
