#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "engine/base/Value.h"
#include "engine/ui/ImageView.h"
#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

class ProfileStatisticsInfo;

// The user's profile (ModuleIdDefine::LOBBY_PROFILE_LAYER), opened from the lobby's top bar:
// name, avatar, coins and statistics on the information tab, and the way to the user's own
// pages (coin shop, password, details, avatar change, top-up, exchange and play histories).
// The pages it opens hide it and show it again when they close.
//
// A new avatar is taken by the Android side, shown at once, uploaded, and announced to the
// service, the game server and the lobby header. The upload's reply reaches only what lives for
// the whole run, so it finishes its work also after the profile closed.
class LobbyProfileLayer : public GModuleSingleton<LobbyProfileLayer, FeatureScreen> {
public:
    enum Tab { TAB_INFO = 0, TAB_HISTORY = 1 };

    // Redraws the account's details after the details screen changed them.
    void UpdateUserInfo();
    void updateSubPanelText();

    void ProfileStatisticsCallback(ProfileStatisticsInfo* info);
    void UpdateProfileStatisticInfo(ProfileStatisticsInfo* info);

    void ButtonTabChangeHandle(engine::Ref* sender);
    void ButtonBuyCardHandle(engine::Ref* sender);
    void ButtonChangeAvatarHandle(engine::Ref* sender);
    void ButtonChangePassHandle(engine::Ref* sender);
    void ButtonChangeInfoHandle(engine::Ref* sender);
    void ButtonCardHistoryHandle(engine::Ref* sender);
    void ButtonChangeRewardHistoryHandle(engine::Ref* sender);
    void ButtonPlayHistoryHandle(engine::Ref* sender);

    void TakePhotoAction();
    void PickPhotoAction();
    void TakePhotoActionDone(engine::Node* node, const engine::Value& value);
    void PickPhotoActionDone(engine::Node* node, const engine::Value& value);
    void UploadAvatarPhoto(const std::string& path);
    // Reaches no screen: runs also when the profile is gone.
    static void UploadAvatarPhotoDone(bool ok, const std::string& url);

    int selectedTab() const { return selectedTab_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    void showPhoto(const engine::Value& value);
    // Hides the profile and opens `id` over the lobby.
    void openOver(GModuleID* id);

    engine::RefVector<engine::ui::Widget> tabButtons_;
    int selectedTab_ = TAB_INFO;
    engine::ui::ImageView* avatarImage_ = nullptr;  // part of the layout
};
