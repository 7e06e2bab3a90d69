#pragma once

#include "framework/GModuleStub.h"

// The modules of the table and the play history. Each loads its layout and joins
// the lists of its registry entry; its content is built with its own screen.

class HistoryBetLayer : public GModuleStub<HistoryBetLayer> {
public:
    void onHide() override { closeModule(); }
};

class InGameXiNgauLayer : public GModuleStub<InGameXiNgauLayer> {};

class InGameXiNgau_1_XiNgau_Layer
    : public GModuleStub<InGameXiNgau_1_XiNgau_Layer, InGameXiNgauLayer> {};

class InGameNguoiChoiLayer : public GModuleStub<InGameNguoiChoiLayer> {};

class InGameNguoiChoi_1_XiNgau_Layer
    : public GModuleStub<InGameNguoiChoi_1_XiNgau_Layer, InGameNguoiChoiLayer> {};

class InGameTimerLayer : public GModuleStub<InGameTimerLayer> {};

class InGameDiaLacLayer : public GModuleStub<InGameDiaLacLayer> {};

class InGameDiaLac_1_XiNgau_Layer
    : public GModuleStub<InGameDiaLac_1_XiNgau_Layer, InGameDiaLacLayer> {};

class InGameResultSummaryLayer : public GModuleStub<InGameResultSummaryLayer> {};

class InGameResultSummary_1_XiNgau_Layer
    : public GModuleStub<InGameResultSummary_1_XiNgau_Layer, InGameResultSummaryLayer> {};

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

class InGameRoomAnnounLayer : public GModuleStub<InGameRoomAnnounLayer> {};

class InGameDatTienLayer : public GModuleStub<InGameDatTienLayer> {};

class InGameDatTien_1_XiNgau_Layer
    : public GModuleStub<InGameDatTien_1_XiNgau_Layer, InGameDatTienLayer> {};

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

class IngamePlayersLayer : public GModuleStub<IngamePlayersLayer> {
public:
    void onHide() override { closeModule(); }
};

class InGamePlayersInLobbyLayer : public GModuleStub<InGamePlayersInLobbyLayer> {
public:
    void onHide() override { closeModule(); }
};

class IngamePlayerInfoLayer : public GModuleStub<IngamePlayerInfoLayer> {
public:
    void onHide() override { closeModule(); }
};
