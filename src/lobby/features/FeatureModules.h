#pragma once

#include "framework/GModuleStub.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "lobby/features/LobbyAnnounmentLayer.h"
#include "lobby/features/LobbyChangeInfoLayer.h"
#include "lobby/features/LobbyChangePassLayer.h"
#include "lobby/features/LobbyMailLayer.h"
#include "lobby/features/LobbySettingLayer.h"

// The modules of the lobby feature screens: account, profile, settings, leaderboard, other
// games, help, invite, mail, announcements, exchange and bonuses. Each loads its layout and joins
// the lists of its registry entry; its content is built with its own screen.

class LobbyLeaderBoardLayer : public GModuleStub<LobbyLeaderBoardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyProfileLayer : public GModuleStub<LobbyProfileLayer> {
public:
    void onHide() override { closeModule(); }
    // Redraws the account's details after the details screen changed them.
    void UpdateUserInfo() {}
};

class LobbyProfileAvatarChangeChoseLayer : public GModuleStub<LobbyProfileAvatarChangeChoseLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNewGameLayer : public GModuleStub<LobbyNewGameLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyHelpLayer : public GModuleStub<LobbyHelpLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyChangeRewardLayer : public GModuleStub<LobbyChangeRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyInviteFBLayer : public GModuleStub<LobbyInviteFBLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRewardLayer : public GModuleStub<LobbyRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyLevelRewardLayer : public GModuleStub<LobbyLevelRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyGoldHourLayer : public GModuleStub<LobbyGoldHourLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyReceiveGoldLayer : public GModuleStub<LobbyReceiveGoldLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDepositCardLayer : public GModuleStub<LobbyDepositCardLayer> {
public:
    void onHide() override { closeModule(); }
    // The promotion it opens for: 2 card top-up, 12 first top-up.
    void SetTypeNotice(int kind) { typeNotice = kind; }
    int typeNotice = 0;
};

class LobbyVipUserLayer : public GModuleStub<LobbyVipUserLayer> {
public:
    void onHide() override { closeModule(); }
};
