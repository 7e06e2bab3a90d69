/*
 * Shows award groups as a list of headers that expand to reveal their winners. buildContent()
 * sizes the layout and takes sample widgets out as templates, which GetInfoCallback() clones for
 * each record. The LAZY kind keeps the records and builds a group's rows on its first expansion;
 * the other kinds build them at once and hide them. A group's index, stored as the tag on its
 * item, header and buttons, links a tap to its group. LAZY also slides out and stays alive when
 * hidden, so it can appear again.
 */
#include "lobby/events/AwardListTab.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleManager.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/Tap.h"

using namespace EventRows;

namespace {

// One text's position: panel is a child of the inner list, text a child of that panel, and x and y
// are fractions from 0 to 1, so 0.5, 0.5 is the middle.
struct Place {
    const char* panel;
    const char* text;
    float x, y;
};

// Where the texts of each kind's panels stand.
std::vector<Place> placesOf(AwardListTab::Kind kind) {
    switch (kind) {
        case AwardListTab::Kind::LAZY:
            return {{"KQXS", "NameText", 0.5f, 0.5f},    {"Status", "RankText", 0.1f, 0.5f},
                    {"Status", "NameText", 0.43f, 0.5f}, {"Status", "CoinText", 0.82f, 0.5f},
                    {"Item", "RankText", 0.1f, 0.5f},    {"Item", "NameText", 0.43f, 0.7f},
                    {"Item", "CodeText", 0.38f, 0.25f},  {"Item", "Text", 0.45f, 0.25f},
                    {"Item", "NumText", 0.53f, 0.25f},   {"Item", "CoinText", 0.82f, 0.5f}};
        case AwardListTab::Kind::REFUND:
            return {{"Status", "RankText", 0.1f, 0.5f},  {"Status", "NameText", 0.43f, 0.5f},
                    {"Status", "CoinText", 0.82f, 0.5f}, {"Item", "RankText", 0.1f, 0.5f},
                    {"Item", "NameText", 0.43f, 0.5f},   {"Item", "CoinText", 0.82f, 0.5f}};
        case AwardListTab::Kind::FEED_CRAB:
            return {{"Status", "RankText", 0.05f, 0.5f}, {"Status", "DateText", 0.22f, 0.5f},
                    {"Status", "NameText", 0.53f, 0.5f}, {"Status", "CoinText", 0.85f, 0.5f},
                    {"Item", "RankText", 0.05f, 0.5f},   {"Item", "DateText", 0.22f, 0.5f},
                    {"Item", "NameText", 0.53f, 0.7f},   {"Item", "CodeText", 0.53f, 0.25f},
                    {"Item", "CoinText", 0.85f, 0.5f}};
        case AwardListTab::Kind::TIERED:
            return {{"Title", "Text", 0.5f, 0.5f},       {"Status", "RankText", 0.1f, 0.5f},
                    {"Status", "NameText", 0.43f, 0.5f}, {"Status", "CoinText", 0.84f, 0.5f},
                    {"Item", "RankText", 0.1f, 0.5f},    {"Item", "NameText", 0.43f, 0.5f},
                    {"Item", "CoinText", 0.84f, 0.5f}};
    }
    // Reached only with a value outside the enum; the caller then places nothing.
    return {};
}

engine::ui::ListView* innerOf(engine::Node* group) {
    return childAs<engine::ui::ListView>(group, "ListView");
}

// Gives -1 for a sender that is not a node. ButtonExpandHandle() counts groups from 0, so it then
// expands none and collapses them all.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

}  // namespace

// Order matters here: the item gets its full width before the inner list takes a share of it, and
// the panels then take the inner list's width. With an item 800 wide, the inner list is 800 for
// LAZY and 760 for the other kinds.
void AwardListTab::buildContent() {
    engine::ui::Widget* item = childAs<engine::ui::Widget>(list_, "Item");
    if (!item) return;
    fullWidth(item);
    engine::ui::ListView* inner = innerOf(item);
    if (inner) {
        const float share = kind() == Kind::LAZY ? 1.f : 0.95f;
        setWidth(inner, share * item->getContentSize().width);
        const float width = inner->getContentSize().width;
        for (const char* panel : {"KQXS", "Status", "Title", "Item"})
            setWidth(childAs<engine::ui::Widget>(inner, panel), width);
        for (const Place& place : placesOf(kind())) {
            placeAt(childAs<engine::ui::Widget>(inner, place.panel), place.text, place.x, place.y);
        }
        // The row sample leaves the inner list before the group itself becomes a template, so
        // cloned groups start without a sample row. TIERED also removes its title and column
        // header, because fillGroup() repeats them for each tier.
        rowTemplate_ = takeOut(inner, "Item");
        if (kind() == Kind::TIERED) {
            tierTemplate_ = takeOut(inner, "Title");
            headerTemplate_ = takeOut(inner, "Status");
        }
    }
    groupTemplate_ = takeOut(list_, "Item");
}

