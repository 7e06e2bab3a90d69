/*
 * Picks the transport for an address from a process-wide atomic flag and the endpoint registry.
 */
#include "sfs/TransportChoice.h"

#include <atomic>

#include "sfs/EndpointRegistry.h"
#include "sfs/LocalTransport.h"
#include "sfs/tcp/TcpTransport.h"

namespace sfs {

namespace {

std::atomic<bool>& TcpFlag() {
    static std::atomic<bool> enabled{false};
    return enabled;
}

}  // namespace

void TransportChoice::SetTcpEnabled(bool enabled) {
    TcpFlag() = enabled;
}

bool TransportChoice::TcpEnabled() {
    return TcpFlag();
}

std::unique_ptr<Transport> TransportChoice::For(const std::string& host, int port) {
    // A registered address stays local even with TCP on; with TCP off, an unregistered one goes to
    // LocalTransport too.
    if (!TcpEnabled() || EndpointRegistry::Instance().Find(host, port))
        return std::make_unique<LocalTransport>();
    return std::make_unique<TcpTransport>();
}

}  // namespace sfs
