/*
 * Forwards the lobby top bar's public operations to four parts and ties those parts into one
 * module. init() sets up the header, promotions and room list, then starts delayed requests whose
 * replies come back through the ...Callback methods and reach a part only while the module is
 * initialised. Button handlers run the other way, from a tap straight to the part that owns the
 * feature. The promotions and room list act as two tabs, so switching makes one leave before the
 * other opens.
 */
#include "lobby/LobbyTopControlLayer.h"

#include <functional>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/popups/MessageBox.h"
#include "util/Tap.h"

namespace {

// Seconds counted from init(). The avatars are requested first, at 0.25 s, and the other three
// requests follow together at 0.5 s.
constexpr float kNoticeDelay = 0.5f;
constexpr float kAvatarsDelay = 0.25f;
constexpr float kOnlineDelay = 0.5f;
constexpr float kAnnouncementDelay = 0.5f;
// Names the repeating timer. schedule() and unschedule() must use the same key, or the destructor
// would not stop the timer that init() started.
const char* const kOnlineKey = "GetUserOnline";

}  // namespace

// The parts get a reference to a layer that is still being constructed, so work that needs a
// finished layer belongs in their setUp(), called from init(). The two public references bind to
// members of roomList_, which must therefore stay declared before them: members are built in
// declaration order, not in the order of this list.
LobbyTopControlLayer::LobbyTopControlLayer()
    : header_(*this),
      onlinePanel_(*this),
      promotions_(*this),
      roomList_(*this),
      listRoom(roomList_.listRoom),
      currentRoomTypeIndex(roomList_.currentRoomTypeIndex) {}

// The timer's lambda captures this directly, so the timer must not outlive the layer.
LobbyTopControlLayer::~LobbyTopControlLayer() {
    unschedule(kOnlineKey);
}

// Returns false before any part is set up when the base class fails, so no taps, requests or timer
// are registered. The two tab buttons are bound after their part's setUp().
bool LobbyTopControlLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    header_.setUp();
    promotions_.setUp();
    Tap::onTap(promotions_.buttonKM, this, &LobbyTopControlLayer::onTapButtonKMHanlde);
    roomList_.setUp();
    Tap::onTap(roomList_.buttonPlayTable, this, &LobbyTopControlLayer::onTapButtonPlayTableHandle);

    // Runs a call once after a delay. The callbacks receive the bar as a parameter instead of
    // capturing it, because whileAlive ties them to the layer's lifetime and the layer can be
    // closed before the delay ends. The trailing nullptr ends the variadic action list and has to
    // stay last.
    auto later = [this](float delay, std::function<void(LobbyTopControlLayer*)> call) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create(engine::whileAlive(this, std::move(call))), nullptr));
    };
    later(kNoticeDelay, [](LobbyTopControlLayer* bar) { bar->promotions_.requestNoticeList(); });
    later(kAvatarsDelay, [](LobbyTopControlLayer* bar) { bar->onlinePanel_.requestAvatars(); });
    later(kOnlineDelay, [](LobbyTopControlLayer* bar) { bar->GetUserOnline(0.f); });
    later(kAnnouncementDelay,
          [](LobbyTopControlLayer* bar) { bar->promotions_.requestAnnouncement(); });
    // Separate from the single request at 0.5 s above, which gets the first count without waiting
    // for a whole interval.
    schedule([this](float dt) { GetUserOnline(dt); }, kOnlineInterval, kOnlineKey);
    return true;
}

void LobbyTopControlLayer::showPromotionsTab() {
    roomList_.leave();
    promotions_.open();
}

void LobbyTopControlLayer::showRoomListTab() {
    promotions_.leave();
    roomList_.open();
}

// ---- header ----

void LobbyTopControlLayer::updateUserInfo() {
    header_.updateUserInfo();
}

void LobbyTopControlLayer::onTapButtonAvatarHandle(engine::Ref*) {
    header_.openProfile();
}

void LobbyTopControlLayer::onTapButtonBuyXuHandle(engine::Ref*) {
    header_.openCoinShop();
}

void LobbyTopControlLayer::onTapButtonRewardHandle(engine::Ref*) {
    header_.openRewards();
}

void LobbyTopControlLayer::onTapButtonQuitGameHandle(engine::Ref*) {
    header_.askQuit();
}

void LobbyTopControlLayer::onTapButtonQuitYes(engine::Ref*) {
    header_.quit();
}

void LobbyTopControlLayer::onTapButtonQuitNo(engine::Ref*) {
    header_.stay();
}

// ---- online panel ----

void LobbyTopControlLayer::GetUserOnline(float) {
    onlinePanel_.requestOnlineCount();
}

