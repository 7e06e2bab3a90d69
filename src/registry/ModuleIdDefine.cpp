/*
 * Builds the registry of UI modules, which ties each static id pointer to a class factory, a .csb
 * path, a z-order and a set of list flags. A constant table of rows is the single source: build()
 * walks it once, allocates one GModuleID per row, stores it in the matching static pointer and
 * appends an Entry to a shared vector. entries() and find() read that vector and trigger the build
 * themselves, so a lookup works even during static initialisation. applyLists() then turns the
 * flags of an id's entry into the two booleans on a layer.
 */
#include "framework/ModuleIdDefine.h"

#include "framework/GModuleLayer.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "lobby/LobbyModules.h"
#include "lobby/events/EventModules.h"
#include "lobby/features/FeatureModules.h"
#include "login/LoginModules.h"
#include "shop/ShopModules.h"
#include "table/TableModules.h"

// Constant-initialised, so build() may fill them before this file's own initialisers run.
GModuleID* ModuleIdDefine::LOADING_LAYER = nullptr;
// Carries BACK_KEY without DESTROY, so applyLists() sets only the back-key flag. Its z-order is 5,
// one less than the 6 of LOADING_LAYER.
GModuleID* ModuleIdDefine::CONFIRM_POPUP = nullptr;
// The four card ids from here to BUY_CARD_REPORT_LAYER share z-order 3 and the flags DESTROY |
// BACK_KEY.
GModuleID* ModuleIdDefine::BUY_CARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::CARD_INPUT_LAYER = nullptr;
GModuleID* ModuleIdDefine::BUY_CARD_HISTORY_LAYER = nullptr;
GModuleID* ModuleIdDefine::BUY_CARD_REPORT_LAYER = nullptr;
// Its row names HistoryPlayLayer.csb, so the path cannot be worked out from the id or class name.
// Search for the path string itself when a .csb file is renamed.
GModuleID* ModuleIdDefine::HISTORY_BET_LAYER = nullptr;
// Login ids all sit at z-order 1 and, apart from MENU_HELP_LAYER, use NONE, so applyLists() clears
// both flags on their layers.
GModuleID* ModuleIdDefine::MENU_LAYER = nullptr;
GModuleID* ModuleIdDefine::MENU_LOGIN_LAYER = nullptr;
GModuleID* ModuleIdDefine::MENU_REGISTER_LAYER = nullptr;
GModuleID* ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER = nullptr;
GModuleID* ModuleIdDefine::MENU_LOGIN_GAME_SERVER = nullptr;
// The one login id with BACK_KEY. It has no DESTROY flag, so its layer stays off the destroy list.
GModuleID* ModuleIdDefine::MENU_HELP_LAYER = nullptr;
// The two lobby bars take different z-orders, 0 for this one and 4 for LOBBY_BOTTOM_CONTROL, and
// both use NONE.
GModuleID* ModuleIdDefine::LOBBY_TOP_CONTROL = nullptr;
GModuleID* ModuleIdDefine::LOBBY_BOTTOM_CONTROL = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SETTING_LAYER = nullptr;
// Z-order 3 here and for LOBBY_CHANGE_INFO_LAYER, against 2 for LOBBY_SETTING_LAYER and
// LOBBY_PROFILE_LAYER.
GModuleID* ModuleIdDefine::LOBBY_CHANGE_PASS_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_CHANGE_INFO_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_PROFILE_LAYER = nullptr;
// Z-order 4, two more than the 2 of LOBBY_PROFILE_LAYER.
GModuleID* ModuleIdDefine::LOBBY_PROFILE_AVATAR_CHANGE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NEW_GAME_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_HELP_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_CHANGE_REWARD = nullptr;
GModuleID* ModuleIdDefine::LOBBY_INVITE_FB_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_MAIL_LAYER = nullptr;
// Uses NONE, while the ids just before and after it use DESTROY | BACK_KEY. Copying a neighbour's
// flags here would put this layer on both lists.
GModuleID* ModuleIdDefine::LOBBY_SFS = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REWARD_LAYER = nullptr;
// The path in its row spells the word differently from the id and the class, so a search for one
// spelling does not find the other.
GModuleID* ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_ANNOUNMENT_DETAIL_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_USER_LAYER = nullptr;
// The event ids from here to LOBBY_NUOI_CUA_REWARD_LAYER all share z-order 4 and DESTROY |
// BACK_KEY, so their rows differ only in id, class and path.
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DAILY_REWARD_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_DAILY_REWARD_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SUPER_SUNDAY_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_SUPER_SUNDAY_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REFUND_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REFUND_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REFUND_AWARD_LIST_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_REFUND_REWARD_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NUOI_CUA_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NUOI_CUA_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NUOI_CUA_AWARD_LIST_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER = nullptr;
GModuleID* ModuleIdDefine::LOBBY_NUOI_CUA_REWARD_LAYER = nullptr;
// Several table ids come in pairs, one plain and one with 1_XINGAU in its name. Each half has its
// own row, class and GModuleID, so a change to the flags or z-order of one does not reach the
// other.
GModuleID* ModuleIdDefine::INGAME_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_XINGAU_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_NGUOI_CHOI_LAYER = nullptr;
// Shares LayerNguoiChoi.csb with INGAME_NGUOI_CHOI_LAYER. A path is therefore not a unique key,
// which is one reason find() compares id pointers.
GModuleID* ModuleIdDefine::INGAME_NGUOI_CHOI_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_TIMER_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_DIALAC_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_DIALAC_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RESULT_SUMMARY_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RESULT_SUMMARY_1_XINGAU_LAYER = nullptr;
// The left and right menu ids combine DESTROY with BACK_KEY_ONCE_OPENED instead of BACK_KEY, so
// applyLists() does not put them on the back-key list by itself.
GModuleID* ModuleIdDefine::INGAME_LEFT_MENU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_LEFT_MENU_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RIGHT_MENU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RIGHT_MENU_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_BAN_CAI_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_BAN_CAI_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_CAN_TIEN_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_ROOM_ANNOUN_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_DAT_TIEN_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_DAT_TIEN_1_XINGAU_LAYER = nullptr;
// BACK_KEY without DESTROY, as for the two INGAME_HELP ids, whereas the INGAME_RULE ids at the
// same z-order 7 carry both flags.
GModuleID* ModuleIdDefine::INGAME_CHAT_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_MENU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RULE_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_RULE_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_HELP_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_HELP_1_XINGAU_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_PLAYERS_IN_ROOM_LAYER = nullptr;
// Uses NONE, unlike INGAME_PLAYERS_IN_ROOM_LAYER, which has the same z-order 7 but DESTROY |
// BACK_KEY.
GModuleID* ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER = nullptr;
GModuleID* ModuleIdDefine::INGAME_PLAYER_INFO_LAYER = nullptr;

