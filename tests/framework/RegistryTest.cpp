/*
 * Holds the module and scene registries against two hand-written tables of expected ids, layout
 * paths, classes, z-orders and list flags. The first test walks the module table beside the
 * registry's own entries, then shows and hides each module once to see that the manager treats it
 * as its row says. The second checks scene ids by building each scene without running it. The last
 * checks that lookup by id finds a screen while it exists and returns null before and after.
 * Instances live only until the end of a frame unless something holds them, so where frames are
 * stepped matters in these tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "framework/GModuleLayer.h"
#include "framework/GModuleManager.h"
#include "framework/GScene.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyModules.h"
#include "lobby/events/EventModules.h"
#include "lobby/features/FeatureModules.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/device/HttpClient.h"
#include "login/LoginModules.h"
#include "login/MenuScene.h"
#include "login/SplashScene.h"
#include "shop/ShopModules.h"
#include "table/InGameScene.h"
#include "table/InGameScene_1_XiNgau.h"
#include "table/TableModules.h"

namespace {

using Lists = int;
// These are bits joined with | in the rows and tested with &. A module with no bits is expected in
// neither list, even while it is shown.
constexpr Lists kNone = ModuleIdDefine::NONE;
constexpr Lists kDestroy = ModuleIdDefine::DESTROY;
constexpr Lists kBackKey = ModuleIdDefine::BACK_KEY;
// Needs a bit of its own, apart from BACK_KEY: the four side menus that carry it must not be in
// the back-key list right after a show, and the test masks with kBackKey alone to check that.
constexpr Lists kBackKeyOnceOpened = ModuleIdDefine::BACK_KEY_ONCE_OPENED;

// The checks take void* so that one function pointer type fits the rows of the table, whatever
// class they expect.
template <class T>
bool isA(const void* object) {
    // typeid on the dereferenced pointer gives the object's real class, and the match is exact: a
    // factory that makes a subclass or a sibling of T fails. The null test comes first because
    // typeid of a dereferenced null pointer throws. The cast must name GModuleLayer, the type the
    // factories convert from; casting straight to T could give a wrong address.
    return object && typeid(*static_cast<const GModuleLayer*>(object)) == typeid(T);
}

template <class T>
bool isScene(const void* object) {
    // The same exact match for scenes, whose factories convert from GScene*. The two checks are
    // not interchangeable, since void* carries no hint of which base it came from.
    return object && typeid(*static_cast<const GScene*>(object)) == typeid(T);
}

// One expected module. Rows are matched to the registry by position, so a new module needs its row
// at the same place here as in the registry, and the count of 90 in the test raised with it.
struct ModuleRow {
    // Compared with the registry's name and also printed with a failure, so that the loop tells
    // which row went wrong.
    const char* name;
    // The address of the registry's pointer, not the pointer itself. The table is set up before
    // main(), when an id defined in another source file might still be null; an address is good
    // from the start, and the value is read once the test runs.
    GModuleID* const* id;
    bool (*isClass)(const void*);
    // Compared letter by letter, so odd spellings count. It does not follow from the name:
    // HISTORY_BET_LAYER loads HistoryPlayLayer.csb. Nor is it unique: INGAME_LEFT_MENU_LAYER and
    // INGAME_LEFT_MENU_1_XINGAU_LAYER share LayerLeftMenu.csb and differ by class.
    const char* csbPath;
    // Runs from 0 to 7 in the table, higher standing in front. LOADING_LAYER at 6 covers
    // CONFIRM_POPUP at 5, while the in-game chat, menu, rule and help layers at 7 stand above
    // both.
    int zOrder;
    // An or of the bits above. It is compared whole with the registry entry and then bit by bit
    // with what the manager does after a show.
    Lists lists;
};

// The registry as the screens rely on it, in registry order.
const ModuleRow kModules[] = {
    {"LOADING_LAYER", &ModuleIdDefine::LOADING_LAYER, &isA<LoadingLayer>,
     "resStudio/scene/GlobalModule/LoadingLayer.csb", 6, kNone},
    {"CONFIRM_POPUP", &ModuleIdDefine::CONFIRM_POPUP, &isA<ConfirmPopup>,
     "resStudio/scene/GlobalModule/ConfirmPopup.csb", 5, kBackKey},
    {"BUY_CARD_LAYER", &ModuleIdDefine::BUY_CARD_LAYER, &isA<BuyCardLayer>,
     "resStudio/scene/GlobalModule/BuyCardLayer.csb", 3, kDestroy | kBackKey},
    {"CARD_INPUT_LAYER", &ModuleIdDefine::CARD_INPUT_LAYER, &isA<CardInputLayer>,
     "resStudio/scene/GlobalModule/CardInputLayer.csb", 3, kDestroy | kBackKey},
    {"BUY_CARD_HISTORY_LAYER", &ModuleIdDefine::BUY_CARD_HISTORY_LAYER, &isA<BuyCardHistoryLayer>,
     "resStudio/scene/GlobalModule/BuyCardHistoryLayer.csb", 3, kDestroy | kBackKey},
    {"BUY_CARD_REPORT_LAYER", &ModuleIdDefine::BUY_CARD_REPORT_LAYER, &isA<BuyCardReportLayer>,
     "resStudio/scene/GlobalModule/BuyCardReportLayer.csb", 3, kDestroy | kBackKey},
    {"HISTORY_BET_LAYER", &ModuleIdDefine::HISTORY_BET_LAYER, &isA<HistoryBetLayer>,
     "resStudio/scene/GlobalModule/HistoryPlayLayer.csb", 4, kDestroy | kBackKey},
    {"MENU_LAYER", &ModuleIdDefine::MENU_LAYER, &isA<MenuLayer>,
     "resStudio/scene/Login/LayerMenuHome.csb", 1, kNone},
    {"MENU_LOGIN_LAYER", &ModuleIdDefine::MENU_LOGIN_LAYER, &isA<MenuLoginLayer>,
     "resStudio/scene/Login/LayerLogin.csb", 1, kNone},
    {"MENU_REGISTER_LAYER", &ModuleIdDefine::MENU_REGISTER_LAYER, &isA<MenuRegisterLayer>,
     "resStudio/scene/Login/LayerRegisterMenu.csb", 1, kNone},
    {"MENU_ACTIVE_PHONE_NUMBER", &ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER,
     &isA<MenuActivePhoneNumberLayer>, "resStudio/scene/Login/LayerHomeActivePhoneNumber.csb", 1,
     kNone},
    {"MENU_LOGIN_GAME_SERVER", &ModuleIdDefine::MENU_LOGIN_GAME_SERVER,
     &isA<MenuLoginGameServerLayer>, "resStudio/scene/Login/LayerLoginGameServer.csb", 1, kNone},
    {"MENU_HELP_LAYER", &ModuleIdDefine::MENU_HELP_LAYER, &isA<MenuHelpLayer>,
     "resStudio/scene/Login/LayerMenuHelp.csb", 1, kBackKey},
    {"LOBBY_TOP_CONTROL", &ModuleIdDefine::LOBBY_TOP_CONTROL, &isA<LobbyTopControlLayer>,
     "resStudio/scene/Lobby/LayerLobbyTopControl.csb", 0, kNone},
    {"LOBBY_BOTTOM_CONTROL", &ModuleIdDefine::LOBBY_BOTTOM_CONTROL, &isA<LobbyBottomControlLayer>,
     "resStudio/scene/Lobby/LayerLobbyBottomControl.csb", 4, kNone},
    {"LOBBY_SETTING_LAYER", &ModuleIdDefine::LOBBY_SETTING_LAYER, &isA<LobbySettingLayer>,
     "resStudio/scene/Lobby/LobbySettingLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_CHANGE_PASS_LAYER", &ModuleIdDefine::LOBBY_CHANGE_PASS_LAYER,
     &isA<LobbyChangePassLayer>, "resStudio/scene/Lobby/LobbyChangePassLayer.csb", 3,
     kDestroy | kBackKey},
    {"LOBBY_CHANGE_INFO_LAYER", &ModuleIdDefine::LOBBY_CHANGE_INFO_LAYER,
     &isA<LobbyChangeInfoLayer>, "resStudio/scene/Lobby/LobbyChangeInfoLayer.csb", 3,
     kDestroy | kBackKey},
    {"LOBBY_LEADER_BOARD_LAYER", &ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER,
     &isA<LobbyLeaderBoardLayer>, "resStudio/scene/Lobby/LobbyLeaderBoardLayer.csb", 2,
     kDestroy | kBackKey},
    {"LOBBY_PROFILE_LAYER", &ModuleIdDefine::LOBBY_PROFILE_LAYER, &isA<LobbyProfileLayer>,
     "resStudio/scene/Lobby/LobbyProfileLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_PROFILE_AVATAR_CHANGE_LAYER", &ModuleIdDefine::LOBBY_PROFILE_AVATAR_CHANGE_LAYER,
     &isA<LobbyProfileAvatarChangeChoseLayer>,
     "resStudio/scene/Lobby/LobbyProfileAvatarChangeChoseLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_NEW_GAME_LAYER", &ModuleIdDefine::LOBBY_NEW_GAME_LAYER, &isA<LobbyNewGameLayer>,
     "resStudio/scene/Lobby/LobbyNewGameLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_HELP_LAYER", &ModuleIdDefine::LOBBY_HELP_LAYER, &isA<LobbyHelpLayer>,
     "resStudio/scene/Lobby/LobbyHelpLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_CHANGE_REWARD", &ModuleIdDefine::LOBBY_CHANGE_REWARD, &isA<LobbyChangeRewardLayer>,
     "resStudio/scene/Lobby/LobbyChangeRewardLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_INVITE_FB_LAYER", &ModuleIdDefine::LOBBY_INVITE_FB_LAYER, &isA<LobbyInviteFBLayer>,
     "resStudio/scene/Lobby/LobbyInviteFBLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_MAIL_LAYER", &ModuleIdDefine::LOBBY_MAIL_LAYER, &isA<LobbyMailLayer>,
     "resStudio/scene/Lobby/LobbyMailLayer.csb", 2, kDestroy | kBackKey},
    {"LOBBY_SFS", &ModuleIdDefine::LOBBY_SFS, &isA<LobbySFSLayer>,
     "resStudio/scene/Lobby/LobbySFSLayer.csb", 2, kNone},
    {"LOBBY_REWARD_LAYER", &ModuleIdDefine::LOBBY_REWARD_LAYER, &isA<LobbyRewardLayer>,
     "resStudio/scene/Lobby/LobbyRewardLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_ANNOUNMENT_LAYER", &ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER, &isA<LobbyAnnounmentLayer>,
     "resStudio/scene/Lobby/LobbyAnnouncementLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_ANNOUNMENT_DETAIL_LAYER", &ModuleIdDefine::LOBBY_ANNOUNMENT_DETAIL_LAYER,
     &isA<LobbyAnnounmentDetailLayer>, "resStudio/scene/Lobby/LobbyAnnounmentDetailLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_LEVEL_REWARD_LAYER", &ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER,
     &isA<LobbyLevelRewardLayer>, "resStudio/scene/Lobby/LobbyLevelRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_GOLD_HOUR_LAYER", &ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER, &isA<LobbyGoldHourLayer>,
     "resStudio/scene/Lobby/LobbyGoldHourLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_RECEIVE_GOLD_LAYER", &ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER,
     &isA<LobbyReceiveGoldLayer>, "resStudio/scene/Lobby/LobbyReceiveGoldLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_DEPOSIT_CARD_LAYER", &ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER,
     &isA<LobbyDepositCardLayer>, "resStudio/scene/Lobby/LobbyDepositCardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_VIP_USER_LAYER", &ModuleIdDefine::LOBBY_VIP_USER_LAYER, &isA<LobbyVipUserLayer>,
     "resStudio/scene/Lobby/LobbyVipUserLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_LAYER", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER,
     &isA<LobbyVipCodeChatLayer>, "resStudio/scene/Lobby/LobbyVipCodeChatLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_RULE_LAYER", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_RULE_LAYER,
     &isA<LobbyVipCodeChatRuleLayer>, "resStudio/scene/Lobby/LobbyVipCodeChatRuleLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_AWARD_LIST_LAYER,
     &isA<LobbyVipCodeChatAwardList>, "resStudio/scene/Lobby/LobbyVipCodeChatAwardList.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER",
     &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_MANAGE_VIP_CODE_LAYER,
     &isA<LobbyVipCodeChatManageVipcodeLayer>,
     "resStudio/scene/Lobby/LobbyVipCodeChatManageLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_REWARD_LAYER", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_REWARD_LAYER,
     &isA<LobbyVipCodeChatRewardLayer>, "resStudio/scene/Lobby/LobbyVipCodeChatRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_VIP_CODE_CHAT_HISTORY_LAYER", &ModuleIdDefine::LOBBY_VIP_CODE_CHAT_HISTORY_LAYER,
     &isA<LobbyVipCodeChatHistoryLayer>, "resStudio/scene/Lobby/LobbyVipCodeChatHistoryLayer.csb",
     4, kDestroy | kBackKey},
    {"LOBBY_DAILY_REWARD_LAYER", &ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER,
     &isA<LobbyDailyRewardLayer>, "resStudio/scene/Lobby/LobbyDailyRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_DAILY_REWARD_RULE_LAYER", &ModuleIdDefine::LOBBY_DAILY_REWARD_RULE_LAYER,
     &isA<LobbyDailyRewardRuleLayer>, "resStudio/scene/Lobby/LobbyDailyRewardRuleLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_DAILY_REWARD_AWARD_LIST_LAYER", &ModuleIdDefine::LOBBY_DAILY_REWARD_AWARD_LIST_LAYER,
     &isA<LobbyDailyRewardAwardListLayer>,
     "resStudio/scene/Lobby/LobbyDailyRewardAwardListLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER",
     &ModuleIdDefine::LOBBY_DAILY_REWARD_MANAGE_VIP_CODE_LAYER, &isA<LobbyDailyRewardManageLayer>,
     "resStudio/scene/Lobby/LobbyDailyRewardManageLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_DAILY_REWARD_REWARD_LAYER", &ModuleIdDefine::LOBBY_DAILY_REWARD_REWARD_LAYER,
     &isA<LobbyDailyRewardRewardLayer>, "resStudio/scene/Lobby/LobbyDailyRewardRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_SUPER_SUNDAY_LAYER", &ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER,
     &isA<LobbySuperSundayLayer>, "resStudio/scene/Lobby/LobbySuperSundayLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_SUPER_SUNDAY_RULE_LAYER", &ModuleIdDefine::LOBBY_SUPER_SUNDAY_RULE_LAYER,
     &isA<LobbySuperSundayRuleLayer>, "resStudio/scene/Lobby/LobbySuperSundayRuleLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER", &ModuleIdDefine::LOBBY_SUPER_SUNDAY_AWARD_LIST_LAYER,
     &isA<LobbySuperSundayAwardList>, "resStudio/scene/Lobby/LobbySuperSundayAwardListLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER",
     &ModuleIdDefine::LOBBY_SUPER_SUNDAY_MANAGE_VIP_CODE_LAYER, &isA<LobbySuperSundayManageLayer>,
     "resStudio/scene/Lobby/LobbySuperSundayManageLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_SUPER_SUNDAY_REWARD_LAYER", &ModuleIdDefine::LOBBY_SUPER_SUNDAY_REWARD_LAYER,
     &isA<LobbySuperSundayRewardLayer>, "resStudio/scene/Lobby/LobbySuperSundayRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_REFUND_LAYER", &ModuleIdDefine::LOBBY_REFUND_LAYER, &isA<LobbyRefundLayer>,
     "resStudio/scene/Lobby/LobbyRefundLayer.csb", 4, kDestroy | kBackKey},
    {"LOBBY_REFUND_RULE_LAYER", &ModuleIdDefine::LOBBY_REFUND_RULE_LAYER,
     &isA<LobbyRefundRuleLayer>, "resStudio/scene/Lobby/LobbyRefundRuleLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_REFUND_AWARD_LIST_LAYER", &ModuleIdDefine::LOBBY_REFUND_AWARD_LIST_LAYER,
     &isA<LobbyRefundAwardListLayer>, "resStudio/scene/Lobby/LobbyRefundAwardListLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_REFUND_MANAGE_VIP_CODE_LAYER", &ModuleIdDefine::LOBBY_REFUND_MANAGE_VIP_CODE_LAYER,
     &isA<LobbyRefundManageLayer>, "resStudio/scene/Lobby/LobbyRefundManageLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_REFUND_REWARD_LAYER", &ModuleIdDefine::LOBBY_REFUND_REWARD_LAYER,
     &isA<LobbyRefundRewardLayer>, "resStudio/scene/Lobby/LobbyRefundRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_NUOI_CUA_LAYER", &ModuleIdDefine::LOBBY_NUOI_CUA_LAYER, &isA<LobbyNuoiCuaLayer>,
     "resStudio/scene/Lobby/LobbyNuoiCua.csb", 4, kDestroy | kBackKey},
    {"LOBBY_NUOI_CUA_RULE_LAYER", &ModuleIdDefine::LOBBY_NUOI_CUA_RULE_LAYER,
     &isA<LobbyNuoiCuaRuleLayer>, "resStudio/scene/Lobby/LobbyNuoiCuaRuleLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_NUOI_CUA_AWARD_LIST_LAYER", &ModuleIdDefine::LOBBY_NUOI_CUA_AWARD_LIST_LAYER,
     &isA<LobbyNuoiCuaAwardListLayer>, "resStudio/scene/Lobby/LobbyNuoiCuaAwardListLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER", &ModuleIdDefine::LOBBY_NUOI_CUA_MANAGE_VIP_CODE_LAYER,
     &isA<LobbyNuoiCuaManageLayer>, "resStudio/scene/Lobby/LobbyNuoiCuaManageLayer.csb", 4,
     kDestroy | kBackKey},
    {"LOBBY_NUOI_CUA_REWARD_LAYER", &ModuleIdDefine::LOBBY_NUOI_CUA_REWARD_LAYER,
     &isA<LobbyNuoiCuaRewardLayer>, "resStudio/scene/Lobby/LobbyNuoiCuaRewardLayer.csb", 4,
     kDestroy | kBackKey},
    {"INGAME_XINGAU_LAYER", &ModuleIdDefine::INGAME_XINGAU_LAYER, &isA<InGameXiNgauLayer>,
     "resStudio/scene/InGame/LayerXiNgau.csb", 0, kDestroy},
    {"INGAME_XINGAU_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_XINGAU_1_XINGAU_LAYER,
     &isA<InGameXiNgau_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerXiNgau_1_XiNgau.csb", 0,
     kDestroy},
    {"INGAME_NGUOI_CHOI_LAYER", &ModuleIdDefine::INGAME_NGUOI_CHOI_LAYER,
     &isA<InGameNguoiChoiLayer>, "resStudio/scene/InGame/LayerNguoiChoi.csb", 0, kNone},
    {"INGAME_NGUOI_CHOI_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_NGUOI_CHOI_1_XINGAU_LAYER,
     &isA<InGameNguoiChoi_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerNguoiChoi.csb", 0, kNone},
    {"INGAME_TIMER_LAYER", &ModuleIdDefine::INGAME_TIMER_LAYER, &isA<InGameTimerLayer>,
     "resStudio/scene/InGame/LayerTimer.csb", 0, kDestroy},
    {"INGAME_DIALAC_LAYER", &ModuleIdDefine::INGAME_DIALAC_LAYER, &isA<InGameDiaLacLayer>,
     "resStudio/scene/InGame/LayerDiaLac.csb", 1, kDestroy},
    {"INGAME_DIALAC_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_DIALAC_1_XINGAU_LAYER,
     &isA<InGameDiaLac_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerDiaLac_1_XiNgau.csb", 1,
     kDestroy},
    {"INGAME_RESULT_SUMMARY_LAYER", &ModuleIdDefine::INGAME_RESULT_SUMMARY_LAYER,
     &isA<InGameResultSummaryLayer>, "resStudio/scene/InGame/LayerResultSummary.csb", 1, kNone},
    {"INGAME_RESULT_SUMMARY_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_RESULT_SUMMARY_1_XINGAU_LAYER,
     &isA<InGameResultSummary_1_XiNgau_Layer>,
     "resStudio/scene/InGame/LayerResultSummary_1_XiNgau.csb", 1, kNone},
    {"INGAME_LEFT_MENU_LAYER", &ModuleIdDefine::INGAME_LEFT_MENU_LAYER, &isA<IngameLeftMenuLayer>,
     "resStudio/scene/InGame/LayerLeftMenu.csb", 4, kDestroy | kBackKeyOnceOpened},
    {"INGAME_LEFT_MENU_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_LEFT_MENU_1_XINGAU_LAYER,
     &isA<IngameLeftMenu_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerLeftMenu.csb", 4,
     kDestroy | kBackKeyOnceOpened},
    {"INGAME_RIGHT_MENU_LAYER", &ModuleIdDefine::INGAME_RIGHT_MENU_LAYER,
     &isA<IngameRightMenuLayer>, "resStudio/scene/InGame/LayerRightMenu.csb", 4,
     kDestroy | kBackKeyOnceOpened},
    {"INGAME_RIGHT_MENU_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_RIGHT_MENU_1_XINGAU_LAYER,
     &isA<IngameRightMenu_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerRightMenu.csb", 4,
     kDestroy | kBackKeyOnceOpened},
    {"INGAME_BAN_CAI_LAYER", &ModuleIdDefine::INGAME_BAN_CAI_LAYER, &isA<InGameBanCaiLayer>,
     "resStudio/scene/InGame/LayerBanCai.csb", 5, kNone},
    {"INGAME_BAN_CAI_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_BAN_CAI_1_XINGAU_LAYER,
     &isA<InGameBanCai_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerBanCai_1_XiNgau.csb", 5,
     kNone},
    {"INGAME_CAN_TIEN_LAYER", &ModuleIdDefine::INGAME_CAN_TIEN_LAYER, &isA<IngameCanTien_Layer>,
     "resStudio/scene/InGame/LayerCanTien.csb", 5, kDestroy | kBackKey},
    {"INGAME_ROOM_ANNOUN_LAYER", &ModuleIdDefine::INGAME_ROOM_ANNOUN_LAYER,
     &isA<InGameRoomAnnounLayer>, "resStudio/scene/InGame/LayerRoomAnnoun.csb", 6, kDestroy},
    {"INGAME_DAT_TIEN_LAYER", &ModuleIdDefine::INGAME_DAT_TIEN_LAYER, &isA<InGameDatTienLayer>,
     "resStudio/scene/InGame/LayerDatTien.csb", 6, kDestroy},
    {"INGAME_DAT_TIEN_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_DAT_TIEN_1_XINGAU_LAYER,
     &isA<InGameDatTien_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerDatTien.csb", 6, kDestroy},
    {"INGAME_CHAT_LAYER", &ModuleIdDefine::INGAME_CHAT_LAYER, &isA<ChatLayer>,
     "resStudio/scene/InGame/LayerChat.csb", 7, kBackKey},
    {"INGAME_MENU_LAYER", &ModuleIdDefine::INGAME_MENU_LAYER, &isA<InGameMenuLayer>,
     "resStudio/scene/InGame/LayerInGameMenu.csb", 7, kDestroy},
    {"INGAME_MENU_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_MENU_1_XINGAU_LAYER,
     &isA<InGameMenu_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerInGameMenu.csb", 7, kDestroy},
    {"INGAME_RULE_LAYER", &ModuleIdDefine::INGAME_RULE_LAYER, &isA<IngameRuleLayer>,
     "resStudio/scene/InGame/LayerRule.csb", 7, kDestroy | kBackKey},
    {"INGAME_RULE_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_RULE_1_XINGAU_LAYER,
     &isA<IngameRule_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerRule_1_XiNgau.csb", 7,
     kDestroy | kBackKey},
    {"INGAME_HELP_LAYER", &ModuleIdDefine::INGAME_HELP_LAYER, &isA<IngameHelpLayer>,
     "resStudio/scene/InGame/LayerHelp.csb", 7, kBackKey},
    {"INGAME_HELP_1_XINGAU_LAYER", &ModuleIdDefine::INGAME_HELP_1_XINGAU_LAYER,
     &isA<IngameHelp_1_XiNgau_Layer>, "resStudio/scene/InGame/LayerHelp_1_XiNgau.csb", 7, kBackKey},
    {"INGAME_PLAYERS_IN_ROOM_LAYER", &ModuleIdDefine::INGAME_PLAYERS_IN_ROOM_LAYER,
     &isA<IngamePlayersLayer>, "resStudio/scene/InGame/LayerPlayerInRoom.csb", 7,
     kDestroy | kBackKey},
    {"INGAME_PLAYERS_IN_LOBBY_LAYER", &ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER,
     &isA<InGamePlayersInLobbyLayer>, "resStudio/scene/InGame/LayerPlayerInLobby.csb", 7, kNone},
    {"INGAME_PLAYER_INFO_LAYER", &ModuleIdDefine::INGAME_PLAYER_INFO_LAYER,
     &isA<IngamePlayerInfoLayer>, "resStudio/scene/InGame/LayerPlayerInfo.csb", 7,
     kDestroy | kBackKey},
};

// One expected scene. Unlike modules, scenes have neither z-order nor lists, and they carry a
// number of their own.
struct SceneRow {
    // An address for the same reason as in ModuleRow: the pointer is read when the test runs, not
    // while statics are being set up.
    GSceneID* const* id;
    // From 1 to 5, one for each scene; it also labels failures, since these rows have no name.
    int number;
    // Scenes 4 and 5 share InGameScene.csb, so the path alone cannot tell them apart; the class
    // check can.
    const char* csbPath;
    bool (*isClass)(const void*);
};

// The scene tests loop over this table and not over a registry list, so a scene id is covered once
// it has a row here.
const SceneRow kScenes[] = {
    {&SceneIdDefine::SPLASH_SCENE, 1, "resStudio/scene/Splash/SplashScene.csb",
     &isScene<SplashScene>},
    {&SceneIdDefine::MENU_SCENE, 2, "resStudio/scene/Login/LoginScene.csb", &isScene<MenuScene>},
    {&SceneIdDefine::HOME_SCENE, 3, "resStudio/scene/Lobby/LobbyScene.csb", &isScene<HomeScene>},
    {&SceneIdDefine::INGAME_SCENE, 4, "resStudio/scene/InGame/InGameScene.csb",
     &isScene<InGameScene>},
    {&SceneIdDefine::INGAME_SCENE_1_XINGAU, 5, "resStudio/scene/InGame/InGameScene.csb",
     &isScene<InGameScene_1_XiNgau>},
};

// Adds nothing to the engine fixture beyond a suite name. It and the tables sit in an unnamed
// namespace, yet the last test can use them from outside, because such names stay visible through
// the rest of the same source file.
class RegistryTest : public engine::testing::EngineTest {};

// Every id as the table gives it, and each module, once shown, in the lists it names.
TEST_F(RegistryTest, EveryModuleIdMatchesItsRow) {
    // The other screens' layouts are not this test's business.
    engine::Log::setSink([](const std::string&) {});
    // The registry's own list, in its own order; entry i is held against row i.
    const std::vector<ModuleIdDefine::Entry>& entries = ModuleIdDefine::entries();
    // Both lengths are asserted before the loop, which takes its limit from entries but also
    // indexes kModules. With 91 entries and 90 rows it would read past the table, so a mismatch
    // has to stop the test here.
    ASSERT_EQ(90u, sizeof(kModules) / sizeof(kModules[0]));
    ASSERT_EQ(90u, entries.size());

    // One scene serves all modules. Each is hidden before the next is shown, so the child count at
    // the end reveals one that stayed behind.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::testing::runFrames(1);

    // Collects the ids seen so far to catch two registry names that point at the same GModuleID.
    std::set<const GModuleID*> ids;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ModuleRow& row = kModules[i];
        // Adds the row name to a failure in this pass; without it, a failed line would not say
        // which of the 90 modules was meant.
        SCOPED_TRACE(row.name);
        GModuleID* id = *row.id;
        // An ASSERT because the following lines read through the pointer.
        ASSERT_NE(nullptr, id);
        // Also checks the order: if the registry began with CONFIRM_POPUP, row 0 would compare it
        // with LOADING_LAYER and fail.
        EXPECT_STREQ(row.name, entries[i].name);
        // Checked apart from the name, so an entry with the right name but another module's id is
        // caught.
        EXPECT_EQ(id, entries[i].id);
        // insert() returns false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(id).second);
        // Modules share the number 0, so it cannot identify one; code that tells modules apart has
        // to compare the GModuleID pointers.
        EXPECT_EQ(0, id->id);
        // No show is counted yet. The single show below is not a repeat and keeps it at 0, which
        // is why one hide is enough later.
        EXPECT_EQ(0, id->showCounter);
        EXPECT_STREQ(row.csbPath, id->csbPath);
        EXPECT_EQ(row.zOrder, id->zOrder);
        // Whole values are compared, and this is the only place where BACK_KEY_ONCE_OPENED is
        // checked: a side menu's row must equal DESTROY and that bit together.
        EXPECT_EQ(row.lists, entries[i].lists);
        // Calling an empty factory would end the run, so the test stops at this row instead.
        ASSERT_TRUE(id->factory);
        // Builds the module without initialising it or giving it a parent. No frame runs before
        // the show below, so this instance is still there for it.
        EXPECT_TRUE(row.isClass(id->factory()));

        GModuleManager::showModuleID(scene, id, false);
        // Once a module is built, its factory hands back that same instance, so a second call
        // reaches the layer that was just shown. The cast goes back to GModuleLayer, as in isA().
        auto* layer = static_cast<GModuleLayer*>(id->factory());
        // Has to hold although this test writes no layout file for the module.
        EXPECT_TRUE(layer->getIsInit());
        EXPECT_EQ(scene, layer->getParent());
        EXPECT_EQ(row.zOrder, layer->getLocalZOrder());
        // What the layer asks for. For example, INGAME_TIMER_LAYER has only DESTROY, so the first
        // flag must be true and the second false, while LOBBY_MAIL_LAYER has both bits and needs
        // both true.
        EXPECT_EQ((row.lists & kDestroy) != 0, layer->addToDestroyList);
        EXPECT_EQ((row.lists & kBackKey) != 0, layer->addToBackKeyList);
        // What the manager made of the request: the id must really be in the list when the bit is
        // set, and absent when it is not.
        EXPECT_EQ((row.lists & kDestroy) != 0,
                  GModuleManager::Instance()->getDestroyList().contains(id));
        // For the side menus this expects absence, since their bit is BACK_KEY_ONCE_OPENED and
        // showing the layer does not open the menu.
        EXPECT_EQ((row.lists & kBackKey) != 0,
                  GModuleManager::Instance()->getBackKeyList().contains(id));
        GModuleManager::hideModuleID(id);
        // The layer can still be read after the hide because no frame has run since it was built,
        // and a new instance is kept until the frame ends. Stepping frames inside this loop would
        // leave the pointer dangling here.
        EXPECT_FALSE(layer->getIsInit());
    }
    // Some modules start service calls when they show; end them so their blockers come down.
    engine::network::HttpClient::getInstance()->shutdown();
    // Comes after the shutdown, so that what the ended calls have queued for the main thread is
    // already there to be run.
    engine::MainThreadQueue::instance().drain();
    EXPECT_TRUE(GModuleManager::Instance()->getDestroyList().empty());
    EXPECT_TRUE(GModuleManager::Instance()->getBackKeyList().empty());
    // LOADING_LAYER belongs to neither list, so a blocker left standing would show up only in this
    // count and not in the two checks above.
    EXPECT_EQ(0u, scene->getChildrenCount());
}

// Scenes are built by their factories but not run, so this covers the id's data and the class it
// makes, not how a scene behaves on screen.
TEST_F(RegistryTest, EverySceneIdMatchesItsRow) {
    for (const SceneRow& row : kScenes) {
        SCOPED_TRACE(row.number);
        GSceneID* id = *row.id;
        // Stops the test before the id is read through a null pointer.
        ASSERT_NE(nullptr, id);
        // Here the number does identify the entry, unlike the shared 0 of the modules.
        EXPECT_EQ(row.number, id->id);
        EXPECT_STREQ(row.csbPath, id->csbPath);
        ASSERT_TRUE(id->factory);
        // Tells INGAME_SCENE from INGAME_SCENE_1_XINGAU, which have the same layout: the match is
        // exact, so the two classes cannot stand in for each other.
        EXPECT_TRUE(row.isClass(id->factory()));
    }
}

}  // namespace

// What another area finds by an id is that id's screen, and only while it exists.
TEST_F(RegistryTest, EveryIdFindsItsScreenOnlyWhileItExists) {
    engine::Log::setSink([](const std::string&) {});
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::testing::runFrames(1);
    for (const ModuleRow& row : kModules) {
        SCOPED_TRACE(row.name);
        GModuleID* id = *row.id;
        // Looking up an id must not build its module. As earlier rows are still alive at this
        // point, it also shows that a module is not found under another id, even one that shares
        // its layout path.
        EXPECT_EQ(nullptr, GModuleManager::builtLayer(id));
        // Built but neither initialised nor shown; being constructed is enough for the lookup to
        // find it.
        auto* built = static_cast<GModuleLayer*>(id->factory());
        EXPECT_EQ(built, GModuleManager::builtLayer(id));
    }
    for (const SceneRow& row : kScenes) {
        SCOPED_TRACE(row.number);
        GSceneID* id = *row.id;
        // INGAME_SCENE is alive when the row of INGAME_SCENE_1_XINGAU is reached, so the common
        // layout path must not make the second id find the first scene.
        EXPECT_EQ(nullptr, GSceneManager::liveScene(id));
        auto* built = static_cast<GScene*>(id->factory());
        // The scene was not handed to the Director, so live here means that the object exists, not
        // that it is on screen.
        EXPECT_EQ(built, GSceneManager::liveScene(id));
    }
    // Nothing kept them: the end of the frame lets every one go.
    engine::testing::runFrames(1);
    // No frame ran during the loops above, so the modules were all alive together until now. A
    // lookup that kept its old pointer would return a destroyed layer; it has to return null.
    for (const ModuleRow& row : kModules) EXPECT_EQ(nullptr, GModuleManager::builtLayer(*row.id));
    for (const SceneRow& row : kScenes) EXPECT_EQ(nullptr, GSceneManager::liveScene(*row.id));
    // A null id is a valid question with the answer null, for modules and for scenes, so callers
    // need not test the id first.
    EXPECT_EQ(nullptr, GModuleManager::builtLayer(nullptr));
    EXPECT_EQ(nullptr, GSceneManager::liveScene(nullptr));
}
