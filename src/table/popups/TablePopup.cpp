/*
 * Gives list popups their opening, closing and row template. In popOut, beginClose lets one close
 * through, and closeNow waits for the end of the scaling.
 */
#include "table/popups/TablePopup.h"

#include "engine/ui/ListView.h"
#include "framework/ModuleIdDefine.h"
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
    // Cloned before the row leaves the list, since removeChild may release it; the returned
    // reference keeps the clone alive.
    engine::RefPtr<engine::ui::Widget> clone(row->clone());
    list->removeChild(row);
    return clone;
}
