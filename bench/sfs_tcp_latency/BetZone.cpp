#include "BetZone.h"

#include <string>

BetZone::BetZone(const sfs::TcpLimits& limits) : server_("Tolvane", *this) {
    std::string error;
    port = server_.ListenTcp("127.0.0.1", 0, error, limits);
}

boost::shared_ptr<sfs::SFSObject> BetZone::Bet() {
    auto bet = sfs::SFSObject::NewInstance();
    bet->PutInt("betType", 3);
    bet->PutLong("amount", 250000);
    bet->PutInt("roundId", 18342);
    return bet;
}

sfs::LoginResult BetZone::OnLogin(const sfs::LoginAttempt& attempt) {
    // The first login gets id 1, the next one 2.
    return sfs::LoginResult::Accept(attempt.userName, nextId_++);
}

void BetZone::OnExtensionRequest(sfs::ZoneServer& zone, const sfs::ExtensionCall& call) {
    auto reply = sfs::SFSObject::NewInstance();
    reply->PutInt("errorCode", 0);
    auto amount = call.params->GetLong("amount");
    // A request without an amount is still answered, with 0 in its place.
    reply->PutLong("amount", amount ? *amount : 0);
    reply->PutLong("balance", 1234567890LL);
    zone.SendExtensionResponse(call.userId, call.command, reply, call.roomId);
}
