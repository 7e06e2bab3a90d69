#include "lobby/features/LobbyRewardLayer.h"

#include <algorithm>

#include "framework/popups/MessageBox.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shells/ClaimCredit.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

FeatureScreen::Options LobbyRewardLayer::options() const {
    return {Show::SLIDE, Load::PLAIN, Close::TOP_BAR, {}};
}

void LobbyRewardLayer::build() {
    showBalance();
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
    if (list_) list_->setVisible(false);
}

void LobbyRewardLayer::load() {
    ServerModel::getInstance()->GetRewardInfo(reply<ServerModel::RewardListCallback>(
        [this](engine::RefVector<RewardInfo> rewards) { GetInfoCallback(rewards); }));
}

void LobbyRewardLayer::showBalance() {
    RowList::setText(childAs(root, "BottomBorder"), "Text",
                     moneyText(UserModel::Instance()->getUserInfo()->coin));
}

void LobbyRewardLayer::GetInfoCallback(const engine::RefVector<RewardInfo>& rewards) {
    if (rewards.empty() || !list_) return;
    list_->setVisible(true);
    RowList::fill<RewardInfo>(
        list_, rowTemplate_, rewards, rewards_,
        [this](engine::ui::Widget* row, RewardInfo* reward, int index) {
            fillRow(row, reward, index);
        });
}

void LobbyRewardLayer::fillRow(engine::ui::Widget* row, RewardInfo* reward, int index) {
    RowList::shadeEvenRow(row, index, kShadeOpacity);
    std::string date = reward->date;
    std::replace(date.begin(), date.end(), ' ', '\n');
    RowList::setText(row, "DateTime", date);
    RowList::setText(row, "Content", reward->title);
    RowList::setText(row, "Coin", moneyText(reward->value));
    if (auto* button = childAs<engine::ui::Widget>(row, "Button")) {
        button->setTag(index);
        Tap::onTap(button, this, &LobbyRewardLayer::ButtonItemHandle);
    }
}

void LobbyRewardLayer::ButtonItemHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (collect_.isHeld() || !button || button->getTag() < 0) return;
    engine::RefPtr<RewardInfo> reward = rewards_.at(static_cast<size_t>(button->getTag()));
    if (!reward || !collect_.take()) return;
    collectButton_ = button;
    button->setEnabled(false);
    ServerModel::getInstance()->GetReward(
        reply<ServerModel::ResultCallback>([this, reward](bool ok, std::string message) {
            ButtonItemCallback(ok, message);
            if (ok) collected(reward);
        })
            .settling(collect_,
                      [this] {
                          if (collectButton_) collectButton_->setEnabled(true);
                          collectButton_ = nullptr;
                      }),
        reward->id, reward->type);
}

void LobbyRewardLayer::ButtonItemCallback(bool ok, const std::string& message) {
    if (ok) return;
    if (collectButton_) collectButton_->setEnabled(true);
    collectButton_ = nullptr;
    MessageBox::notice(MessageBox::kTitleError, message);
}

void LobbyRewardLayer::collected(RewardInfo* reward) {
    // The coins fly under the same guard: no other collect until they land.
    collect_.take();
    UserModel::Instance()->getFigures().credit(reward->value);
    ClaimCredit::postCountersChanged();
    ClaimCredit::flyCoins(this, collectButton_, childAs(root, "BottomBorder/Text"),
                          [this] { landed(); });
}

void LobbyRewardLayer::landed() {
    showBalance();
    if (collectButton_) collectButton_->setVisible(false);
    collectButton_ = nullptr;
    collect_.release();
}
