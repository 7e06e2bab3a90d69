/*
 * Handles the visible side of a coin claim: a notification for the counters and a coin flight that
 * ends in a callback.
 */
#include "shells/ClaimCredit.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/input/NotificationCenter.h"
#include "framework/NotificationNames.h"
#include "framework/effects/FlyMoneyComponent.h"
#include "util/GUtils.h"

namespace ClaimCredit {

namespace {
constexpr int kCoinsZOrder = 99;
}  // namespace

void postCountersChanged() {
    engine::NotificationCenter::getInstance()->postNotification(
        NotificationNames::kUpdateMailUnread);
}

void flyCoins(engine::Node* screen, engine::Node* from, engine::Node* balance,
              std::function<void()> landed) {
    FlyMoneyComponent* coins = FlyMoneyComponent::create();
    // Without a screen or coins there is no flight, so the callback runs immediately and the
    // caller still continues.
    if (!screen || !coins) {
        if (landed) landed();
        return;
    }
    engine::Vec2 to = GUtils::ConvertPosNodeToWorldNode(screen, balance);
    // A balance 200 wide moves the target 100 along x.
    if (balance) to.x += balance->getContentSize().width / 2;
    // The coins are the screen's child: the landing ends with the screen.
    coins->SetComponentInfo(GUtils::ConvertPosNodeToWorldNode(screen, from), to,
                            engine::CallFunc::create([landed = std::move(landed)] {
                                // Calling an empty std::function would throw.
                                if (landed) landed();
                            }));
    screen->addChild(coins, kCoinsZOrder);
}

}  // namespace ClaimCredit
