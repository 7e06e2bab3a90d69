#include "table/popups/TablePopup.h"

#include <sstream>

#include "engine/ui/ListView.h"
#include "framework/ModuleIdDefine.h"
#include "sfs/Room.h"
#include "table/TableMode.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "util/ChildAs.h"

bool TablePopup::init(GModuleID* id) {
    if (!ModalLayer::init(id)) return false;
    ModuleIdDefine::applyLists(this, id);
    return true;
}

void TablePopup::popOut() {
    if (!beginClose()) return;
    animateOut(Motion::SCALE_OUT, [this] { closeNow(); });
}

engine::RefPtr<engine::ui::Widget> TablePopup::takeRowTemplate(engine::ui::ListView* list,
                                                               const char* name) {
    if (!list) return nullptr;
    auto* row = childAs<engine::ui::Widget>(list, name);
    if (!row) return nullptr;
    row->setSizePercent(engine::Vec2(1.0f, row->getSizePercent().y));
    row->updateSizeAndPosition();
    engine::RefPtr<engine::ui::Widget> clone(row->clone());
    list->removeChild(row);
    return clone;
}

TableScene* TablePopup::roomScene() {
    auto room = TableVariables::joinedRoom();
    const bool oneDie =
        room && TableVariables::roomInt(*room, TableProtocol::RoomVar::ROOM_MODE.name) != 0;
    return TableScene::current(oneDie ? TableMode::OneDie() : TableMode::ThreeDice());
}