// A failure reports the message and leaves the current list as it was. A success replaces the
// whole list, and an empty reply leaves it visible with no groups.
void AwardListTab::GetInfoCallback(const std::vector<AwardGroup>& groups, bool ok,
                                   const std::string& message) {
    if (!ok) {
        showError(failureTitle(), message);
        return;
    }
    if (!list_) return;
    list_->removeAllItems();
    list_->setVisible(true);
    // LAZY needs the records after this call returns, when a group is first expanded. For the
    // other kinds groups_ stays untouched.
    if (kind() == Kind::LAZY) groups_ = groups;
    int index = 0;
    for (const AwardGroup& record : groups) {
        engine::ui::Widget* item = groupTemplate_ ? groupTemplate_->clone() : nullptr;
        if (!item) break;
        item->setTag(index);
        list_->pushBackCustomItem(item);
        engine::ui::Widget* header = childAs<engine::ui::Widget>(item, "BackGround");
        if (header) {
            header->setTouchEnabled(true);
            header->setTag(index);
            RowList::shadeEvenRow(header, index, kShadeOpacity);
        }
        setText(header, "Text", record.title);
        engine::ui::ListView* inner = innerOf(item);
        if (kind() != Kind::LAZY && inner) {
            fillGroup(inner, record);
            // The view is refreshed first so that the container size covers the new rows. The list
            // then takes that full size, and ExpandItemListAt() later reads its height from it.
            inner->refreshView();
            inner->setContentSize(inner->getInnerContainerSize());
        }
        if (inner) inner->setVisible(false);
        bindGroup(item, index, false);
        ++index;
    }
    list_->refreshView();
}

// Without tiers the winners go straight into the list. With them, each tier adds a title, a column
// header and its own rows, in that order.
void AwardListTab::fillGroup(engine::ui::ListView* inner, const AwardGroup& record) {
    if (kind() != Kind::TIERED) {
        fillRows(inner, record.winners);
        return;
    }
    for (const AwardGroup::Tier& tier : record.tiers) {
        if (engine::ui::Widget* title = tierTemplate_ ? tierTemplate_->clone() : nullptr) {
            inner->pushBackCustomItem(title);
            setText(title, "Text", tier.title);
        }
        if (engine::ui::Widget* header = headerTemplate_ ? headerTemplate_->clone() : nullptr) {
            inner->pushBackCustomItem(header);
        }
        fillRows(inner, tier.winners);
    }
}

// Appends without clearing, so callers must pass a list that holds no winner rows yet. The index
// restarts at 0 on each call, so the shading pattern starts afresh in every tier. The same six
// fields are written for each kind, although the placement tables list NumText for LAZY alone and
// DateText for FEED_CRAB alone.
void AwardListTab::fillRows(engine::ui::ListView* inner,
                            const std::vector<AwardGroup::Winner>& winners) {
    int index = 0;
    for (const AwardGroup::Winner& winner : winners) {
        engine::ui::Widget* row = rowTemplate_ ? rowTemplate_->clone() : nullptr;
        if (!row) break;
        inner->pushBackCustomItem(row);
        RowList::shadeEvenRow(row, index++, kShadeOpacity);
        setText(row, "RankText", winner.rank);
        setText(row, "NameText", winner.name);
        setText(row, "CoinText", winner.coins);
        setText(row, "CodeText", winner.code);
        setText(row, "NumText", winner.num);
        setText(row, "DateText", winner.date);
    }
}

// Fills one group from the stored records. An index outside groups_ is ignored, which covers the
// other kinds too, as they store none. The rows go in after the two fixed panels.
void AwardListTab::InitItemBorderInfo(int index) {
    if (index < 0 || static_cast<size_t>(index) >= groups_.size()) return;
    engine::ui::ListView* inner = innerOf(group(index));
    if (!inner) return;
    const AwardGroup& record = groups_[static_cast<size_t>(index)];
    setText(childAs<engine::ui::Widget>(inner, "KQXS"), "NameText", record.draw);
    fillRows(inner, record.winners);
    inner->refreshView();
    inner->setContentSize(inner->getInnerContainerSize());
}

engine::ui::Widget* AwardListTab::group(int index) const {
    return RowList::rowTagged(list_, index);
}

