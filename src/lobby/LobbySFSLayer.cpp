/*
 * Connects the lobby to the game server: it listens for server events, sends the requests to join
 * or create rooms, and leads the player to a table, a question box or the login. A user action
 * ends in SendZoneRequest, whose refusals come back as extension replies, while success arrives as
 * a room-join event that switches the scene. Quick join and invitations first store their choice
 * in members, and the Yes handler of the question box reads them back later. Handlers are released
 * before the layer gives up the connection or leaves for a table.
 */
#include "lobby/LobbySFSLayer.h"

#include <boost/make_shared.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Director.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "framework/popups/BlockerTimeout.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/RoomData.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/MenuScene.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/KivraRoomConfig.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/BaseEvent.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/Invitation.h"
#include "sfs/Room.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"
#include "table/popups/HistoryBetLayer.h"
#include "util/GUtils.h"
#include "util/Tap.h"

namespace {

constexpr int kOneDie = 1;
constexpr int kFullRoom = 30;
// Counted in bytes, not characters, so an accented name is cut after fewer letters than a plain
// one.
constexpr int kInviterNameBytes = 16;
const char* const kGameGroup = "games";
const char* const kBackToMenuKey = "backToMenu";
const char* const kLoggedInElsewhere =
    "Bạn đã đăng nhập từ một thiết bị khác, vui lòng đăng nhập lại";
const char* const kConnectionLost = "Bạn đã bị mất kết nối";
const char* const kServerFault =
    "Server gặp trục trặc không thể tạo room. Vui lòng liên hệ với Admin Kivra để fix lỗi này!";
const char* const kRoomClosed = "Phòng chơi này có thể đã đóng, bạn không thể vào được";
const char* const kRoomFull = "Phòng chơi này đã đầy, bạn không thể vào được";
const char* const kNoRoomForUser = "Bạn không đủ điều kiện để vào bất kì phòng chơi nào";
const char* const kInvitationExpired = "Lời mời gởi đến bạn đã hết hạn.";

SmartFoxConnection& connection() {
    return *SmartFoxConnection::Instance();
}

// A null object or an absent key reads as 0, so callers cannot tell a missing number from a real
// zero. For "error" in the replies below, 0 therefore matches none of the handled codes.
std::int32_t intParam(const sfs::SFSObject* params, const char* key) {
    boost::shared_ptr<std::int32_t> value = params ? params->GetInt(key) : nullptr;
    return value ? *value : 0;
}

// Follows the same rule for text: a null object or an absent key gives the empty string.
std::string textParam(const sfs::SFSObject* params, const char* key) {
    boost::shared_ptr<std::string> value = params ? params->GetUtfString(key) : nullptr;
    return value ? *value : std::string();
}

std::string money(std::int32_t amount) {
    return GUtils::ConvertMoneyToFormatString(amount);
}

void hideBlocker() {
    GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
}

// A "join" or "create" sent behind the blocker waits for its reply, which may never come.
const char* const kZoneReplyWait = "lobby-zone-reply";

// Only commands named here start the reply time-out, and their replies must call endZoneReplyWait.
// A command added here without that would keep its wait running until it times out.
bool awaitsReply(const std::string& command) {
    return command == "join" || command == "create";
}

// The reply came: its blocker goes, unless the time-out took it down already.
void endZoneReplyWait() {
    if (BlockerTimeout::finish(kZoneReplyWait)) hideBlocker();
}

void showBlocker() {
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOADING_LAYER, false);
}

}  // namespace

bool LobbySFSLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    // -1 means that no room type is chosen.
    quickRoomType = -1;
    initLobbySFS();
    return true;
}

