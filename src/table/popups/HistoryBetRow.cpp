/*
 * Builds a history row from the bottom up: the house's panel at 0, the user's bets above it, the
 * time on top, then the dice placed by the finished row height. Each part starts where the one
 * below ends, so a panel has to be filled, and thereby sized, before anything above it is placed.
 * Widgets are looked up by name; one that is not found is skipped, and a missing panel counts as
 * one picture row high.
 */
#include "table/popups/HistoryBetRow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "table/popups/HistoryBetLayer.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

using engine::ui::ImageView;
using engine::ui::Text;
using engine::ui::Widget;

std::string coinText(std::int64_t amount) {
    return GUtils::ConvertMoneyToFormatString(static_cast<long>(amount)) + " Xu";
}

// Door numbers start at 1 and the table at 0. showFace uses the same pictures, since faces 1 to 6
// share the numbers of doors 1 to 6.
const char* doorPicture(int door) {
    return door >= 1 && door <= 8 ? HistoryBetLayer::_nameSpriteDice[door - 1] : "";
}

// Shows a picture "Icon%d" for each door of an amount above 0, in door order, as far as the
// panel has pictures; sets the panel's height by its rows of pictures. Returns how many doors
// had an amount above 0.
int fillDoors(Widget* panel, const std::array<std::int64_t, HistoryBetRecord::kDoors>& amounts,
              int doorCount) {
    // Counted in a pass of its own, because the pictures are placed down from the panel's top and
    // so need its final height first.
    int shown = 0;
    for (int door = 1; door <= doorCount; ++door) {
        if (amounts[door - 1] > 0) ++shown;
    }
    const float height = HistoryBetLayer::kRowStep * HistoryBetRow::pictureRows(shown);
    if (!panel) return shown;
    panel->setContentSize(engine::Size(panel->getContentSize().width, height));
    int icon = 0;
    for (int door = 1; door <= doorCount; ++door) {
        const std::int64_t amount = amounts[door - 1];
        if (amount <= 0) continue;
        char name[16];
        // Pictures are numbered by what is shown, not by door: amounts on doors 2 and 5 go into
        // "Icon1" and "Icon2".
        std::snprintf(name, sizeof name, "Icon%d", ++icon);
        auto* picture = dynamic_cast<ImageView*>(childAs<Widget>(panel, name));
        // Running out of pictures ends the filling only; the height and the returned count still
        // include the remaining doors.
        if (!picture) break;
        const int row = (icon - 1) / HistoryBetLayer::kIconsPerRow;
        // The centre of the picture's row, the first row being the highest. Four pictures make the
        // panel 100 high: the first three sit at 75, the fourth at 25.
        picture->setPositionY(height - HistoryBetLayer::kRowStep * (row + 0.5f));
        picture->setVisible(true);
        picture->loadTexture(doorPicture(door), Widget::TextureResType::PLIST);
        if (auto* value = dynamic_cast<Text*>(childAs<Widget>(picture, "Value")))
            value->setString(GUtils::ConvertMoneyToShortString(static_cast<long>(amount)));
    }
    return shown;
}

// A face outside 1 to 6, such as the 0 of a missing die, leaves the picture as it was.
void showFace(Widget* picture, int face) {
    auto* image = dynamic_cast<ImageView*>(picture);
    if (!image || face < 1 || face > 6) return;
    image->loadTexture(doorPicture(face), Widget::TextureResType::PLIST);
}

}  // namespace

