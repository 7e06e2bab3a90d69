#pragma once

#include "engine/ui/CheckBox.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// The settings screen (ModuleIdDefine::LOBBY_SETTING_LAYER), opened from the bottom bar: the
// sound, music and vibration switches, the doors to the password and account details screens,
// and logging out. The switches live with their owners, read again at each opening.
class LobbySettingLayer : public GModuleSingleton<LobbySettingLayer, FeatureScreen> {
public:
    void ButtonChangePassHandle(engine::Ref* sender);
    void ButtonChangeInfoHandle(engine::Ref* sender);
    void ButtonReloginHandle(engine::Ref* sender);
    void ButtonReloginYes(engine::Ref* sender);
    static void ButtonReloginNo(engine::Ref* sender);
    void LogoutCallback();

    void ButtonSoundHandle(engine::Ref* sender, engine::ui::CheckBox::EventType event);
    void ButtonMusicHandle(engine::Ref* sender, engine::ui::CheckBox::EventType event);
    void ButtonVibrateHandle(engine::Ref* sender, engine::ui::CheckBox::EventType event);

protected:
    Options options() const override;
    void build() override;

private:
    // Hides this screen and opens `id` on top of it.
    void openOnTop(GModuleID* id);
    void bindSwitch(const char* border, bool selected,
                    void (LobbySettingLayer::*handler)(engine::Ref*,
                                                       engine::ui::CheckBox::EventType));
};
