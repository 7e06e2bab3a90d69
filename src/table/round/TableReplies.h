#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

namespace sfs {
class SFSObject;
}

class TableScene;

// The game server's answers about bets and money at a table: other players' bets appear, the
// user's refused bets go back, cancelled bets fly home, the bet sync rebuilds the board, the
// round's money gain is kept and error codes become room announcements. Works on the scene it
// is given; holds nothing of its own.
class TableReplies {
public:
    explicit TableReplies(TableScene& scene) : scene_(scene) {}

    // True when the command is one of these replies (and was handled).
    bool handle(const std::string& command, const boost::shared_ptr<sfs::SFSObject>& params);

    void onMoneyGain(const sfs::SFSObject& data);
    void onBetResponse(std::int32_t error, const std::string& message, const sfs::SFSObject& data);
    void onCancelBetResponse(std::int32_t error, const std::string& message, const sfs::SFSObject& data);
    void onSyncBets(const sfs::SFSObject& data);

private:
    void announce(const std::string& command, std::int32_t code, const std::string& message);

    TableScene& scene_;
};
