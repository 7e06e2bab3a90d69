/*
 * Builds a tabbed exchange screen in which coins are traded for cards or items and earlier
 * requests can be cancelled. Choosing a tab shows its panel at once and, after a short delay, asks
 * the service for its list; the reply is stored and turned into rows cloned from templates that
 * build took out of the layout. Row and slot tags hold positions in the stored lists, so a tap is
 * traced back to its record through them. The tap remembers that record and asks a question, yes
 * takes the shared request guard and sends, and the reply settles the guard and reports the
 * result.
 */
#include "lobby/features/LobbyChangeRewardLayer.h"

#include <cctype>
#include <string>

#include "bridge/NativeHelper.h"
#include "engine/actions/Actions.h"
#include "engine/input/NotificationCenter.h"
#include "framework/NotificationNames.h"
#include "framework/popups/MessageBox.h"
#include "lobby/features/LobbyProfileLayer.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shells/ClaimCredit.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

// Marks the delayed load action, so that ShowContentByTab can cancel a waiting one without
// stopping the screen's other actions.
constexpr int kTabLoadTag = 0x7ab;
const char* const kCardTitle = "Đổi thẻ cào";
const char* const kItemTitle = "Đổi vật phẩm";

std::string slotName(int slot) {
    return "Button" + std::to_string(slot);
}

// The card's face value as the service writes it ("10.000"), as a number: its digits only, so
// the thousands dots do not cut it short.
long faceValue(const std::string& price) {
    std::string digits;
    for (char c : price) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    }
    // std::stol throws on an empty string, so a price without digits gives 0, as does one with
    // more than 15 digits.
    return digits.empty() || digits.size() > 15 ? 0 : std::stol(digits);
}

std::string shortCoins(long value) {
    return GUtils::ConvertMoneyToShortString(value) + " Xu";
}

std::string lineBreakAtFirstSpace(std::string text) {
    // Only the first space is replaced: "A B C" becomes "A", a line break, then "B C". Text
    // without a space comes back unchanged.
    const size_t space = text.find(' ');
    if (space != std::string::npos) text[space] = '\n';
    return text;
}

}  // namespace

// Both heights start at 0 because they depend on the header and the number of groups; fillGroups
// replaces this accordion once a reply gives them.
LobbyChangeRewardLayer::LobbyChangeRewardLayer() : accordion_({"Background", "ListView", 0.f, 0.f, ""}) {}

FeatureScreen::Options LobbyChangeRewardLayer::options() const {
    return {Show::POPUP, Load::NONE, Close::BOTTOM_BAR, {"ListView", "HistoryPanel"}};
}

void LobbyChangeRewardLayer::onHide() {
    // The profile screen is brought back only by the first hide; a further call while the screen
    // is already closing does not show it again.
    if (!isClosing()) showAgain(LobbyProfileLayer::existingInstance());
    FeatureScreen::onHide();
}

void LobbyChangeRewardLayer::build() {
    const struct {
        const char* name;
        int tag;
    } tabs[] = {{"ButtonHistory", TAB_HISTORY}, {"ButtonCard", TAB_CARD}, {"ButtonItem", TAB_ITEM}};
    for (const auto& tab : tabs) {
        engine::ui::Widget* button = childAs<engine::ui::Widget>(root, tab.name);
        if (!button) continue;
        // The tag is the Tab value itself, which ButtonTabChangeHandle passes on to
        // ShowContentByTab and showTabLooks compares with selectedTab.
        button->setTag(tab.tag);
        Tap::onTap(button, this, &LobbyChangeRewardLayer::ButtonTabChangeHandle);
        tabButtons_.pushBack(button);
    }
    // False is the look of the selected tab, as in showTabLooks. It is set here because the other
    // looks change only when a reply arrives.
    setButtonState(childAs<engine::ui::Widget>(root, "ButtonCard"), false);

    list_ = childAs<engine::ui::ListView>(root, "ListView");
    // Templates are taken from the outside in: the group from the main list, then the row kinds
    // from the group's own inner list.
    if (engine::ui::Widget* group = RowList::takeTemplate(list_, "ItemBorder")) {
        auto* inner = childAs<engine::ui::ListView>(group, "ListView");
        cardTemplate_ = RowList::takeTemplate(inner, "ItemCard");
        linkTemplate_ = RowList::takeTemplate(inner, "LinkPanel");
        itemTemplate_ = RowList::takeTemplate(inner, "Item");
        if (inner) {
            // The inner list is kept as a separate template and removed from the group, because
            // fillGroups gives each group its own copy, sized for the number of groups. Cloning
            // after the row templates are taken keeps this step last in the chain.
            innerTemplate_ = inner->clone();
            group->removeChild(inner, true);
        }
        groupTemplate_ = group;
    }
    historyPanel_ = childAs(root, "HistoryPanel");
    if (historyPanel_) historyPanel_->setVisible(false);
    historyList_ = childAs<engine::ui::ListView>(root, "HistoryPanel/ListView");
    historyTemplate_ = RowList::takeTemplate(historyList_, "CardBorder");
    accordion_.setList(list_);
    // The cards tab unless the opener asks for another before the load delay ends.
    ShowContentByTab(TAB_CARD);
}