// The reply can arrive when the module is no longer initialised; the count is then dropped. The
// other service callbacks of this class use the same check before they touch their part.
void LobbyTopControlLayer::GetUserOnlineCallback(int count) {
    if (getIsInit()) onlinePanel_.showOnlineCount(count);
}

void LobbyTopControlLayer::Get5AvatarUserCallback(const std::vector<std::string>& urls) {
    if (getIsInit()) onlinePanel_.showAvatars(urls);
}

// ---- promotions and the start-up announcement ----

void LobbyTopControlLayer::UpdateListNoticeInfo() {
    promotions_.requestNoticeList();
}

void LobbyTopControlLayer::getListNoticeCallback(bool ok, PromotionInfo* info,
                                                 const std::string& message) {
    if (getIsInit()) promotions_.showNoticeList(ok, info, message);
}

void LobbyTopControlLayer::updateListNoticeItemBehave() {
    promotions_.highlightCurrent();
}

// Event types other than a page turn are ignored. The sender is not examined, so both highlights
// are recomputed whichever page view turned.
void LobbyTopControlLayer::pageViewEvent(engine::Ref*, engine::ui::PageView::EventType type) {
    if (type != engine::ui::PageView::EventType::TURNING) return;
    updateListNoticeItemBehave();
    updateListRoomItemBehave();
}

void LobbyTopControlLayer::onTapButtonKMHanlde(engine::Ref*) {
    showPromotionsTab();
}

void LobbyTopControlLayer::onTapButtonPromotionHandle(engine::Ref* sender) {
    promotions_.openPromotion(sender);
}

void LobbyTopControlLayer::GetAnnounmentInfoCallback(AnnounmentInfo* info) {
    if (getIsInit()) promotions_.showAnnouncement(info);
}

void LobbyTopControlLayer::ButtonOpenPopupOk(engine::Ref*) {
    promotions_.openAnnouncements();
}

// Declining just closes the box; no part is told, unlike the OK answer, which opens the
// announcements.
void LobbyTopControlLayer::ButtonOpenPopupNo(engine::Ref*) {
    MessageBox::close();
}

// ---- room list ----

void LobbyTopControlLayer::onTapButtonPlayTableHandle(engine::Ref*) {
    showRoomListTab();
}

void LobbyTopControlLayer::onTapButtonPlayNowTableHanlde(engine::Ref*) {
    roomList_.quickJoin();
}

void LobbyTopControlLayer::RenderListRoom(int index) {
    roomList_.render(index);
}

void LobbyTopControlLayer::InitRoomWithMode(int mode, int roomType) {
    roomList_.addRoomsOfType(mode, roomType);
}

void LobbyTopControlLayer::SetRoom(RoomData* data) {
    roomList_.addRoom(data);
}

void LobbyTopControlLayer::SetRoomEmpty(int roomMode, int roomType) {
    roomList_.addCreateTile(roomMode, roomType);
}

void LobbyTopControlLayer::ReInitRoomTypePanel() {
    roomList_.rebuildTypeChooser();
}

// Acts on finished turns alone, and passes the sender on so that the room list can work with the
// page view that turned.
void LobbyTopControlLayer::ScrollEntryEvent(engine::Ref* sender,
                                            engine::ui::PageView::EventType type) {
    if (type == engine::ui::PageView::EventType::TURNING) roomList_.onTypePageTurned(sender);
}

void LobbyTopControlLayer::ButtonScrollLeft(engine::Ref*) {
    roomList_.scrollTypeLeft();
}

void LobbyTopControlLayer::ButtonScrollRight(engine::Ref*) {
    roomList_.scrollTypeRight();
}

// This and the next two handlers differ in the mode constant alone; the filtering itself is done
// by selectMode().
void LobbyTopControlLayer::ButtonAllHanlde(engine::Ref*) {
    roomList_.selectMode(LobbyRoomList::kAllModes);
}

void LobbyTopControlLayer::Button1HotHanlde(engine::Ref*) {
    roomList_.selectMode(LobbyRoomList::kOneDie);
}

void LobbyTopControlLayer::Button3HotHanlde(engine::Ref*) {
    roomList_.selectMode(LobbyRoomList::kThreeDice);
}

// The tapped widget is handed over unchanged, since the room list has to find the tapped entry
// from it.
void LobbyTopControlLayer::ClickRoomHandle(engine::Ref* sender) {
    roomList_.joinRoom(sender);
}

void LobbyTopControlLayer::UpdateListRoom() {
    roomList_.refreshIfShown();
}

void LobbyTopControlLayer::updateListRoomItemBehave() {
    roomList_.highlightCurrent();
}
