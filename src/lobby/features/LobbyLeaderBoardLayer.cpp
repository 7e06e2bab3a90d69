/*
 * Fills one list with five kinds of ranking, chosen by selectedTab_. The build step takes three
 * row templates out of the layout, sets up the tabs and picks the first one; the load step
 * requests the kind at that index. The reply then updates the buttons and the column titles and
 * rebuilds the rows from the matching template. The button names, column sets and kinds are all
 * indexed by the same tab number, so a change in order has to be made in all three.
 */
#include "lobby/features/LobbyLeaderBoardLayer.h"

#include "engine/ui/Text.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

const char* const kTabButtons[] = {"ButtonChangeReward", "ButtonBigWin", "ButtonLucky",
                                   "ButtonFriends", "ButtonLevel"};

// Which column titles each tab shows: name, gold, date and time, reason, level.
struct Columns {
    bool nick, gold, dateTime, reason, level;
};
// Row 3 belongs to kOwnHistoryTab and row 4 to kLevelTab; the three rankings before them share one
// set of columns.
const Columns kColumns[] = {{true, true, false, false, false},
                            {true, true, false, false, false},
                            {true, true, false, false, false},
                            {false, true, true, true, false},
                            {true, false, false, false, true}};

void show(engine::Node* parent, const char* name, bool shown) {
    if (engine::Node* node = childAs(parent, name)) {
        node->setVisible(shown);
    }
}

// "date time" as the date over the time.
std::string onTwoLines(std::string dateTime) {
    // Just the first space is replaced, so "05/01 10:30" becomes two lines; a text without a space
    // comes back unchanged.
    const std::string::size_type space = dateTime.find(' ');
    if (space != std::string::npos) dateTime[space] = '\n';
    return dateTime;
}

}  // namespace

FeatureScreen::Options LobbyLeaderBoardLayer::options() const {
    return {Show::POPUP, Load::BOTTOM_BAR, Close::BOTTOM_BAR, {"SubPanel/ListView"}};
}

void LobbyLeaderBoardLayer::build() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* button = childAs<engine::ui::Button>(childAs(root, "ListView_Tab"), kTabButtons[tab]);
        if (!button) continue;
        // The tag carries the tab number, which stays valid even when a button is later taken out
        // of tabs_ and positions shift.
        button->setTag(tab);
        Tap::onTap(button, this, &LobbyLeaderBoardLayer::ButtonTabChangeHandle);
        tabs_.pushBack(button);
    }
    // These strings are what the service is asked for, in the order of kTabButtons.
    kinds_ = {"changereward", "win", "lucky", "luckyme", "level"};
    list_ = childAs<engine::ui::ListView>(root, "SubPanel/ListView");
    rankingRow_ = RowList::takeTemplate(list_, "ItemBorder");
    levelRow_ = RowList::takeTemplate(list_, "LevelItemBorder");
    ownHistoryRow_ = RowList::takeTemplate(list_, "YouItemBorder");

    selectedTab_ = 0;
    // With onlyTopup set, the first tab is removed and the screen starts on tab 1. The other
    // buttons keep their tags, so tab 1 still means "win" and its own columns.
    if (GameModel::Instance()->getGameInfo()->onlyTopup != 0) {
        if (auto* exchange =
                childAs<engine::ui::Button>(childAs(root, "ListView_Tab"), kTabButtons[0])) {
            // Taken out of tabs_ as well as the layout, so the loops that restyle the buttons no
            // longer reach it.
            tabs_.eraseObject(exchange);
            exchange->removeFromParentAndCleanup(true);
        }
        selectedTab_ = 1;
    }
    for (engine::ui::Button* button : tabs_) {
        setButtonState(button, button->getTag() != selectedTab_);
    }
    updateSubPanelText();
}

void LobbyLeaderBoardLayer::load() {
    // The kind is read when the request is sent. The at call throws on a bad index, which the
    // range check in ButtonTabChangeHandle prevents.
    ServerModel::getInstance()->GetLeaderBoard(
        reply<ServerModel::LeaderBoardCallback>(
            [this](engine::RefVector<LeaderBoardUserInfo> rows) { getLeaderBoardCallback(rows); }),
        kinds_.at(static_cast<size_t>(selectedTab_)));
}

void LobbyLeaderBoardLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int tab = button->getTag();
    if (tab < 0 || tab >= static_cast<int>(kinds_.size())) return;
    // The selection is stored before load, which reads it to choose the kind.
    selectedTab_ = tab;
    load();
}

void LobbyLeaderBoardLayer::updateSubPanelText() {
    if (selectedTab_ < 0 || selectedTab_ >= kTabCount) return;
    const Columns& columns = kColumns[selectedTab_];
    engine::Node* panel = childAs(root, "SubPanel");
    show(panel, "NickText", columns.nick);
    show(panel, "GoldText", columns.gold);
    show(panel, "DateTimeText", columns.dateTime);
    show(panel, "ReasonText", columns.reason);
    show(panel, "LevelText", columns.level);
}

engine::ui::Widget* LobbyLeaderBoardLayer::rowTemplateOf(int tab) const {
    // Tabs 0 to 2 fall through to the ranking row. The names fillRow writes to must exist in the
    // template returned here, so the two follow the same branches.
    if (tab == kOwnHistoryTab) return ownHistoryRow_;
    if (tab == kLevelTab) return levelRow_;
    return rankingRow_;
}

void LobbyLeaderBoardLayer::getLeaderBoardCallback(
    const engine::RefVector<LeaderBoardUserInfo>& rows) {
    for (engine::ui::Button* button : tabs_) {
        setButtonState(button, button->getTag() != selectedTab_);
    }
    updateSubPanelText();
    RowList::fill<LeaderBoardUserInfo>(list_, rowTemplateOf(selectedTab_), rows, rows_,
                                       [this](engine::ui::Widget* row, LeaderBoardUserInfo* entry,
                                              int index) { fillRow(row, entry, index); });
}

void LobbyLeaderBoardLayer::fillRow(engine::ui::Widget* row, LeaderBoardUserInfo* entry,
                                    int index) {
    RowList::shadeEvenRow(row, index);
    // The index counts from zero, so the first row is numbered 1.
    RowList::setText(row, "STTText", std::to_string(index + 1));
    if (selectedTab_ == kOwnHistoryTab) {
        RowList::setText(row, "DateTimeText", onTwoLines(entry->datetime));
        RowList::setText(row, "CoinText", GUtils::ConvertMoneyToFormatString(entry->value));
        RowList::setText(row, "ReasonText", entry->reason);
    } else if (selectedTab_ == kLevelTab) {
        RowList::setText(row, "Name", entry->displayName);
        // On this tab value holds a level, so it is written as a plain number and not as money.
        RowList::setText(row, "LevelText", std::to_string(entry->value));
    } else {
        RowList::setText(row, "Name", entry->displayName);
        RowList::setText(row, "CoinText", moneyText(entry->value));
    }
}