void LobbyChangeRewardLayer::ShowContentByTab(int tab) {
    selectedTab = tab;
    if (tab != TAB_CARD && tab != TAB_ITEM && tab != TAB_HISTORY) return;
    // Cards and items share list_, while the history has its own panel, so exactly one of the two
    // is visible.
    if (list_) list_->setVisible(tab != TAB_HISTORY);
    if (historyPanel_) historyPanel_->setVisible(tab == TAB_HISTORY);
    // A tab chosen while another still waits for its delay replaces it.
    stopAllActionsByTag(kTabLoadTag);
    // The load is wrapped in whileShown, so a delay that runs out after the screen is gone does
    // not touch it.
    engine::Action* load = engine::Sequence::create(
        engine::DelayTime::create(kLoadDelay),
        engine::CallFunc::create(whileShown([this, tab] { loadTab(tab); })), nullptr);
    load->setTag(kTabLoadTag);
    runAction(load);
}

void LobbyChangeRewardLayer::loadTab(int tab) {
    engine::NotificationCenter::getInstance()->postNotification(
        NotificationNames::kResetButtonBottomLobby);
    ServerModel* service = ServerModel::getInstance();
    switch (tab) {
        case TAB_CARD:
            service->GetChangeRewardCardList(reply<ServerModel::ChangeRewardCardListCallback>(
                [this](engine::RefVector<ChangeRewardCardListInfo> groups) {
                    getChangeRewardCardListInfoCallback(groups);
                }));
            break;
        case TAB_ITEM:
            service->GetChangeRewardItemList(reply<ServerModel::ChangeRewardItemListCallback>(
                [this](engine::RefVector<ChangeRewardItemListInfo> groups) {
                    getChangeRewardItemListInfoCallback(groups);
                }));
            break;
        // ShowContentByTab lets only the three known tabs through, so this branch means the
        // history.
        default:
            service->GetChangeRewardHistoryList(reply<ServerModel::ChangeRewardHistoryListCallback>(
                [this](engine::RefVector<ChangeRewardHistoryInfo> entries) {
                    getChangeRewardHistoryInfoListCallback(entries);
                }));
            break;
    }
}

void LobbyChangeRewardLayer::ButtonTabChangeHandle(engine::Ref* sender) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(sender)) ShowContentByTab(button->getTag());
}

void LobbyChangeRewardLayer::showTabLooks() {
    // Called from the list replies, so the highlighted button changes together with the content
    // rather than at the tap.
    for (engine::ui::Widget* button : tabButtons_) {
        setButtonState(button, button->getTag() != selectedTab);
    }
}

