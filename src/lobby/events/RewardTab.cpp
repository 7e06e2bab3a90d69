/*
 * Lists the user's unclaimed rewards and runs a claim from tap to refreshed list. GetInfoCallback
 * stores the rewards and tags each row and button with its index; a tap uses that tag to find the
 * reward, takes the guard and sends the claim. A paid reply credits the amount, starts the coin
 * flight and ends in landed(), which frees the guard and requests the list again. A refused claim
 * stops at an error box.
 */
#include "lobby/events/RewardTab.h"

#include "engine/actions/Actions.h"
#include "engine/ui/ListView.h"
#include "framework/effects/FlyMoneyComponent.h"
#include "framework/popups/MessageBox.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "shells/ClaimCredit.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/Tap.h"

using namespace EventRows;

namespace {

UserInfo* user() {
    return UserModel::Instance()->getUserInfo();
}

}  // namespace

ServerModel::ResultCallback RewardTab::claimReply() {
    return reply<ServerModel::ResultCallback>(
               [this](bool ok, std::string message) { ButtonItemCallback(ok, message); })
        .settling(claim_);
}

void RewardTab::buildContent() {
    showBalance();
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void RewardTab::showBalance() {
    UserInfo* info = user();
    setText(childAs(root, "BottomBorder"), "Text", moneyText(info ? info->coin : 0));
}

void RewardTab::GetInfoCallback(const std::vector<EventReward>& rewards, bool ok,
                                const std::string& message) {
    if (!ok) {
        showError(failureTitle(), message);
        return;
    }
    if (!list_) return;
    list_->removeAllItems();
    // Replaced together with the rows, because button tags are indexes into this vector. A failed
    // reply returns earlier and leaves both the old rows and the old rewards in place.
    rewards_ = rewards;
    if (rewards_.empty()) return;
    int index = 0;
    for (const EventReward& reward : rewards_) {
        engine::ui::Widget* row = rowTemplate_ ? rowTemplate_->clone() : nullptr;
        if (!row) break;
        // The third reward gets tag 2 on its row and button: the button's tag finds rewards_[2] on
        // a tap, the row's tag finds the flight's starting point after payment.
        row->setTag(index);
        list_->pushBackCustomItem(row);
        RowList::shadeEvenRow(row, index, kShadeOpacity);
        setText(row, "DateTime", twoLines(reward.date));
        setText(row, "Content", reward.title);
        if (engine::ui::Widget* button = childAs<engine::ui::Widget>(row, "Button")) {
            button->setTag(index);
            Tap::onTap(button, this, &RewardTab::ButtonItemHandle);
        }
        ++index;
    }
    list_->refreshView();
    list_->setVisible(true);
}

void RewardTab::ButtonItemHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // One claim at a time, until its coins have landed and the list is fresh: a second tap on
    // the same row would be paid twice, or pair a reply with the wrong reward.
    if (!button || claim_.isHeld() || !acceptsReplies()) return;
    const int index = button->getTag();
    // The guard is taken last, so that a bad index cannot leave it held with no request to settle
    // it.
    if (index < 0 || static_cast<size_t>(index) >= rewards_.size() || !claim_.take()) return;
    // A copy, not an index: the reply credits this amount even if the list has been replaced
    // meanwhile.
    claimed_ = rewards_[static_cast<size_t>(index)];
    claimedRow_ = index;
    requestClaim(number(claimed_.id));
}

void RewardTab::ButtonItemCallback(bool ok, const std::string& message) {
    if (!ok) {
        showError(MessageBox::kTitleError, message);
        return;
    }
    // Held again until the coins have landed and the list is asked for again.
    claim_.take();
    UserModel::Instance()->getFigures().credit(claimed_.amount);
    ClaimCredit::postCountersChanged();

    engine::Node* row = RowList::rowTagged(list_, claimedRow_);
    engine::Node* button = childAs(row, "Button");
    engine::Node* balance = childAs(root, "BottomBorder/Text");
    // The claim is already paid at this point, so a missing button or balance line skips only the
    // flight; landed() must still run to free the guard.
    if (!button || !balance) {
        landed();
        return;
    }
    const engine::Vec2 from = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    engine::Vec2 to = balance->convertToWorldSpace(
        engine::Vec2(balance->getContentSize().width / 2, balance->getContentSize().height / 2));
    // Moves the target from the centre of the balance text by half its width, towards its right
    // end.
    to.x += balance->getContentSize().width / 2;
    FlyMoneyComponent* flight = FlyMoneyComponent::create();
    if (!flight) {
        landed();
        return;
    }
    // The flight is the tab's child: closing the tab ends it before it lands.
    flight->SetComponentInfo(from, to, engine::CallFunc::create([this] { landed(); }));
    addChild(flight, kFlightZOrder);
}

// Common end of a paid claim, with or without a flight. The balance line is rewritten only now,
// although the credit was made earlier, so the number changes as the coins arrive.
void RewardTab::landed() {
    claim_.release();
    showBalance();
    requestList();
}
