/*
 * Shows a gift with a countdown drawn as four separate digits. The load step asks for the record,
 * and GetInfoCallback stores it, draws once and schedules UpdateGoldHour. Drawing and counting
 * share timeCd in that record: each pass draws the stored value, then lowers it for the next one.
 */
#include "lobby/features/LobbyGoldHourLayer.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

namespace {

const char* const kTick = "goldhour-countdown";

void setDigit(engine::Node* border, const char* name, int digit, float fontSize) {
    auto* label = childAs<engine::ui::Text>(border, name);
    if (!label) return;
    label->setFontSize(fontSize);
    label->setString(std::to_string(digit));
}

}  // namespace

LobbyGoldHourLayer::~LobbyGoldHourLayer() {
    unschedule(kTick);
}

void LobbyGoldHourLayer::load() {
    ServerModel::getInstance()->GetGoldHourInfo(reply<ServerModel::GoldHourCallback>(
        [this](GoldHourInfo* info) { GetInfoCallback(info); }));
}

void LobbyGoldHourLayer::GetInfoCallback(GoldHourInfo* info) {
    if (!info) return;
    info_ = info;
    RowList::setText(root, "MessageText", info->msg);
    showClaimable(info->canGet);
    UpdateGoldHour(0);
    // The key names this timer so that the destructor can unschedule it, as the lambda uses the
    // screen through this.
    schedule([this](float dt) { UpdateGoldHour(dt); }, kTickSeconds, kTick);
}

void LobbyGoldHourLayer::UpdateGoldHour(float) {
    if (!info_) return;
    // The countdown stops at zero rather than showing negative time.
    const int seconds = std::max(0, info_->timeCd);
    // With 5400 seconds, hours is 1 and minutes is 90 - 60 = 30, drawn as 0, 1, 3, 0.
    const int hours = seconds / 3600;
    const int minutes = std::max(0, seconds / 60 - 60 * hours);
    engine::Node* hourBorder = childAs(root, "HourBorder");
    engine::Node* minuteBorder = childAs(root, "MinusBorder");
    setDigit(hourBorder, "Text1", hours / 10, kDigitFontSize);
    setDigit(hourBorder, "Text2", hours % 10, kDigitFontSize);
    setDigit(minuteBorder, "Text1", minutes / 10, kDigitFontSize);
    setDigit(minuteBorder, "Text2", minutes % 10, kDigitFontSize);
    showBalance();
    // Lowered after drawing, so the immediate first pass shows the full time. The elapsed time
    // passed in isn't used: a pass counts as kTickSeconds.
    info_->timeCd = std::max(0, seconds - static_cast<int>(kTickSeconds));
}

void LobbyGoldHourLayer::sendClaim() {
    ServerModel::getInstance()->GetGoldHour(
        claimReply<ServerModel::FlagCallback>([this](bool ok) { GetGoldHourCallBack(ok); }));
}

void LobbyGoldHourLayer::GetGoldHourCallBack(bool ok) {
    claimDone(ok);
}