void LobbyChangeRewardLayer::getChangeRewardCardListInfoCallback(
    const engine::RefVector<ChangeRewardCardListInfo>& groups) {
    showTabLooks();
    // Stored before the rows are built, because the lambdas below and the later tap handlers look
    // records up here by index.
    cardGroups_ = groups;
    fillGroups(
        static_cast<int>(cardGroups_.size()),
        [this](int g) { return cardGroups_.at(static_cast<size_t>(g))->name; },
        [this](int g) { return static_cast<int>(cardGroups_.at(static_cast<size_t>(g))->cards.size()); },
        cardTemplate_,
        [this](engine::ui::Widget* slot, int g, int k) {
            ChangeRewardCardInfo* card =
                cardGroups_.at(static_cast<size_t>(g))->cards.at(static_cast<size_t>(k));
            RowList::setText(slot, "Title", card->cardType);
            // The price is the card's face value, written as text by the service, while value is
            // its cost in coins. Only the price needs its digits picked out.
            RowList::setText(slot, "Price", GUtils::ConvertMoneyToShortString(faceValue(card->price)));
            RowList::setText(slot, "Value", shortCoins(card->value));
            Tap::onTap(slot, this, &LobbyChangeRewardLayer::ButtonChangeRewardCardHandle);
        },
        [this](int g, engine::ui::ListView* inner) {
            ChangeRewardCardListInfo* group = cardGroups_.at(static_cast<size_t>(g));
            // A group without a title gets no link panel, and its inner list then holds card rows
            // only.
            if (group->title.empty() || !linkTemplate_) return;
            engine::ui::Widget* panel = linkTemplate_->clone();
            inner->pushBackCustomItem(panel);
            RowList::setText(panel, "Text1", group->title);
            engine::ui::Widget* button =
                childAs<engine::ui::Widget>(childAs(panel, "Text1"), "Button");
            RowList::setText(button, "Text2", group->link);
            // Each link knows its own group, so it opens that group's address.
            if (button) button->setTag(g);
            Tap::onTap(button, this, &LobbyChangeRewardLayer::ButtonLinkHandle);
        });
}

void LobbyChangeRewardLayer::getChangeRewardItemListInfoCallback(
    const engine::RefVector<ChangeRewardItemListInfo>& groups) {
    showTabLooks();
    itemGroups_ = groups;
    // Same construction as for the cards, with item rows and nothing appended after them.
    fillGroups(
        static_cast<int>(itemGroups_.size()),
        [this](int g) { return itemGroups_.at(static_cast<size_t>(g))->name; },
        [this](int g) { return static_cast<int>(itemGroups_.at(static_cast<size_t>(g))->items.size()); },
        itemTemplate_,
        [this](engine::ui::Widget* slot, int g, int k) {
            ChangeRewardItemInfo* item =
                itemGroups_.at(static_cast<size_t>(g))->items.at(static_cast<size_t>(k));
            slot->setVisible(true);
            RowList::setText(slot, "Name", item->name);
            RowList::setText(slot, "Manufacture", item->manufacture);
            RowList::setText(slot, "Model", item->model);
            RowList::setText(slot, "Price", shortCoins(item->value));
            Tap::onTap(slot, this, &LobbyChangeRewardLayer::ButtonChangeRewardItemHandle);
        },
        [](int, engine::ui::ListView*) {});
}

