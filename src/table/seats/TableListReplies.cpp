/*
 * Routes two kinds of table reply by command and tells the caller whether the command was one of
 * them. A lobby list reply first settles the loading blocker, then either reports an error or
 * replaces the scene's lobby players. The open list is reloaded last, once the new entries are in
 * place.
 */
#include "table/seats/TableListReplies.h"

#include "engine/scene/Scene.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/BlockerTimeout.h"
#include "framework/popups/MessageBox.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/popups/HistoryBetLayer.h"
#include "table/seats/InGamePlayersInLobbyLayer.h"
#include "table/seats/LobbyPlayer.h"

namespace {

namespace P = TableProtocol;

void readLobbyUsers(TableScene& scene, const sfs::SFSObject& reply) {
    // Cleared before the data is looked at, so a reply without a user array leaves an empty list,
    // not the earlier one.
    scene.lobbyPlayers.clear();
    auto data = reply.GetSFSObject(P::KEY_DATA);
    auto users = data ? data->GetSFSArray(P::KEY_USER_NOT_IN_ROOM) : nullptr;
    for (std::size_t i = 0; users && i < users->Size(); ++i) {
        auto user = users->GetSFSObject(i);
        LobbyPlayer* player = user ? LobbyPlayer::create() : nullptr;
        if (!player) continue;
        // A field the reply lacks keeps the default of LobbyPlayer, such as 0 coins; an entry left
        // without an id is dropped below.
        if (auto id = user->GetUtfString(P::KEY_LOBBY_USER_ID)) player->userId = *id;
        if (auto name = user->GetUtfString(P::KEY_LOBBY_DISPLAY_NAME)) player->displayName = *name;
        if (auto coins = user->GetLong(P::KEY_LOBBY_COIN)) player->coins = *coins;
        if (auto vip = user->GetInt(P::KEY_LOBBY_VIP_LEVEL)) player->vipLevel = *vip;
        if (player->userId.empty()) continue;
        scene.lobbyPlayers.push_back(player);
    }
}

void onLobbyUserList(TableScene& scene, const sfs::SFSObject& reply) {
    InGamePlayersInLobbyLayer* list = InGamePlayersInLobbyLayer::existingInstance();
    const bool shown = list && list->acceptsReplies();
    // Only the list's own wait takes the blocker down: a stray reply leaves another's blocker.
    const bool awaited = BlockerTimeout::running(InGamePlayersInLobbyLayer::kWaitName);
    if (awaited && BlockerTimeout::finish(InGamePlayersInLobbyLayer::kWaitName))
        GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    auto error = reply.GetInt(P::KEY_ERROR);
    // A reply without an error code counts as failed too. The scene then keeps its earlier lobby
    // players, and the notice appears if the list was waiting or is open.
    if (!error || *error != P::ERROR_NONE) {
        if (awaited || shown)
            MessageBox::notice(MessageBox::kTitleNotice, P::LOBBY_USER_LIST_FAILED);
        return;
    }
    readLobbyUsers(scene, reply);
    if (shown) list->LoadPlayerList();
}

}  // namespace

namespace TableListReplies {

bool handle(TableScene& scene, const std::string& command,
            const boost::shared_ptr<sfs::SFSObject>& reply, const sfs::BaseEvent& event) {
    if (command == P::GET_LOBBY_USER_LIST_RESPONSE) {
        if (reply) onLobbyUserList(scene, *reply);
        // The command counts as handled even when its reply is null.
        return true;
    }
    if (command == P::GET_USER_PLAY_HISTORY_RESPONSE) {
        HistoryBetLayer* history = HistoryBetLayer::existingInstance();
        if (history && history->getIsInit()) HistoryBetLayer::OnExtensionResponse(event);
        return true;
    }
    return false;
}

}  // namespace TableListReplies
