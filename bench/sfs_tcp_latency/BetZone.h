#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "sfs/SFSObject.h"
#include "sfs/server/ZoneHandler.h"
#include "sfs/server/ZoneServer.h"
#include "sfs/tcp/TcpLimits.h"

// A zone on 127.0.0.1 over TCP whose "bet" answers the bettor at once, in the shape of the
// table's own reply; every login is accepted.
class BetZone : private sfs::ZoneHandler {
public:
    explicit BetZone(const sfs::TcpLimits& limits);
    sfs::ZoneServer& Server() { return server_; }
    int port = 0;

    // The parameters of a bet as the table sends them.
    static boost::shared_ptr<sfs::SFSObject> Bet();

private:
    sfs::LoginResult OnLogin(const sfs::LoginAttempt& attempt) override;
    void OnExtensionRequest(sfs::ZoneServer& zone, const sfs::ExtensionCall& call) override;

    std::int32_t nextId_ = 1;  // the server thread's alone
    sfs::ZoneServer server_;   // last: its thread stops before the rest goes
};
