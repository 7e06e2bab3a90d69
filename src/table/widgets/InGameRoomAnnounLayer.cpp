/*
 * Creates three banners and ties them to backgrounds found by name under the layer's root, once
 * the base init has succeeded.
 */
#include "table/widgets/InGameRoomAnnounLayer.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "util/ChildAs.h"

namespace {

// Gives `banner` its background (a child of the layer's root) and that background's "Text".
template <class Banner>
Banner* makeBanner(engine::Node* root, const char* backgroundName) {
    Banner* banner = Banner::create();
    auto* background = childAs<engine::ui::Widget>(root, backgroundName);
    auto* text = childAs<engine::ui::Text>(background, "Text");
    // The two widgets are looked up even when create gives no banner; only this call depends on
    // it, so a failed banner leaves a null field and the others are still built.
    if (banner) banner->setWidgets(background, text);
    return banner;
}

}  // namespace

bool InGameRoomAnnounLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    initDataStudio();
    return true;
}

void InGameRoomAnnounLayer::initDataStudio() {
    addToDestroyList = true;
    roomAnnoun = makeBanner<RoomAnnoun>(root, "room_background");
    matchAnnoun = makeBanner<MatchAnnoun>(root, "match_background");
    lowPingAnnoun = makeBanner<LowPingAnnoun>(root, "ping_background");
}
