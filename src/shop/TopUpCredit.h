#pragma once

class BuyCardInfo;

// What every top-up the service confirmed changes on this side: the user's coins and VIP level
// as the service reports them (the lobby header observes them), the game server's user
// variables, and the mail badge (a top-up may bring a message).
namespace TopUpCredit {

void apply(const BuyCardInfo& result);

}  // namespace TopUpCredit
