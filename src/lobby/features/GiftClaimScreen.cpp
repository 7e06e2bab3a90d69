/*
 * Carries a gift claim from the tap to the updated balance line. ButtonReceiveHandle takes the
 * claim guard and calls the subclass's sendClaim, whose reply leads to claimDone; claimUnanswered
 * covers a claim without an answer. The button and the guard together stop a second claim while
 * one is under way.
 */
#include "lobby/features/GiftClaimScreen.h"

#include "framework/popups/MessageBox.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "shells/ClaimCredit.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

FeatureScreen::Options GiftClaimScreen::options() const {
    return {Show::POPUP, Load::PLAIN, Close::PROMOTION, {}};
}

std::vector<engine::Node*> GiftClaimScreen::openers() const {
    return {LobbyAnnounmentDetailLayer::existingInstance()};
}

void GiftClaimScreen::build() {
    button_ = childAs<engine::ui::Widget>(root, "ButtonReceive");
    bindTap("ButtonReceive", &GiftClaimScreen::ButtonReceiveHandle);
}

void GiftClaimScreen::showClaimable(bool canGet) {
    if (engine::Node* note = childAs(root, "RewardText")) note->setVisible(!canGet);
    if (button_) {
        button_->setBright(canGet);
        button_->setEnabled(canGet);
    }
}

void GiftClaimScreen::showBalance() {
    RowList::setText(childAs(root, "MoneyBorder"), "Text",
                     moneyText(UserModel::Instance()->getUserInfo()->coin));
}

void GiftClaimScreen::ShowRewardText() {
    if (engine::Node* note = childAs(root, "RewardText")) note->setVisible(true);
}

void GiftClaimScreen::ButtonReceiveHandle(engine::Ref*) {
    // The guard is taken last, so a tap turned away by an earlier test does not leave it held.
    if (giftValue() <= 0 || !button_ || !button_->isEnabled() || !claim_.take()) return;
    // Only enabled changes, not bright, so a refusal just has to enable the button again.
    button_->setEnabled(false);
    sendClaim();
}

void GiftClaimScreen::claimUnanswered() {
    if (button_) button_->setEnabled(true);
}

void GiftClaimScreen::claimDone(bool ok) {
    if (!ok) {
        if (button_) button_->setEnabled(true);
        MessageBox::notice(MessageBox::kTitleError, kAlreadyClaimed);
        return;
    }
    // Claimed for the rest of the screen's life.
    if (button_) {
        button_->setBright(false);
        button_->setEnabled(false);
    }
    // Credited before the coins fly, so the balance does not depend on the animation, and
    // showBalance reads the new total when they land.
    UserModel::Instance()->getFigures().credit(giftValue());
    if (countersAtOnce()) ClaimCredit::postCountersChanged();
    ClaimCredit::flyCoins(this, button_, childAs(root, "MoneyBorder/Text"), [this] {
        showBalance();
        ShowRewardText();
        if (!countersAtOnce()) ClaimCredit::postCountersChanged();
    });
}
