#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "sfs/Endpoint.h"
#include "sfs/Session.h"
#include "sfs/Transport.h"

namespace sfs {

// A connection to a server of this process, found in the EndpointRegistry. Messages
// are copied as they cross, so neither side ever shares an object with the other.
class LocalTransport : public Transport {
public:
    ~LocalTransport() override;

    void Connect(const std::string& host, int port, boost::shared_ptr<TransportSink> sink) override;
    void Send(const ClientMessage& message) override;
    void Disconnect() override;

private:
    boost::shared_ptr<Endpoint> endpoint_;
    boost::shared_ptr<Session> session_;
};

}  // namespace sfs
