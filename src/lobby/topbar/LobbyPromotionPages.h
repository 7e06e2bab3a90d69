#pragma once

#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class AnnounmentInfo;
class LobbyTopControlLayer;
class PromotionInfo;

// The promotions tab of the lobby's top bar: one banner page per promotion with its dot and
// count badge, a banner opening its promotion's screen, and the start-up announcement that
// offers to open the announcements. Part of the bar, living as long as it; replies are tied to the
// bar, so those that come after it are dropped. Main thread only.
class LobbyPromotionPages {
public:
    explicit LobbyPromotionPages(LobbyTopControlLayer& bar) : bar_(bar) {}

    // Finds the tab, the banner pages and the dots, and keeps the two templates.
    void setUp();
    // The tab selected: the banners shown and asked for again.
    void open();
    // The other tab selected: the banners hidden, this tab bright and enabled.
    void leave();

    void requestNoticeList();
    void showNoticeList(bool ok, PromotionInfo* info, const std::string& message);
    // The current banner full size, lit and tappable; the others dimmed and disabled.
    void highlightCurrent();
    // Opens the screen of the tapped banner's promotion kind.
    void openPromotion(engine::Ref* sender);

    void requestAnnouncement();
    void showAnnouncement(AnnounmentInfo* info);
    void openAnnouncements();

    engine::ui::Button* buttonKM = nullptr;
    // Read only while a promotion reply is being shown.
    PromotionInfo* promotionInfo = nullptr;
    engine::RefPtr<engine::ui::Widget> noticePageTemplate;
    engine::RefPtr<engine::ui::Widget> slideDotTemplate;

private:
    LobbyTopControlLayer& bar_;
};
