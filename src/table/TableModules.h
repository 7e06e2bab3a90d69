/*
 * Gathers the table's module headers behind one include and declares the stub modules beside them.
 * A stub passes its own class as the first template argument, so a copied stub must change the
 * name there as well as in the declaration. Most of them route onHide() to closeModule(), which
 * makes hiding the module close it.
 */
#pragma once

#include "framework/GModuleStub.h"
#include "table/InGameBanCaiLayer.h"
#include "table/InGameDatTienLayer.h"
#include "table/InGameDiaLacLayer.h"
#include "table/InGameNguoiChoiLayer.h"
#include "table/InGameResultSummaryLayer.h"
#include "table/InGameRoomAnnounLayer.h"
#include "table/InGameTimerLayer.h"
#include "table/InGameXiNgauLayer.h"
#include "table/IngameCanTien_Layer.h"

// The modules of the table and the play history. The finished ones have files of their own;
// each stub here loads its layout and joins the lists of its registry entry until its
// content is built with its own screen.

class HistoryBetLayer : public GModuleStub<HistoryBetLayer> {
public:
    // Without this override the stub would keep the onHide() it inherits.
    void onHide() override { closeModule(); }
};

class IngameLeftMenuLayer : public GModuleStub<IngameLeftMenuLayer> {
public:
    void onHide() override { closeModule(); }
};

// Unlike the rule and help stubs of the one-die table, this one also names its three-dice
// counterpart as the second template argument.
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

class ChatLayer : public GModuleStub<ChatLayer> {
public:
    void onHide() override { closeModule(); }
};

// Neither this stub nor its one-die counterpart overrides onHide(), so both keep the inherited
// behaviour.
class InGameMenuLayer : public GModuleStub<InGameMenuLayer> {};

class InGameMenu_1_XiNgau_Layer : public GModuleStub<InGameMenu_1_XiNgau_Layer, InGameMenuLayer> {};

class IngameRuleLayer : public GModuleStub<IngameRuleLayer> {
public:
    void onHide() override { closeModule(); }
};

// Names only itself as a template argument, so a change made in IngameRuleLayer does not carry
// over to this class.
class IngameRule_1_XiNgau_Layer : public GModuleStub<IngameRule_1_XiNgau_Layer> {
public:
    void onHide() override { closeModule(); }
};

class IngameHelpLayer : public GModuleStub<IngameHelpLayer> {
public:
    void onHide() override { closeModule(); }
};

// Stands apart from IngameHelpLayer in the same way: its onHide() has to be kept in step by hand.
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
