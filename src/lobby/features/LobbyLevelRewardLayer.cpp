/*
 * Lists level rewards and lets the player claim them one by one. Each row's button is tagged with
 * its index into rewards_, which ButtonReceiveHandle uses to find the record. A tap takes claim_
 * and dims the button before the request goes out; GetLevelRewardCallBack then marks the record,
 * credits the amount and announces the change. If no answer comes, the settling step gives the
 * button its former look back.
 */
#include "lobby/features/LobbyLevelRewardLayer.h"

#include <string>

#include "engine/base/WeakRef.h"
#include "framework/popups/MessageBox.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shells/ClaimCredit.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

std::string claimedText(const std::string& amount) {
    return "Bạn đã nhận thưởng thành công " + amount + " Xu";
}

}  // namespace

FeatureScreen::Options LobbyLevelRewardLayer::options() const {
    return {Show::POPUP, Load::PLAIN, Close::PROMOTION, {"ListView"}};
}

std::vector<engine::Node*> LobbyLevelRewardLayer::openers() const {
    return {LobbyAnnounmentDetailLayer::existingInstance()};
}

void LobbyLevelRewardLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void LobbyLevelRewardLayer::load() {
    ServerModel::getInstance()->GetLevelRewardList(reply<ServerModel::LevelRewardListCallback>(
        [this](engine::RefVector<LevelRewardInfo> rewards, bool ok, std::string message) {
            GetInfoCallback(rewards, ok, message);
        }));
}

void LobbyLevelRewardLayer::GetInfoCallback(const engine::RefVector<LevelRewardInfo>& rewards,
                                            bool ok, const std::string& message) {
    if (!ok) {
        // A failed load empties the list, so no rows from an earlier load stay under the error.
        if (list_) list_->removeAllItems();
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    RowList::fill<LevelRewardInfo>(
        list_, rowTemplate_, rewards, rewards_,
        [this](engine::ui::Widget* row, LevelRewardInfo* reward, int index) {
            fillRow(row, reward, index);
        });
}

void LobbyLevelRewardLayer::fillRow(engine::ui::Widget* row, LevelRewardInfo* reward, int index) {
    RowList::shadeEvenRow(row, index);
    RowList::setText(row, "LevelText", std::to_string(reward->level));
    RowList::setText(row, "MoneyText", moneyText(reward->value));
    auto* button = childAs<engine::ui::Widget>(row, "Button");
    if (!button) return;
    button->setTag(index);
    Tap::onTap(button, this, &LobbyLevelRewardLayer::ButtonReceiveHandle);
    // Status 1 can be claimed and 0 hides the button. Any other value, such as the 2 set after a
    // claim, shows it disabled, dimmed and labelled as received.
    const bool claimable = reward->status == 1;
    button->setBright(claimable);
    button->setEnabled(claimable);
    button->setVisible(reward->status != 0);
    if (reward->status != 0 && !claimable) {
        button->setOpacity(kClaimedOpacity);
        RowList::setText(button, "Text", kClaimedLabel);
    }
}

void LobbyLevelRewardLayer::ButtonReceiveHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    // The tag is checked against the current rewards_ before it is used as an index.
    if (claim_.isHeld() || !button || button->getTag() < 0 ||
        static_cast<size_t>(button->getTag()) >= rewards_.size()) {
        return;
    }
    // The lambda below keeps this reference, so the reply has its record even if rewards_ has been
    // refilled by then.
    engine::RefPtr<LevelRewardInfo> reward = rewards_.at(static_cast<size_t>(button->getTag()));
    // The guard is taken last: the status test comes first in the condition, so a reward that
    // can't be claimed never leaves claim_ held.
    if (!reward || reward->status != 1 || !claim_.take()) return;
    // Read before the button is dimmed, because the settling step needs the earlier value to
    // restore it.
    const uint8_t opacity = button->getOpacity();
    button->setBright(false);
    button->setEnabled(false);
    button->setOpacity(kClaimingOpacity);
    // A weak reference, since the row may be gone by the time the request settles; the button is
    // then simply left alone.
    engine::WeakRef<engine::ui::Widget> tapped(button);
    ServerModel::getInstance()->GetLevelReward(
        reply<ServerModel::ResultCallback>([this, reward](bool ok, std::string message) {
            GetLevelRewardCallBack(reward, ok, message);
        })
            .settling(claim_,
                      [tapped, opacity] {
                          // No answer: the reward may still be claimed.
                          if (engine::ui::Widget* again = tapped.get()) {
                              again->setBright(true);
                              again->setEnabled(true);
                              again->setOpacity(opacity);
                          }
                      }),
        std::to_string(reward->id));
}

void LobbyLevelRewardLayer::GetLevelRewardCallBack(LevelRewardInfo* reward, bool ok,
                                                   const std::string& message) {
    if (!reward) return;
    // A refused claim leaves its button off: the service has said no to this reward.
    if (!ok) {
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    // With status 2, the check in ButtonReceiveHandle turns away another claim of this record.
    reward->status = 2;
    // The amount comes from the record, not from the reply, and is credited before the counters
    // are announced as changed.
    UserModel::Instance()->getFigures().credit(reward->value);
    MessageBox::notice(MessageBox::kTitleNotice,
                       claimedText(GUtils::ConvertMoneyToFormatString(reward->value)));
    ClaimCredit::postCountersChanged();
}
