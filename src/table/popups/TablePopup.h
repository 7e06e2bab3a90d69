#pragma once

#include "engine/base/RefPtr.h"
#include "framework/ModalLayer.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// What the table's list popups share on top of the modal: the lists of their registry entry,
// their row template and the table they show. The popups are built at their show and destroyed
// at their hide, so every opening starts afresh.
class TablePopup : public ModalLayer {
public:
    // The modal, then the lists of its registry entry.
    bool init(GModuleID* id) override;

protected:
    TablePopup() = default;

    // The closing scale, then the module's hide; a second close does nothing.
    void popOut();

    // Takes the list's row named `name` out of it, stretched to the list's width, and returns
    // a clone to fill rows from; null when the layout lacks either.
    static engine::RefPtr<engine::ui::Widget> takeRowTemplate(engine::ui::ListView* list,
                                                              const char* name);
};
