#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"
#include "lobby/RoomData.h"
#include "net/ReplyGuard.h"

namespace engine {
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

class AnnounmentInfo;
class PromotionInfo;

// The lobby's top bar (ModuleIdDefine::LOBBY_TOP_CONTROL): the user header, the online panel,
// the promotion banners with their dots and badges, and the room list with its filters and
// quick join. Shortly after it opens it asks the service for the promotions, five online
// avatars, the online count (again every 300 s) and the start-up announcement. The feature
// screens hide it while they are open and show it again when they close. Main thread only.
class LobbyTopControlLayer : public GModuleSingleton<LobbyTopControlLayer> {
public:
    // Every 300 s the online count is asked for again.
    static constexpr float kOnlineInterval = 300.f;

    ~LobbyTopControlLayer() override;

    bool init(GModuleID* id) override;

    // Header: display name, level, short coins, VIP marks, and the avatar downloaded anew.
    void updateUserInfo();
    // Asks for the promotions again (the screens that change their counts call it on closing).
    void UpdateListNoticeInfo();
    // The pending-reward badge: shown when n > 0, with n uncapped.
    void updateCofferRewardNumber(int n);

    // Picture download callback shared by every avatar of the bar and of the room tiles: saves
    // the body under the writable path + the request's tag and fills every image waiting for it.
    void onGetAvatarURLCallback(engine::network::HttpClient* client,
                                engine::network::HttpResponse* response);
    // Downloads `url` into the cache file `cacheName` for `image` (shared with the room tiles).
    void downloadAvatar(const std::string& url, const std::string& cacheName,
                        engine::ui::ImageView* image);

    // Promotions.
    void getListNoticeCallback(bool ok, PromotionInfo* info, const std::string& message);
    void updateListNoticeItemBehave();
    void pageViewEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void onTapButtonKMHanlde(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonPromotionHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Online panel.
    void GetUserOnline(float dt);
    void GetUserOnlineCallback(int count);
    void Get5AvatarUserCallback(const std::vector<std::string>& urls);

    // Start-up announcement.
    void GetAnnounmentInfoCallback(AnnounmentInfo* info);
    void ButtonOpenPopupOk(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void ButtonOpenPopupNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Header buttons.
    void onTapButtonAvatarHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonBuyXuHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonRewardHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonQuitGameHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonQuitYes(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonQuitNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTapButtonPlayNowTableHanlde(engine::Ref* sender,
                                       engine::ui::Widget::TouchEventType type);

    // Room list.
    void onTapButtonPlayTableHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // -1 all types, else an index into GameplayConfig::ROOM_TYPES.
    void RenderListRoom(int index);
    // mode: 0 three dice, 1 one die, 2 both.
    void InitRoomWithMode(int mode, int roomType);
    void SetRoom(RoomData* data);
    void SetRoomEmpty(int roomMode, int roomType);
    void ReInitRoomTypePanel();
    void ScrollEntryEvent(engine::Ref* sender, engine::ui::PageView::EventType type);
    void ButtonScrollLeft(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void ButtonScrollRight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void ButtonAllHanlde(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void Button1HotHanlde(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void Button3HotHanlde(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void ClickRoomHandle(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Rebuilds the list when it is shown; the game-server handler calls it on room changes.
    void UpdateListRoom();
    void updateListRoomItemBehave();

    engine::ui::Button* buttonPlayTable = nullptr;
    engine::ui::Button* buttonPlayNow = nullptr;
    engine::ui::Button* buttonKM = nullptr;
    engine::ui::Button* button3Hot = nullptr;
    engine::ui::Button* button1Hot = nullptr;
    engine::ui::Button* buttonAll = nullptr;
    engine::ui::ImageView* avatarImage = nullptr;
    // Read only while a promotion reply is being shown.
    PromotionInfo* promotionInfo = nullptr;
    engine::ui::Widget* noticePageTemplate = nullptr;  // retained
    engine::ui::Widget* slideDotTemplate = nullptr;    // retained
    engine::ui::Widget* roomItemTemplate = nullptr;    // retained
    engine::ui::Widget* entryItemTemplate = nullptr;   // retained
    engine::ui::ImageView* rewardBadge = nullptr;
    std::int32_t currentRoomTypeIndex = 0;
    // Cache file name to the images waiting for it; every image waiting is retained, so two
    // downloads of one address fill both of their pictures.
    std::map<std::string, engine::RefVector<engine::ui::ImageView>> pendingAvatarImages;
    engine::RefVector<RoomData> listRoom;

private:
    engine::ui::Button* rootButton(const char* name) const;
    void touch(engine::ui::Widget* widget,
               void (LobbyTopControlLayer::*handler)(engine::Ref*,
                                                     engine::ui::Widget::TouchEventType));
    void setUpRoomList();
    void downloadOwnAvatar();
    void requestNoticeList();
    // The three mode buttons: the one of `mode` dim and disabled, the others bright.
    void selectModeButton(int mode);
    // A new page of the room list for `data`, its button tagged with data's index.
    engine::ui::Widget* addRoomPage(RoomData* data);

    ReplyGuard guard_;
};
