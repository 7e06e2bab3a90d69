#include <functional>
#include <string>
#include <utility>

#include "framework/GModuleManager.h"
#include "framework/Navigation.h"
#include "login/MenuLoginGameServerLayer.h"
#include "shop/PurchaseVerifier.h"
#include "shop/ShopScreen.h"
#include "table/TableProtocol.h"
#include "table/popups/HistoryBetLayer.h"

// The calls one screen area makes into another, tied to the classes that answer them when the
// library loads.
namespace {

void resumePurchases() {
    PurchaseVerifier::getInstance()->resume();
}

void shopShown(GModuleID* id, bool fromTable, engine::Node* hidden) {
    auto* screen = dynamic_cast<ShopScreen*>(GModuleManager::builtLayer(id));
    if (!screen) return;
    screen->setHiddenOpener(hidden);
    screen->SetIsIngameScene(fromTable);
}

// The play history, once it is built and set up; null otherwise.
HistoryBetLayer* readyHistory() {
    HistoryBetLayer* history = HistoryBetLayer::existingInstance();
    return history && history->getIsInit() ? history : nullptr;
}

void playHistoryShown(std::function<void()> onClosed) {
    if (HistoryBetLayer* history = readyHistory()) history->setOnClosed(std::move(onClosed));
}

void extensionReply(const std::string& command, const sfs::BaseEvent& event) {
    if (command != TableProtocol::GET_USER_PLAY_HISTORY_RESPONSE) return;
    if (readyHistory()) HistoryBetLayer::OnExtensionResponse(event);
}

bool linkAreas() {
    Navigation::Links links;
    links.loginGameServer = &MenuLoginGameServerLayer::login;
    links.resumePurchases = &resumePurchases;
    links.shopShown = &shopShown;
    links.playHistoryShown = &playHistoryShown;
    links.extensionReply = &extensionReply;
    Navigation::install(links);
    return true;
}

[[maybe_unused]] const bool linkedAtLoad = linkAreas();

}  // namespace
