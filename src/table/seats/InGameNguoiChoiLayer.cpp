/*
 * Builds the seats, the house's bubble, the signal indicator and the buttons from the loaded
 * layout, and afterwards serves the table through a weak reference. Init must come before
 * setTable, which hands the table to the seats that exist at that moment. From then on the
 * counters and the two list buttons ask the table each time they are used, and do nothing once it
 * is gone. The screenshot runs on its own path: tap, capture, then a callback that names and saves
 * the picture.
 */
#include "table/seats/InGameNguoiChoiLayer.h"

#include <cstdio>
#include <ctime>

#include "bridge/NativeHelper.h"
#include "engine/device/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "table/round/ClientClock.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

constexpr const char* kScreenShotFile = "screenShot.png";
constexpr const char* kSheet = "res/InGameScene/LayerNguoiChoi/LayerNguoiChoi.plist";

}  // namespace

// The order counts: the sheet is loaded before the layout that uses its frames, and prepare() runs
// once root exists but before a seat is made. A failed base init ends it before anything is bound.
bool InGameNguoiChoiLayer::init(GModuleID* id) {
    // The seats' pictures and the signal levels are frames of one sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!GModuleLayer::init(id)) return false;
    ModuleIdDefine::applyLists(this, id);
    prepare();

    engine::Node* seatRoot = childAs<engine::Node>(root, "Root");
    engine::Node* housePanel = childAs<engine::Node>(seatRoot, "NhaCai");
    // The house seat is kept apart from the seats list and carries index -1, so it cannot be taken
    // for a player's seat, whose indexes start at 0.
    houseSeat = makeSeat();
    if (houseSeat) {
        houseSeat->isHouseSeat = true;
        houseSeat->seatIndex = -1;
        houseSeat->bindPanel(housePanel);
    }
    if (seatRoot) {
        // The first child is never a seat; the ten after it are, in seat order.
        int position = 0;
        // The test reads position before it is raised, the index after. The first child is tested
        // as 0 and skipped; the second is tested as 1, position becomes 2 and the seat gets index
        // 0; the eleventh child gets index 9. The index follows the panel, so a seat that could
        // not be made leaves the later indexes unchanged.
        for (engine::Node* panel : seatRoot->getChildren()) {
            if (position++ == 0) continue;
            NguoiChoi* seat = makeSeat();
            if (!seat) continue;
            seat->seatIndex = position - 2;
            seat->bindPanel(panel);
            seats.push_back(seat);
        }
    }

    playersButton = childAs<engine::ui::Button>(root, "ButtonPlayersInRoom");
    playNumText = childAs<engine::ui::Text>(playersButton, "PlayNum");
    standNumText = childAs<engine::ui::Text>(playersButton, "StandNum");
    Tap::onTap(playersButton, this, &InGameNguoiChoiLayer::onPlayersButtonHandle);

    houseBubble = DialogNhaCai::create();
    auto* bubble = childAs<engine::ui::Widget>(housePanel, "Dialog");
    // The text is looked up inside the bubble's own panel, not from root.
    if (houseBubble) houseBubble->setWidgets(bubble, childAs<engine::ui::Text>(bubble, "Text"));

    ping = Ping::create();
    if (ping) ping->picture = childAs<engine::ui::ImageView>(root, "Ping");

    Tap::onTap(childAs<engine::ui::Widget>(root, "Btn_MoiBan"), this,
               &InGameNguoiChoiLayer::onPlayersButtonMoiBanHandle);
    Tap::onTap(childAs<engine::ui::Widget>(root, "Btn_Camera"), this,
               &InGameNguoiChoiLayer::onScreenShotButtonHandle);
    return true;
}

// Puts the one-die board picture in the middle of its parent at a fixed size. A layout without the
// board node is left as it is.
void InGameNguoiChoi_1_XiNgau_Layer::prepare() {
    auto* table = childAs<engine::ui::ImageView>(root, "BanChoi");
    if (!table) return;
    // PLIST makes the name a sprite frame's, not a picture file's.
    table->loadTexture("res/LobbyScene/BanChoi_Small_1_XiNgau.png",
                       engine::ui::Widget::TextureResType::PLIST);
    table->setPositionType(engine::ui::Widget::PositionType::PERCENT);
    table->setPositionPercent(engine::Vec2(0.5f, 0.5f));
    // With this on, the widget would take its texture's size and the size set next would not hold,
    // so it is switched off first.
    table->ignoreContentAdaptWithSize(false);
    table->setContentSize(engine::Size(576, 870));
}

