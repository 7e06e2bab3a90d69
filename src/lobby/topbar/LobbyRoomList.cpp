/*
 * Fills the table tab of the lobby: it turns the client's room list into pages of a page view, and
 * a tap on a page back into a join or create request. setUp() must run first, as it finds the
 * widgets and keeps the templates that pages are cloned from. A change of type or mode ends in
 * render(), which rebuilds the list from GameplayConfig::roomMode and currentRoomTypeIndex. A
 * page's button carries as its tag the index of its RoomData in listRoom, so pages and listRoom
 * are cleared and filled together. A RoomData without a room stands for a table still to be
 * created.
 */
#include "lobby/topbar/LobbyRoomList.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/ScaleTo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/LobbySFSLayer.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/LobbyUi.h"
#include "lobby/topbar/TopBarWidgets.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/KivraRoomConfig.h"
#include "model/SmartFoxConnection.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "util/ChildAs.h"
#include "util/ImageDownloader.h"
#include "util/Tap.h"

using namespace TopBarWidgets;

namespace {

constexpr float kRoomTurnThreshold = 50.f;
constexpr float kScaleTime = 0.2f;
constexpr float kDimScale = 0.8f;
constexpr int kOneDie = LobbyRoomList::kOneDie;
constexpr int kThreeDice = LobbyRoomList::kThreeDice;
constexpr int kAllModes = LobbyRoomList::kAllModes;
const char* const kGameGroup = "games";
// A caption and nothing more: the create request in joinRoom() carries no capacity.
const char* const kCreateTileCapacity = "30";
const char* const kOneDieTable = "res/LobbyScene/BanChoi_Small_1_XiNgau.png";

GameInfo& gameInfo() {
    return *GameModel::Instance()->getGameInfo();
}

// Toward zero, kept inside 32 bits: a house balance beyond them would not convert at all.
std::int32_t truncatedBalance(const sfs::Room& room) {
    // A missing variable, one that is not a double, and NaN all give 0. NaN needs its own test
    // because fmax and fmin pass over it and would return the lower limit instead. For the rest,
    // -3.9 becomes -3 and 3000000000 becomes 2147483647.
    boost::shared_ptr<sfs::RoomVariable> variable = room.GetVariable("dealerBalance");
    boost::shared_ptr<double> value = variable ? variable->GetDoubleValue() : nullptr;
    if (!value || std::isnan(*value)) return 0;
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::fmin(std::fmax(*value, low), high)));
}

// Turns a cloned tile into a one-die table by giving the button's three states the same picture
// and hiding two of its bet nodes. It works on the clone, so the template keeps its three-dice
// look.
void showOneDieTable(engine::Node* button) {
    if (auto* table = dynamic_cast<engine::ui::Button*>(button)) {
        table->loadTextures(kOneDieTable, kOneDieTable, kOneDieTable, PictureType::PLIST);
    }
    showNode(childAs(button, "Bet1"), false);
    showNode(childAs(button, "Bet3"), false);
}

// Expects a concrete mode: anything but kOneDie, kAllModes included, reads the three-dice limits.
// Callers test the result for null before they use it.
const KivraRoomConfig* roomConfig(int roomMode, int roomType) {
    return roomMode == kOneDie ? GameplayConfig::ROOM_CONFIGS_ONE.at(roomType)
                               : GameplayConfig::ROOM_CONFIGS.at(roomType);
}

}  // namespace

