/*
 * Fills in, at load time, how each listed module id creates its layer and how it finds one that
 * already exists. Two function templates turn a layer class into a pair of plain functions with
 * one common signature, and a constant table pairs those functions with the address of an id
 * pointer. The initialiser of a constant at the end runs linkModules, which builds the ids and
 * then copies each row's pair into its id. From then on, code holding an id can reach the layer
 * through factory or lookup without including its class. A new module needs a row in the table and
 * a class with static Instance and existingInstance.
 */
#include "framework/GModuleLayer.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "lobby/LobbyModules.h"
#include "lobby/events/EventModules.h"
#include "lobby/features/FeatureModules.h"
#include "login/LoginModules.h"
#include "shop/ShopModules.h"
#include "table/TableModules.h"

// Each module id gets the factory and the lookup of its class, when the library loads: the
// ids themselves are the framework's, which knows no screen class.
namespace {

// The cast to GModuleLayer* must come before the conversion to void*. A void* carries no type, so
// whoever receives it can only cast back to the type that went in; with multiple inheritance the
// base part may lie at another address than the T object. Receivers must therefore cast to
// GModuleLayer*, not to the concrete class. The cast also makes a row whose class does not derive
// from GModuleLayer fail to compile.
template <class T>
void* moduleFactory() {
    return static_cast<GModuleLayer*>(T::Instance());
}

// Goes through existingInstance, not Instance, so that asking whether a layer is there stays
// separate from requesting one. When there is no instance the null passes through static_cast
// unchanged, and the caller gets a null void*. The pointer follows the same GModuleLayer* rule as
// the factory's.
template <class T>
void* moduleLookup() {
    return static_cast<GModuleLayer*>(T::existingInstance());
}

// One table row. LINK_ROW(LOADING_LAYER, LoadingLayer), for example, becomes the address of
// ModuleIdDefine::LOADING_LAYER, then moduleFactory<LoadingLayer>, then
// moduleLookup<LoadingLayer>. Building both functions from one class name keeps a row from
// creating one class and looking up another.
struct Link {
    // Address of the id pointer, not its value: the table can be set up before the ids exist, and
    // the pointer is read only when linkModules runs.
    GModuleID** slot;
    // Plain function pointers, so a row holds no state and no layer is created by filling the
    // table.
    void* (*factory)();
    void* (*lookup)();
};

// clang-format off
#define LINK_ROW(NAME, CLASS) { &ModuleIdDefine::NAME, &moduleFactory<CLASS>, &moduleLookup<CLASS> }
// clang-format on

const Link links[] = {
    LINK_ROW(LOADING_LAYER, LoadingLayer),
    LINK_ROW(CONFIRM_POPUP, ConfirmPopup),
    LINK_ROW(BUY_CARD_LAYER, BuyCardLayer),
    LINK_ROW(CARD_INPUT_LAYER, CardInputLayer),
    LINK_ROW(BUY_CARD_HISTORY_LAYER, BuyCardHistoryLayer),
    LINK_ROW(BUY_CARD_REPORT_LAYER, BuyCardReportLayer),
    LINK_ROW(HISTORY_BET_LAYER, HistoryBetLayer),
    LINK_ROW(MENU_LAYER, MenuLayer),
    LINK_ROW(MENU_LOGIN_LAYER, MenuLoginLayer),
    LINK_ROW(MENU_REGISTER_LAYER, MenuRegisterLayer),
    LINK_ROW(MENU_ACTIVE_PHONE_NUMBER, MenuActivePhoneNumberLayer),
    LINK_ROW(MENU_LOGIN_GAME_SERVER, MenuLoginGameServerLayer),
    LINK_ROW(MENU_HELP_LAYER, MenuHelpLayer),
    LINK_ROW(LOBBY_TOP_CONTROL, LobbyTopControlLayer),
    LINK_ROW(LOBBY_BOTTOM_CONTROL, LobbyBottomControlLayer),
    LINK_ROW(LOBBY_SETTING_LAYER, LobbySettingLayer),
    LINK_ROW(LOBBY_CHANGE_PASS_LAYER, LobbyChangePassLayer),
    LINK_ROW(LOBBY_CHANGE_INFO_LAYER, LobbyChangeInfoLayer),
    LINK_ROW(LOBBY_LEADER_BOARD_LAYER, LobbyLeaderBoardLayer),
    LINK_ROW(LOBBY_PROFILE_LAYER, LobbyProfileLayer),
    LINK_ROW(LOBBY_PROFILE_AVATAR_CHANGE_LAYER, LobbyProfileAvatarChangeChoseLayer),
    LINK_ROW(LOBBY_NEW_GAME_LAYER, LobbyNewGameLayer),
    LINK_ROW(LOBBY_HELP_LAYER, LobbyHelpLayer),
    LINK_ROW(LOBBY_CHANGE_REWARD, LobbyChangeRewardLayer),
    LINK_ROW(LOBBY_INVITE_FB_LAYER, LobbyInviteFBLayer),
    LINK_ROW(LOBBY_MAIL_LAYER, LobbyMailLayer),
    LINK_ROW(LOBBY_SFS, LobbySFSLayer),
    LINK_ROW(LOBBY_REWARD_LAYER, LobbyRewardLayer),
    LINK_ROW(LOBBY_ANNOUNMENT_LAYER, LobbyAnnounmentLayer),
    LINK_ROW(LOBBY_ANNOUNMENT_DETAIL_LAYER, LobbyAnnounmentDetailLayer),
    LINK_ROW(LOBBY_LEVEL_REWARD_LAYER, LobbyLevelRewardLayer),
    LINK_ROW(LOBBY_GOLD_HOUR_LAYER, LobbyGoldHourLayer),
    LINK_ROW(LOBBY_RECEIVE_GOLD_LAYER, LobbyReceiveGoldLayer),
    LINK_ROW(LOBBY_DEPOSIT_CARD_LAYER, LobbyDepositCardLayer),
    LINK_ROW(LOBBY_VIP_USER_LAYER, LobbyVipUserLayer),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_LAYER, LobbyVipCodeChatLayer),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_RULE_LAYER, LobbyVipCodeChatRuleLayer),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER, LobbyVipCodeChatAwardList),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER, LobbyVipCodeChatManageVipcodeLayer),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_REWARD_LAYER, LobbyVipCodeChatRewardLayer),
    LINK_ROW(LOBBY_VIP_CODE_CHAT_HISTORY_LAYER, LobbyVipCodeChatHistoryLayer),
    LINK_ROW(LOBBY_DAILY_REWARD_LAYER, LobbyDailyRewardLayer),
    LINK_ROW(LOBBY_DAILY_REWARD_RULE_LAYER, LobbyDailyRewardRuleLayer),
    LINK_ROW(LOBBY_DAILY_REWARD_AWARD_LIST_LAYER, LobbyDailyRewardAwardListLayer),
    LINK_ROW(LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER, LobbyDailyRewardManageLayer),
    LINK_ROW(LOBBY_DAILY_REWARD_REWARD_LAYER, LobbyDailyRewardRewardLayer),
    LINK_ROW(LOBBY_SUPER_SUNDAY_LAYER, LobbySuperSundayLayer),
    LINK_ROW(LOBBY_SUPER_SUNDAY_RULE_LAYER, LobbySuperSundayRuleLayer),
    LINK_ROW(LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER, LobbySuperSundayAwardList),
    LINK_ROW(LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER, LobbySuperSundayManageLayer),
    LINK_ROW(LOBBY_SUPER_SUNDAY_REWARD_LAYER, LobbySuperSundayRewardLayer),
    LINK_ROW(LOBBY_REFUND_LAYER, LobbyRefundLayer),
    LINK_ROW(LOBBY_REFUND_RULE_LAYER, LobbyRefundRuleLayer),
    LINK_ROW(LOBBY_REFUND_AWARD_LIST_LAYER, LobbyRefundAwardListLayer),
    LINK_ROW(LOBBY_REFUND_MANAGE_VIP_CODE_LAYER, LobbyRefundManageLayer),
    LINK_ROW(LOBBY_REFUND_REWARD_LAYER, LobbyRefundRewardLayer),
    LINK_ROW(LOBBY_NUOI_CUA_LAYER, LobbyNuoiCuaLayer),
    LINK_ROW(LOBBY_NUOI_CUA_RULE_LAYER, LobbyNuoiCuaRuleLayer),
    LINK_ROW(LOBBY_NUOI_CUA_AWARD_LIST_LAYER, LobbyNuoiCuaAwardListLayer),
    LINK_ROW(LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER, LobbyNuoiCuaManageLayer),
    LINK_ROW(LOBBY_NUOI_CUA_REWARD_LAYER, LobbyNuoiCuaRewardLayer),
    LINK_ROW(INGAME_XINGAU_LAYER, InGameXiNgauLayer),
    LINK_ROW(INGAME_XINGAU_1_XINGAU_LAYER, InGameXiNgau_1_XiNgau_Layer),
    LINK_ROW(INGAME_NGUOI_CHOI_LAYER, InGameNguoiChoiLayer),
    LINK_ROW(INGAME_NGUOI_CHOI_1_XINGAU_LAYER, InGameNguoiChoi_1_XiNgau_Layer),
    LINK_ROW(INGAME_TIMER_LAYER, InGameTimerLayer),
    LINK_ROW(INGAME_DIALAC_LAYER, InGameDiaLacLayer),
    LINK_ROW(INGAME_DIALAC_1_XINGAU_LAYER, InGameDiaLac_1_XiNgau_Layer),
    LINK_ROW(INGAME_RESULT_SUMMARY_LAYER, InGameResultSummaryLayer),
    LINK_ROW(INGAME_RESULT_SUMMARY_1_XINGAU_LAYER, InGameResultSummary_1_XiNgau_Layer),
    LINK_ROW(INGAME_LEFT_MENU_LAYER, IngameLeftMenuLayer),
    LINK_ROW(INGAME_LEFT_MENU_1_XINGAU_LAYER, IngameLeftMenu_1_XiNgau_Layer),
    LINK_ROW(INGAME_RIGHT_MENU_LAYER, IngameRightMenuLayer),
    LINK_ROW(INGAME_RIGHT_MENU_1_XINGAU_LAYER, IngameRightMenu_1_XiNgau_Layer),
    LINK_ROW(INGAME_BAN_CAI_LAYER, InGameBanCaiLayer),
    LINK_ROW(INGAME_BAN_CAI_1_XINGAU_LAYER, InGameBanCai_1_XiNgau_Layer),
    LINK_ROW(INGAME_CAN_TIEN_LAYER, IngameCanTien_Layer),
    LINK_ROW(INGAME_ROOM_ANNOUN_LAYER, InGameRoomAnnounLayer),
    LINK_ROW(INGAME_DAT_TIEN_LAYER, InGameDatTienLayer),
    LINK_ROW(INGAME_DAT_TIEN_1_XINGAU_LAYER, InGameDatTien_1_XiNgau_Layer),
    LINK_ROW(INGAME_CHAT_LAYER, ChatLayer),
    LINK_ROW(INGAME_MENU_LAYER, InGameMenuLayer),
    LINK_ROW(INGAME_MENU_1_XINGAU_LAYER, InGameMenu_1_XiNgau_Layer),
    LINK_ROW(INGAME_RULE_LAYER, IngameRuleLayer),
    LINK_ROW(INGAME_RULE_1_XINGAU_LAYER, IngameRule_1_XiNgau_Layer),
    LINK_ROW(INGAME_HELP_LAYER, IngameHelpLayer),
    LINK_ROW(INGAME_HELP_1_XINGAU_LAYER, IngameHelp_1_XiNgau_Layer),
    LINK_ROW(INGAME_PLAYERS_IN_ROOM_LAYER, IngamePlayersLayer),
    LINK_ROW(INGAME_PLAYERS_IN_LOBBY_LAYER, InGamePlayersInLobbyLayer),
    LINK_ROW(INGAME_PLAYER_INFO_LAYER, IngamePlayerInfoLayer),
};

#undef LINK_ROW

// Runs once, through the initialiser of linkedAtLoad. It only stores function pointers; no layer's
// Instance is called here.
bool linkModules() {
    // Has to come before the loop, which dereferences every slot: an id pointer still null there
    // would crash while the library loads.
    ModuleIdDefine::build();
    // Row order does not matter as long as each id appears once; if an id were listed twice, the
    // later row would overwrite the earlier one's pair.
    for (const Link& link : links) {
        (*link.slot)->factory = link.factory;
        (*link.slot)->lookup = link.lookup;
    }
    // The value carries no information; it exists so that the call can initialise a constant.
    return true;
}

// The initialiser's side effect is the whole purpose, so this constant must stay although nothing
// reads it; without it linkModules would not run. It stands after the table because objects in one
// file are initialised in order of definition. The order between files is not fixed, so
// initialisers elsewhere cannot count on the factories being set.
[[maybe_unused]] const bool linkedAtLoad = linkModules();

}  // namespace
