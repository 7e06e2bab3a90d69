/*
 * Maps a promotion kind to a title, a screen and, for the top-up screen, a mode, and opens that
 * screen on request. forKind() is a pure lookup without side effects, so a caller can use it for
 * the title or to decide on a button before anything is shown. open() repeats the lookup, shows
 * the screen and then passes on the mode.
 */
#include "lobby/features/PromotionTargets.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/features/FeatureModules.h"
#include "net/records/PromotionTag.h"

namespace PromotionTargets {

Target forKind(int kind) {
    switch (kind) {
        case PROMOTION_ANNOUNCEMENT:
            return {"THÔNG BÁO", nullptr, 0};
        // This kind and PROMOTION_FIRST_TOPUP share one screen, so each carries its own value as
        // noticeKind; the other kinds leave it at 0.
        case PROMOTION_CARD_TOPUP:
            return {"KHUYẾN MÃI NẠP THẺ", ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER,
                    PROMOTION_CARD_TOPUP};
        case PROMOTION_VIP_CODE_CHAT:
            return {"VIP CODE CHẤT", ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER, 0};
        case PROMOTION_RECEIVE_GOLD:
            return {"NHẬN TIỀN", ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER, 0};
        case PROMOTION_DAILY_LUCKY:
            return {"MAY MẮN HẰNG NGÀY", ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER, 0};
        case PROMOTION_SUPER_SUNDAY:
            return {"SIÊU CHỦ NHẬT", ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER, 0};
        case PROMOTION_REFUND:
            return {"HOÀN TIỀN", ModuleIdDefine::LOBBY_REFUND_LAYER, 0};
        case PROMOTION_FEED_CRAB:
            return {"NUÔI CUA", ModuleIdDefine::LOBBY_NUOI_CUA_LAYER, 0};
        case PROMOTION_GOLD_HOUR:
            return {"GIỜ VÀNG", ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER, 0};
        case PROMOTION_VIP_USER:
            return {"VIP USER", ModuleIdDefine::LOBBY_VIP_USER_LAYER, 0};
        case PROMOTION_LEVEL_REWARD:
            return {"TIỀN THƯỞNG ĐẲNG CẤP", ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER, 0};
        case PROMOTION_FIRST_TOPUP:
            return {"NẠP THẺ LẦN ĐẦU", ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER,
                    PROMOTION_FIRST_TOPUP};
        default:
            return {"", nullptr, 0};
    }
}

bool open(int kind) {
    const Target target = forKind(kind);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A plain announcement ends here, having a title but no screen, as does a call made while no
    // scene is running.
    if (!target.screen || !scene) return false;
    GModuleManager::showModuleID(scene, target.screen, false);
    if (target.noticeKind != 0) {
        // The screen is looked up after showModuleID(), and the mode is set on the instance found
        // then.
        if (LobbyDepositCardLayer* topUp = LobbyDepositCardLayer::existingInstance()) {
            topUp->SetTypeNotice(target.noticeKind);
        }
    }
    return true;
}

}  // namespace PromotionTargets
