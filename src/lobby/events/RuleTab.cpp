/*
 * Shows an event's rules as a text block with optional card, prize and schedule tables below it.
 * buildContent reads the tables() bits, sizes the chosen tables and keeps a row template from
 * each. GetInfoCallback then writes the text, clones a row per entry and calls fitTable so that
 * each panel is as tall as its rows. The tables are lists nested in the outer list, so the outer
 * one is refreshed last, once the panel heights are known.
 */
#include "lobby/events/RuleTab.h"

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/popups/MessageBox.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

using namespace EventRows;

namespace {

constexpr float kTextPadding = 50.f;
constexpr float kTablePadding = 20.f;
// Centres of four equal columns: each is a quarter wide, so they lie at 1/8, 3/8, 5/8 and 7/8.
// Entry i belongs to kScheduleTexts[i], so both arrays must keep the same order and length.
constexpr float kScheduleColumns[] = {0.125f, 0.375f, 0.625f, 0.875f};
const char* const kScheduleTexts[] = {"Time", "Rank1", "Rank2", "Rank3"};

engine::ui::ListView* innerList(engine::Node* panel) {
    return childAs<engine::ui::ListView>(panel, "ListView");
}

engine::ui::Widget* header(engine::ui::ListView* list) {
    return list ? childAs<engine::ui::Widget>(list, "Status") : nullptr;
}

void placeSchedule(engine::Node* row) {
    for (int i = 0; i < 4; ++i) placeAt(row, kScheduleTexts[i], kScheduleColumns[i], 0.5f);
}

float innerHeight(engine::ui::ListView* list) {
    return list ? list->getInnerContainerSize().height : 0.f;
}

}  // namespace

void RuleTab::buildContent() {
    if (!list_) return;
    fullWidth(childAs<engine::ui::Widget>(list_, "ItemText"));
    const float listWidth = list_->getContentSize().width;
    // tables() is a bit set, so a tab can ask for several tables: CARDS | SCHEDULE is 5 and passes
    // this test and the last one. A list 1000 wide gives those tables 900.
    if (tables() & CARDS) cardRow_ = prepareTable("CardList", 0.9f * listWidth, CARDS);
    if (tables() & PRIZES) {
        engine::ui::Widget* panel = childAs<engine::ui::Widget>(list_, "RewardList");
        // Widened before its width is read, because the prize table is sized from its panel and
        // not from the outer list.
        fullWidth(panel);
        const float width = panel ? 0.95f * panel->getContentSize().width : 0.f;
        prizeRow_ = prepareTable("RewardList", width, PRIZES);
    }
    if (tables() & SCHEDULE) scheduleRow_ = prepareTable("Item", 0.9f * listWidth, SCHEDULE);
}

// Sizes one table's inner list, header and sample row, then takes the row out and returns it for
// the caller to keep in a RefPtr field. Sizing comes first so that clones inherit it. Returns null
// when the panel has no inner list, and GetInfoCallback then adds no rows. For the schedule,
// "Item" names both the outer panel and the row inside its list.
engine::ui::Widget* RuleTab::prepareTable(const char* panelName, float width, int table) {
    engine::ui::Widget* panel = childAs<engine::ui::Widget>(list_, panelName);
    fullWidth(panel);
    engine::ui::ListView* inner = innerList(panel);
    if (!inner) return nullptr;
    setWidth(inner, width);
    engine::ui::Widget* status = header(inner);
    engine::ui::Widget* row = childAs<engine::ui::Widget>(inner, "Item");
    setWidth(status, width);
    setWidth(row, width);
    if (table == SCHEDULE) {
        placeSchedule(status);
        placeSchedule(row);
    }
    return takeOut(inner, "Item");
}

