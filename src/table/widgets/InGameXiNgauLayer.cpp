/*
 * Turns the board's layout into live betting doors, pair buttons and a statistics strip. The
 * layout's node names decide which door number a button stands for, while child order decides its
 * place in the doors vector, so the two must agree. Virtual hooks supply the table mode and the
 * objects to create, which lets the one-die board share this building code. After building, taps
 * go straight to the door objects, and the frame update drives their highlight effects and the
 * strip.
 */
#include "table/widgets/InGameXiNgauLayer.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "model/GameplayConfig.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

// Returns null for a missing parent or an index past the last child, so callers can ask for a
// child that the layout doesn't have.
engine::Node* childAt(engine::Node* parent, std::size_t index) {
    if (!parent || index >= parent->getChildrenCount()) return nullptr;
    return parent->getChildren().at(index);
}

// The format keeps no decimals: a factor of 1.95 would read "X2". A payout with a fraction would
// therefore need another format.
std::string factorText(float factor) {
    char text[32];
    std::snprintf(text, sizeof text, "X%.0f", static_cast<double>(factor));
    return text;
}

}  // namespace

// Frames may be scheduled before init has run; update then finds an empty doors vector and a null
// strip and does nothing.
InGameXiNgauLayer::InGameXiNgauLayer() { scheduleUpdate(); }

// Building happens here and not in the constructor because mode, makeDoor and makeStatistics are
// virtual, and a base constructor would not reach the one-die overrides.
bool InGameXiNgauLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    initDataStudio();
    return true;
}

void InGameXiNgauLayer::initDataStudio() {
    addToDestroyList = true;
    engine::Node* board = childAs<engine::Node>(root, "Root");
    engine::Node* pairs = childAs<engine::Node>(root, "Dat2Cua");
    engine::Node* doorPanel = childAs<engine::Node>(board, "XiNgau");
    engine::Node* multipliers = childAs<engine::Node>(board, "NumberOfResult");
    chipArea = childAs<engine::Node>(board, "Money");

    doors.clear();
    // Index 0 is filled first so that door numbers can index the vector directly: the panel's
    // child 0 becomes doors[1], child 5 becomes doors[6].
    doors.push_back(makeDoor());
    if (doorPanel) {
        for (std::size_t i = 0; i < doorPanel->getChildrenCount(); ++i) {
            buildDoor(childAt(doorPanel, i), multipliers, static_cast<int>(i));
        }
    }
    if (pairs && mode().hasPairBets) {
        for (engine::Node* button : pairs->getChildren()) buildPairButton(button);
    }
    buildStatistics(childAs<engine::Node>(board, "Xingau_history"));
    Tap::onTap(childAs<engine::ui::Widget>(board, "Btn_ViewBetHistory"), this,
               &InGameXiNgauLayer::onShowHistoryButtonHandle);
}

// Fills one door from its node and appends it. The door number comes from the node's name, and
// index is used only to find the matching multiplier label. A node that is not a button still
// takes its place in the vector, which keeps the later doors at their numbers.
void InGameXiNgauLayer::buildDoor(engine::Node* node, engine::Node* multipliers, int index) {
    LinhVat* door = makeDoor();
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    if (!door) return;
    door->button = button;
    door->name = node ? node->getName() : "";
    door->door1 = LinhVat::stringToEnum(door->name, mode());
    door->door2 = 0;
    engine::Node* place = childAs<engine::Node>(node, "PlaceCash");
    door->playerCashText = childAs<engine::ui::Text>(place, "PlayerCash");
    door->totalCashText = childAs<engine::ui::Text>(place, "TotalCash");
    door->flare = childAs<engine::ui::Widget>(node, "Flare");
    door->border = childAs<engine::ui::Widget>(node, "Border_KetQua");
    // The top and bottom row doors are bets on a row, not on a face, so they take no multiplier
    // label and have their own payout factor and label path.
    const bool row = mode().hasRows && (door->door1 == TableMode::kTopRowDoor ||
                                        door->door1 == TableMode::kBottomRowDoor);
    if (!mode().oneDie) door->diceFace = childAs<engine::ui::Widget>(node, "DiceFace");
    if (!row) door->multiplierText = dynamic_cast<engine::ui::Text*>(childAt(multipliers, index));
    if (mode().oneDie) {
        // The one-die board prints its payout factors on the doors.
        auto* text = row ? childAs<engine::ui::Text>(node, "X")
                         : childAs<engine::ui::Text>(childAs<engine::Node>(place, "X"), "Text");
        if (text) text->setString(factorText(row ? GameplayConfig::TOP_DOWN_WIN
                                                 : GameplayConfig::ONE_BET_WIN));
    }
    // The door itself is the tap target, so its onButtonClick can report its own door numbers.
    Tap::onTap(button, door, &LinhVat::onButtonClick);
    doors.push_back(door);
}

// A pair button is a door object with both numbers set: "Dat_Bau_Ga" gives door1 = 2 and door2 =
// 3. It is kept apart from doors, whose indexes must stay door numbers.
void InGameXiNgauLayer::buildPairButton(engine::Node* node) {
    LinhVat* pair = makeDoor();
    if (!pair) return;
    pair->button = dynamic_cast<engine::ui::Button*>(node);
    pair->name = node->getName();
    auto two = LinhVat::stringToEnums(pair->name);
    pair->door1 = two.first;
    pair->door2 = two.second;
    Tap::onTap(pair->button, pair, &LinhVat::onButtonClick);
    pairButtons.push_back(pair);
}

void InGameXiNgauLayer::buildStatistics(engine::Node* strip) {
    lastRounds = makeStatistics();
    if (!strip || !lastRounds) return;
    // Slots are collected by tag, not by child order, because the strip reads slot s as face s +
    // 1: tag 0 is face 1. A slot is added even when its image cast fails, so that the ones after
    // it don't shift to another face.
    for (int tag = 0; tag < static_cast<int>(strip->getChildrenCount()); ++tag) {
        engine::Node* node = strip->getChildByTag(tag);
        Last100RoundHistory::Slot slot;
        slot.image = dynamic_cast<engine::ui::Widget*>(node);
        slot.counter = childAs<engine::ui::Text>(node, "Text");
        slot.flare = childAs<engine::ui::Widget>(node, "Flare");
        slot.diceFace = childAs<engine::ui::Widget>(node, "DiceFace");
        slot.border = childAs<engine::ui::Widget>(node, "Border_KetQua");
        lastRounds->addSlot(slot);
    }
}

void InGameXiNgauLayer::update(float dt) {
    // Starts at 1 to skip the placeholder and stops at whichever ends first, the mode's door count
    // or the vector, so a layout with too few doors is not read past its end. With eight doors the
    // vector holds nine entries and the loop runs from 1 to 8.
    for (int door = 1; door <= mode().doorCount && door < static_cast<int>(doors.size()); ++door) {
        doors[door]->update(dt);
    }
    if (lastRounds) lastRounds->update(dt);
}

void InGameXiNgauLayer::onShowHistoryButtonHandle(engine::Ref*) {
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::HISTORY_BET_LAYER, false);
}