void LobbyChangeRewardLayer::fillGroups(int count, const std::function<std::string(int)>& name,
                                        const std::function<int(int)>& size,
                                        engine::ui::Widget* slotRow, const FillSlot& fill,
                                        const std::function<void(int, engine::ui::ListView*)>& extra) {
    if (!list_) return;
    // Old rows go first, so an empty reply or a missing template leaves an empty list instead of
    // the previous tab's groups.
    list_->removeAllItems();
    if (count == 0 || !groupTemplate_ || !innerTemplate_ || !slotRow) return;
    engine::Node* header = childAs(groupTemplate_, "Background");
    const float headerHeight = header ? header->getContentSize().height : 0.f;
    // The open group gets whatever the closed headers leave. With a list 600 high, 4 groups and
    // headers of 60, it is 600 - 3 * 60 = 420, so one open and three closed groups fill the list
    // exactly.
    const float openHeight = list_->getContentSize().height - (count - 1) * headerHeight;
    // Rebuilt for each reply, since the open height changes with the number of groups. The new
    // object has no list yet, hence the setList call.
    accordion_ = Accordion({"Background", "ListView", headerHeight, openHeight, ""});
    accordion_.setList(list_);
    for (int g = 0; g < count; ++g) {
        engine::ui::Widget* row = groupTemplate_->clone();
        row->setTag(g);
        list_->pushBackCustomItem(row);
        engine::ui::Widget* top = childAs<engine::ui::Widget>(row, "Background");
        if (top) RowList::shadeEvenRow(top, g);
        RowList::setText(top, "Text", name(g));
        auto* inner = dynamic_cast<engine::ui::ListView*>(innerTemplate_->clone());
        if (!inner) continue;
        // The inner list covers the open group below its header: 420 - 60 = 360 in the example
        // above.
        inner->setContentSize(engine::Size(row->getContentSize().width, openHeight - headerHeight));
        inner->setPosition(engine::Vec2(0.f, 0.f));
        row->addChild(inner);
        const int slots = size(g);
        engine::ui::Widget* slotLine = nullptr;
        for (int k = 0; k < slots; ++k) {
            // A new row starts at every third slot, so 7 slots start rows at k = 0, 3 and 6.
            if (k % kSlotsPerRow == 0) {
                slotLine = slotRow->clone();
                // The row carries the group index because slotPlace reads it from the slot's
                // parent.
                slotLine->setTag(g);
                inner->pushBackCustomItem(slotLine);
            }
            engine::ui::Widget* slot =
                childAs<engine::ui::Widget>(slotLine, slotName(k % kSlotsPerRow + 1));
            if (!slot) continue;
            // The tag is the index within the whole group, not within the row: k = 4 sits in
            // "Button2" of the second row but keeps tag 4.
            slot->setTag(k);
            fill(slot, g, k);
        }
        // The last row keeps only the slots it fills.
        for (int unused = slots % kSlotsPerRow; slotLine && unused != 0 && unused < kSlotsPerRow;
             ++unused) {
            // With 7 slots, 7 % 3 = 1, so "Button2" and "Button3" leave the last row. With 6 the
            // remainder is 0 and nothing is removed; with none there is no row at all.
            slotLine->removeChildByName(slotName(unused + 1));
        }
        // Runs after the slots, so what it appends stands below them, and before refreshView, so
        // that it is part of the layout when the group is closed.
        extra(g, inner);
        inner->refreshView();
        accordion_.buildClosed(row, g);
    }
    // Index 0 exists here, because a count of 0 returned earlier.
    accordion_.expand(0);
}

void LobbyChangeRewardLayer::getChangeRewardHistoryInfoListCallback(
    const engine::RefVector<ChangeRewardHistoryInfo>& entries) {
    showTabLooks();
    // The cancel buttons' tags are positions in history_, so the rows and that list have to stay
    // in step.
    RowList::fill<ChangeRewardHistoryInfo>(
        historyList_, historyTemplate_, entries, history_,
        [this](engine::ui::Widget* row, ChangeRewardHistoryInfo* entry, int index) {
            fillHistoryRow(row, entry, index);
        });
}

void LobbyChangeRewardLayer::fillHistoryRow(engine::ui::Widget* row, ChangeRewardHistoryInfo* entry,
                                            int index) {
    RowList::shadeEvenRow(row, index, kHistoryShadeOpacity);
    if (engine::ui::Widget* cancel = childAs<engine::ui::Widget>(row, "ButtonCancel")) {
        // The tag is set for every row, but the button is visible only where the record says the
        // request can be cancelled.
        cancel->setTag(index);
        cancel->setVisible(entry->cancel);
        Tap::onTap(cancel, this, &LobbyChangeRewardLayer::ButtonChangeRewardHistoryHandle);
    }
    engine::Node* first = childAs(row, "KeyText1");
    engine::Node* second = childAs(row, "KeyText2");
    engine::Node* third = childAs(row, "KeyText3");
    RowList::setText(row, "KeyText1", entry->typeName);
    // Every type other than "ITEM" is shown as a card, with its code and serial number. An item
    // shows its name and request state instead and hides the second line, value included, since
    // that value is a child of the key text.
    if (entry->type != "ITEM") {
        RowList::setText(first, "ValueText1", GUtils::ConvertMoneyToFormatString(entry->price));
        RowList::setText(row, "KeyText2", "Mã thẻ:");
        RowList::setText(second, "ValueText2", entry->code);
        RowList::setText(row, "KeyText3", "Số Serial:");
        RowList::setText(third, "ValueText3", entry->serial);
    } else {
        RowList::setText(first, "ValueText1", entry->itemName);
        RowList::setText(row, "KeyText3", "Tình trạng:");
        RowList::setText(third, "ValueText3", entry->requestState);
        if (second) second->setVisible(false);
    }
    RowList::setText(row, "CoinText", moneyText(entry->coin));
    RowList::setText(row, "DateTimeText", lineBreakAtFirstSpace(entry->datetime));
}

