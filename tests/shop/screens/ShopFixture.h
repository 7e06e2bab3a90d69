#pragma once

#include <string>

#include "FeatureFixture.h"
#include "framework/GModuleLayer.h"
#include "shop/BuyCardLayer.h"

namespace lobby_test {

// The lobby with the coin shop opened from the top bar's coin button, its tab list and first
// tab loaded from the service simulator.
class ShopTest : public FeatureTest {
protected:
    static constexpr const char* kCoinButton = "TopBackGround/MoneyInfoBorder/ButtonBuyMoney";
    static constexpr const char* kMoneyText = "TopBackGround/MoneyInfoBorder/MoneyText";

    void openShop();
    // Closes `screen` the one way or the other (the back key or its close button) and lets the
    // animation run.
    static void closeBy(bool backKey, GModuleLayer* screen);

public:
    static BuyCardLayer* shop() { return BuyCardLayer::existingInstance(); }
    static engine::ui::ListView* rows();
    static engine::ui::Widget* row(int index);
    static std::string rowText(int index, const std::string& path);

protected:
    // The service's balance of the seeded player.
    long serviceCoin();
    // The "balance" user variable of the last user-variable request the game server received
    // (-1 when there was none) and their number.
    double lastBalanceSent();
    int userVariableRequests();
};

}  // namespace lobby_test
