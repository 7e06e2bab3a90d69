#pragma once

#include <boost/shared_ptr.hpp>
#include <memory>
#include <string>

#include "sfs/Transport.h"
#include "sfs/tcp/TcpLimits.h"

namespace sfs {

// A connection to a server of another process over TCP. It has no thread of its own:
// the client's thread sends straight to the socket and, in Poll (inside the client's
// ProcessEvents), reads what has arrived, so a reply costs no hand-over between
// threads. The server's CONNECTION_ACCEPTED (or its refusal) is the first frame; a
// connect that fails or takes longer than the connect time limit is a refusal. A
// connection that ends without the server's word, or brings what does not decode, is
// lost with the reason "unknown".
class TcpTransport : public Transport {
public:
    explicit TcpTransport(TcpLimits limits = TcpLimits::ForClient());
    ~TcpTransport() override;

    void Connect(const std::string& host, int port, boost::shared_ptr<TransportSink> sink) override;
    void Send(const ClientMessage& message) override;
    void Disconnect() override;
    void Poll() override;

private:
    struct Link;

    const TcpLimits limits_;
    std::shared_ptr<Link> link_;
};

}  // namespace sfs
