#pragma once

#include <vector>

#include "framework/GModuleID.h"

class GModuleLayer;

// The 90 module ids, one per module screen, built when the library loads (before the scene ids)
// and kept for the whole run; only their show counters change afterwards.
class ModuleIdDefine {
public:
    ModuleIdDefine() = delete;

    // Shared modules.
    static GModuleID* LOADING_LAYER;
    static GModuleID* CONFIRM_POPUP;
    static GModuleID* BUY_CARD_LAYER;
    static GModuleID* CARD_INPUT_LAYER;
    static GModuleID* BUY_CARD_HISTORY_LAYER;
    static GModuleID* BUY_CARD_REPORT_LAYER;
    static GModuleID* HISTORY_BET_LAYER;

    // Login modules.
    static GModuleID* MENU_LAYER;
    static GModuleID* MENU_LOGIN_LAYER;
    static GModuleID* MENU_REGISTER_LAYER;
    static GModuleID* MENU_ACTIVE_PHONE_NUMBER;
    static GModuleID* MENU_LOGIN_GAME_SERVER;
    static GModuleID* MENU_HELP_LAYER;

    // Lobby bars, lobby game-server handler and lobby feature screens.
    static GModuleID* LOBBY_TOP_CONTROL;
    static GModuleID* LOBBY_BOTTOM_CONTROL;
    static GModuleID* LOBBY_SETTING_LAYER;
    static GModuleID* LOBBY_CHANGE_PASS_LAYER;
    static GModuleID* LOBBY_CHANGE_INFO_LAYER;
    static GModuleID* LOBBY_LEADER_BOARD_LAYER;
    static GModuleID* LOBBY_PROFILE_LAYER;
    static GModuleID* LOBBY_PROFILE_AVATAR_CHANGE_LAYER;
    static GModuleID* LOBBY_NEW_GAME_LAYER;
    static GModuleID* LOBBY_HELP_LAYER;
    static GModuleID* LOBBY_CHANGE_REWARD;
    static GModuleID* LOBBY_INVITE_FB_LAYER;
    static GModuleID* LOBBY_MAIL_LAYER;
    static GModuleID* LOBBY_SFS;
    static GModuleID* LOBBY_REWARD_LAYER;
    static GModuleID* LOBBY_ANNOUNMENT_LAYER;
    static GModuleID* LOBBY_ANNOUNMENT_DETAIL_LAYER;
    static GModuleID* LOBBY_LEVEL_REWARD_LAYER;
    static GModuleID* LOBBY_GOLD_HOUR_LAYER;
    static GModuleID* LOBBY_RECEIVE_GOLD_LAYER;
    static GModuleID* LOBBY_DEPOSIT_CARD_LAYER;
    static GModuleID* LOBBY_VIP_USER_LAYER;

    // Lobby event screens.
    static GModuleID* LOBBY_VIP_CODE_CHAT_LAYER;
    static GModuleID* LOBBY_VIP_CODE_CHAT_RULE_LAYER;
    static GModuleID* LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER;
    static GModuleID* LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER;
    static GModuleID* LOBBY_VIP_CODE_CHAT_REWARD_LAYER;
    static GModuleID* LOBBY_VIP_CODE_CHAT_HISTORY_LAYER;
    static GModuleID* LOBBY_DAILY_REWARD_LAYER;
    static GModuleID* LOBBY_DAILY_REWARD_RULE_LAYER;
    static GModuleID* LOBBY_DAILY_REWARD_AWARD_LIST_LAYER;
    static GModuleID* LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER;
    static GModuleID* LOBBY_DAILY_REWARD_REWARD_LAYER;
    static GModuleID* LOBBY_SUPER_SUNDAY_LAYER;
    static GModuleID* LOBBY_SUPER_SUNDAY_RULE_LAYER;
    static GModuleID* LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER;
    static GModuleID* LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER;
    static GModuleID* LOBBY_SUPER_SUNDAY_REWARD_LAYER;
    static GModuleID* LOBBY_REFUND_LAYER;
    static GModuleID* LOBBY_REFUND_RULE_LAYER;
    static GModuleID* LOBBY_REFUND_AWARD_LIST_LAYER;
    static GModuleID* LOBBY_REFUND_MANAGE_VIP_CODE_LAYER;
    static GModuleID* LOBBY_REFUND_REWARD_LAYER;
    static GModuleID* LOBBY_NUOI_CUA_LAYER;
    static GModuleID* LOBBY_NUOI_CUA_RULE_LAYER;
    static GModuleID* LOBBY_NUOI_CUA_AWARD_LIST_LAYER;
    static GModuleID* LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER;
    static GModuleID* LOBBY_NUOI_CUA_REWARD_LAYER;