void LobbySFSLayer::initLobbySFS() {
    // IsInitialized is asked first, so the connection object is only reached for when it exists.
    boost::shared_ptr<sfs::SmartFox> client =
        SmartFoxConnection::IsInitialized() ? connection().client : nullptr;
    // All three are needed: a client, a live connection, and a logged-in user on it. A connected
    // client without a user goes the login way below.
    if (client && client->IsConnected() && client->MySelf()) {
        using L = LobbySFSLayer;
        // Binds the client and this layer first; the registrations that follow rely on both.
        gameServer_.listen(client, this);
        gameServer_.on(sfs::SFSEvent::LOGOUT, &L::OnSmartFoxLogout);
        gameServer_.on(sfs::SFSEvent::CONNECTION_LOST, &L::OnSmartFoxConnectionLost);
        gameServer_.on(sfs::SFSEvent::ROOM_JOIN, &L::OnSmartFoxRoomJoin);
        // The refusals of "join" and "create" come as their extension replies, and a tile keeps
        // the values of its last rebuild: these three are heard and left alone.
        gameServer_.on<L>(sfs::SFSEvent::ROOM_JOIN_ERROR, nullptr);
        gameServer_.on<L>(sfs::SFSEvent::ROOM_CREATION_ERROR, nullptr);
        gameServer_.on(sfs::SFSEvent::ROOM_ADD, &L::OnSmartFoxRoomAdd);
        gameServer_.on(sfs::SFSEvent::ROOM_REMOVE, &L::OnSmartFoxRoomRemove);
        gameServer_.on(sfs::SFSEvent::EXTENSION_RESPONSE, &L::onSmartFoxExtensionResponse);
        gameServer_.on<L>(sfs::SFSEvent::ROOM_VARIABLES_UPDATE, nullptr);
        gameServer_.on(sfs::SFSEvent::INVITATION, &L::OnSmartFoxInvitationReceived);
        gameServer_.on(sfs::SFSEvent::INVITATION_REPLY_ERROR, &L::OnSmartFoxInvitationError);
        return;
    }
    // Reached when there is no usable session. With a menu scene present, its login module is
    // shown there and takes over.
    MenuLoginGameServerLayer::login();
    if (MenuScene* menu = MenuScene::GetScene()) {
        GModuleManager::showModuleID(menu, ModuleIdDefine::MENU_LOGIN_GAME_SERVER, false);
        return;
    }
    // No menu scene to log in again on: once the lobby runs (a switch made now would be undone
    // by the one that is bringing the lobby in), back to the menu, which logs in again from the
    // saved login.
    scheduleOnce([](float) { UserModel::Instance()->loadLoginScreenAndClearLoginInfo(); }, 0.f,
                 kBackToMenuKey);
}

void LobbySFSLayer::SendZoneRequest(const std::string& command,
                                    boost::shared_ptr<sfs::SFSObject> params) {
    // Without a client nothing is sent and no wait starts, so no time-out runs for a request that
    // never left.
    boost::shared_ptr<sfs::SmartFox> client = connection().client;
    if (!client) return;
    client->Send(boost::make_shared<sfs::ExtensionRequest>(command, std::move(params)));
    if (awaitsReply(command)) BlockerTimeout::start(kZoneReplyWait);
}

// ---- quick join ----

