/*
 * Keeps one door's bet amounts and its visual state. Bets of the user change both the user's sum
 * and the door's total, while those of others change only the total, and the labels are rewritten
 * from these sums after a change. Highlighting switches on an effect flag that lets update turn
 * the rays and blink the multiplier's outline; taking it off also makes the button usable again.
 * Names from the layout are translated here into door numbers, with 0 meaning none.
 */
#include "table/widgets/LinhVat.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/TableVariables.h"
#include "table/widgets/RoomAnnoun.h"
#include "util/GUtils.h"

namespace {

constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseScale = 1.2f;

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

bool LinhVat::init() {
    effect = false;
    return true;
}

// The position in the table is the door number less one, so "XiNgau_Ga" gives 3. The mode's door
// count limits the search, so names beyond it give 0; the count must not exceed the eight names
// listed.
int LinhVat::stringToEnum(const std::string& doorName, const TableMode& mode) {
    static const char* const names[] = {"XiNgau_Nai", "XiNgau_Bau", "XiNgau_Ga",  "XiNgau_Tom",
                                        "XiNgau_Cua", "XiNgau_Ca",  "XiNgau_Tren", "XiNgau_Duoi"};
    for (int door = 1; door <= mode.doorCount; ++door) {
        if (doorName == names[door - 1]) return door;
    }
    return 0;
}

// The numbers follow the order of the name, not their size: "Dat_Ca_Cua" gives 6 and 5. Code that
// compares pairs must allow for that. An unknown name gives two zeros.
std::pair<int, int> LinhVat::stringToEnums(const std::string& pairName) {
    struct Pair {
        const char* name;
        int first, second;
    };
    static const Pair pairs[] = {{"Dat_Nai_Bau", 1, 2}, {"Dat_Bau_Ga", 2, 3}, {"Dat_Ca_Cua", 6, 5},
                                 {"Dat_Cua_Tom", 5, 4}, {"Dat_Nai_Ca", 1, 6}, {"Dat_Bau_Cua", 2, 5},
                                 {"Dat_Ga_Tom", 3, 4}};
    for (const Pair& p : pairs) {
        if (pairName == p.name) return {p.first, p.second};
    }
    return {0, 0};
}

void LinhVat::showAmount(engine::ui::Text* text, double amount, bool pulse) {
    if (!text) return;
    text->setString(GUtils::ConvertMoneyToShortString(TableVariables::wholeCoins(amount), false));
    if (pulse) GUtils::ElasticEffect(text, kPulseSeconds, kPulseScale, nullptr, nullptr);
}

void LinhVat::resetBet() {
    cashTemp_ = playerCash_ = totalCash_ = 0;
    if (playerCashText) playerCashText->setString("0");
    if (totalCashText) totalCashText->setString("0");
}

// Holds the user's own amount apart from the counted bets; no label changes until AddBet counts
// it. Amounts of other players are ignored.
void LinhVat::AddBetTemp(double amount, bool mine) {
    if (mine) cashTemp_ += amount;
}

void LinhVat::AddBet(double amount, bool mine) {
    if (mine) {
        playerCash_ += amount;
        // Counting a bet uses up its pending part: with 500 pending, a bet of 200 leaves 300. The
        // floor of 0 covers a bet that was never added as pending.
        cashTemp_ = std::max(0.0, cashTemp_ - amount);
        showAmount(playerCashText, playerCash_, true);
    }
    totalCash_ += amount;
    showAmount(totalCashText, totalCash_, true);
}

void LinhVat::RemoveBetWhenError(double amount, bool mine) {
    if (mine) {
        playerCash_ = std::max(0.0, playerCash_ - amount);
        showAmount(playerCashText, playerCash_, true);
    }
    // A refusal of a bet the door never counted must not show a negative total.
    totalCash_ = std::max(0.0, totalCash_ - amount);
    showAmount(totalCashText, totalCash_, true);
}

// Both sums stop at 0 on their own: taking 500 from a total of 300 leaves 0, not -200. The pending
// amount is not touched.
void LinhVat::RemoveBet(double amount, bool mine) {
    if (mine) {
        playerCash_ = std::max(0.0, playerCash_ - amount);
        showAmount(playerCashText, playerCash_, true);
    }
    totalCash_ = std::max(0.0, totalCash_ - amount);
    showAmount(totalCashText, totalCash_, true);
}

// The count is shown only from 2 up, so a face rolled twice reads "x2" and a single hit has just
// the border and rays.
void LinhVat::highlight(int count) {
    show(border, true);
    show(flare, true);
    effect = true;
    if (count > 1 && multiplierText) {
        multiplierText->setString("x" + std::to_string(count));
        multiplierText->setVisible(true);
    }
}

// Also gives the button back its touch and colour, so a caller that wants the door closed must
// call deactiveBtnXiNgau after this, not before.
void LinhVat::unHighlight() {
    activeBtnXiNgau();
    show(border, false);
    show(flare, false);
    show(multiplierText, false);
    effect = false;
}

void LinhVat::deactiveBtnXiNgau() {
    if (!button) return;
    button->setTouchEnabled(false);
    button->setColor(engine::Color3B::GRAY);
}

void LinhVat::activeBtnXiNgau() {
    if (!button) return;
    button->setTouchEnabled(true);
    button->setColor(engine::Color3B::WHITE);
}

void LinhVat::onButtonClick(engine::Ref*) {
    // A single door passes 0 as its second number and a pair button passes both, which is how the
    // receiver can tell them apart.
    if (onTap) onTap(door1, door2);
}

void LinhVat::update(float dt) {
    if (!effect) return;
    if (multiplierText) {
        // The outline is blue in the first half of the period and red in the second.
        const bool blue = blinkTimer < kBlinkPeriod / 2;
        multiplierText->enableOutline(blue ? engine::Color4B(0, 0, 255, 255)
                                           : engine::Color4B(255, 0, 0, 255),
                                      2);
    }
    blinkTimer += dt;
    // The timer restarts from 0 and drops the excess, so a long frame cannot carry it past a whole
    // period.
    if (blinkTimer > kBlinkPeriod) blinkTimer = 0;
    const std::optional<float> now = clock.now();
    // The rays turn once in three seconds, the same rate as on the statistics strip; without a
    // clock reading they keep their last angle.
    if (flare && now) flare->setRotation(*now / 3.f * 360.f);
}
