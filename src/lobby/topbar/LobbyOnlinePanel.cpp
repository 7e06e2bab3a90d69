/*
 * Requests the online count and the avatar addresses and draws them into the bar's panel. Both
 * replies are handed to the bar's own callbacks, not directly to the two show methods, which only
 * write to widgets and can be called with any values.
 */
#include "lobby/topbar/LobbyOnlinePanel.h"

#include "engine/ui/ImageView.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/LobbyUi.h"
#include "lobby/topbar/TopBarWidgets.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"
#include "util/ImageDownloader.h"

void LobbyOnlinePanel::requestOnlineCount() {
    ServerModel::getInstance()->GetUserOnline(ServerModel::CountCallback(
        &bar_, [this](int count) { bar_.GetUserOnlineCallback(count); }));
}

void LobbyOnlinePanel::requestAvatars() {
    ServerModel::getInstance()->Get5AvatarInfo(ServerModel::AvatarListCallback(
        &bar_, [this](std::vector<std::string> urls) { bar_.Get5AvatarUserCallback(urls); }));
}

void LobbyOnlinePanel::showOnlineCount(int count) {
    TopBarWidgets::setText(childAs(bar_.root, "ListOnlineLayerPanel/NumOnlineText"),
                           std::to_string(count));
}

void LobbyOnlinePanel::showAvatars(const std::vector<std::string>& urls) {
    engine::Node* panel = childAs(bar_.root, "ListOnlineLayerPanel");
    for (size_t i = 0; i < urls.size(); ++i) {
        // Widget names count from 1, so urls[0] goes to "AvatarPlayer1". The first name without a
        // widget ends the loop; with fewer addresses than places, the remaining pictures stay as
        // they were.
        const std::string name = "AvatarPlayer" + std::to_string(i + 1);
        auto* image = childAs<engine::ui::ImageView>(panel, name);
        if (!image) break;
        // Fetched on every list: the players online change their pictures behind one address.
        ImageDownloader::getInstance().load(image, urls[i], "", ".png",
                                            ImageDownloader::Freshness::REFRESH);
    }
}
