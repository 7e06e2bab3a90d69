/*
 * Drives the coin shop for the tests built on ShopTest and reads back what it shows. openShop()
 * has to succeed before the row helpers find anything, as they look inside the open shop layer.
 * The balance helpers read the other side: the service simulator's account and the requests
 * recorded by the game server. Lookups that find nothing return a null, a marker text or a
 * negative number, so the test's own expectation fails with a readable value.
 */
#include "ShopFixture.h"

#include "engine/testing/InputInjector.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "sfs/ClientMessage.h"

namespace lobby_test {

void ShopTest::openShop() {
    ASSERT_TRUE(tap(kCoinButton));
    letAnimationsRun();
    ASSERT_TRUE(settle());
    // A receipt check sent on the way in may close the blocker before the card list is back.
    flushService();
    ASSERT_TRUE(isOpen(shop()));
}

void ShopTest::closeBy(bool backKey, GModuleLayer* screen) {
    if (backKey) {
        engine::testing::pressBack();
    } else {
        ASSERT_TRUE(tapIn(screen, "TitleBorder/ButtonClose"));
    }
    letAnimationsRun();
}

engine::ui::ListView* ShopTest::rows() {
    return dynamic_cast<engine::ui::ListView*>(in(shop(), "SubPanel/ListView"));
}

engine::ui::Widget* ShopTest::row(int index) {
    engine::ui::ListView* list = rows();
    // Null covers both a list that is not there and an index past its end, so rowText() needs only
    // one check.
    return list && index < static_cast<int>(list->getItems().size()) ? list->getItem(index)
                                                                     : nullptr;
}

std::string ShopTest::rowText(int index, const std::string& path) {
    auto* label = row(index)
                      ? dynamic_cast<engine::ui::Text*>(engine::testing::findNode(row(index), path))
                      : nullptr;
    // The marker carries the path, so a failed comparison names the label that was not found.
    return label ? label->getString() : "<missing " + path + ">";
}

long ShopTest::serviceCoin() {
    auto user = service().userById(kUserId);
    return user ? static_cast<long>(user->coin) : -1;
}

double ShopTest::lastBalanceSent() {
    // Later requests overwrite earlier ones, so the last balance wins. With balances 500 and then
    // 700 sent, the result is 700; -1 stays only if no request carried the variable.
    double balance = -1;
    for (const sfs::RequestRecord& record :
         gameServer().Requests(sfs::ClientMessage::Kind::SET_USER_VARIABLES)) {
        for (const auto& variable : record.message.variables) {
            if (variable->Name() != "balance") continue;
            // A balance of another type reads as none: the server would not take it either.
            balance = variable->GetDoubleValue() ? *variable->GetDoubleValue() : -2;
        }
    }
    return balance;
}

int ShopTest::userVariableRequests() {
    return static_cast<int>(
        gameServer().Requests(sfs::ClientMessage::Kind::SET_USER_VARIABLES).size());
}

}  // namespace lobby_test
