#pragma once

#include <string>

#include "framework/GModuleSingleton.h"
#include "shells/FeatureScreen.h"

// The rules of a top-up promotion (ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER): the card top-up
// or the first top-up, as the service words them, with a way to the coin shop.
class LobbyDepositCardLayer : public GModuleSingleton<LobbyDepositCardLayer, FeatureScreen> {
public:
    static constexpr int kCardTopUp = 2;
    static constexpr int kFirstTopUp = 12;
    static constexpr int kShopButton = 7;

    // Titles the screen for promotion `kind` and asks for its rules; other kinds change nothing.
    void SetTypeNotice(int kind);
    void GetInfoCallback(const std::string& text);
    void ButtonReceiveHandle(engine::Ref* sender);

    int typeNotice = 0;

protected:
    Options options() const override;
    void build() override;
    std::vector<engine::Node*> openers() const override;
    bool reloadsPromotionPages() const override { return false; }
};
