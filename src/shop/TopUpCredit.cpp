/*
 * Applies a confirmed top-up in three steps: the user model takes the new coins and VIP level, the
 * game server is sent the same two values if it is connected, and a notification goes out. The
 * model is written first and does not depend on the connection, so a top-up made offline still
 * shows.
 */
#include "shop/TopUpCredit.h"

#include <boost/make_shared.hpp>
#include <vector>

#include "engine/input/NotificationCenter.h"
#include "framework/NotificationNames.h"
#include "model/SmartFoxConnection.h"
#include "model/UserModel.h"
#include "net/records/BuyCardInfo.h"
#include "sfs/SetUserVariablesRequest.h"
#include "sfs/SmartFox.h"
#include "sfs/UserVariable.h"

namespace TopUpCredit {

void apply(const BuyCardInfo& result) {
    UserModel::Instance()->getFigures().setBalance(result.userCoin, result.vipLevel);
    // The game server keeps its own balance; these tell it what this side now shows.
    if (SmartFoxConnection::IsInitialized()) {
        // The local shared pointer keeps the client alive through the check and the send.
        boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
        if (client && client->IsConnected()) {
            // The casts pick the variable types: Int for the level and Double for the balance, as
            // TableProtocol::UserVar declares them.
            std::vector<boost::shared_ptr<sfs::UserVariable>> variables{
                boost::make_shared<sfs::UserVariable>("vipuserlevel",
                                                      static_cast<std::int32_t>(result.vipLevel)),
                boost::make_shared<sfs::UserVariable>("balance",
                                                      static_cast<double>(result.userCoin))};
            client->Send(boost::make_shared<sfs::SetUserVariablesRequest>(std::move(variables)));
        }
    }
    // Posted outside the connection checks, so observers hear of it offline too.
    engine::NotificationCenter::getInstance()->postNotification(
        NotificationNames::kUpdateMailUnread);
}

}  // namespace TopUpCredit