    // Table modules.
    static GModuleID* INGAME_XINGAU_LAYER;
    static GModuleID* INGAME_XINGAU_1_XINGAU_LAYER;
    static GModuleID* INGAME_NGUOI_CHOI_LAYER;
    static GModuleID* INGAME_NGUOI_CHOI_1_XINGAU_LAYER;
    static GModuleID* INGAME_TIMER_LAYER;
    static GModuleID* INGAME_DIALAC_LAYER;
    static GModuleID* INGAME_DIALAC_1_XINGAU_LAYER;
    static GModuleID* INGAME_RESULT_SUMMARY_LAYER;
    static GModuleID* INGAME_RESULT_SUMMARY_1_XINGAU_LAYER;
    static GModuleID* INGAME_LEFT_MENU_LAYER;
    static GModuleID* INGAME_LEFT_MENU_1_XINGAU_LAYER;
    static GModuleID* INGAME_RIGHT_MENU_LAYER;
    static GModuleID* INGAME_RIGHT_MENU_1_XINGAU_LAYER;
    static GModuleID* INGAME_BAN_CAI_LAYER;
    static GModuleID* INGAME_BAN_CAI_1_XINGAU_LAYER;
    static GModuleID* INGAME_CAN_TIEN_LAYER;
    static GModuleID* INGAME_ROOM_ANNOUN_LAYER;
    static GModuleID* INGAME_DAT_TIEN_LAYER;
    static GModuleID* INGAME_DAT_TIEN_1_XINGAU_LAYER;
    static GModuleID* INGAME_CHAT_LAYER;
    static GModuleID* INGAME_MENU_LAYER;
    static GModuleID* INGAME_MENU_1_XINGAU_LAYER;
    static GModuleID* INGAME_RULE_LAYER;
    static GModuleID* INGAME_RULE_1_XINGAU_LAYER;
    static GModuleID* INGAME_HELP_LAYER;
    static GModuleID* INGAME_HELP_1_XINGAU_LAYER;
    static GModuleID* INGAME_PLAYERS_IN_ROOM_LAYER;
    static GModuleID* INGAME_PLAYERS_IN_LOBBY_LAYER;
    static GModuleID* INGAME_PLAYER_INFO_LAYER;

    // The lists a module joins, as its own init asks the module manager.
    enum Lists : int {
        NONE = 0,
        DESTROY = 1,
        BACK_KEY = 2,
        // Joins the back-key list through addBackKeyDestroyListModuleID once it is opened.
        BACK_KEY_ONCE_OPENED = 4,
    };

    struct Entry {
        const char* name;
        GModuleID* id;
        const char* csbPath;
        int zOrder;
        int lists;
    };

    // Every id in registry order.
    static const std::vector<Entry>& entries();
    // The entry of `id`, or nullptr for an id outside the registry.
    static const Entry* find(const GModuleID* id);
    // Sets the list flags of `layer` from the entry of `id` (what a module's init asks for).
    static void applyLists(GModuleLayer* layer, const GModuleID* id);

    // Builds the ids when they are not built yet (the load-time initialiser calls it, and so
    // does SceneIdDefine::build, whose ids come after these).
    static void build();
};
