/*
 * Shows the face counters and marks the rolled faces until the marks are taken off. Slots are
 * addressed by position, and the highlighted list remembers which of them have turning rays, so
 * update touches only those. A highlight adds to the marks already there; unHighlightResult must
 * come between rounds.
 */
#include "table/widgets/Last100RoundHistory.h"

#include <algorithm>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/ui/Text.h"
#include "util/GUtils.h"

void Last100RoundHistory::set100RoundHistory(int c1, int c2, int c3, int c4, int c5, int c6,
                                             bool animate) {
    // The strip's own order of counters: slot 0 shows c6, 1 c1, 2 c5, 3 c3, 4 c2, 5 c4.
    const int bySlot[6] = {c6, c1, c5, c3, c2, c4};
    for (std::size_t s = 0; s < slots.size() && s < 6; ++s) {
        engine::ui::Text* counter = slots[s].counter;
        if (!counter) continue;
        // The old value is read back from the label itself: "12" followed by 13 pulses, while 13
        // followed by 12 changes without a pulse. An empty label counts as 0.
        if (animate && std::atoi(counter->getString().c_str()) < bySlot[s]) {
            GUtils::ElasticEffect(counter, 0.5f, 1.2f, nullptr, nullptr);
        }
        counter->setString(std::to_string(bySlot[s]));
    }
}

// With faces 3, 3 and 5, slots 2 and 4 get the border and rays and the other images turn grey. A
// repeated face makes no second mark.
void Last100RoundHistory::highlightResult(const std::vector<int>& faces) {
    auto isRolled = [&faces](int slot) {
        return std::find(faces.begin(), faces.end(), slot + 1) != faces.end();
    };
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const int slot = static_cast<int>(s);
        if (isRolled(slot)) {
            if (slots[s].border) slots[s].border->setVisible(true);
            if (slots[s].flare) slots[s].flare->setVisible(true);
            // Keeps a slot from being listed twice when the result is highlighted again before it
            // is cleared.
            if (std::find(highlighted.begin(), highlighted.end(), slot) == highlighted.end()) {
                highlighted.push_back(slot);
            }
        } else if (slots[s].image) {
            slots[s].image->setColor(engine::Color3B::GRAY);
        }
    }
}

void Last100RoundHistory::unHighlightResult() {
    for (Slot& slot : slots) {
        if (slot.image) slot.image->setColor(engine::Color3B::WHITE);
        if (slot.diceFace) slot.diceFace->setColor(engine::Color3B::WHITE);
        if (slot.border) slot.border->setVisible(false);
        if (slot.flare && slot.flare->isVisible()) {
            // Opacity is put back to full while hiding, so a flare that was faded is fully visible
            // at the next highlight.
            slot.flare->setOpacity(255);
            slot.flare->setVisible(false);
        }
    }
    highlighted.clear();
}

void Last100RoundHistory::update(float) {
    const std::optional<float> now = clock.now();
    if (!now) return;
    for (int s : highlighted) {
        // One full turn takes three seconds: at 1.5 the angle is 180 degrees. The angle comes from
        // the clock and not from summed frames, so the marked flares stay in step.
        if (slots[s].flare) slots[s].flare->setRotation(*now / 3.f * 360.f);
    }
}