// Makes taps match the group's state: when open, a tap on the item collapses it, otherwise it
// expands it, and one of the two buttons is shown. Call it after the item's size changes, because
// the header's position is a percentage of the item's height and must be worked out again to stay
// at the top.
void AwardListTab::bindGroup(engine::ui::Widget* item, int index, bool open) {
    item->setTouchEnabled(true);
    if (open) {
        Tap::onTap(item, this, &AwardListTab::ButtonCollapseHandle);
    } else {
        Tap::onTap(item, this, &AwardListTab::ButtonExpandHandle);
    }
    engine::ui::Widget* header = childAs<engine::ui::Widget>(item, "BackGround");
    engine::ui::Widget* expand = childAs<engine::ui::Widget>(header, "ButtonExpand");
    engine::ui::Widget* collapse = childAs<engine::ui::Widget>(header, "ButtonCollapse");
    if (expand) {
        expand->setTag(index);
        expand->setVisible(!open);
        Tap::onTap(expand, this, &AwardListTab::ButtonExpandHandle);
    }
    if (collapse) {
        collapse->setTag(index);
        collapse->setVisible(open);
        Tap::onTap(collapse, this, &AwardListTab::ButtonCollapseHandle);
    }
    if (header) {
        header->setPositionPercent(engine::Vec2(0.f, 1.f));
        header->updateSizeAndPosition();
    }
}

void AwardListTab::ExpandItemListAt(int index) {
    engine::ui::Widget* item = group(index);
    if (!item || !list_) return;
    // Rows must exist before the heights are read below. After the first filling the count exceeds
    // 2, so reopening adds no duplicates; a group without winners stays at 2 and is filled again,
    // which adds no rows.
    engine::ui::ListView* inner = innerOf(item);
    // Only "KQXS" and "Status": the rows were never built.
    if (kind() == Kind::LAZY && inner && inner->getItems().size() <= 2) InitItemBorderInfo(index);
    engine::ui::Widget* header = childAs<engine::ui::Widget>(item, "BackGround");
    const float headerHeight = header ? header->getContentSize().height : 0.f;
    const float innerHeight = inner ? inner->getContentSize().height : 0.f;
    // With a header of 60 and an inner list of 300, the item becomes 360 high for LAZY and 380 for
    // the other kinds.
    const float extra = kind() == Kind::LAZY ? 0.f : 20.f;
    if (inner) inner->setVisible(true);
    item->setContentSize(
        engine::Size(list_->getContentSize().width, innerHeight + headerHeight + extra));
    bindGroup(item, index, true);
    list_->refreshView();
}

// Shrinks the item to its header's height and hides the inner list. The rows are kept, so
// expanding again reuses them.
void AwardListTab::CollapseItemListAt(int index) {
    engine::ui::Widget* item = group(index);
    if (!item || !list_) return;
    engine::ui::Widget* header = childAs<engine::ui::Widget>(item, "BackGround");
    item->setContentSize(engine::Size(list_->getContentSize().width,
                                      header ? header->getContentSize().height : 0.f));
    if (engine::ui::ListView* inner = innerOf(item)) inner->setVisible(false);
    bindGroup(item, index, false);
    list_->refreshView();
}

// Keeps at most one group open. With three groups and a tap on tag 1, groups 0 and 2 collapse and
// group 1 expands. The loop counter serves as the tag because GetInfoCallback() numbers the items
// from 0 in list order.
void AwardListTab::ButtonExpandHandle(engine::Ref* sender) {
    if (!list_) return;
    const int index = tagOf(sender);
    const int count = static_cast<int>(list_->getItems().size());
    for (int g = 0; g < count; ++g) {
        if (g == index) {
            ExpandItemListAt(g);
        } else {
            CollapseItemListAt(g);
        }
    }
}

void AwardListTab::ButtonCollapseHandle(engine::Ref* sender) {
    CollapseItemListAt(tagOf(sender));
}

void AwardListTab::onHide() {
    if (kind() != Kind::LAZY) {
        EventTab::onHide();
        return;
    }
    // Ignores a second call while the slide is running, and a call when the tab is already hidden,
    // so the openers are shown and the animation started once per hide.
    if (hiding_ || !acceptsReplies() || !isVisible()) return;
    hiding_ = true;
    for (engine::Node* opener : openers()) showAgain(opener);
    // Hidden, it is no longer what the back key closes: the hub is again.
    GModuleManager::removeBackKeyDestroyListModuleID(moduleId);
    // The tab stays visible and keeps swallowing touches until the slide ends. Clearing hiding_
    // there lets ActionAppear() work again.
    GUtils::ActionHidePopupByMoveHelper(root, engine::CallFunc::create([this] {
                                            hiding_ = false;
                                            setVisible(false);
                                            setSwallowing(false);
                                        }));
}

// A LAZY tab sliding out counts as leaving, even though it is kept for later use.
bool AwardListTab::isLeaving() const {
    return hiding_ || EventTab::isLeaving();
}

// Does nothing while the hide slide runs, as its closing callback would hide the tab again. With a
// screen 1000 wide, the root's centre starts at x = 1500, half a screen beyond the right edge, and
// slides in from there. Registering for the back key undoes the removal made in onHide().
void AwardListTab::ActionAppear() {
    if (!root || hiding_) return;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setPosition(engine::Vec2(size.width * 1.5f, size.height / 2));
    GUtils::ActionShowPopupByMoveHelper(root);
    setSwallowing(true);
    setVisible(true);
    GModuleManager::addBackKeyDestroyListModuleID(moduleId);
}
