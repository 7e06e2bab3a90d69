#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "lobby/RoomData.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class LobbyTopControlLayer;

// The table tab of the lobby's top bar: one tile per room of the game server's group "games",
// filtered by room type and mode, a create tile for every type and mode below its limit, the
// room-type chooser, and the quick-join button beside it. A tile's tap asks the game server to
// join or create. The list is always rebuilt whole from the client's room list. Part of the
// bar, living as long as it. Main thread only.
class LobbyRoomList {
public:
    // The room modes, as the filter and the rooms' variable "roomMode" give them.
    static constexpr int kThreeDice = 0;
    static constexpr int kOneDie = 1;
    static constexpr int kAllModes = 2;

    explicit LobbyRoomList(LobbyTopControlLayer& bar) : bar_(bar) {}

    // Finds the tab, the list, the filter, the chooser and the quick join, and keeps the two
    // templates.
    void setUp();
    // The tab selected: the list shown with all types.
    void open();
    // The other tab selected: the list hidden, this tab bright and enabled.
    void leave();

    // -1 all types, else an index into GameplayConfig::ROOM_TYPES.
    void render(int index);
    void addRoomsOfType(int mode, int roomType);
    void addRoom(RoomData* data);
    void addCreateTile(int roomMode, int roomType);
    void rebuildTypeChooser();
    void onTypePageTurned(engine::Ref* sender);
    void scrollTypeLeft();
    void scrollTypeRight();
    void selectMode(int mode);
    void joinRoom(engine::Ref* sender);
    void quickJoin();
    // Rebuilds the list when it is shown.
    void refreshIfShown();
    // The current tile full size, the others scaled down.
    void highlightCurrent();

    engine::ui::Button* buttonPlayTable = nullptr;
    engine::ui::Button* buttonPlayNow = nullptr;
    engine::ui::Button* button3Hot = nullptr;
    engine::ui::Button* button1Hot = nullptr;
    engine::ui::Button* buttonAll = nullptr;
    engine::RefPtr<engine::ui::Widget> roomItemTemplate;
    engine::RefPtr<engine::ui::Widget> entryItemTemplate;
    std::int32_t currentRoomTypeIndex = 0;
    engine::RefVector<RoomData> listRoom;

private:
    // A new page of the list for `data`, its button tagged with data's index.
    engine::ui::Widget* addRoomPage(RoomData* data);

    LobbyTopControlLayer& bar_;
};
