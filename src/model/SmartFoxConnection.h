#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "sfs/DelegateOneArgument.h"
#include "sfs/LogLevel.h"

namespace sfs {
class SmartFox;
}  // namespace sfs

// Owns the game-server client and pumps its events on the engine's main thread, once per
// frame, from the first connect attempt until Disconnect. It also carries what the zone login
// needs. Never added to a scene: the engine's scheduler drives it. Main thread only.
//
// The operations are static, acting on the one connection, so callers may write
// SmartFoxConnection::Disconnect() as well as SmartFoxConnection::Instance()->Disconnect().
// Every operation on the client does nothing while there is no client.
class SmartFoxConnection : public engine::Node {
public:
    // Created on first use with no client and no traffic; never destroyed.
    static SmartFoxConnection* Instance();
    // True once the connection object exists; says nothing of the client.
    static bool IsInitialized();

    // A new client (debug output on, thread-safe mode, 3 s reconnection) replaces the current
    // one, which is dropped without a disconnect; the per-frame pump starts (once only).
    static void initServer();
    // Connects the current client; the outcome arrives as the CONNECTION event.
    static void connectToServer(const std::string& host, int port);
    static void AddEventListener(boost::shared_ptr<std::string> type,
                                 boost::shared_ptr<sfs::EventListenerDelegate> listener);
    static void AddLogListener(sfs::LogLevel level,
                               boost::shared_ptr<sfs::EventListenerDelegate> listener);
    // Removes every event listener of the client: each owner of the game-server handlers calls
    // it before it hands over.
    static void UnregisterSFSSceneCallbacks();
    // Counts the removals above.
    static std::uint64_t listenerRemovals();
    // Disconnects the client and stops the pump; the client stays until the next initServer.
    static void Disconnect();

    // The per-frame pump: the client delivers its queued events to the listeners.
    void update(float dt) override;

    // The logged-in user's id, sent as the zone login's user name.
    std::int32_t userid = 0;
    // The session token, sent as the zone login's password. Never logged.
    std::string sessionToken;
    std::string host;
    std::int32_t port = 0;
    const std::string zone = "Tolvane";
    // The current client; empty until the first initServer. Screens listen to it through a
    // GameServerSubscription.
    boost::shared_ptr<sfs::SmartFox> client;

private:
    SmartFoxConnection() = default;
};