void LobbyRoomList::setUp() {
    buttonPlayTable = childAs<engine::ui::Button>(bar_.root, "ButtonPlayTable");
    buttonPlayNow = childAs<engine::ui::Button>(bar_.root, "ButtonPlayNow");
    Tap::onTap(buttonPlayNow, &bar_, &LobbyTopControlLayer::onTapButtonPlayNowTableHanlde);

    engine::Node* panel = childAs(bar_.root, "RoomListPanel");
    // Hidden until open() shows it; refreshIfShown() reads this same visibility to decide whether
    // a rebuild is worth doing.
    showNode(panel, false);
    if (auto* rooms = childAs<engine::ui::PageView>(panel, "RoomListView")) {
        rooms->setCustomScrollThreshold(kRoomTurnThreshold);
        // The handler holds a bare `this`, which relies on this object living as long as the bar
        // that owns the page view.
        rooms->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
            bar_.pageViewEvent(sender, type);
        });
        // Has to happen before the first render(), whose removeAllPages() would take the
        // design-time page away with the rest. Without the copy addRoomPage() adds nothing.
        roomItemTemplate = takeTemplate(rooms);
    }
    // With active1hot at 0 the player gets no mode buttons, so the shared mode is forced to three
    // dice. This comes before the selected button is worked out below, and keeps a one-die filter
    // set earlier from sticking with no button to leave it.
    const bool oneDieRooms = gameInfo().active1hot != 0;
    if (!oneDieRooms) GameplayConfig::roomMode = kThreeDice;

    button3Hot = childAs<engine::ui::Button>(panel, "Button3Hot");
    buttonAll = childAs<engine::ui::Button>(panel, "ButtonAll");
    button1Hot = childAs<engine::ui::Button>(panel, "Button1Hot");
    Tap::onTap(button3Hot, &bar_, &LobbyTopControlLayer::Button3HotHanlde);
    Tap::onTap(buttonAll, &bar_, &LobbyTopControlLayer::ButtonAllHanlde);
    Tap::onTap(button1Hot, &bar_, &LobbyTopControlLayer::Button1HotHanlde);
    engine::ui::Button* selected = GameplayConfig::roomMode == kAllModes ? buttonAll
                                   : GameplayConfig::roomMode == kOneDie ? button1Hot
                                                                         : button3Hot;
    // The disabled button marks the current filter, the same convention selectMode() keeps.
    setActive(selected, false);

    auto* entryPanel = childAs<engine::ui::Widget>(panel, "EntryPanel");
    auto* entries = childAs<engine::ui::PageView>(entryPanel, "EntryScroll");
    if (entries) {
        entries->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) {
                // Only a finished turn to another page counts; it is the single place where the
                // chooser's position becomes a filter.
                if (type == engine::ui::PageView::EventType::TURNING) onTypePageTurned(sender);
            });
    }
    // Without the mode buttons the type chooser takes over their space: centred across the panel
    // and 80 percent of its width, with its vertical position and height left as designed.
    if (!oneDieRooms) {
        for (engine::ui::Button* button : {button3Hot, buttonAll, button1Hot}) {
            showNode(button, false);
        }
        if (entryPanel) {
            entryPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            entryPanel->setPositionPercent(engine::Vec2(0.5f, entryPanel->getPositionPercent().y));
            entryPanel->setSizePercent(engine::Vec2(0.8f, entryPanel->getSizePercent().y));
        }
    }
    entryItemTemplate = takeTemplate(entries);
    Tap::onTap(childAs<engine::ui::Widget>(entryPanel, "ButtonLeft"), &bar_,
               &LobbyTopControlLayer::ButtonScrollLeft);
    Tap::onTap(childAs<engine::ui::Widget>(entryPanel, "ButtonRight"), &bar_,
               &LobbyTopControlLayer::ButtonScrollRight);
}

// Disabling the tab's own button marks it as selected. The filter goes back to -1, all types,
// which matches the chooser's first page, "Tất Cả".
void LobbyRoomList::open() {
    setActive(buttonPlayTable, false);
    showNode(childAs(bar_.root, "RoomListPanel"), true);
    render(-1);
    rebuildTypeChooser();
}

void LobbyRoomList::leave() {
    setActive(buttonPlayTable, true);
    showNode(childAs(bar_.root, "RoomListPanel"), false);
}

