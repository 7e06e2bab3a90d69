#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"
#include "model/GameServerSubscription.h"

namespace sfs {
class BaseEvent;
class Invitation;
class Room;
class SFSObject;
}  // namespace sfs

// The lobby's game-server handler (ModuleIdDefine::LOBBY_SFS), an invisible module. While the
// lobby runs its handlers are the client's only listeners: it follows a login elsewhere, a lost
// connection, room list changes, the replies to "join" and "create", invitations, and the join
// of a game room, which leads to the table of the room's mode. It also runs the quick join of
// the play-now button. Every box it opens stands on the lobby scene. Main thread only.
class LobbySFSLayer : public GModuleSingleton<LobbySFSLayer> {
public:
    bool init(GModuleID* id) override;
    // Registers the listeners when the client is connected and logged in; otherwise sends the
    // user back through the game-server login on the menu scene.
    void initLobbySFS();
    // Picks the busiest room with a free place of the dearest type the user's coins exceed, or
    // a type to create a room of, and asks before it sends anything.
    void QuickJoinRoom();

    // A zone-level extension request through the current client (nothing without one).
    static void SendZoneRequest(const std::string& command,
                                boost::shared_ptr<sfs::SFSObject> params);

    void OnButtonYesSFSJoinRoom(engine::Ref* sender);
    void OnButtonNoSFSJoinRoom(engine::Ref* sender);
    void OnButtonYesSFSCreateRoom(engine::Ref* sender);
    void OnButtonNoSFSCreateRoom(engine::Ref* sender);
    void OnButtonYesSFSInvitation(engine::Ref* sender);
    void OnButtonNoSFSInvitation(engine::Ref* sender);

    boost::shared_ptr<sfs::Room> quickRoom;
    boost::shared_ptr<sfs::Invitation> pendingInvitation;
    std::int32_t invitationRoomMode = 0;
    std::string invitationRoomName;
    std::int32_t quickRoomType = -1;

private:
    using Handler = void (LobbySFSLayer::*)(engine::Ref*);

    // The client's listeners.
    void OnSmartFoxLogout(const sfs::BaseEvent& event);
    void OnSmartFoxConnectionLost(const sfs::BaseEvent& event);
    void OnSmartFoxRoomJoin(const sfs::BaseEvent& event);
    void OnSmartFoxRoomAdd(const sfs::BaseEvent& event);
    void OnSmartFoxRoomRemove(const sfs::BaseEvent& event);
    void onSmartFoxExtensionResponse(const sfs::BaseEvent& event);
    void OnSmartFoxInvitationReceived(const sfs::BaseEvent& event);
    void OnSmartFoxInvitationError(const sfs::BaseEvent& event);

    // Takes every listener off the client (before any hand-over).
    void releaseConnection();
    void showInvitation(const boost::shared_ptr<sfs::Invitation>& invitation);
    // The yes/no box with handlers that do nothing once this handler is gone.
    void ask(const std::string& text, Handler yes, Handler no);

    // This handler's listeners, taken off the client with it.
    GameServerSubscription gameServer_;
};
