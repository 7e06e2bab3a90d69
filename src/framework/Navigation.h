#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine
namespace sfs {
class BaseEvent;
}  // namespace sfs
class GModuleID;

// What a screen area asks of another area's screens beyond showing them by id (GModuleManager,
// GSceneManager) and finding them by id (builtLayer, liveScene). The areas do not include one
// another: the registry, the one level that sees every area, installs the links when the
// library loads. Until then an operation does nothing. Main thread only.
class Navigation {
public:
    struct Links {
        void (*loginGameServer)() = nullptr;
        void (*resumePurchases)() = nullptr;
        void (*shopShown)(GModuleID* id, bool fromTable, engine::Node* hidden) = nullptr;
        void (*playHistoryShown)(std::function<void()> onClosed) = nullptr;
        void (*extensionReply)(const std::string& command, const sfs::BaseEvent& event) = nullptr;
    };

    Navigation() = delete;

    static void install(const Links& links);

    // Readies the game-server login from the logged-in user (the login road's way).
    static void loginGameServer();
    // Sends the store purchases not checked yet to the service.
    static void resumePurchases();
    // The coin-shop screen `id` was just shown: whether a table opened it, and what its opener
    // hid to open it (null: nothing of its own), shown again when the screen closes.
    static void shopShown(GModuleID* id, bool fromTable, engine::Node* hidden);
    // The bet history was just shown: `onClosed` runs when it closes, if it is up.
    static void playHistoryShown(std::function<void()> onClosed);
    // A game-server extension reply that its receiver does not read itself, for the screens
    // of other areas that wait on one (the bet history).
    static void extensionReply(const std::string& command, const sfs::BaseEvent& event);
};