void LobbySFSLayer::QuickJoinRoom() {
    // The members still hold the last search's result; without this reset an old room could win
    // the comparison below or be joined by the Yes handler.
    quickRoom.reset();
    quickRoomType = -1;
    const std::int32_t coins = UserModel::Instance()->getUserInfo()->coin;
    boost::shared_ptr<sfs::SmartFox> client = connection().client;
    const std::vector<boost::shared_ptr<sfs::Room>> rooms =
        client ? client->GetRoomListFromGroup(kGameGroup)
               : std::vector<boost::shared_ptr<sfs::Room>>();
    const std::vector<std::int32_t>& types = *GameplayConfig::ROOM_TYPES;
    // Walks the types from the last to the first and stops at the first usable one, so the order
    // of ROOM_TYPES decides which type is preferred.
    for (auto type = types.rbegin(); type != types.rend(); ++type) {
        const KivraRoomConfig* config = GameplayConfig::ROOM_CONFIGS.at(*type);
        // The balance must be above the minimum, not equal to it: with a minimum of 1000, 1000
        // coins skip the type and 1001 pass.
        if (!config || coins <= config->minBalanceOfJoin) continue;
        int count = 0;
        for (const boost::shared_ptr<sfs::Room>& room : rooms) {
            // A room is matched to its type by its minimum balance. The fallback of -1 keeps rooms
            // without that variable from matching a type with a minimum of 0 or more.
            if (!room ||
                RoomData::intVariable(*room, "minBalanceOfJoin", -1) != config->minBalanceOfJoin) {
                continue;
            }
            // Full rooms count too, since this total is held against maxInstance below.
            ++count;
            // Picks the fullest room that still has a place: of rooms with 12, 29 and 30 users it
            // takes the one with 29. On a tie the earlier room stays.
            if (room->UserCount() < kFullRoom &&
                (!quickRoom || quickRoom->UserCount() < room->UserCount())) {
                quickRoom = room;
            }
        }
        // A type is usable if a room has a place or another may be created. With maxInstance 5,
        // four full rooms lead to a creation, while five full rooms move the search on to the next
        // type.
        if (quickRoom || count < config->maxInstance) {
            quickRoomType = *type;
            break;
        }
    }

    if (quickRoomType == -1) {
        MessageBox::notice(MessageBox::kTitleNotice, kNoRoomForUser, HomeScene::GetScene());
        return;
    }
    const KivraRoomConfig* config = GameplayConfig::ROOM_CONFIGS.at(quickRoomType);
    const std::string text = "Bạn sẽ vào bàn chơi với mức cược là " + money(config->minBet) +
                             " Xu và mức cược tối đa là " + money(config->maxBet) + " Xu.";
    // A found room leads to joining it; otherwise the type was chosen because there is room for a
    // new instance, so the question leads to creating one.
    if (quickRoom) {
        ask(text, &LobbySFSLayer::OnButtonYesSFSJoinRoom, &LobbySFSLayer::OnButtonNoSFSJoinRoom);
    } else {
        ask(text, &LobbySFSLayer::OnButtonYesSFSCreateRoom,
            &LobbySFSLayer::OnButtonNoSFSCreateRoom);
    }
}

void LobbySFSLayer::OnButtonYesSFSJoinRoom(engine::Ref*) {
    MessageBox::close();
    // The shared pointer kept since the search holds the room object while the question is open.
    // Only its name is sent, so the server decides whether it can still be joined.
    if (!quickRoom) return;
    boost::shared_ptr<sfs::SFSObject> params = sfs::SFSObject::NewInstance();
    params->PutUtfString("roomName", quickRoom->Name());
    SendZoneRequest("join", params);
}

void LobbySFSLayer::OnButtonNoSFSJoinRoom(engine::Ref*) {
    MessageBox::close();
}

void LobbySFSLayer::OnButtonYesSFSCreateRoom(engine::Ref*) {
    MessageBox::close();
    boost::shared_ptr<sfs::SFSObject> params = sfs::SFSObject::NewInstance();
    params->PutInt("roomType", quickRoomType);
    // The mode is not part of the search; it follows the game info's active1hot, 1 for the one-die
    // table and 0 otherwise.
    params->PutInt("roomMode", GameModel::Instance()->getGameInfo()->active1hot == kOneDie ? 1 : 0);
    SendZoneRequest("create", params);
}

void LobbySFSLayer::OnButtonNoSFSCreateRoom(engine::Ref*) {
    MessageBox::close();
}

// ---- invitations ----

