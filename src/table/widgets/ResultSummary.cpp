/*
 * Fills and times the panel that shows how a round ended. bindRoot must run first: it collects the
 * layout's widgets into lists indexed by door number and leaves the timer idle. Show then writes
 * the dice, the gain and the door amounts, arranges the rows of the doors the user holds and
 * restarts the timer, which update counts up until the panel is hidden.
 */
#include "table/widgets/ResultSummary.h"

#include "engine/base/Color4B.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/resources/ResourceTables.h"
#include "table/TableVariables.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

using engine::ui::Widget;

std::string shortMoney(double amount) {
    return GUtils::ConvertMoneyToShortString(TableVariables::wholeCoins(amount));
}

}  // namespace

void ResultSummary::bindRoot(Widget* layoutRoot) {
    root = layoutRoot;
    houseRowsPanel = childAs<Widget>(root, "MyDealer");
    myBetPanel = childAs<Widget>(root, "MyBet");
    resultPanel = childAs<Widget>(root, "Result");
    // The placeholders at index 0 stand for "no door".
    houseRows.assign(1, engine::RefPtr<Widget>(Widget::create()));
    houseRowTexts.assign(1, nullptr);
    myBetTexts.assign(1, nullptr);
    if (houseRowsPanel) {
        for (engine::Node* child : houseRowsPanel->getChildren()) {
            // A child that is not a Widget still takes a slot, as null, so the rows after it keep
            // their door numbers.
            houseRows.push_back(engine::RefPtr<Widget>(dynamic_cast<Widget*>(child)));
            houseRowTexts.push_back(childAs<engine::ui::Text>(child, "Text"));
        }
        houseRowsPosition = houseRowsPanel->getPosition();
    }
    if (myBetPanel) {
        for (engine::Node* child : myBetPanel->getChildren())
            myBetTexts.push_back(childAs<engine::ui::Text>(child, "Text"));
        myBetPosition = myBetPanel->getPosition();
    }
    if (resultPanel) {
        // The dice are the children after the first, before the last two.
        const std::size_t count = resultPanel->getChildrenCount();
        std::size_t position = 0;
        for (engine::Node* child : resultPanel->getChildren()) {
            // With six children, positions 1, 2 and 3 are dice. Adding 2 to position, rather than
            // subtracting it from the unsigned count, avoids a wrap when there are fewer than two
            // children.
            if (position >= 1 && position + 2 < count)
                diceImages.push_back(childAs<engine::ui::ImageView>(child, "DiceFace"));
            ++position;
        }
        moneyText = childAs<engine::ui::Text>(resultPanel, "Money");
    }
    if (engine::Node* point = childAs<engine::Node>(root, "posResult")) resultPoint = point->getPosition();
    if (engine::Node* point = childAs<engine::Node>(root, "posResult_KhiLamCai"))
        resultPointAsOwner = point->getPosition();
    // A value past kShownSeconds makes update return at once, so nothing is hidden before the
    // first Show.
    timer = 99999.f;
}

void ResultSummary::Show(const std::vector<int>& faces, const std::vector<engine::RefPtr<LinhVat>>& doors,
                         const std::vector<std::string>& owners, const std::string& me, long long gain) {
    timer = 0;
    if (root) root->setVisible(true);
    if (moneyText) {
        moneyText->setString(GUtils::ConvertMoneyToShortString(static_cast<long>(gain)));
        moneyText->setTextColor(gain >= 0 ? engine::Color4B(255, 255, 0, 255) : engine::Color4B(255, 0, 0, 255));
    }
    // The shorter list ends the loop; a die without a picture name keeps the one it had.
    for (std::size_t i = 0; i < diceImages.size() && i < faces.size(); ++i) {
        const std::string picture = mode().oneDie ? ResourceTables::diceResultPicture1XiNgau(faces[i])
                                                  : ResourceTables::diceResultPicture(faces[i]);
        if (diceImages[i] && !picture.empty())
            diceImages[i]->loadTexture(picture, Widget::TextureResType::PLIST);
    }

    // Every door of the mode, the rows 7 and 8 of the one-die table included.
    std::vector<Widget*> kept;
    for (int door = 1; door <= mode().doorCount; ++door) {
        const std::size_t n = static_cast<std::size_t>(door);
        LinhVat* linh = n < doors.size() ? doors[n].get() : nullptr;
        // Written before the house-row checks, so the user's own bet is refreshed even on doors
        // they do not hold; a missing door shows 0.
        if (n < myBetTexts.size() && myBetTexts[n]) myBetTexts[n]->setString(shortMoney(linh ? linh->playerCash() : 0));
        if (n >= houseRows.size() || !houseRows[n]) continue;
        // The empty check keeps a missing user id from matching a door whose owner is also empty.
        const bool owned = !me.empty() && n < owners.size() && owners[n] == me && linh && linh->totalCash() > 0;
        houseRows[n]->setVisible(owned);
        if (!owned) continue;
        if (n < houseRowTexts.size() && houseRowTexts[n]) houseRowTexts[n]->setString(shortMoney(linh->totalCash()));
        kept.push_back(houseRows[n].get());
    }
    const int k = static_cast<int>(kept.size());
    for (int j = 0; j < k; ++j) {
        // Centres the k rows around x = 0. The half width is an integer division: one row gives
        // -67 + 67 = 0, three rows give -202 + 67 = -135, then 0 and 135.
        const float x = static_cast<float>(-(k * 135) / 2) + kRowWidth * static_cast<float>(j) + 67.f;
        kept[static_cast<std::size_t>(j)]->setPosition(engine::Vec2(x, -115.f));
    }
    if (houseRowsPanel) houseRowsPanel->setVisible(k > 0);
    if (resultPanel) resultPanel->setPosition(k > 0 ? resultPointAsOwner : resultPoint);
}

void ResultSummary::update(float dt) {
    if (timer >= kShownSeconds) return;
    timer += dt;
    if (timer >= kShownSeconds) {
        // Still past the limit, so update stays idle until the next Show.
        timer = 3.f;
        if (root) root->setVisible(false);
    }
}
