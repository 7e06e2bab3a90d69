#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/RequestGuard.h"
#include "net/records/RewardInfo.h"
#include "shells/FeatureScreen.h"

// The rewards waiting in the user's reward box (ModuleIdDefine::LOBBY_REWARD_LAYER), opened
// from the top bar. Collecting one credits it at once, flies the coins to the balance line and
// hides its button. One collect at a time: while a collect is on its way or its coins fly, the
// other buttons do nothing, so a reply always credits the reward it was sent for.
class LobbyRewardLayer : public GModuleSingleton<LobbyRewardLayer, FeatureScreen> {
public:
    static constexpr uint8_t kShadeOpacity = 99;

    void GetInfoCallback(const engine::RefVector<RewardInfo>& rewards);
    void ButtonItemHandle(engine::Ref* sender);
    void ButtonItemCallback(bool ok, const std::string& message);

    const engine::RefVector<RewardInfo>& rewards() const { return rewards_; }
    bool collecting() const { return collect_.isHeld(); }

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    void fillRow(engine::ui::Widget* row, RewardInfo* reward, int index);
    void showBalance();
    void collected(RewardInfo* reward);
    void landed();

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<RewardInfo> rewards_;
    // Held from the tap until the collect is settled and, when it was paid, its coins have
    // landed; the button is the one tapped.
    RequestGuard collect_;
    engine::RefPtr<engine::ui::Widget> collectButton_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