void LobbySFSLayer::showInvitation(const boost::shared_ptr<sfs::Invitation>& invitation) {
    // Replaces an invitation still pending, as do the mode and name stored below: the Yes handler
    // uses the values of the latest one.
    pendingInvitation = invitation;
    boost::shared_ptr<sfs::User> inviter = invitation->Inviter();
    boost::shared_ptr<sfs::UserVariable> nameVariable =
        inviter ? inviter->GetVariable("displayname") : nullptr;
    boost::shared_ptr<std::string> fullName =
        nameVariable ? nameVariable->GetStringValue() : nullptr;
    // Cut on a character boundary: a Vietnamese name is mostly two- and three-byte characters.
    const std::string name = GUtils::ShortenString(fullName ? *fullName : "", kInviterNameBytes);

    const sfs::SFSObject* params = invitation->Params().get();
    // Parameters missing from the invitation become 0 or empty text, so the question still shows,
    // with a zero balance and the three-dice mode.
    const std::int32_t roomBalance = intParam(params, "roombalance");
    invitationRoomMode = intParam(params, "roomMode");
    invitationRoomName = textParam(params, "roomName");
    const char* mode = invitationRoomMode == kOneDie ? "1 Xí Ngầu" : "3 Xí Ngầu";
    ask(name + "\nmời bạn vào phòng chơi\n" + mode + "\ntiền vào phòng " + money(roomBalance) +
            " Xu !",
        &LobbySFSLayer::OnButtonYesSFSInvitation, &LobbySFSLayer::OnButtonNoSFSInvitation);
}

void LobbySFSLayer::OnButtonYesSFSInvitation(engine::Ref*) {
    // Accepting goes through the same "join" request as quick join, so its reply or the time-out
    // ends the wait for this blocker.
    showBlocker();
    MessageBox::close();
    boost::shared_ptr<sfs::SFSObject> params = sfs::SFSObject::NewInstance();
    params->PutUtfString("roomName", invitationRoomName);
    SendZoneRequest("join", params);
}

void LobbySFSLayer::OnButtonNoSFSInvitation(engine::Ref*) {
    hideBlocker();
    MessageBox::close();
}

// ---- event handlers ----

void LobbySFSLayer::OnSmartFoxLogout(const sfs::BaseEvent&) {
    // The handlers are released before Disconnect, so that closing the connection here is not also
    // handled as a lost one. The user's data is cleared last.
    MessageBox::notice(MessageBox::kTitleError, kLoggedInElsewhere, HomeScene::GetScene(),
                       POPUP_API_LOGGED_OUT);
    releaseConnection();
    SmartFoxConnection::Disconnect();
    // The saved login stays: the menu scene logs in again from it.
    UserModel::Instance()->clear();
}

// A ban or kick stops at a notice and leaves the next step to that box. Any other reason,
// including a missing one, disconnects and goes straight back to the login screen.
void LobbySFSLayer::OnSmartFoxConnectionLost(const sfs::BaseEvent& event) {
    releaseConnection();
    boost::shared_ptr<std::string> reason = event.Params()->Get<std::string>("reason");
    if (reason && (*reason == sfs::ClientDisconnectionReason::BAN ||
                   *reason == sfs::ClientDisconnectionReason::KICK)) {
        MessageBox::notice(MessageBox::kTitleNotice, kConnectionLost, HomeScene::GetScene(),
                           POPUP_API_CONNECTION_LOST);
        return;
    }
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
}

void LobbySFSLayer::OnSmartFoxRoomJoin(const sfs::BaseEvent& event) {
    boost::shared_ptr<sfs::Room> room = event.Params()->Get<sfs::Room>("room");
    // Joining a room that is not a game room must not open a table, so such events are ignored.
    if (!room || !room->IsGame()) return;
    // Released before the switch, so this layer no longer handles server events while the table
    // scene takes over. The room's mode then picks the scene: 1 gives the one-die table, anything
    // else, or no mode, the other.
    releaseConnection();
    // The blocker goes with the lobby scene.
    GSceneManager::goSceneID(RoomData::intVariable(*room, "roomMode", 0) == kOneDie
                                 ? SceneIdDefine::INGAME_SCENE_1_XINGAU
                                 : SceneIdDefine::INGAME_SCENE);
}

