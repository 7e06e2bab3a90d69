#pragma once

#include <memory>
#include <string>

#include "sfs/Transport.h"

namespace sfs {

// Which transport a client's Connect(host, port) takes. An address a server of this
// process registered is reached in-process. Any other is reached over TCP once the
// process has turned TCP on (a runner meeting servers of other processes); until then
// it is refused, so the suites never leave the process by accident.
class TransportChoice {
public:
    static void SetTcpEnabled(bool enabled);
    static bool TcpEnabled();
    static std::unique_ptr<Transport> For(const std::string& host, int port);
};

}  // namespace sfs
