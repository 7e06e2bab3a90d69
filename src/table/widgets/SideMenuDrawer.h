#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "framework/GModuleLayer.h"
#include "table/TableMode.h"
#include "table/widgets/MenuTable.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// What the table's two side menus share: a drawer half a screen wide that slides in by moving
// the table aside, and closes on a tap anywhere, the back key or any of its buttons. It is shown
// onto the table, which it asks through its parents.
class SideMenuDrawer : public GModuleLayer {
public:
    static constexpr float kMoveSeconds = 0.15f;

    bool init(GModuleID* id) override;
    void onHide() override { MoveOutAction(); }
    void MoveInAction();
    void MoveOutAction();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool isOpen() const { return open_; }

protected:
    SideMenuDrawer() = default;

    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
    // -1 for the left drawer, +1 for the right one: where it waits out of view.
    virtual float side() const = 0;
    // The node that moves and where it goes to open the drawer.
    virtual engine::Node* movedNode() const = 0;
    virtual void build() {}
    // The table the drawer is shown onto, null before it is shown and once the table is gone.
    MenuTable* table() const;

private:
    void moveTo(engine::Node* node, float x, bool opening);
    void finishMove(bool opened);

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    bool open_ = false;
};