namespace HistoryBetRow {

int pictureRows(int pictures) {
    const int perRow = HistoryBetLayer::kIconsPerRow;
    // Division rounded up: 3 pictures give 1 row, 4 give 2. With none it yields 0, which max
    // raises to 1 so that an empty part keeps its height.
    return std::max(1, (pictures + perRow - 1) / perRow);
}

void fill(Widget* row, const HistoryBetRecord& record, bool shaded) {
    if (!row) return;
    if (shaded) {
        if (auto* layout = dynamic_cast<engine::ui::Layout*>(row)) {
            layout->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(engine::Color3B::BLACK);
            layout->setBackGroundColorOpacity(HistoryBetLayer::kOddRowOpacity);
        }
    }

    // The house's part, at the bottom.
    Widget* house = childAs<Widget>(row, "HostPanel");
    const int covered = fillDoors(house, record.houseAmounts, record.doorCount);
    // Read after fillDoors, which has just resized the panel.
    const float houseHeight = house ? house->getContentSize().height : HistoryBetLayer::kRowStep;
    if (house) {
        house->setPositionY(0);
        if (Widget* label = childAs<Widget>(house, "CaiText"))
            label->setPositionY(houseHeight * 0.9f);
    }
    // The house's result depends on covered doors, not on the amount, so a house that ended at 0
    // still shows it. The user's result below is written only when it is not 0.
    if (covered > 0) {
        if (auto* coin = dynamic_cast<Text*>(childAs<Widget>(row, "CaiCoin"))) {
            coin->setString(coinText(record.hostAmount));
            coin->setPositionY(houseHeight - 10);
        }
    }
    if (Widget* line = childAs<Widget>(row, "LineBreak2")) line->setPositionY(houseHeight + 5 + 5);

    // The user's bets above it.
    Widget* bets = childAs<Widget>(row, "Bets");
    // With one picture row in each part, the house is 50 high, the bets start at 65 and end at
    // 115, the time's base is 130 and the row becomes 180 high.
    const float betsY = houseHeight + 15;
    fillDoors(bets, record.bets, record.doorCount);
    const float betsHeight = bets ? bets->getContentSize().height : HistoryBetLayer::kRowStep;
    if (bets) {
        bets->setPositionY(betsY);
        if (Widget* label = childAs<Widget>(bets, "TextBets"))
            label->setPositionY(betsHeight * 0.9f);
    }
    if (record.playAmount != 0) {
        if (auto* coin = dynamic_cast<Text*>(childAs<Widget>(row, "UserCoin"))) {
            coin->setString(coinText(record.playAmount));
            coin->setPositionY(betsY + betsHeight - 10);
        }
    }
    if (Widget* line = childAs<Widget>(row, "LineBreak1"))
        line->setPositionY(betsY + betsHeight + 5 + 5);

    // The time on top, which sets the row's height.
    const float top = betsY + betsHeight + 15;
    if (auto* date = dynamic_cast<Text*>(childAs<Widget>(row, "DateTimeText"))) {
        // 0 means no time was given, so the text is emptied instead of showing a date in 1970.
        date->setString(record.dateCreated == 0 ? std::string()
                                                : GUtils::ConvertTimeToString(record.dateCreated));
        date->setPositionY(top + date->getContentSize().height);
    }
    const float rowHeight = top + 50;
    // takeRowTemplate gives its row a size in percent; absolute sizing makes the height computed
    // here count.
    row->setSizeType(Widget::SizeType::ABSOLUTE);
    row->setContentSize(engine::Size(row->getContentSize().width, rowHeight));

    // The dice at the side, as tall as the row.
    Widget* results = childAs<Widget>(row, "Results");
    if (!results) return;
    results->setContentSize(engine::Size(row->getContentSize().width * 0.1563f, rowHeight));
    Widget* first = childAs<Widget>(results, "Result1");
    Widget* second = childAs<Widget>(results, "Result2");
    Widget* third = childAs<Widget>(results, "Result3");
    if (first) first->setPositionY(rowHeight * 0.65f);
    if (second) second->setPositionY(rowHeight * 0.65f);
    if (third) third->setPositionY(rowHeight * 0.40f);
    showFace(first, record.dice[0]);
    auto* firstText = first ? dynamic_cast<Text*>(childAs<Widget>(first, "Text")) : nullptr;
    if (record.oneDie) {
        // Faces 1 to 3 are the top row and 4 to 6 the bottom row, the split that doors 7 and 8 bet
        // on; another face leaves the text empty.
        const int face = record.dice[0];
        if (firstText) firstText->setString(face >= 1 && face <= 3 ? "Trên" : face >= 4 && face <= 6 ? "Dưới" : "");
        // A single die is centred, replacing the height set above for three.
        if (first) first->setPosition(engine::Vec2(results->getContentSize().width * 0.5f, rowHeight * 0.5f));
        if (second) second->setVisible(false);
        if (third) third->setVisible(false);
    } else {
        if (firstText) firstText->setString("");
        showFace(second, record.dice[1]);
        showFace(third, record.dice[2]);
    }
}

}  // namespace HistoryBetRow