// Index 2 lists the third type alone and -1 lists them all in the order of ROOM_TYPES. Any other
// index outside the range leaves `types` empty, so the list ends up empty rather than reading past
// the end.
void LobbyRoomList::render(int index) {
    currentRoomTypeIndex = index;
    const std::vector<std::int32_t>& allTypes = *GameplayConfig::ROOM_TYPES;
    std::vector<std::int32_t> types;
    if (index == -1) {
        types = allTypes;
    } else if (index >= 0 && index < static_cast<int>(allTypes.size())) {
        types.push_back(allTypes[static_cast<size_t>(index)]);
    }
    // Cleared in the same call as the pages: tags are handed out from 0 again, and a leftover
    // entry would make a tap open the wrong room.
    listRoom.clear();
    engine::Node* panel = childAs(bar_.root, "RoomListPanel");
    showNode(panel, true);
    if (auto* rooms = childAs<engine::ui::PageView>(panel, "RoomListView")) {
        rooms->removeAllPages();
    }
    for (std::int32_t type : types) addRoomsOfType(GameplayConfig::roomMode, type);
    highlightCurrent();
}

// Adds the tiles of one type: first the existing rooms that pass the mode filter, then at most one
// create tile per mode. The counts cover this type alone, because a config's limit applies per
// type and mode.
void LobbyRoomList::addRoomsOfType(int mode, int roomType) {
    boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
    const std::vector<boost::shared_ptr<sfs::Room>> rooms =
        client ? client->GetRoomListFromGroup(kGameGroup)
               : std::vector<boost::shared_ptr<sfs::Room>>();
    int threeDiceCount = 0;
    int oneDieCount = 0;
    for (const boost::shared_ptr<sfs::Room>& room : rooms) {
        // The default of -1 drops a room without a type, unless -1 were itself a listed type.
        if (!room || RoomData::intVariable(*room, "roomType", -1) != roomType) continue;
        RoomData* data = RoomData::create();
        if (!data) continue;
        data->room = room;
        data->roomType = roomType;
        data->roomMode = RoomData::intVariable(*room, "roomMode", -1);
        // The room's own mode is compared as well as the filter, so with kAllModes a room whose
        // mode is missing or unknown gets no tile and is not counted towards a limit.
        if ((mode == kOneDie || mode == kAllModes) && data->roomMode == kOneDie) {
            ++oneDieCount;
            addRoom(data);
        } else if ((mode == kThreeDice || mode == kAllModes) && data->roomMode == kThreeDice) {
            ++threeDiceCount;
            addRoom(data);
        }
    }
    // A type without limits for a mode offers no table of that mode to create.
    auto offerCreate = [this, roomType](int roomMode, int count) {
        const KivraRoomConfig* config = roomConfig(roomMode, roomType);
        // With maxInstance 3, two running tables still bring a create tile and three do not. A
        // limit of 0 never brings one.
        if (config && count < config->maxInstance) addCreateTile(roomMode, roomType);
    };
    if (mode == kThreeDice || mode == kAllModes) offerCreate(kThreeDice, threeDiceCount);
    if (mode == kOneDie || mode == kAllModes) offerCreate(kOneDie, oneDieCount);
}

// The one place where a page and its listRoom entry are added, which keeps the two in step.
// Returns nullptr before touching either when the view, the template, the clone or the data is
// missing.
engine::ui::Widget* LobbyRoomList::addRoomPage(RoomData* data) {
    auto* rooms = childAs<engine::ui::PageView>(bar_.root, "RoomListPanel/RoomListView");
    if (!rooms || !roomItemTemplate || !data) return nullptr;
    engine::ui::Widget* page = roomItemTemplate->clone();
    if (!page) return nullptr;
    rooms->addPage(page);
    listRoom.pushBack(data);
    if (auto* button = childAs<engine::ui::Widget>(page, "Button")) {
        Tap::onTap(button, &bar_, &LobbyTopControlLayer::ClickRoomHandle);
        // Set after the push, so the size less one is the new entry's index: the first tile gets 0
        // and the fourth gets 3. joinRoom() reads it back.
        button->setTag(static_cast<int>(listRoom.size()) - 1);
    }
    return page;
}