void LobbySFSLayer::OnSmartFoxRoomAdd(const sfs::BaseEvent&) {
    LobbyTopControlLayer* topBar = LobbyTopControlLayer::existingInstance();
    // The bar may not exist or may still be setting up, in which case there is no list to refresh.
    if (topBar && topBar->getIsInit()) topBar->UpdateListRoom();
}

// A removed room needs the same refresh of the list as an added one.
void LobbySFSLayer::OnSmartFoxRoomRemove(const sfs::BaseEvent& event) {
    OnSmartFoxRoomAdd(event);
}

void LobbySFSLayer::OnSmartFoxInvitationReceived(const sfs::BaseEvent& event) {
    boost::shared_ptr<sfs::Invitation> invitation =
        event.Params()->Get<sfs::Invitation>("invitation");
    if (invitation) showInvitation(invitation);
}

void LobbySFSLayer::OnSmartFoxInvitationError(const sfs::BaseEvent&) {
    // Ends the pending request's wait as well, so the blocker does not stay over the notice.
    endZoneReplyWait();
    MessageBox::notice(MessageBox::kTitleError, kInvitationExpired, HomeScene::GetScene(),
                       POPUP_API_INVITATION_EXPIRED);
}

void LobbySFSLayer::onSmartFoxExtensionResponse(const sfs::BaseEvent& event) {
    boost::shared_ptr<std::string> command = event.Params()->Get<std::string>("cmd");
    if (!command) return;
    boost::shared_ptr<sfs::SFSObject> params = event.Params()->Get<sfs::SFSObject>("params");
    const std::int32_t error = intParam(params.get(), "error");
    const std::string message = textParam(params.get(), "message");
    engine::Node* lobby = HomeScene::GetScene();
    // The wait ends whatever the error code, before a notice appears. The codes are checked one by
    // one and an unlisted one, including 0, shows nothing; a successful join is acted on in
    // OnSmartFoxRoomJoin instead.
    if (*command == "create_response") {
        endZoneReplyWait();
        if (error == 3) MessageBox::notice(MessageBox::kTitleNotice, message, lobby);
        if (error == 12) MessageBox::notice(MessageBox::kTitleError, message, lobby);
        if (error == 1) MessageBox::notice(MessageBox::kTitleError, kServerFault, lobby);
    } else if (*command == "join_response") {
        endZoneReplyWait();
        // The same number differs by command: 3 shows the server's own message in both replies,
        // while 4 and 15 are handled for "join" and 12 for "create" only.
        if (error == 4) MessageBox::notice(MessageBox::kTitleNotice, kRoomClosed, lobby);
        if (error == 15) MessageBox::notice(MessageBox::kTitleNotice, kRoomFull, lobby);
        if (error == 3) MessageBox::notice(MessageBox::kTitleNotice, message, lobby);
        if (error == 1) MessageBox::notice(MessageBox::kTitleError, kServerFault, lobby);
    } else if (*command == TableProtocol::GET_USER_PLAY_HISTORY_RESPONSE) {
        // Passed on only while the history box is up; a reply arriving after it has closed is
        // dropped.
        HistoryBetLayer* history = HistoryBetLayer::existingInstance();
        if (history && history->getIsInit()) HistoryBetLayer::OnExtensionResponse(event);
    }
}

// ---- helpers ----

void LobbySFSLayer::releaseConnection() {
    // Drops both the scene callbacks held by the connection and this layer's own subscriptions. It
    // does not close the connection, which a joined table goes on using.
    SmartFoxConnection::UnregisterSFSSceneCallbacks();
    gameServer_.cancel();
}

// The question returns at once and the answer comes later through one of the handlers, so whatever
// they need must already be stored in members.
void LobbySFSLayer::ask(const std::string& text, Handler yes, Handler no) {
    MessageBox::question(MessageBox::kTitleNotice, text, Tap::tapped(this, yes),
                         Tap::tapped(this, no), HomeScene::GetScene());
}