namespace {

// Gives every module class a plain function of the same signature, so a row can hold it as a
// function pointer. T needs a static Instance() whose result converts to GModuleLayer*. Instance()
// runs only when the factory is called, so building the registry creates no layer.
template <class T>
void* moduleFactory() {
    // The cast comes before the conversion to void* because a void* forgets its type. Whoever
    // receives it must cast back to GModuleLayer*, and with multiple inheritance the address of a
    // T may differ from that of its GModuleLayer base.
    return static_cast<GModuleLayer*>(T::Instance());
}

// One line of the constant table. It holds only pointers and ints, which lets rows be constexpr
// and therefore ready before any dynamic initialiser runs. The member order must match the braces
// in MODULE_ROW; zOrder and lists are both int, so swapping them would still compile.
struct Row {
    // Made by the macro from the id's own identifier, so the row for LOBBY_SFS gets "LOBBY_SFS"
    // and cannot drift from the pointer it fills.
    const char* name;
    // The address of the static pointer, not its value: the pointer is still null when the table
    // is formed, and build() writes the new id through this address.
    GModuleID** slot;
    // Stored here and handed to the GModuleID; nothing in the registry calls it.
    void* (*factory)();
    const char* csbPath;
    int zOrder;
    // An OR of the flag constants below, or NONE. It goes into the Entry and is not passed to the
    // GModuleID constructor, so the flags can be reached only through the registry.
    int lists;
};

// clang-format off
#define MODULE_ROW(NAME, CLASS, PATH, Z, LISTS) \
    { #NAME, &ModuleIdDefine::NAME, &moduleFactory<CLASS>, PATH, Z, LISTS }
// clang-format on

constexpr int NONE = ModuleIdDefine::NONE;
// These short names let the rows write DESTROY | BACK_KEY without the class prefix. The member
// functions further down see the class constants of the same names first, and the values are equal
// either way.
constexpr int DESTROY = ModuleIdDefine::DESTROY;
constexpr int BACK_KEY = ModuleIdDefine::BACK_KEY;
// Recorded in the entry for readers of lists; applyLists() does not test it.
constexpr int BACK_KEY_ONCE_OPENED = ModuleIdDefine::BACK_KEY_ONCE_OPENED;

// In registry order: the ids are built in this order.
constexpr Row rows[] = {
    // Shared modules.
    MODULE_ROW(LOADING_LAYER, LoadingLayer, "resStudio/scene/GlobalModule/LoadingLayer.csb", 6,
               NONE),
    MODULE_ROW(CONFIRM_POPUP, ConfirmPopup, "resStudio/scene/GlobalModule/ConfirmPopup.csb", 5,
               BACK_KEY),
    MODULE_ROW(BUY_CARD_LAYER, BuyCardLayer, "resStudio/scene/GlobalModule/BuyCardLayer.csb", 3,
               DESTROY | BACK_KEY),
    MODULE_ROW(CARD_INPUT_LAYER, CardInputLayer, "resStudio/scene/GlobalModule/CardInputLayer.csb",
               3, DESTROY | BACK_KEY),
    MODULE_ROW(BUY_CARD_HISTORY_LAYER, BuyCardHistoryLayer,
               "resStudio/scene/GlobalModule/BuyCardHistoryLayer.csb", 3, DESTROY | BACK_KEY),
    MODULE_ROW(BUY_CARD_REPORT_LAYER, BuyCardReportLayer,
               "resStudio/scene/GlobalModule/BuyCardReportLayer.csb", 3, DESTROY | BACK_KEY),
    MODULE_ROW(HISTORY_BET_LAYER, HistoryBetLayer,
               "resStudio/scene/GlobalModule/HistoryPlayLayer.csb", 4, DESTROY | BACK_KEY),
    // Login modules.
    MODULE_ROW(MENU_LAYER, MenuLayer, "resStudio/scene/Login/LayerMenuHome.csb", 1, NONE),
    MODULE_ROW(MENU_LOGIN_LAYER, MenuLoginLayer, "resStudio/scene/Login/LayerLogin.csb", 1, NONE),
    MODULE_ROW(MENU_REGISTER_LAYER, MenuRegisterLayer,
               "resStudio/scene/Login/LayerRegisterMenu.csb", 1, NONE),
    MODULE_ROW(MENU_ACTIVE_PHONE_NUMBER, MenuActivePhoneNumberLayer,
               "resStudio/scene/Login/LayerHomeActivePhoneNumber.csb", 1, NONE),
    MODULE_ROW(MENU_LOGIN_GAME_SERVER, MenuLoginGameServerLayer,
               "resStudio/scene/Login/LayerLoginGameServer.csb", 1, NONE),
    MODULE_ROW(MENU_HELP_LAYER, MenuHelpLayer, "resStudio/scene/Login/LayerMenuHelp.csb", 1,
               BACK_KEY),
    // Lobby bars, lobby game-server handler and lobby feature screens.
    MODULE_ROW(LOBBY_TOP_CONTROL, LobbyTopControlLayer,
               "resStudio/scene/Lobby/LayerLobbyTopControl.csb", 0, NONE),
    MODULE_ROW(LOBBY_BOTTOM_CONTROL, LobbyBottomControlLayer,
               "resStudio/scene/Lobby/LayerLobbyBottomControl.csb", 4, NONE),
    MODULE_ROW(LOBBY_SETTING_LAYER, LobbySettingLayer,
               "resStudio/scene/Lobby/LobbySettingLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_CHANGE_PASS_LAYER, LobbyChangePassLayer,
               "resStudio/scene/Lobby/LobbyChangePassLayer.csb", 3, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_CHANGE_INFO_LAYER, LobbyChangeInfoLayer,
               "resStudio/scene/Lobby/LobbyChangeInfoLayer.csb", 3, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_LEADER_BOARD_LAYER, LobbyLeaderBoardLayer,
               "resStudio/scene/Lobby/LobbyLeaderBoardLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_PROFILE_LAYER, LobbyProfileLayer,
               "resStudio/scene/Lobby/LobbyProfileLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_PROFILE_AVATAR_CHANGE_LAYER, LobbyProfileAvatarChangeChoseLayer,
               "resStudio/scene/Lobby/LobbyProfileAvatarChangeChoseLayer.csb", 4,
               DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NEW_GAME_LAYER, LobbyNewGameLayer,
               "resStudio/scene/Lobby/LobbyNewGameLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_HELP_LAYER, LobbyHelpLayer, "resStudio/scene/Lobby/LobbyHelpLayer.csb", 2,
               DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_CHANGE_REWARD, LobbyChangeRewardLayer,
               "resStudio/scene/Lobby/LobbyChangeRewardLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_INVITE_FB_LAYER, LobbyInviteFBLayer,
               "resStudio/scene/Lobby/LobbyInviteFBLayer.csb", 2, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_MAIL_LAYER, LobbyMailLayer, "resStudio/scene/Lobby/LobbyMailLayer.csb", 2,
               DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SFS, LobbySFSLayer, "resStudio/scene/Lobby/LobbySFSLayer.csb", 2, NONE),
    MODULE_ROW(LOBBY_REWARD_LAYER, LobbyRewardLayer, "resStudio/scene/Lobby/LobbyRewardLayer.csb",
               4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_ANNOUNMENT_LAYER, LobbyAnnounmentLayer,
               "resStudio/scene/Lobby/LobbyAnnouncementLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_ANNOUNMENT_DETAIL_LAYER, LobbyAnnounmentDetailLayer,
               "resStudio/scene/Lobby/LobbyAnnounmentDetailLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_LEVEL_REWARD_LAYER, LobbyLevelRewardLayer,
               "resStudio/scene/Lobby/LobbyLevelRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_GOLD_HOUR_LAYER, LobbyGoldHourLayer,
               "resStudio/scene/Lobby/LobbyGoldHourLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_RECEIVE_GOLD_LAYER, LobbyReceiveGoldLayer,
               "resStudio/scene/Lobby/LobbyReceiveGoldLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DEPOSIT_CARD_LAYER, LobbyDepositCardLayer,
               "resStudio/scene/Lobby/LobbyDepositCardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_USER_LAYER, LobbyVipUserLayer,
               "resStudio/scene/Lobby/LobbyVipUserLayer.csb", 4, DESTROY | BACK_KEY),
    // Lobby event screens.
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_LAYER, LobbyVipCodeChatLayer,
               "resStudio/scene/Lobby/LobbyVipCodeChatLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_RULE_LAYER, LobbyVipCodeChatRuleLayer,
               "resStudio/scene/Lobby/LobbyVipCodeChatRuleLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER, LobbyVipCodeChatAwardList,
               "resStudio/scene/Lobby/LobbyVipCodeChatAwardList.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER, LobbyVipCodeChatManageVipcodeLayer,
               "resStudio/scene/Lobby/LobbyVipCodeChatManageLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_REWARD_LAYER, LobbyVipCodeChatRewardLayer,
               "resStudio/scene/Lobby/LobbyVipCodeChatRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_VIP_CODE_CHAT_HISTORY_LAYER, LobbyVipCodeChatHistoryLayer,
               "resStudio/scene/Lobby/LobbyVipCodeChatHistoryLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DAILY_REWARD_LAYER, LobbyDailyRewardLayer,
               "resStudio/scene/Lobby/LobbyDailyRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DAILY_REWARD_RULE_LAYER, LobbyDailyRewardRuleLayer,
               "resStudio/scene/Lobby/LobbyDailyRewardRuleLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DAILY_REWARD_AWARD_LIST_LAYER, LobbyDailyRewardAwardListLayer,
               "resStudio/scene/Lobby/LobbyDailyRewardAwardListLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER, LobbyDailyRewardManageLayer,
               "resStudio/scene/Lobby/LobbyDailyRewardManageLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_DAILY_REWARD_REWARD_LAYER, LobbyDailyRewardRewardLayer,
               "resStudio/scene/Lobby/LobbyDailyRewardRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SUPER_SUNDAY_LAYER, LobbySuperSundayLayer,
               "resStudio/scene/Lobby/LobbySuperSundayLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SUPER_SUNDAY_RULE_LAYER, LobbySuperSundayRuleLayer,
               "resStudio/scene/Lobby/LobbySuperSundayRuleLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER, LobbySuperSundayAwardList,
               "resStudio/scene/Lobby/LobbySuperSundayAwardListLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER, LobbySuperSundayManageLayer,
               "resStudio/scene/Lobby/LobbySuperSundayManageLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_SUPER_SUNDAY_REWARD_LAYER, LobbySuperSundayRewardLayer,
               "resStudio/scene/Lobby/LobbySuperSundayRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_REFUND_LAYER, LobbyRefundLayer, "resStudio/scene/Lobby/LobbyRefundLayer.csb",
               4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_REFUND_RULE_LAYER, LobbyRefundRuleLayer,
               "resStudio/scene/Lobby/LobbyRefundRuleLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_REFUND_AWARD_LIST_LAYER, LobbyRefundAwardListLayer,
               "resStudio/scene/Lobby/LobbyRefundAwardListLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_REFUND_MANAGE_VIP_CODE_LAYER, LobbyRefundManageLayer,
               "resStudio/scene/Lobby/LobbyRefundManageLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_REFUND_REWARD_LAYER, LobbyRefundRewardLayer,
               "resStudio/scene/Lobby/LobbyRefundRewardLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NUOI_CUA_LAYER, LobbyNuoiCuaLayer, "resStudio/scene/Lobby/LobbyNuoiCua.csb", 4,
               DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NUOI_CUA_RULE_LAYER, LobbyNuoiCuaRuleLayer,
               "resStudio/scene/Lobby/LobbyNuoiCuaRuleLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NUOI_CUA_AWARD_LIST_LAYER, LobbyNuoiCuaAwardListLayer,
               "resStudio/scene/Lobby/LobbyNuoiCuaAwardListLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER, LobbyNuoiCuaManageLayer,
               "resStudio/scene/Lobby/LobbyNuoiCuaManageLayer.csb", 4, DESTROY | BACK_KEY),
    MODULE_ROW(LOBBY_NUOI_CUA_REWARD_LAYER, LobbyNuoiCuaRewardLayer,
               "resStudio/scene/Lobby/LobbyNuoiCuaRewardLayer.csb", 4, DESTROY | BACK_KEY),
    // Table modules.
    MODULE_ROW(INGAME_XINGAU_LAYER, InGameXiNgauLayer, "resStudio/scene/InGame/LayerXiNgau.csb", 0,
               DESTROY),
    MODULE_ROW(INGAME_XINGAU_1_XINGAU_LAYER, InGameXiNgau_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerXiNgau_1_XiNgau.csb", 0, DESTROY),
    MODULE_ROW(INGAME_NGUOI_CHOI_LAYER, InGameNguoiChoiLayer,
               "resStudio/scene/InGame/LayerNguoiChoi.csb", 0, NONE),
    MODULE_ROW(INGAME_NGUOI_CHOI_1_XINGAU_LAYER, InGameNguoiChoi_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerNguoiChoi.csb", 0, NONE),
    MODULE_ROW(INGAME_TIMER_LAYER, InGameTimerLayer, "resStudio/scene/InGame/LayerTimer.csb", 0,
               DESTROY),
    MODULE_ROW(INGAME_DIALAC_LAYER, InGameDiaLacLayer, "resStudio/scene/InGame/LayerDiaLac.csb", 1,
               DESTROY),
    MODULE_ROW(INGAME_DIALAC_1_XINGAU_LAYER, InGameDiaLac_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerDiaLac_1_XiNgau.csb", 1, DESTROY),
    MODULE_ROW(INGAME_RESULT_SUMMARY_LAYER, InGameResultSummaryLayer,
               "resStudio/scene/InGame/LayerResultSummary.csb", 1, NONE),
    MODULE_ROW(INGAME_RESULT_SUMMARY_1_XINGAU_LAYER, InGameResultSummary_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerResultSummary_1_XiNgau.csb", 1, NONE),
    MODULE_ROW(INGAME_LEFT_MENU_LAYER, IngameLeftMenuLayer,
               "resStudio/scene/InGame/LayerLeftMenu.csb", 4, DESTROY | BACK_KEY_ONCE_OPENED),
    MODULE_ROW(INGAME_LEFT_MENU_1_XINGAU_LAYER, IngameLeftMenu_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerLeftMenu.csb", 4, DESTROY | BACK_KEY_ONCE_OPENED),
    MODULE_ROW(INGAME_RIGHT_MENU_LAYER, IngameRightMenuLayer,
               "resStudio/scene/InGame/LayerRightMenu.csb", 4, DESTROY | BACK_KEY_ONCE_OPENED),
    MODULE_ROW(INGAME_RIGHT_MENU_1_XINGAU_LAYER, IngameRightMenu_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerRightMenu.csb", 4, DESTROY | BACK_KEY_ONCE_OPENED),
    MODULE_ROW(INGAME_BAN_CAI_LAYER, InGameBanCaiLayer, "resStudio/scene/InGame/LayerBanCai.csb", 5,
               NONE),
    MODULE_ROW(INGAME_BAN_CAI_1_XINGAU_LAYER, InGameBanCai_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerBanCai_1_XiNgau.csb", 5, NONE),
    MODULE_ROW(INGAME_CAN_TIEN_LAYER, IngameCanTien_Layer,
               "resStudio/scene/InGame/LayerCanTien.csb", 5, DESTROY | BACK_KEY),
    MODULE_ROW(INGAME_ROOM_ANNOUN_LAYER, InGameRoomAnnounLayer,
               "resStudio/scene/InGame/LayerRoomAnnoun.csb", 6, DESTROY),
    MODULE_ROW(INGAME_DAT_TIEN_LAYER, InGameDatTienLayer, "resStudio/scene/InGame/LayerDatTien.csb",
               6, DESTROY),
    MODULE_ROW(INGAME_DAT_TIEN_1_XINGAU_LAYER, InGameDatTien_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerDatTien.csb", 6, DESTROY),
    MODULE_ROW(INGAME_CHAT_LAYER, ChatLayer, "resStudio/scene/InGame/LayerChat.csb", 7, BACK_KEY),
    MODULE_ROW(INGAME_MENU_LAYER, InGameMenuLayer, "resStudio/scene/InGame/LayerInGameMenu.csb", 7,
               DESTROY),
    MODULE_ROW(INGAME_MENU_1_XINGAU_LAYER, InGameMenu_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerInGameMenu.csb", 7, DESTROY),
    MODULE_ROW(INGAME_RULE_LAYER, IngameRuleLayer, "resStudio/scene/InGame/LayerRule.csb", 7,
               DESTROY | BACK_KEY),
    MODULE_ROW(INGAME_RULE_1_XINGAU_LAYER, IngameRule_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerRule_1_XiNgau.csb", 7, DESTROY | BACK_KEY),
    MODULE_ROW(INGAME_HELP_LAYER, IngameHelpLayer, "resStudio/scene/InGame/LayerHelp.csb", 7,
               BACK_KEY),
    MODULE_ROW(INGAME_HELP_1_XINGAU_LAYER, IngameHelp_1_XiNgau_Layer,
               "resStudio/scene/InGame/LayerHelp_1_XiNgau.csb", 7, BACK_KEY),
    MODULE_ROW(INGAME_PLAYERS_IN_ROOM_LAYER, IngamePlayersLayer,
               "resStudio/scene/InGame/LayerPlayerInRoom.csb", 7, DESTROY | BACK_KEY),
    MODULE_ROW(INGAME_PLAYERS_IN_LOBBY_LAYER, InGamePlayersInLobbyLayer,
               "resStudio/scene/InGame/LayerPlayerInLobby.csb", 7, NONE),
    MODULE_ROW(INGAME_PLAYER_INFO_LAYER, IngamePlayerInfoLayer,
               "resStudio/scene/InGame/LayerPlayerInfo.csb", 7, DESTROY | BACK_KEY),
};

#undef MODULE_ROW

// Holds the vector in a function so that it is constructed on first use. An initialiser in another
// source file may call build() before this file's own initialisers have run, and a namespace-scope
// vector might not exist yet at that point.
std::vector<ModuleIdDefine::Entry>& table() {
    // Starts empty, and build() takes emptiness to mean that the ids have not been made yet, so
    // nothing else should add entries.
    static std::vector<ModuleIdDefine::Entry> entries;
    return entries;
}

// Forces the build when this file's initialisers run, even if nobody has asked for an entry.
// build() returns void, so the comma expression supplies the true that initialises the constant.
[[maybe_unused]] const bool builtAtLoad = (ModuleIdDefine::build(), true);

}  // namespace

// Fills the static pointers and the entry vector together, in row order. It can be called any
// number of times and from any initialiser, because only the first call does work. Code that reads
// an id pointer during static initialisation must call this first, as SceneIdDefine::build() does,
// or it may read null.
void ModuleIdDefine::build() {
    // Goes to table() directly, because entries() calls build() and the two would recurse.
    std::vector<Entry>& entries = table();
    // A second pass would allocate new ids and overwrite the pointers, so an id copied earlier
    // would no longer equal the current static pointer for its module.
    if (!entries.empty()) return;
    // The row count is the array's size divided by the size of one row, so a new row needs no
    // change here, and the vector does not reallocate while it fills.
    entries.reserve(sizeof(rows) / sizeof(rows[0]));
    for (const Row& row : rows) {
        // Never released: the ids live until the process ends.
        *row.slot = new GModuleID(0, row.factory, row.csbPath, row.zOrder, 0);
        // The entry keeps the same pointer that was just stored in the slot, which is what makes
        // the identity test in find() work. The second row, for example, gives an entry named
        // "CONFIRM_POPUP" with z-order 5 and the flag BACK_KEY.
        entries.push_back(Entry{row.name, *row.slot, row.csbPath, row.zOrder, row.lists});
    }
}

// The vector is handed out as const and is not changed after the build, so references and pointers
// to its elements stay valid for later use.
const std::vector<ModuleIdDefine::Entry>& ModuleIdDefine::entries() {
    // Covers callers that run before this file's initialisers; afterwards it costs only the
    // emptiness check.
    build();
    return table();
}

// Looks an id up by address in a linear scan from the first row. Another GModuleID with the same
// path and z-order does not match; the argument must be one of the registered pointers. The result
// points into the registry and must not be deleted.
const ModuleIdDefine::Entry* ModuleIdDefine::find(const GModuleID* id) {
    for (const Entry& entry : entries()) {
        if (entry.id == id) return &entry;
    }
    // Reached for an unregistered id and also for null, since every stored id came from new and is
    // never null.
    return nullptr;
}

// Copies the registered flags onto a layer. Both booleans are overwritten, so a value set on the
// layer earlier is lost, and an id with NONE switches both off.
void ModuleIdDefine::applyLists(GModuleLayer* layer, const GModuleID* id) {
    const Entry* entry = find(id);
    // With no layer or no entry nothing is written, so a layer passed with an unknown id keeps the
    // flags it had.
    if (!layer || !entry) return;
    // The mask isolates one flag, which relies on each flag having a bit of its own. For
    // INGAME_TIMER_LAYER, whose flags are DESTROY alone, this line gives true and the next gives
    // false.
    layer->addToDestroyList = (entry->lists & DESTROY) != 0;
    layer->addToBackKeyList = (entry->lists & BACK_KEY) != 0;
}
