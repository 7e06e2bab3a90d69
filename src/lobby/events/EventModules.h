#pragma once

#include "framework/GModuleStub.h"

// The modules of the five lobby events: VIP code chat, daily lucky, Super Sunday, refund,
// feed crab. Each loads its layout and joins the lists of its registry entry; its content is built
// with its own screen.

class LobbyVipCodeChatLayer : public GModuleStub<LobbyVipCodeChatLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyVipCodeChatRuleLayer : public GModuleStub<LobbyVipCodeChatRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyVipCodeChatAwardList : public GModuleStub<LobbyVipCodeChatAwardList> {
public:
    void onHide() override { closeModule(); }
};

class LobbyVipCodeChatManageVipcodeLayer : public GModuleStub<LobbyVipCodeChatManageVipcodeLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyVipCodeChatRewardLayer : public GModuleStub<LobbyVipCodeChatRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyVipCodeChatHistoryLayer : public GModuleStub<LobbyVipCodeChatHistoryLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDailyRewardLayer : public GModuleStub<LobbyDailyRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDailyRewardRuleLayer : public GModuleStub<LobbyDailyRewardRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDailyRewardAwardListLayer : public GModuleStub<LobbyDailyRewardAwardListLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDailyRewardManageLayer : public GModuleStub<LobbyDailyRewardManageLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyDailyRewardRewardLayer : public GModuleStub<LobbyDailyRewardRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbySuperSundayLayer : public GModuleStub<LobbySuperSundayLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbySuperSundayRuleLayer : public GModuleStub<LobbySuperSundayRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbySuperSundayAwardList : public GModuleStub<LobbySuperSundayAwardList> {
public:
    void onHide() override { closeModule(); }
};

class LobbySuperSundayManageLayer : public GModuleStub<LobbySuperSundayManageLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbySuperSundayRewardLayer : public GModuleStub<LobbySuperSundayRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRefundLayer : public GModuleStub<LobbyRefundLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRefundRuleLayer : public GModuleStub<LobbyRefundRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRefundAwardListLayer : public GModuleStub<LobbyRefundAwardListLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRefundManageLayer : public GModuleStub<LobbyRefundManageLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyRefundRewardLayer : public GModuleStub<LobbyRefundRewardLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNuoiCuaLayer : public GModuleStub<LobbyNuoiCuaLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNuoiCuaRuleLayer : public GModuleStub<LobbyNuoiCuaRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNuoiCuaAwardListLayer : public GModuleStub<LobbyNuoiCuaAwardListLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNuoiCuaManageLayer : public GModuleStub<LobbyNuoiCuaManageLayer> {
public:
    void onHide() override { closeModule(); }
};

class LobbyNuoiCuaRewardLayer : public GModuleStub<LobbyNuoiCuaRewardLayer> {
public:
    void onHide() override { closeModule(); }
};
