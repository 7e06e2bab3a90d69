/*
 * Shows the doors on sale: a door's holder and amount choose its panel's view, and hidden panels
 * let the later ones move up. The board needs its table first, as redraw, countdown and option
 * request do nothing without one. StartBanCai arms the countdown, which update then moves by the
 * table's clock.
 */
#include "table/house/BangHuyCua.h"

#include <algorithm>

#include "engine/ui/CheckBox.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "framework/GlobalSetting.h"
#include "util/GUtils.h"

// Reaches just the panels already in doorPanels; one added later has no table until the next call.
void BangHuyCua::setTable(const WeakInterface<DoorSaleTable>& owner) {
    table_ = owner;
    for (const auto& panel : doorPanels) {
        if (panel) panel->table = owner;
    }
}

void BangHuyCua::StartBanCai(float window) {
    running = true;
    startArgument = window;
    // Back to the not-started mark, so an earlier sale's elapsed time does not carry over.
    elapsedSeconds = PhaseClock::kRingNotStarted;
}

void BangHuyCua::UpdateViewWhenChangeDealer(const std::vector<std::string>& holders,
                                            const std::vector<double>& amounts) {
    DoorSaleTable* table = table_.get();
    if (!table) return;
    const std::string house = table->GetDealerID();
    const bool amHouse = table->IsDealer();
    // The shortest list bounds the walk; panels beyond it keep their last view.
    const std::size_t count = std::min(holders.size(), std::min(amounts.size(), doorPanels.size()));
    bool allHouse = true;
    for (std::size_t n = 0; n < count; ++n) allHouse = allHouse && holders[n] == house;
    // One die: the house sells one of its two doors at most.
    const bool releasable = !mode().oneDie || allHouse;
    int hidden = 0;
    const std::size_t first = mode().oneDie ? 0 : 1;
    for (std::size_t n = first; n < count; ++n) {
        HuyCua* panel = doorPanels[n].get();
        // The shift counts visible rows: with firstRowY 540 and spacing 80, door 1 sits at 540
        // and, if door 2 is hidden, door 3 at 540 + 80 * (1 - 3 + 1) = 460. One die starts at
        // index 0, thus one row above firstRowY.
        const engine::Vec2 place(static_cast<float>(panelX),
                                 static_cast<float>(firstRowY + rowSpacing * (hidden - static_cast<int>(n) + 1)));
        if (holders[n] != house) {
            panel->setVisible(true);
            panel->setPosition(place);
            if (holders[n].empty()) {
                panel->UpdateView(true, amounts[n], "");
            } else {
                panel->UpdateView(false, amounts[n], table->GetDisplayNameByID(holders[n]));
            }
        } else if (amHouse && amounts[n] > 0 && releasable) {
            panel->setVisible(true);
            panel->setPosition(place);
            panel->ShowNhaCaiCoTheHuy(amounts[n]);
        } else {
            panel->setVisible(false);
            ++hidden;
        }
    }
    if (optionBox) {
        optionBox->setVisible(amHouse);
        // The row after the last visible panel: 7 entries with 4 hidden give 4 - 7 + 1 = -2, below
        // panels at 0 and -1.
        optionBox->setPosition(engine::Vec2(static_cast<float>(panelX / 2),
                                            static_cast<float>(firstRowY + rowSpacing * (hidden - static_cast<int>(count) + 1))));
    }
}

void BangHuyCua::SendOptionToServer() {
    if (DoorSaleTable* table = table_.get()) table->SendCancelBetOption();
}

void BangHuyCua::onCheckBoxSelect(engine::Ref*, int type) {
    const bool on = type == static_cast<int>(engine::ui::CheckBox::EventType::SELECTED);
    // Stored before sending, because the table sends the switch as stored.
    GlobalSetting::getInstance()->setIsBoHuyCuocEnable(on);
    SendOptionToServer();
}

void BangHuyCua::update(float dt) {
    DoorSaleTable* table = table_.get();
    if (!running || !table) return;
    const PhaseClock clock = table->doorSaleClock();
    const double now = table->getServerTimeStamp();
    // The clock is fetched anew each frame, so the ring's progress lives in elapsedSeconds, moved
    // here before ringFraction reads it.
    clock.advanceRing(elapsedSeconds, now, dt);
    if (timer) timer->showSeconds(clock.secondsLeft(now));
    if (timer && timer->ring) {
        timer->ring->setPercentage(clock.ringFraction(elapsedSeconds) * 100.f);
    }
}

void BangHuyCua::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    if (boardPanel) boardPanel->setVisible(visible);
    if (visible && optionBox) optionBox->setSelected(GlobalSetting::getInstance()->isBoHuyCuocEnable());
}