bool LobbyChangeRewardLayer::slotPlace(engine::Ref* sender, int& group, int& index) {
    auto* slot = dynamic_cast<engine::ui::Widget*>(sender);
    if (!slot || !slot->getParent()) return false;
    // Group and index come from two levels, the row and the slot, as fillGroups tagged them.
    // Negative tags are refused because the callers cast both to size_t, where -1 would become a
    // huge index.
    group = slot->getParent()->getTag();
    index = slot->getTag();
    return group >= 0 && index >= 0;
}

void LobbyChangeRewardLayer::ButtonChangeRewardCardHandle(engine::Ref* sender) {
    int g = 0, k = 0;
    // A held guard stops the question from opening, which also keeps chosenCard_ unchanged until
    // the reply that reads it. The index checks matter because the stored groups are replaced by
    // each reply.
    if (request_.isHeld() || !slotPlace(sender, g, k) ||
        static_cast<size_t>(g) >= cardGroups_.size())
        return;
    ChangeRewardCardListInfo* group = cardGroups_.at(static_cast<size_t>(g));
    if (static_cast<size_t>(k) >= group->cards.size()) return;
    // Holds a reference to the record, so a reload of the list while the question is open does not
    // destroy it.
    chosenCard_ = group->cards.at(static_cast<size_t>(k));
    ask(kCardTitle,
        "Bạn đã chọn loại thẻ " + chosenCard_->cardType + " " +
            GUtils::ConvertMoneyToShortString(faceValue(chosenCard_->price)) +
            ", bạn có đồng ý không?",
        &LobbyChangeRewardLayer::ButtonChangeRewardCardYes);
}

void LobbyChangeRewardLayer::ButtonChangeRewardItemHandle(engine::Ref* sender) {
    int g = 0, k = 0;
    // The same guard as for cards protects chosenItem_, so a card request under way also blocks
    // items.
    if (request_.isHeld() || !slotPlace(sender, g, k) ||
        static_cast<size_t>(g) >= itemGroups_.size())
        return;
    ChangeRewardItemListInfo* group = itemGroups_.at(static_cast<size_t>(g));
    if (static_cast<size_t>(k) >= group->items.size()) return;
    chosenItem_ = group->items.at(static_cast<size_t>(k));
    ask(kItemTitle,
        "Bạn đã chọn vật phẩm " + chosenItem_->manufacture + " " + chosenItem_->name + " " +
            chosenItem_->model + ", bạn có đồng ý không?",
        &LobbyChangeRewardLayer::ButtonChangeRewardItemYes);
}

void LobbyChangeRewardLayer::ButtonChangeRewardHistoryHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // The sign is tested before the cast to size_t. The held guard keeps chosenEntry_ fixed while
    // a request is under way.
    if (request_.isHeld() || !button || button->getTag() < 0 ||
        static_cast<size_t>(button->getTag()) >= history_.size()) {
        return;
    }
    chosenEntry_ = history_.at(static_cast<size_t>(button->getTag()));
    ask(kItemTitle, "Bạn có muốn hủy bỏ đổi thưởng này?",
        &LobbyChangeRewardLayer::ButtonChangeRewardHistoryYes);
}

void LobbyChangeRewardLayer::ButtonLinkHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button || button->getTag() < 0 ||
        static_cast<size_t>(button->getTag()) >= cardGroups_.size()) {
        return;
    }
    const std::string& url = cardGroups_.at(static_cast<size_t>(button->getTag()))->url;
    // Only web addresses go to the browser, whatever the service wrote.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
    NativeHelper::getInstance()->OpenWebURL(url);
}

void LobbyChangeRewardLayer::ask(const char* title, const std::string& text,
                                 void (LobbyChangeRewardLayer::*yes)(engine::Ref*)) {
    MessageBox::question(
        title, text, Tap::tapped(this, yes),
        Tap::tapped([](engine::ui::Widget* sender) { ButtonChangeRewardNo(sender); }));
}

void LobbyChangeRewardLayer::ButtonChangeRewardNo(engine::Ref*) {
    MessageBox::close();
}

