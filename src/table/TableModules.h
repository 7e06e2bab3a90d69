#pragma once

#include "framework/GModuleStub.h"
#include "table/HistoryBetLayer.h"
#include "table/InGameDatTienLayer.h"
#include "table/InGameDiaLacLayer.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/InGamePlayersInLobbyLayer.h"
#include "table/InGameResultSummaryLayer.h"
#include "table/InGameRoomAnnounLayer.h"
#include "table/InGameTimerLayer.h"
#include "table/InGameXiNgauLayer.h"
#include "table/IngamePlayerInfoLayer.h"
#include "table/IngamePlayersLayer.h"

// The modules of the table. The finished ones have files of their own;
// each stub here loads its layout and joins the lists of its registry entry until its
// content is built with its own screen.

class IngameLeftMenuLayer : public GModuleStub<IngameLeftMenuLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngameLeftMenu_1_XiNgau_Layer
    : public GModuleStub<IngameLeftMenu_1_XiNgau_Layer, IngameLeftMenuLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngameRightMenuLayer : public GModuleStub<IngameRightMenuLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngameRightMenu_1_XiNgau_Layer
    : public GModuleStub<IngameRightMenu_1_XiNgau_Layer, IngameRightMenuLayer> {
public:
    void onHide() override { closeModule(); }
};

class InGameBanCaiLayer : public GModuleStub<InGameBanCaiLayer> {};

class InGameBanCai_1_XiNgau_Layer
    : public GModuleStub<InGameBanCai_1_XiNgau_Layer, InGameBanCaiLayer> {};

class IngameCanTien_Layer : public GModuleStub<IngameCanTien_Layer> {
public:
    void onHide() override { closeModule(); }
};

class ChatLayer : public GModuleStub<ChatLayer> {
public:
    void onHide() override { closeModule(); }
};

class InGameMenuLayer : public GModuleStub<InGameMenuLayer> {};

class InGameMenu_1_XiNgau_Layer : public GModuleStub<InGameMenu_1_XiNgau_Layer, InGameMenuLayer> {};

class IngameRuleLayer : public GModuleStub<IngameRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngameRule_1_XiNgau_Layer : public GModuleStub<IngameRule_1_XiNgau_Layer> {
public:
    void onHide() override { closeModule(); }
};

class IngameHelpLayer : public GModuleStub<IngameHelpLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngameHelp_1_XiNgau_Layer : public GModuleStub<IngameHelp_1_XiNgau_Layer> {
public:
    void onHide() override { closeModule(); }
};

