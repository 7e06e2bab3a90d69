/*
 * Forwards requests between screen areas through one table of function pointers, so a caller needs
 * no knowledge of the area that answers.
 */
#include "framework/Navigation.h"

#include <utility>

namespace {

// Constant-initialised, so an install from another file's load-time initialiser always holds.
Navigation::Links installed;

}  // namespace

void Navigation::install(const Links& links) {
    // Replaces the whole table: a link left null in `links` is switched off, even if it was set
    // before.
    installed = links;
}

void Navigation::loginGameServer() {
    if (installed.loginGameServer) installed.loginGameServer();
}

void Navigation::resumePurchases() {
    if (installed.resumePurchases) installed.resumePurchases();
}

void Navigation::shopShown(GModuleID* id, bool fromTable, engine::Node* hidden) {
    if (installed.shopShown) installed.shopShown(id, fromTable, hidden);
}

void Navigation::playHistoryShown(std::function<void()> onClosed) {
    // Without a link, `onClosed` is dropped and never runs.
    if (installed.playHistoryShown) installed.playHistoryShown(std::move(onClosed));
}

void Navigation::extensionReply(const std::string& command, const sfs::BaseEvent& event) {
    if (installed.extensionReply) installed.extensionReply(command, event);
}
