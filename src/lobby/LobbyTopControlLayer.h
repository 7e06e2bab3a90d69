#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"
#include "lobby/RoomData.h"
#include "lobby/topbar/LobbyHeader.h"
#include "lobby/topbar/LobbyOnlinePanel.h"
#include "lobby/topbar/LobbyPromotionPages.h"
#include "lobby/topbar/LobbyRoomList.h"

class AnnounmentInfo;
class PromotionInfo;

// The lobby's top bar (ModuleIdDefine::LOBBY_TOP_CONTROL), made of four parts: the user header,
// the online panel, the promotion banners and the room list with its quick join. Shortly after
// it opens it asks the service for the promotions, five online avatars, the online count (again
// every 300 s) and the start-up announcement. The feature screens hide it while they are open
// and show it again when they close. The operations below are the module's entry points; each
// hands its work to its part. Main thread only.
class LobbyTopControlLayer : public GModuleSingleton<LobbyTopControlLayer> {
public:
    // Every 300 s the online count is asked for again.
    static constexpr float kOnlineInterval = 300.f;

    LobbyTopControlLayer();
    ~LobbyTopControlLayer() override;

    bool init(GModuleID* id) override;

    // Header: display name, level, short coins, VIP marks, and the avatar downloaded anew. The
    // header also redraws itself, and its pending-reward badge, when the user's figures change.
    void updateUserInfo();
    // Asks for the promotions again (the screens that change their counts call it on closing).
    void UpdateListNoticeInfo();

    // Promotions.
    void getListNoticeCallback(bool ok, PromotionInfo* info, const std::string& message);
    void updateListNoticeItemBehave();
    // Listener of both the banner pages and the room pages: a turn of either updates both.
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void onTapButtonKMHanlde(engine::Ref* sender);
    void onTapButtonPromotionHandle(engine::Ref* sender);

    // Online panel.
    void GetUserOnline(float dt);
    void GetUserOnlineCallback(int count);
    void Get5AvatarUserCallback(const std::vector<std::string>& urls);

    // Start-up announcement.
    void GetAnnounmentInfoCallback(AnnounmentInfo* info);
    void ButtonOpenPopupOk(engine::Ref* sender);
    void ButtonOpenPopupNo(engine::Ref* sender);

    // Header buttons.
    void onTapButtonAvatarHandle(engine::Ref* sender);
    void onTapButtonBuyXuHandle(engine::Ref* sender);
    void onTapButtonRewardHandle(engine::Ref* sender);
    void onTapButtonQuitGameHandle(engine::Ref* sender);
    void onTapButtonQuitYes(engine::Ref* sender);
    void onTapButtonQuitNo(engine::Ref* sender);
    void onTapButtonPlayNowTableHanlde(engine::Ref* sender);

    // Room list.
    void onTapButtonPlayTableHandle(engine::Ref* sender);
    // -1 all types, else an index into GameplayConfig::ROOM_TYPES.
    void RenderListRoom(int index);
    // mode: 0 three dice, 1 one die, 2 both.
    void InitRoomWithMode(int mode, int roomType);
    void SetRoom(RoomData* data);
    void SetRoomEmpty(int roomMode, int roomType);
    void ReInitRoomTypePanel();
    void ScrollEntryEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void ButtonScrollLeft(engine::Ref* sender);
    void ButtonScrollRight(engine::Ref* sender);
    void ButtonAllHanlde(engine::Ref* sender);
    void Button1HotHanlde(engine::Ref* sender);
    void Button3HotHanlde(engine::Ref* sender);
    void ClickRoomHandle(engine::Ref* sender);
    // Rebuilds the list when it is shown; the game-server handler calls it on room changes.
    void UpdateListRoom();
    void updateListRoomItemBehave();

    // The tabs: the one shown dimmed and disabled, the other bright and enabled.
    void showPromotionsTab();
    void showRoomListTab();

private:
    LobbyHeader header_;
    LobbyOnlinePanel onlinePanel_;
    LobbyPromotionPages promotions_;
    LobbyRoomList roomList_;

public:
    // The room list's entries behind its tiles, and the room-type page it shows.
    engine::RefVector<RoomData>& listRoom;
    std::int32_t& currentRoomTypeIndex;
};
