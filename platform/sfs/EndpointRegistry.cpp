/*
 * Maps a host and port to a live server through weak pointers, so being listed does not keep an
 * endpoint alive. Every access to the map holds the mutex.
 */
#include "sfs/EndpointRegistry.h"

namespace sfs {

EndpointRegistry& EndpointRegistry::Instance() {
    static EndpointRegistry* registry = new EndpointRegistry();  // outlives late clients
    return *registry;
}

std::string EndpointRegistry::Key(const std::string& host, int port) {
    return host + ":" + std::to_string(port);
}

bool EndpointRegistry::Register(const std::string& host, int port,
                                const boost::shared_ptr<Endpoint>& endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& slot = endpoints_[Key(host, port)];
    // A newly made slot counts as expired, so an unused address and one whose endpoint has died
    // are both free to take.
    if (!slot.expired()) return false;
    slot = endpoint;
    return true;
}

void EndpointRegistry::Unregister(const std::string& host, int port, const Endpoint* endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(Key(host, port));
    if (it == endpoints_.end()) return;
    auto current = it->second.lock();
    // A dead entry goes whoever asks, but a live one only for its own endpoint, so a late
    // Unregister cannot remove a successor.
    if (!current || current.get() == endpoint) endpoints_.erase(it);
}

boost::shared_ptr<Endpoint> EndpointRegistry::Find(const std::string& host, int port) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(Key(host, port));
    return it == endpoints_.end() ? boost::shared_ptr<Endpoint>() : it->second.lock();
}

}  // namespace sfs
