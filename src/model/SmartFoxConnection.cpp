#include "model/SmartFoxConnection.h"

#include <utility>

#include "engine/scene/Scheduler.h"
#include "sfs/SmartFox.h"

namespace {

SmartFoxConnection* instance = nullptr;

constexpr int kReconnectionSeconds = 3;

}  // namespace

SmartFoxConnection* SmartFoxConnection::Instance() {
    if (!instance) {
        instance = new SmartFoxConnection();  // kept for the whole run
        instance->init();
    }
    return instance;
}

bool SmartFoxConnection::IsInitialized() {
    return instance != nullptr;
}

void SmartFoxConnection::initServer() {
    SmartFoxConnection* connection = Instance();
    // The old client goes when nothing else holds it, and its listeners with it.
    connection->client = boost::shared_ptr<sfs::SmartFox>(new sfs::SmartFox(true));
    connection->client->ThreadSafeMode(true);
    connection->client->SetReconnectionSeconds(kReconnectionSeconds);
    // Scheduling the same target at the same priority keeps the one pump.
    connection->getScheduler()->scheduleUpdate(connection, engine::Scheduler::PRIORITY_SYSTEM,
                                               false);
}

void SmartFoxConnection::connectToServer(const std::string& host, int port) {
    SmartFoxConnection* connection = Instance();
    if (connection->client) connection->client->Connect(host, port);
}

void SmartFoxConnection::AddEventListener(boost::shared_ptr<std::string> type,
                                          boost::shared_ptr<sfs::EventListenerDelegate> listener) {
    SmartFoxConnection* connection = Instance();
    if (connection->client)
        connection->client->AddEventListener(std::move(type), std::move(listener));
}

void SmartFoxConnection::AddLogListener(sfs::LogLevel level,
                                        boost::shared_ptr<sfs::EventListenerDelegate> listener) {
    SmartFoxConnection* connection = Instance();
    if (connection->client) connection->client->AddLogListener(level, std::move(listener));
}

namespace {
std::uint64_t removals = 0;
}  // namespace

void SmartFoxConnection::UnregisterSFSSceneCallbacks() {
    SmartFoxConnection* connection = Instance();
    ++removals;
    if (connection->client) connection->client->RemoveAllEventListeners();
}

std::uint64_t SmartFoxConnection::listenerRemovals() { return removals; }

void SmartFoxConnection::Disconnect() {
    SmartFoxConnection* connection = Instance();
    if (!connection->client) return;
    connection->client->Disconnect();
    connection->getScheduler()->unscheduleAllForTarget(connection);
}

void SmartFoxConnection::update(float /*dt*/) {
    // A listener may replace or drop the client while it runs, so pump through a copy.
    boost::shared_ptr<sfs::SmartFox> current = client;
    if (current) current->ProcessEvents();
}
