#pragma once

#include "engine/base/RefVector.h"
#include "engine/ui/Button.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// Help (ModuleIdDefine::LOBBY_HELP_LAYER), opened from the bottom bar: the contact panel, the
// questions and answers, and the guide, one tab each; the contact buttons hand the support
// address and numbers to the Android side.
class LobbyHelpLayer : public GModuleSingleton<LobbyHelpLayer, FeatureScreen> {
public:
    enum Tab { CONTACT = 0, FAQ = 1, GUIDE = 2 };

    void ButtonTabChangeHandle(engine::Ref* sender);
    // Shows the content of `tab`; any other value changes nothing.
    void ShowContentByTab(int tab);
    void ButtonMailHandle(engine::Ref* sender);
    void ButtonPhoneHandle(engine::Ref* sender);
    void ButtonViberHandle(engine::Ref* sender);

protected:
    Options options() const override;
    void build() override;

private:
    void stretchGuide();

    // "ButtonContact", "ButtonFAQ", "ButtonHD".
    engine::RefVector<engine::ui::Button> tabs_;
};