// Seats hold their own copy of the weak reference, so a change of table has to go through here to
// reach them all.
void InGameNguoiChoiLayer::setTable(const WeakInterface<SeatTable>& owner) {
    table_ = owner;
    for (const auto& seat : seats) seat->table = owner;
    if (houseSeat) houseSeat->table = owner;
}

// The two figures come from different questions: the standing count is the length of the table's
// list, the playing count is worked out by the table. With no table both texts keep their last
// value.
void InGameNguoiChoiLayer::UpdateAnonymousBoard() {
    SeatTable* table = table_.get();
    if (!table) return;
    const std::vector<std::string> standing = table->GetListPlayerIDAnonymous();
    if (standNumText) standNumText->setString(std::to_string(standing.size()));
    if (playNumText) playNumText->setString(std::to_string(table->CalcAnonymousBeted()));
}

// A node's position is in its parent's coordinates, so it is the parent that converts it. Without
// a button or a parent the result is a default Vec2.
engine::Vec2 InGameNguoiChoiLayer::GetAnnonymousWorldPos() const {
    if (!playersButton || !playersButton->getParent()) return engine::Vec2();
    return playersButton->getParent()->convertToWorldSpace(playersButton->getPosition());
}

// The same point left in the coordinates of the button's parent, for callers that place things
// beside it there.
engine::Vec2 InGameNguoiChoiLayer::GetAnnonymousPos() const {
    return playersButton ? playersButton->getPosition() : engine::Vec2();
}

void InGameNguoiChoiLayer::onPlayersButtonHandle(engine::Ref*) {
    if (SeatTable* table = table_.get()) {
        GModuleManager::showModuleID(table->moduleParent(), ModuleIdDefine::INGAME_PLAYERS_IN_ROOM_LAYER,
                                     false);
    }
}

void InGameNguoiChoiLayer::onPlayersButtonMoiBanHandle(engine::Ref*) {
    if (SeatTable* table = table_.get()) {
        GModuleManager::showModuleID(table->moduleParent(),
                                     ModuleIdDefine::INGAME_PLAYERS_IN_LOBBY_LAYER, false);
    }
}

void InGameNguoiChoiLayer::onScreenShotButtonHandle(engine::Ref*) {
    // The capture reports back later, when the layer may already be closed, so the callback is
    // tied to the layer's life and does not hold a bare this.
    engine::utils::captureScreen(
        engine::whileAlive(this,
                           [](InGameNguoiChoiLayer* layer, bool succeeded, const std::string& file) {
                               layer->afterCaptured(succeeded, file);
                           }),
        kScreenShotFile);
}

void InGameNguoiChoiLayer::afterCaptured(bool succeeded, const std::string& outputFile) {
    if (!succeeded) return;
    // Milliseconds become whole seconds with the rest cut off: 1500 ms gives 1. The name uses the
    // device's local time.
    const std::time_t now = static_cast<std::time_t>(ClientClock::nowMs() / 1000.0);
    std::tm local{};
    localtime_r(&now, &local);
    // A tm counts years from 1900 and months from 0, so tm_year 124 is passed as 2024 and tm_mon 0
    // as 1.
    NativeHelper::getInstance()->SaveScreenShot(
        outputFile, screenShotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec));
}

std::string InGameNguoiChoiLayer::screenShotName(int year, int month, int day, int hour, int minute,
                                                 int second) {
    // A four-digit year gives 21 characters and the terminator, well within the buffer; month 3
    // and day 5 appear as 0305.
    char name[48];
    std::snprintf(name, sizeof name, "img%04d%02d%02d%02d%02d%02d.png", year, month, day, hour, minute,
                  second);
    return name;
}
