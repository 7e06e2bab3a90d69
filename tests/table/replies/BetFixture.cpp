/*
 * Brings a table into its betting phase and lets tests answer as the server and read back the
 * queued bets, doors and banner. Room variables and replies go through the scripted server, so
 * tests see their effect on the real scene.
 */
#include "BetFixture.h"

#include <boost/make_shared.hpp>

#include "engine/ui/Text.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/widgets/LinhVat.h"
#include "table/widgets/RoomAnnoun.h"

namespace bets_test {

namespace P = TableProtocol;

void BetTableTest::enterBetting(std::int32_t mode, std::int32_t minBet, std::int32_t maxBet, double balance) {
    enterTable(mode, P::State::BETTING_OPENS, nowMs(), balance);
    // The limits go out before BETTING, so they are in place when betting starts.
    setRoomVariables({boost::make_shared<sfs::RoomVariable>("minBet", minBet),
                      boost::make_shared<sfs::RoomVariable>("maxBet", maxBet)});
    publishState(P::State::BETTING);
}

std::vector<std::vector<std::int32_t>> BetTableTest::queuedBets() const {
    std::vector<std::vector<std::int32_t>> out;
    for (const auto& request : scene()->betPlacement().queued()) {
        out.push_back({*request->GetInt(P::KEY_AMOUNT), *request->GetInt(P::KEY_POS1), *request->GetInt(P::KEY_POS2)});
    }
    return out;
}

LinhVat& BetTableTest::door(int index) const { return *scene()->round().doors()[static_cast<std::size_t>(index)]; }

void BetTableTest::reply(const std::string& command, std::int32_t error, boost::shared_ptr<sfs::SFSObject> data) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_ERROR, error);
    params->PutUtfString(P::KEY_MESSAGE, "");
    // A null data argument becomes an empty object, so the reply carries its data key either way.
    params->PutSFSObject(P::KEY_DATA, data ? data : sfs::SFSObject::NewInstance());
    server_->Server().SendExtensionResponse(table_test::kMe, command, params, roomId_);
    sync();
}

std::string BetTableTest::myName() const { return std::to_string(table_test::kMe); }

std::string BetTableTest::bannerText() const {
    RoomAnnoun* banner = scene()->roomBanner();
    // A missing, inactive or textless banner reads as an empty string, the same as one showing no
    // text.
    return banner && banner->isActive() && banner->text ? banner->text->getString() : std::string();
}

}  // namespace bets_test
