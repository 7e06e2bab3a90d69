#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "table/seats/LobbyPlayer.h"

namespace engine {
class Node;
}  // namespace engine

namespace sfs {
class SFSObject;
class User;
}  // namespace sfs

// What the seats, the seat layer and the players' lists ask of their table.
class SeatTable {
public:
    virtual boost::shared_ptr<sfs::User> GetUserByPlayerID(const std::string& playerId) const = 0;
    // Where the table shows its modules.
    virtual engine::Node* moduleParent() = 0;
    virtual void SitDown(int slot) = 0;
    virtual void RegisterDealer() = 0;
    virtual void BoCai() = 0;
    // The players without a seat, and how many of them bet this round.
    virtual std::vector<std::string> GetListPlayerIDAnonymous() const = 0;
    virtual int CalcAnonymousBeted() const = 0;
    // The users of the last lobby user list.
    virtual std::vector<engine::RefPtr<LobbyPlayer>> GetPlayersInLobby() const = 0;
    // A request to the last joined room; no parameters sends an empty object.
    virtual void sendRoomRequest(const std::string& command,
                                 boost::shared_ptr<sfs::SFSObject> params = nullptr) = 0;

protected:
    ~SeatTable() = default;
};
