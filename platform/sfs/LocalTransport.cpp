/*
 * Links a client to an endpoint in the same process: Connect opens a session and looks up the
 * endpoint, Send passes clones while the session is open, and Disconnect detaches the session
 * before letting go of both.
 */
#include "sfs/LocalTransport.h"

#include <boost/make_shared.hpp>

#include "sfs/EndpointRegistry.h"

namespace sfs {

LocalTransport::~LocalTransport() {
    Disconnect();
}

void LocalTransport::Connect(const std::string& host, int port,
                             boost::shared_ptr<TransportSink> sink) {
    Disconnect();
    // Made before the lookup, because a failed lookup is reported through the session.
    session_ = boost::make_shared<Session>(Session::NextId(), std::move(sink));
    endpoint_ = EndpointRegistry::Instance().Find(host, port);
    if (!endpoint_) {
        session_->Refuse("no server at " + host + ":" + std::to_string(port));
        return;
    }
    endpoint_->OnConnect(session_);
}

void LocalTransport::Send(const ClientMessage& message) {
    if (endpoint_ && session_ && session_->IsOpen())
        endpoint_->OnMessage(session_, message.Clone());
}

// A second call finds session_ null and does nothing, so Connect and the destructor can call this
// in any state.
void LocalTransport::Disconnect() {
    if (session_ && session_->Detach() && endpoint_) endpoint_->OnDisconnect(session_);
    session_.reset();
    endpoint_.reset();
}

}  // namespace sfs
