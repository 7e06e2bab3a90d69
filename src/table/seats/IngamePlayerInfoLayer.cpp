/*
 * Asks the service for a named player's statistics and writes the record that comes back into the
 * popup's widgets. Init has to run first, since the widgets are looked up under root by path.
 * Lookups are repeated at each fill and nothing of the record is stored, so a later reply simply
 * overwrites the texts.
 */
#include "table/seats/IngamePlayerInfoLayer.h"

#include <cstdio>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/ServerModel.h"
#include "net/records/ProfileStatisticsInfo.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"
#include "util/ImageDownloader.h"
#include "util/Tap.h"

namespace {

// A node that is missing or is no text is passed over, so a layout without one of the fields still
// shows the others.
void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) label->setString(text);
}

}  // namespace

bool IngamePlayerInfoLayer::init(GModuleID* id) {
    if (!TablePopup::init(id)) return false;
    Tap::onTap(childAs<engine::ui::Widget>(root, "Panel/ButtonClose"), this,
               &IngamePlayerInfoLayer::onCloseButtonHandle);
    return true;
}

void IngamePlayerInfoLayer::GetFriendProfile(const std::string& username) {
    // The answer comes later, so the callback goes through reply(), not straight to the service;
    // its lambda uses this.
    ServerModel::getInstance()->GetFriendProfileStatistics(
        reply<ServerModel::ProfileStatisticsCallback>(
            [this](ProfileStatisticsInfo* info) { UpdateProfileStatisticInfo(info); }),
        username);
}

void IngamePlayerInfoLayer::UpdateProfileStatisticInfo(ProfileStatisticsInfo* info) {
    if (!info) return;
    engine::Node* avatar = childAs(root, "Panel/Avatar");
    auto* picture = dynamic_cast<engine::ui::ImageView*>(avatar);
    // Addresses of five characters or fewer are not loaded, and the picture stays as it is.
    if (picture && info->avatar.size() > 5) ImageDownloader::getInstance().load(picture, info->avatar);
    setText(childAs(root, "Panel/Name"), info->name);
    setText(childAs(root, "Panel/Coin"), GUtils::ConvertMoneyToFormatString(info->coin) + " Xu");
    // One buffer serves both lines: setText takes a std::string, so the text is copied before the
    // second print. The longest first line, with two 32-bit numbers, is 36 bytes, because the
    // accented letters take three bytes each in UTF-8.
    char line[64];
    std::snprintf(line, sizeof line, "Tỉ lệ: %d / %d", info->win, info->lose);
    setText(childAs(root, "Panel/NumWin"), line);
    // The cast makes the argument match %ld whatever integer type the record uses.
    std::snprintf(line, sizeof line, "%d / %ld", info->level, static_cast<long>(info->point));
    setText(childAs(root, "Panel/LevelPoint"), line);
    // Level 0 shows no VIP marks; 1 and above show both.
    const bool vip = info->vipLevel >= 1;
    // The marks are children of the avatar, so without it there is nothing more to set; the texts
    // above are already written.
    if (!avatar) return;
    if (engine::Node* border = childAs(avatar, "BorderVip")) border->setVisible(vip);
    if (engine::Node* icon = childAs(avatar, "IconVip")) icon->setVisible(vip);
}

void IngamePlayerInfoLayer::onCloseButtonHandle(engine::Ref*) { onHide(); }

void IngamePlayerInfoLayer::onHide() { closeNow(); }
