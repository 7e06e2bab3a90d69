#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/widgets/TableClock.h"

namespace engine {
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// The board's strip of how often each face came up in the room's last 100 rounds, with the
// current round's faces marked. Slot s stands for face s + 1.
class Last100RoundHistory : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Last100RoundHistory)
    bool init() override { return true; }
    void update(float dt) override;

    struct Slot {
        engine::ui::Widget* image = nullptr;
        engine::ui::Text* counter = nullptr;
        engine::ui::Widget* flare = nullptr;
        engine::ui::Widget* diceFace = nullptr;
        engine::ui::Widget* border = nullptr;
    };
    void addSlot(const Slot& slot) { slots.push_back(slot); }

    // c1 .. c6 are the elements 0 to 5 of "last100RoundResults". With animate a counter that
    // grows pulses before it changes.
    void set100RoundHistory(int c1, int c2, int c3, int c4, int c5, int c6, bool animate);
    // The rolled faces (three, or one at the one-die table).
    void highlightResult(const std::vector<int>& faces);
    void unHighlightResult();
    void OnFadeEffectCompleted() { stopAllActions(); }

    std::vector<Slot> slots;
    std::vector<int> highlighted;
    // The marked faces' rays turn with the table's clock.
    TableClock clock;

protected:
    Last100RoundHistory() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
};

class Last100RoundHistory_1_XiNgau : public Last100RoundHistory {
public:
    ENGINE_CREATE_FUNC(Last100RoundHistory_1_XiNgau)

protected:
    Last100RoundHistory_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