void LobbyChangeRewardLayer::ButtonChangeRewardCardYes(engine::Ref*) {
    // startRequest comes first, because it also closes the question when nothing can be sent.
    // After it returns true, chosenCard_ is known to be set and can be dereferenced.
    if (!startRequest(chosenCard_ != nullptr)) return;
    ServerModel::getInstance()->ChangeRewardCard(requestReply([this](bool ok, std::string message) {
                                                     ChangeRewardCardCallback(ok, message);
                                                 }),
                                                 std::to_string(chosenCard_->itemId));
}

void LobbyChangeRewardLayer::ButtonChangeRewardItemYes(engine::Ref*) {
    if (!startRequest(chosenItem_ != nullptr)) return;
    ServerModel::getInstance()->ChangeRewardItem(requestReply([this](bool ok, std::string message) {
                                                     ChangeRewardItemCallback(ok, message);
                                                 }),
                                                 std::to_string(chosenItem_->itemId));
}

void LobbyChangeRewardLayer::ButtonChangeRewardHistoryYes(engine::Ref*) {
    if (!startRequest(chosenEntry_ != nullptr)) return;
    // A cancellation is identified by the history entry's own id, where cards and items send their
    // itemId.
    ServerModel::getInstance()->ChangeRewardHistory(
        requestReply(
            [this](bool ok, std::string message) { ChangeRewardHistoryCallback(ok, message); }),
        std::to_string(chosenEntry_->id));
}

bool LobbyChangeRewardLayer::startRequest(bool chosen) {
    MessageBox::close();
    // The guard is taken last, after the other conditions hold. Taken earlier, it would stay held
    // with no request on its way to settle it, and the request buttons would stop responding.
    return chosen && acceptsReplies() && request_.take();
}

void LobbyChangeRewardLayer::endRequest(bool ok, const std::string& message,
                                        const std::function<void()>& done) {
    // A refusal shows the service's message and skips done, so no coins are deducted and no list
    // is reloaded.
    if (!ok) {
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    done();
}

void LobbyChangeRewardLayer::ChangeRewardCardCallback(bool ok, const std::string& message) {
    // The local reference is captured by the lambda, so the record stays alive for the whole
    // success step whatever happens to chosenCard_.
    engine::RefPtr<ChangeRewardCardInfo> card = chosenCard_;
    if (!card) return;
    endRequest(ok, message, [card] {
        // The cost is booked locally as a negative credit: a card worth 12000 coins changes the
        // figures by -12000. The cast to a signed 64-bit type comes before the negation.
        UserModel::Instance()->getFigures().credit(-static_cast<int64_t>(card->value));
        MessageBox::notice(MessageBox::kTitleNotice, "Yêu cầu đổi thẻ cào " + card->cardType + " " +
                                                         card->price +
                                                         " đã thành công, xin vui lòng chờ duyệt.");
        ClaimCredit::postCountersChanged();
    });
}

void LobbyChangeRewardLayer::ChangeRewardItemCallback(bool ok, const std::string& message) {
    engine::RefPtr<ChangeRewardItemInfo> item = chosenItem_;
    if (!item) return;
    endRequest(ok, message, [item] {
        // Items are paid for in the same way as cards, from the value shown on the slot as its
        // price.
        UserModel::Instance()->getFigures().credit(-static_cast<int64_t>(item->value));
        MessageBox::notice(
            MessageBox::kTitleNotice,
            "Yêu cầu đổi vật phẩm " + item->manufacture + " " + item->name + " " + item->model +
                " đã thành công, chúng tôi sẽ liên hệ với bạn trong thời gian sớm nhất.");
        ClaimCredit::postCountersChanged();
    });
}

void LobbyChangeRewardLayer::ChangeRewardHistoryCallback(bool ok, const std::string& message) {
    endRequest(ok, message, [this, message] {
        // Loads directly, without the tab delay, so the list shows the entry's new state.
        loadTab(TAB_HISTORY);
        // The user's figures are requested anew here instead of being adjusted by a locally
        // computed amount, as the card and item replies do.
        UserModel::Instance()->UpdateBaseUserInfo();
        MessageBox::notice(MessageBox::kTitleNotice, message);
    });
}
