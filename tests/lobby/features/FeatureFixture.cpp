/*
 * Implements the shared steps of the feature tests: entering the lobby, opening a screen,
 * controlling service replies and reaching widgets. The widget helpers all resolve a path through
 * in(), which yields null for a missing screen or root, so a failed lookup becomes a false result
 * or a marker text, not a crash.
 */
#include "FeatureFixture.h"

#include <memory>

#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleLayer.h"
#include "net/ServerModel.h"
#include "net/records/NewGameInfo.h"

namespace lobby_test {

void FeatureTest::SetUp() {
    LobbyTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // before going on into the lobby.
    if (HasFatalFailure()) return;
    enterLobbyAndSettle();
}

void FeatureTest::openFromBottomBar(const char* button) {
    ASSERT_TRUE(tap(button)) << button;
    letAnimationsRun();
    ASSERT_TRUE(settle());
}

void FeatureTest::flushService() {
    // A call no lobby screen under test makes, so its slot holds only this callback.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared with the callback because a reply that comes after a failed wait would
    // otherwise write to a dead local.
    ServerModel::getInstance()->GetNewGameList(
        [answered](engine::RefVector<NewGameInfo>) { *answered = true; });
    ASSERT_TRUE(waitUntil([answered] { return *answered; }));
}

void FeatureTest::holdNext(const std::string& call, const std::string& body) {
    sim::RawReply reply;
    reply.body = body;
    reply.hold = true;
    ASSERT_TRUE(service().injectRawReply(call, reply)) << call;
}

engine::Node* FeatureTest::in(GModuleLayer* screen, const std::string& path) {
    return screen && screen->root ? engine::testing::findNode(screen->root, path) : nullptr;
}

bool FeatureTest::tapIn(GModuleLayer* screen, const std::string& path) {
    return engine::testing::tapWidget(in(screen, path));
}

bool FeatureTest::typeIn(GModuleLayer* screen, const std::string& path, const std::string& text) {
    auto* field = dynamic_cast<engine::ui::TextField*>(in(screen, path));
    if (!field) return false;
    field->setString("");
    return engine::testing::typeText(field, text);
}

std::string FeatureTest::textIn(GModuleLayer* screen, const std::string& path) {
    auto* label = dynamic_cast<engine::ui::Text*>(in(screen, path));
    // The marker names the path, so a failed comparison tells a missing label from one that is
    // merely empty.
    return label ? label->getString() : "<missing " + path + ">";
}

bool FeatureTest::isOpen(GModuleLayer* screen) {
    return screen && screen->getIsInit() && screen->getParent();
}

}  // namespace lobby_test
