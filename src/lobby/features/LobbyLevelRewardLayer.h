#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/RequestGuard.h"
#include "net/records/LevelRewardInfo.h"
#include "shells/FeatureScreen.h"

// The rewards for reaching each level (ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER), one row a
// level. A claim credits the reward, refreshes the header and says so in a message; its button
// stays off for the rest of the screen's life. One claim at a time, so a reply always credits
// the reward it was sent for.
class LobbyLevelRewardLayer : public GModuleSingleton<LobbyLevelRewardLayer, FeatureScreen> {
public:
    static constexpr uint8_t kClaimedOpacity = 150;
    static constexpr uint8_t kClaimingOpacity = 200;
    static constexpr const char* kClaimedLabel = "Đã Nhận";

    void GetInfoCallback(const engine::RefVector<LevelRewardInfo>& rewards, bool ok,
                         const std::string& message);
    void ButtonReceiveHandle(engine::Ref* sender);
    // The reply to the claim of `reward`.
    void GetLevelRewardCallBack(LevelRewardInfo* reward, bool ok, const std::string& message);

    const engine::RefVector<LevelRewardInfo>& rewards() const { return rewards_; }
    bool claiming() const { return claim_.isHeld(); }

protected:
    Options options() const override;
    void build() override;
    void load() override;
    std::vector<engine::Node*> openers() const override;

private:
    void fillRow(engine::ui::Widget* row, LevelRewardInfo* reward, int index);

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<LevelRewardInfo> rewards_;
    // Held from the tap until the claim is settled.
    RequestGuard claim_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