// Fills the tile of an existing room. If the page or its button is missing it stops early, and the
// captions are simply left out.
void LobbyRoomList::addRoom(RoomData* data) {
    if (!data || !data->room) return;
    engine::ui::Widget* page = addRoomPage(data);
    engine::Node* button = childAs(page, "Button");
    if (!button) return;
    const sfs::Room& room = *data->room;
    if (data->roomMode == kOneDie) showOneDieTable(button);

    engine::Node* host = childAs(button, "HostPanel");
    const std::string name = RoomData::stringVariable(room, "dealerDisplayName");
    // An empty dealer name means there is no host to show, and the default avatar takes the place
    // of the host panel. Exactly one of the two is visible.
    showNode(host, !name.empty());
    showNode(childAs(button, "HostDefaultAvatar"), name.empty());
    if (!name.empty()) {
        setText(childAs(host, "NameText"), name);
        setText(childAs(host, "CashText"), shortCoins(truncatedBalance(room)));
        const std::string avatar = RoomData::stringVariable(room, "dealerAvatar");
        auto* image = childAs<engine::ui::ImageView>(host, "Avatar");
        if (!avatar.empty()) ImageDownloader::getInstance().load(image, avatar);
    }
    setText(childAs(button, "RoomInfoPanel/RoomCurText"), std::to_string(room.UserCount()));
    setText(childAs(button, "EntryPriceText"),
            coins(RoomData::intVariable(room, "minBalanceOfJoin", 0)));
}

void LobbyRoomList::addCreateTile(int roomMode, int roomType) {
    // `room` is left unset on purpose: joinRoom() takes a missing room as the sign to send
    // "create" instead of "join".
    RoomData* data = RoomData::create();
    if (!data) return;
    data->roomType = roomType;
    data->roomMode = roomMode;
    engine::Node* button = childAs(addRoomPage(data), "Button");
    if (!button) return;
    if (roomMode == kOneDie) showOneDieTable(button);
    showNode(childAs(button, "HostPanel"), false);
    setText(childAs(button, "RoomInfoPanel/RoomCurText"), "0");
    setText(childAs(button, "RoomInfoPanel/RoomMaxText"), kCreateTileCapacity);
    // The entry money of the table to be created: a one-die table has its own.
    const KivraRoomConfig* config = roomConfig(roomMode, roomType);
    setText(childAs(button, "EntryPriceText"), coins(config ? config->minBalanceOfJoin : 0));
}

// Page 0 is the "Tất Cả" entry and page n belongs to ROOM_TYPES[n - 1]. The three methods below
// rely on this shift by one. A type of 500 is captioned "500 Xu", without the grouping that
// coins() applies.
void LobbyRoomList::rebuildTypeChooser() {
    auto* entries =
        childAs<engine::ui::PageView>(bar_.root, "RoomListPanel/EntryPanel/EntryScroll");
    if (!entries || !entryItemTemplate) return;
    entries->removeAllPages();
    auto addPage = [&](const std::string& caption) {
        engine::ui::Widget* page = entryItemTemplate->clone();
        if (!page) return;
        setText(childAs(page, "Text"), caption);
        entries->addPage(page);
    };
    addPage("Tất Cả");
    for (std::int32_t type : *GameplayConfig::ROOM_TYPES) addPage(std::to_string(type) + " Xu");
}

void LobbyRoomList::onTypePageTurned(engine::Ref* sender) {
    if (auto* entries = dynamic_cast<engine::ui::PageView*>(sender)) {
        // Undoes the shift of the chooser: page 0 gives -1, all types, and page 3 gives index 2.
        render(static_cast<int>(entries->getCurrentPageIndex()) - 1);
    }
}

