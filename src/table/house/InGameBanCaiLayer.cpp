/*
 * Builds the sale board, its countdown and the row of release buttons from the loaded layout, then
 * passes the board its frames. init keeps a fixed order: the board and its door panels come first,
 * because the countdown, the option box and the row attach to them. The mode and the make
 * functions, overridden for one die, settle how many doors there are and which classes stand for
 * them.
 */
#include "table/house/InGameBanCaiLayer.h"

#include <vector>

#include "engine/base/Color3B.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

// A null parent gives an empty list, so the loops over the result need no check of their own.
std::vector<engine::Node*> childrenOf(engine::Node* parent) {
    std::vector<engine::Node*> children;
    if (parent) {
        for (engine::Node* child : parent->getChildren()) children.push_back(child);
    }
    return children;
}

}  // namespace

// The board is outside the display tree and gets no frames by itself; the layer schedules its own
// update and hands the time on.
InGameBanCaiLayer::InGameBanCaiLayer() { scheduleUpdate(); }

bool InGameBanCaiLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    engine::ui::Widget* rootPanel = childAs<engine::ui::Widget>(root, "Root");
    engine::ui::Widget* boardPanel = childAs<engine::ui::Widget>(rootPanel, "BangHuyCua");

    // The virtual makers are called from init, since in the base constructor the one-die overrides
    // would not be reached.
    board = makeBoard();
    board->boardPanel = boardPanel;
    // Three dice: index 0 stands for no door.
    if (!mode().oneDie) board->doorPanels.emplace_back(makePanel());
    const int doorPanels = mode().lastSaleDoor - mode().firstSaleDoor + 1;
    const std::vector<engine::Node*> children = childrenOf(boardPanel);
    // Child 0 is passed over; the door panels have to follow it in door order. One die turns
    // positions 1 and 2 into doors 7 and 8.
    for (int position = 1; position <= doorPanels && position < static_cast<int>(children.size()); ++position) {
        // A child that is no widget gives null but still gets an entry, so the later doors keep
        // their index.
        auto* panel = dynamic_cast<engine::ui::Widget*>(children[static_cast<std::size_t>(position)]);
        HuyCua* door = makePanel();
        door->bindPanel(panel, mode().oneDie ? position + 6 : position);
        board->doorPanels.emplace_back(door);
    }
    if (rootPanel) board->panelX = static_cast<int>(rootPanel->getContentSize().width / 2);
    board->firstRowY = firstRowY(boardPanel);
    buildCountdown(boardPanel);

    board->optionBox = childAs<engine::ui::CheckBox>(boardPanel, "HuyBanCai");
    if (board->optionBox) {
        board->optionBox->setSelected(false);
        // The listener holds the board weakly: it does not keep the board alive, and an event
        // after the board is gone does nothing.
        board->optionBox->addEventListener(
            [weak = engine::WeakRef<BangHuyCua>(board.get())](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
                if (BangHuyCua* live = weak.get()) live->onCheckBoxSelect(sender, static_cast<int>(type));
            });
    }

    statusBetsButton = childAs<engine::ui::Button>(rootPanel, "Btn_CanTien");
    Tap::onTap(statusBetsButton, this, &InGameBanCaiLayer::onButtonCanTienClick);
    buildRow(childAs<engine::ui::Widget>(rootPanel, "BangNutBanCai"));
    return true;
}

// Three quarters of the visible height: 720 gives 540.
int InGameBanCaiLayer::firstRowY(engine::Node*) const {
    return static_cast<int>(0.75f * engine::Director::getInstance()->getVisibleSize().height);
}

// Measured on the board's background instead of the screen. The first visible door goes one row
// above this height, the second on it.
int InGameBanCai_1_XiNgau_Layer::firstRowY(engine::Node* boardPanel) const {
    engine::Node* background = childAs(boardPanel, "BG");
    return background ? static_cast<int>(0.75f * background->getContentSize().height) : 0;
}

void InGameBanCaiLayer::buildCountdown(engine::Node* boardPanel) {
    board->timer = IGTimer::create();
    engine::Node* clock = childAs(boardPanel, "DongHo");
    if (!board->timer || !clock) return;
    // The text is bound before the ring is tried, so the seconds remain when no ring can be
    // created.
    board->timer->secondsText = childAs<engine::ui::Text>(clock, "Text");
    engine::ProgressTimer* ring = engine::ProgressTimer::create(engine::Sprite::create(kRingPicture));
    if (!ring) return;
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    ring->setReverseDirection(true);
    ring->setColor(engine::Color3B::GREEN);
    if (engine::Node* place = childAs(clock, "Timer")) ring->setPosition(place->getPosition());
    clock->addChild(ring, -1);
    board->timer->ring = ring;
}

void InGameBanCaiLayer::buildRow(engine::ui::Widget* rowPanel) {
    buttons = makeRow();
    buttons->rowPanel = rowPanel;
    // A placeholder like the board's at index 0, so that row, board and holder lists share one
    // index.
    if (!mode().oneDie) buttons->buttons.emplace_back(engine::ui::Button::create());
    const std::vector<engine::Node*> children = childrenOf(rowPanel);
    const std::size_t doors = static_cast<std::size_t>(mode().lastSaleDoor - mode().firstSaleDoor + 1);
    for (std::size_t i = 0; i < doors && i < children.size(); ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(children[i]);
        if (!button) continue;
        // The row's button releases the door of the board's panel at the same index.
        const std::size_t index = buttons->buttons.size();
        if (index < board->doorPanels.size()) {
            Tap::onTap(button, board->doorPanels[index].get(), &HuyCua::onButtonHuyCaiClick);
        }
        buttons->buttons.emplace_back(button);
    }
    // All buttons stay off until UpdateView learns which doors the house holds.
    buttons->DisableAllButton();
}

void InGameBanCaiLayer::update(float dt) {
    if (board) board->update(dt);
}

void InGameBanCaiLayer::onButtonCanTienClick(engine::Ref*) {
    if (onAskDoorTotals) onAskDoorTotals();
}
