#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleLayer.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

class TableScene;

// What the table's list popups share: the touches they swallow while shown, the popup's
// coming and going, their row template and the lookups of their widgets. The popups are built
// at their show and destroyed at their hide, so every opening starts afresh.
class TablePopup : public GModuleLayer {
public:
    // The layout, the lists of its registry entry and the touch listener that keeps touches
    // from the table beneath.
    bool init(GModuleID* id) override;

    // Shown, initialised and not on its way out: the only state in which replies count.
    bool acceptsReplies() const { return getIsInit() && !closing_; }

    // The live table scene of the joined room's mode ("roomMode" not 0: one die), or null.
    static TableScene* roomScene();

protected:
    TablePopup() = default;

    // A black layer at `opacity` behind the popup.
    void dim(std::uint8_t opacity);
    // Centres the root and runs the popup's opening scale.
    void popIn();
    // The closing scale, then the module's hide; a second close does nothing.
    void popOut();
    // Straight to the module's hide.
    void closeNow();

    // The node at the end of `path` below `from` (the root when null), one name a level.
    engine::Node* find(std::initializer_list<const char*> path, engine::Node* from = nullptr) const;
    template <class T>
    T* findAs(std::initializer_list<const char*> path, engine::Node* from = nullptr) const {
        return dynamic_cast<T*>(find(path, from));
    }
    // Takes the list's row named `name` out of it, stretched to the list's width, and returns
    // a clone to fill rows from; null when the layout lacks either.
    static engine::RefPtr<engine::ui::Widget> takeRowTemplate(engine::ui::ListView* list,
                                                              const char* name);

    bool closing_ = false;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