void LobbyRoomList::scrollTypeLeft() {
    if (currentRoomTypeIndex < 0) return;
    if (auto* entries =
            childAs<engine::ui::PageView>(bar_.root, "RoomListPanel/EntryPanel/EntryScroll")) {
        // Index i sits on page i + 1, so the page to its left has the number i: from index 0 this
        // goes to page 0, all types. The index itself is not touched here; it follows when the
        // chooser reports the turn.
        entries->scrollToPage(currentRoomTypeIndex);
    }
}

void LobbyRoomList::scrollTypeRight() {
    // The size is cast before the subtraction and the comparison. Compared as unsigned, the -1 of
    // "all types" would look like a huge index and the scroll would never leave the first page.
    // With four configs, index 3 is the last and goes no further.
    if (currentRoomTypeIndex >= static_cast<int>(GameplayConfig::ROOM_CONFIGS.size()) - 1) return;
    if (auto* entries =
            childAs<engine::ui::PageView>(bar_.root, "RoomListPanel/EntryPanel/EntryScroll")) {
        // The current page is index + 1, so its right neighbour is index + 2: from -1 that is page
        // 1, the first type.
        entries->scrollToPage(currentRoomTypeIndex + 2);
    }
}

void LobbyRoomList::selectMode(int mode) {
    setActive(buttonAll, mode != kAllModes);
    setActive(button1Hot, mode != kOneDie);
    setActive(button3Hot, mode != kThreeDice);
    // Stored before render(), which reads the mode from here rather than taking it as an argument.
    // The type filter stays as it was.
    GameplayConfig::roomMode = mode;
    render(currentRoomTypeIndex);
}

void LobbyRoomList::joinRoom(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A negative tag belongs to no tile and would turn into a huge index once cast to size_t.
    if (!button || button->getTag() < 0) return;
    RoomData* data = listRoom.at(static_cast<size_t>(button->getTag()));
    if (!data) return;
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOADING_LAYER, false);
    boost::shared_ptr<sfs::SFSObject> params = sfs::SFSObject::NewInstance();
    // An existing room is joined by its name. A create tile has none, so its type and mode are
    // sent for a new table.
    if (data->room) {
        params->PutUtfString("roomName", data->room->Name());
        LobbySFSLayer::SendZoneRequest("join", params);
        return;
    }
    params->PutInt("roomType", data->roomType);
    // While one-die tables are switched off the request asks for three dice, whatever mode the
    // tile holds.
    params->PutInt("roomMode", gameInfo().active1hot != 0 ? data->roomMode : kThreeDice);
    LobbySFSLayer::SendZoneRequest("create", params);
}

void LobbyRoomList::quickJoin() {
    if (LobbySFSLayer* handler = LobbySFSLayer::existingInstance()) handler->QuickJoinRoom();
}

void LobbyRoomList::refreshIfShown() {
    engine::Node* panel = childAs(bar_.root, "RoomListPanel");
    // Keeps the current type filter. A hidden list is skipped because open() rebuilds it anyway.
    if (panel && panel->isVisible()) render(currentRoomTypeIndex);
}

void LobbyRoomList::highlightCurrent() {
    auto* rooms = childAs<engine::ui::PageView>(bar_.root, "RoomListPanel/RoomListView");
    if (!rooms) return;
    const ssize_t current = rooms->getCurrentPageIndex();
    const ssize_t count = static_cast<ssize_t>(rooms->getItems().size());
    for (ssize_t i = 0; i < count; ++i) {
        engine::Node* button = childAs(rooms->getItem(i), "Button");
        if (!button) continue;
        // With five tiles and page 2 current, tile 2 grows to full size and the other four shrink
        // to 0.8. A tile already at 0.8 gets no further action, so turning a page does not start
        // one for each tile at rest.
        if (i == current) {
            button->runAction(engine::ScaleTo::create(kScaleTime, 1.f));
        } else if (button->getScaleY() != kDimScale) {
            button->runAction(engine::ScaleTo::create(kScaleTime, kDimScale));
        }
    }
}
