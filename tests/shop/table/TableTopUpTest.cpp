/*
 * Tops up with a card while sitting at a table, and follows the new balance through the places
 * that hold it. The service credits the account, the client's user record takes the amount over,
 * the game server's "balance" variable follows, and the table scene counts it in the next round.
 * The test needs both connections: the table's zone login and a separate login to the service,
 * which the shop screens use. The shop is laid over the running scene and has to give the table's
 * layout back when it closes.
 */
#include <string>

#include "FlowFixture.h"
#include "engine/scene/Director.h"
#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/Navigation.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"
#include "sfs/UserVariable.h"
#include "shop/BuyCardLayer.h"
#include "shop/CardInputLayer.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"

namespace table_flow {
namespace {

namespace S = TableProtocol::State;

// Accepts a null screen: the cast then gives null and so does the function, which lets waits call
// it before a layer exists.
engine::Node* in(engine::Node* screen, const std::string& path) {
    auto* layer = dynamic_cast<GModuleLayer*>(screen);
    return layer && layer->root ? engine::testing::findNode(layer->root, path) : nullptr;
}

// Reads the balance as the game server last told this client. Each missing step (no client, no
// user, no variable, another type) ends in -1.
double balanceVariable() {
    auto client = SmartFoxConnection::Instance()->client;
    auto me = client ? client->MySelf() : nullptr;
    auto variable = me ? me->GetVariable("balance") : nullptr;
    auto value = variable ? variable->GetDoubleValue() : nullptr;
    return value ? *value : -1;
}

class TableTopUpTest : public TableFlowTest {
protected:
    // The screens reach the service through the service model, with the player's session.
    void logInToService() {
        ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(
            "http://127.0.0.1:" + std::to_string(servicePort()) + "/service/"));
        bool loggedIn = false;
        ServerModel::getInstance()->Login([&loggedIn](bool ok, std::string, int) { loggedIn = ok; },
                                          "banchoi", "matkhau3001");
        ASSERT_TRUE(waitUntil([&loggedIn] { return loggedIn; }));
    }
    long serviceCoin() {
        auto user = service_->userById(kUserId);
        return user ? static_cast<long>(user->coin) : -1;
    }
    // What the table's menu does: the table's layout goes, the shop comes over the scene.
    void openShopAtTable() {
        scene()->root->setVisible(false);
        GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                     ModuleIdDefine::BUY_CARD_LAYER, false);
        ASSERT_NE(nullptr, BuyCardLayer::existingInstance());
        // Receives the table's root, the layout hidden above, which the test later expects to be
        // visible again once the shop has closed.
        Navigation::shopShown(ModuleIdDefine::BUY_CARD_LAYER, true, scene()->root);
        runFramesOnly(0.6);
        // Rows alone are not enough: the wait also needs the blocker to be gone, as the test taps
        // a card right afterwards.
        ASSERT_TRUE(waitUntil([] {
            auto* list = dynamic_cast<engine::ui::ListView*>(
                in(BuyCardLayer::existingInstance(), "SubPanel/ListView"));
            return list && list->getItems().size() == 1 && !blockerUp();
        })) << BuyCardLayer::existingInstance()->tabCodes().size()
            << " tabs, " << BuyCardLayer::existingInstance()->cards().size() << " cards";
    }
};

TEST_F(TableTopUpTest, ACardTopUpAtTheTableReachesTheGameServerAndTheTablesBalance) {
    enterTable(0);
    logInToService();  // a newer session than the zone login's, which the zone no longer needs
    advanceToState(S::BETTING);
    // Fixes the starting point: the scene counts the same coins as the seeded account, so later
    // differences come from the top-up.
    ASSERT_EQ(static_cast<double>(kCoins), scene()->balance());
    openShopAtTable();
    BuyCardLayer* shop = BuyCardLayer::existingInstance();
    EXPECT_TRUE(shop->GetIsIngameScene());
    auto* list = dynamic_cast<engine::ui::ListView*>(in(shop, "SubPanel/ListView"));
    ASSERT_TRUE(engine::testing::tapWidget(list->getItem(0)));
    runFramesOnly(0.6);
    CardInputLayer* input = CardInputLayer::existingInstance();
    ASSERT_NE(nullptr, input);
    EXPECT_TRUE(input->GetIsIngameScene());
    // Fills both fields through typed input, the serial number first and then the code, before the
    // purchase button is tapped.
    for (const auto& [path, text] :
         {std::pair<const char*, const char*>{"CardSeri/TextField", "10000000001"},
          {"CardPass/TextField", "500000000001"}}) {
        auto* field = dynamic_cast<engine::ui::TextField*>(in(input, path));
        ASSERT_NE(nullptr, field);
        ASSERT_TRUE(engine::testing::typeText(field, text));
    }
    ASSERT_TRUE(engine::testing::tapWidget(in(input, "ButtonBuy")));
    ASSERT_TRUE(waitUntil([] { return boxUp(); }));
    const long credited = serviceCoin();
    // Exactly the card's 50.000 is added here, with no bonus on top. The box's title and text go
    // into the message, since they tell why a top-up was refused.
    EXPECT_EQ(kCoins + 50000, credited) << boxTitle() << ": " << boxMessage();
    EXPECT_EQ(credited, UserModel::Instance()->getUserInfo()->coin);
    // The game server keeps its own word on the balance and now says the service's.
    ASSERT_TRUE(waitUntil([credited] {
        return balanceVariable() == static_cast<double>(credited);
    })) << balanceVariable();

    // Back to the table: the shop gives its layout back, and the next round counts the new coins.
    engine::testing::pressBack();  // the box
    engine::testing::pressBack();  // the card entry
    runFramesOnly(0.6);
    engine::testing::pressBack();  // the shop
    runFramesOnly(0.6);
    EXPECT_EQ(nullptr, BuyCardLayer::existingInstance());
    EXPECT_TRUE(scene()->root->isVisible());
    // The scene's balance is compared only after a new round has opened, because that is when the
    // table takes over the new coins.
    advanceToState(S::BETTING_OPENS);
    advance(0.5);
    EXPECT_EQ(static_cast<double>(credited), balanceVariable());
    EXPECT_EQ(static_cast<double>(credited), scene()->balance());
}

}  // namespace
}  // namespace table_flow
