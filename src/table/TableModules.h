#pragma once

#include "framework/GModuleStub.h"
#include "table/ChatLayer.h"
#include "table/HistoryBetLayer.h"
#include "table/InGameDatTienLayer.h"
#include "table/InGameDiaLacLayer.h"
#include "table/InGameMenuLayer.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/InGamePlayersInLobbyLayer.h"
#include "table/InGameResultSummaryLayer.h"
#include "table/InGameRoomAnnounLayer.h"
#include "table/InGameTimerLayer.h"
#include "table/InGameXiNgauLayer.h"
#include "table/IngameHelpLayer.h"
#include "table/IngameLeftMenuLayer.h"
#include "table/IngamePlayerInfoLayer.h"
#include "table/IngamePlayersLayer.h"
#include "table/IngameRightMenuLayer.h"
#include "table/IngameRuleLayer.h"

// The modules of the table. The finished ones have files of their own;
// each stub here loads its layout and joins the lists of its registry entry until its
// content is built with its own screen.

class InGameBanCaiLayer : public GModuleStub<InGameBanCaiLayer> {};

class InGameBanCai_1_XiNgau_Layer
    : public GModuleStub<InGameBanCai_1_XiNgau_Layer, InGameBanCaiLayer> {};

class IngameCanTien_Layer : public GModuleStub<IngameCanTien_Layer> {
public:
    void onHide() override { closeModule(); }
};