void RuleTab::GetInfoCallback(const RuleContent& content) {
    if (!content.ok) {
        showError(MessageBox::kTitleError, content.message);
        return;
    }
    if (!list_) return;
    fillText(content.text);
    // Cards and prizes are filled wherever their panel is found, while the schedule below also
    // needs its bit in tables(). A missing row template ends the loop, and the table is still
    // fitted.
    if (engine::ui::ListView* cards = innerList(childAs<engine::ui::Widget>(list_, "CardList"))) {
        int index = 0;
        for (const RuleContent::Card& card : content.cards) {
            engine::ui::Widget* row = cardRow_ ? cardRow_->clone() : nullptr;
            if (!row) break;
            cards->pushBackCustomItem(row);
            RowList::shadeEvenRow(row, index++, kShadeOpacity);
            placeAt(row, "ValueText", 0.25f, 0.5f);
            placeAt(row, "NumText", 0.75f, 0.5f);
            setText(row, "ValueText", moneyText(card.money));
            setText(row, "NumText", number(card.num));
        }
        fitTable("CardList");
    }
    if (engine::ui::ListView* prizes =
            innerList(childAs<engine::ui::Widget>(list_, "RewardList"))) {
        int index = 0;
        for (const RuleContent::Prize& prize : content.prizes) {
            engine::ui::Widget* row = prizeRow_ ? prizeRow_->clone() : nullptr;
            if (!row) break;
            prizes->pushBackCustomItem(row);
            RowList::shadeEvenRow(row, index++, kShadeOpacity);
            placeAt(row, "Num", 0.075f, 0.5f);
            placeAt(row, "Giai", 0.25f, 0.5f);
            placeAt(row, "DailyText", 0.49f, 0.5f);
            placeAt(row, "AllText", 0.81f, 0.5f);
            setText(row, "Num", number(prize.num));
            setText(row, "Giai", prize.rank);
            setText(row, "DailyText", moneyText(prize.daily));
            setText(row, "AllText", moneyText(prize.end));
        }
        fitTable("RewardList");
    }
    if (tables() & SCHEDULE) {
        if (engine::ui::ListView* schedule =
                innerList(childAs<engine::ui::Widget>(list_, "Item"))) {
            engine::ui::Widget* status = header(schedule);
            setWidth(status, schedule->getContentSize().width);
            // The prize counts belong to the header, not to the rows: a firstCount of 2 gives "2
            // GIẢI NHẤT" above the column of first prizes.
            setText(status, "Rank1", number(content.firstCount) + " GIẢI NHẤT");
            setText(status, "Rank2", number(content.secondCount) + " GIẢI NHÌ");
            setText(status, "Rank3", number(content.encouragementCount) + " GIẢI K/KHÍCH");
            int index = 0;
            for (const RuleContent::ScheduleRow& item : content.schedule) {
                engine::ui::Widget* row = scheduleRow_ ? scheduleRow_->clone() : nullptr;
                if (!row) break;
                schedule->pushBackCustomItem(row);
                RowList::shadeEvenRow(row, index++, kShadeOpacity);
                setText(row, "Time", item.time);
                setText(row, "Rank1", GUtils::ConvertMoneyToShortString(item.first));
                setText(row, "Rank2", GUtils::ConvertMoneyToShortString(item.second));
                setText(row, "Rank3", GUtils::ConvertMoneyToShortString(item.encouragement));
            }
            fitTable("Item");
        }
    }
    list_->refreshView();
    list_->setVisible(true);
}

// Writes the rule text and makes its panel tall enough. The label keeps its width, and the height
// is measured from the text wrapped at that width. The panel's height is set as a share of the
// outer list's inner height: text 450 high plus 50 padding in 1000 gives 0.5.
void RuleTab::fillText(const std::string& text) {
    engine::ui::Widget* panel = childAs<engine::ui::Widget>(list_, "ItemText");
    auto* label = childAs<engine::ui::Text>(panel, "Text");
    if (!label) return;
    const float width = label->getContentSize().width;
    const engine::Size size = engine::TextMetrics::measure(text, label->getFontSize(), width);
    // Turned off before the sizes are set, so that the label keeps the given area instead of
    // adapting to its content.
    label->ignoreContentAdaptWithSize(false);
    label->setTextAreaSize(engine::Size(width, size.height));
    label->setContentSize(engine::Size(width, size.height));
    label->setString(text);
    const float inner = innerHeight(list_);
    // Guards the division; with no inner height the panel keeps its layout size.
    if (inner > 0.f) {
        panel->setSizePercent(engine::Vec2(1.f, (size.height + kTextPadding) / inner));
        panel->updateSizeAndPosition();
    }
}

// Stretches a table to its full content, so that its rows show without scrolling inside it. The
// panel's height is a share of the outer list's own height: 380 of rows plus 20 padding in 500
// gives 0.8.
void RuleTab::fitTable(const char* panelName) {
    engine::ui::Widget* panel = childAs<engine::ui::Widget>(list_, panelName);
    engine::ui::ListView* inner = innerList(panel);
    if (!inner) return;
    // Has to run before the size is read, so that the inner height includes the rows just added.
    inner->refreshView();
    inner->setContentSize(inner->getInnerContainerSize());
    const float height = list_->getContentSize().height;
    if (height > 0.f) {
        panel->setSizePercent(engine::Vec2(1.f, (innerHeight(inner) + kTablePadding) / height));
        panel->updateSizeAndPosition();
    }
}
