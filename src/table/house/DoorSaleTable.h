#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "table/round/PhaseClock.h"

namespace sfs {
class SFSObject;
}  // namespace sfs

// What the door-sale board and its door panels ask of their table.
class DoorSaleTable {
public:
    // The room's house is the user.
    virtual bool IsDealer() const = 0;
    // The user's game-server name, "" without a client user.
    virtual std::string myName() const = 0;
    virtual std::string GetDealerID() const = 0;
    virtual std::string GetDisplayNameByID(const std::string& playerId) const = 0;
    virtual void ShowRoomAnnoument(const std::string& text) = 0;
    virtual void sendRoomRequest(const std::string& command,
                                 boost::shared_ptr<sfs::SFSObject> params = nullptr) = 0;
    // The house's cancel-bet switch as stored, sent only while the user is the house.
    virtual void SendCancelBetOption() = 0;
    // The door sale's countdown on the estimated server clock.
    virtual PhaseClock doorSaleClock() const = 0;
    virtual double getServerTimeStamp() const = 0;

protected:
    ~DoorSaleTable() = default;
};
