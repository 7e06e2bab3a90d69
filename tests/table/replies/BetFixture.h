#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "TableFixture.h"

class LinhVat;

namespace sfs {
class SFSObject;
}

namespace bets_test {

// The scripted table in its betting phase, with the limits a test gives.
class BetTableTest : public table_test::TableTest {
protected:
    void enterBetting(std::int32_t mode, std::int32_t minBet, std::int32_t maxBet, double balance = 1000000);
    // The amounts of the queued requests, oldest first, as {amount, pos1, pos2}.
    std::vector<std::vector<std::int32_t>> queuedBets() const;
    LinhVat& door(int index) const;
    // The server answers with `command` {"error", "message", "data"} to the user alone.
    void reply(const std::string& command, std::int32_t error, boost::shared_ptr<sfs::SFSObject> data);
    std::string myName() const;
    std::string bannerText() const;
};

}  // namespace bets_test
