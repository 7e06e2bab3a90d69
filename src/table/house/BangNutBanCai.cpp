/*
 * Enables a release button just for a door the house holds with an amount above 0. Buttons and
 * lists share one index, and a button without a list entry is disabled.
 */
#include "table/house/BangNutBanCai.h"

#include "util/GUtils.h"

void BangNutBanCai::UpdateView(const std::vector<std::string>& holders, const std::vector<double>& amounts) {
    const std::string house = houseId ? houseId() : std::string();
    const std::size_t first = mode().oneDie ? 0 : 1;
    bool allHouse = true;
    for (std::size_t n = first; n < buttons.size(); ++n) {
        const bool known = n < holders.size() && n < amounts.size();
        const bool held = known && holders[n] == house;
        allHouse = allHouse && held;
        if (known && held && amounts[n] > 0) {
            GUtils::EnableButton(buttons[n].get());
        } else {
            GUtils::DisableButton(buttons[n].get());
        }
    }
    // One die allows a single sale: with door 7 gone, door 8's button, enabled by the loop, goes
    // off again.
    if (mode().oneDie && !allHouse) DisableAllButton();
}

void BangNutBanCai::DisableAllButton() {
    for (std::size_t n = mode().oneDie ? 0 : 1; n < buttons.size(); ++n) GUtils::DisableButton(buttons[n].get());
}

void BangNutBanCai::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    if (rowPanel) rowPanel->setVisible(visible);
}
