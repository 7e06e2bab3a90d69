#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <map>
#include <mutex>
#include <string>

#include "sfs/Endpoint.h"

namespace sfs {

// The process-wide address book of servers: a client's Connect(host, port) reaches the
// endpoint registered under exactly that host text and port. An address with no live
// endpoint refuses the connect.
class EndpointRegistry {
public:
    static EndpointRegistry& Instance();

    // False when a live endpoint already holds the address.
    bool Register(const std::string& host, int port, const boost::shared_ptr<Endpoint>& endpoint);
    // Removes the address only while it still names `endpoint`.
    void Unregister(const std::string& host, int port, const Endpoint* endpoint);
    boost::shared_ptr<Endpoint> Find(const std::string& host, int port) const;

private:
    static std::string Key(const std::string& host, int port);

    mutable std::mutex mutex_;
    std::map<std::string, boost::weak_ptr<Endpoint>> endpoints_;
};

}  // namespace sfs
