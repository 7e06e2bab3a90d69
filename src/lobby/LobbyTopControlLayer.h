#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"
#include "framework/popups/ConfirmPopup.h"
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
    using TouchType = engine::ui::Widget::TouchEventType;

    // Every 300 s the online count is asked for again.
    static constexpr float kOnlineInterval = 300.f;

    LobbyTopControlLayer();
    ~LobbyTopControlLayer() override;

    bool init(GModuleID* id) override;

    // Header: display name, level, short coins, VIP marks, and the avatar downloaded anew.
    void updateUserInfo();
    // Asks for the promotions again (the screens that change their counts call it on closing).
    void UpdateListNoticeInfo();
    // The pending-reward badge: shown when n > 0, with n uncapped.
    void updateCofferRewardNumber(int n);

    // Promotions.
    void getListNoticeCallback(bool ok, PromotionInfo* info, const std::string& message);
    void updateListNoticeItemBehave();
    // Listener of both the banner pages and the room pages: a turn of either updates both.
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void onTapButtonKMHanlde(engine::Ref* sender, TouchType type);
    void onTapButtonPromotionHandle(engine::Ref* sender, TouchType type);

    // Online panel.
    void GetUserOnline(float dt);
    void GetUserOnlineCallback(int count);
    void Get5AvatarUserCallback(const std::vector<std::string>& urls);

    // Start-up announcement.
    void GetAnnounmentInfoCallback(AnnounmentInfo* info);
    void ButtonOpenPopupOk(engine::Ref* sender, TouchType type);
    void ButtonOpenPopupNo(engine::Ref* sender, TouchType type);

    // Header buttons.
    void onTapButtonAvatarHandle(engine::Ref* sender, TouchType type);
    void onTapButtonBuyXuHandle(engine::Ref* sender, TouchType type);
    void onTapButtonRewardHandle(engine::Ref* sender, TouchType type);
    void onTapButtonQuitGameHandle(engine::Ref* sender, TouchType type);
    void onTapButtonQuitYes(engine::Ref* sender, TouchType type);
    void onTapButtonQuitNo(engine::Ref* sender, TouchType type);
    void onTapButtonPlayNowTableHanlde(engine::Ref* sender, TouchType type);

    // Room list.
    void onTapButtonPlayTableHandle(engine::Ref* sender, TouchType type);
    // -1 all types, else an index into GameplayConfig::ROOM_TYPES.
    void RenderListRoom(int index);
    // mode: 0 three dice, 1 one die, 2 both.
    void InitRoomWithMode(int mode, int roomType);
    void SetRoom(RoomData* data);
    void SetRoomEmpty(int roomMode, int roomType);
    void ReInitRoomTypePanel();
    void ScrollEntryEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void ButtonScrollLeft(engine::Ref* sender, TouchType type);
    void ButtonScrollRight(engine::Ref* sender, TouchType type);
    void ButtonAllHanlde(engine::Ref* sender, TouchType type);
    void Button1HotHanlde(engine::Ref* sender, TouchType type);
    void Button3HotHanlde(engine::Ref* sender, TouchType type);
    void ClickRoomHandle(engine::Ref* sender, TouchType type);
    // Rebuilds the list when it is shown; the game-server handler calls it on room changes.
    void UpdateListRoom();
    void updateListRoomItemBehave();

    // The tabs: the one shown dimmed and disabled, the other bright and enabled.
    void showPromotionsTab();
    void showRoomListTab();

    // A handler of the bar for a message box on the lobby scene: it runs only while the bar
    // lives, so a box answered after the lobby went calls nothing.
    ConfirmPopup::Callback whileOpen(void (LobbyTopControlLayer::*handler)(engine::Ref*,
                                                                           TouchType));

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
