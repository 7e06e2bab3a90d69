/*
 * Builds the promotion banners from a server reply, keeps their look in step with the page in
 * front and opens the screen behind a tapped one. setUp() comes first, as the pages and dots are
 * cloned from the templates it keeps. open() requests the list, whose reply goes to the bar's
 * callback, and showNoticeList() rebuilds pages and dots in pairs, so that one index serves both.
 * Each banner button carries its promotion kind as its tag, which openPromotion() reads back to
 * choose the screen. The start-up announcement is a separate request that ends in a question box.
 */
#include "lobby/topbar/LobbyPromotionPages.h"

#include "engine/actions/ScaleTo.h"
#include "engine/base/Color4B.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/LobbyUi.h"
#include "lobby/features/LobbyDepositCardLayer.h"
#include "lobby/topbar/TopBarWidgets.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "net/ServerModel.h"
#include "net/records/AnnounmentInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/PromotionTag.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

using namespace TopBarWidgets;

namespace {

constexpr float kNoticeTurnThreshold = 30.f;
constexpr float kScaleTime = 0.2f;
// Applied to the height alone: a banner that is not current keeps its full width and shrinks to 80
// percent vertically.
constexpr float kDimScale = 0.8f;
constexpr int kBannerBadgeCap = 99;
const char* const kDotCurrent = "res/LobbyScene/Slide_dot_2.png";
const char* const kDotOther = "res/LobbyScene/Slide_dot_1.png";
const engine::Color4B kFeedCrabOutline(177, 8, 92, 255);

// The screen a promotion kind opens.
GModuleID* promotionScreen(int tag) {
    // Unlike PromotionTargets::forKind(), an announcement has a screen here, the announcements
    // list. The two top-up kinds share one screen and are told apart in openPromotion(); an
    // unknown kind gives null, which makes the tap do nothing.
    switch (tag) {
        case PROMOTION_ANNOUNCEMENT:
            return ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER;
        case PROMOTION_CARD_TOPUP:
            return ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER;
        case PROMOTION_VIP_CODE_CHAT:
            return ModuleIdDefine::LOBBY_VIP_CODE_CHAT_LAYER;
        case PROMOTION_RECEIVE_GOLD:
            return ModuleIdDefine::LOBBY_RECEIVE_GOLD_LAYER;
        case PROMOTION_DAILY_LUCKY:
            return ModuleIdDefine::LOBBY_DAILY_REWARD_LAYER;
        case PROMOTION_SUPER_SUNDAY:
            return ModuleIdDefine::LOBBY_SUPER_SUNDAY_LAYER;
        case PROMOTION_REFUND:
            return ModuleIdDefine::LOBBY_REFUND_LAYER;
        case PROMOTION_FEED_CRAB:
            return ModuleIdDefine::LOBBY_NUOI_CUA_LAYER;
        case PROMOTION_GOLD_HOUR:
            return ModuleIdDefine::LOBBY_GOLD_HOUR_LAYER;
        case PROMOTION_VIP_USER:
            return ModuleIdDefine::LOBBY_VIP_USER_LAYER;
        case PROMOTION_LEVEL_REWARD:
            return ModuleIdDefine::LOBBY_LEVEL_REWARD_LAYER;
        case PROMOTION_FIRST_TOPUP:
            return ModuleIdDefine::LOBBY_DEPOSIT_CARD_LAYER;
        default:
            return nullptr;
    }
}

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// One banner's button: picture, kind, badge, caption and, for the feed crab, its total.
void fillBanner(engine::ui::Button* button, const PromotionInfo& info, size_t i, int tag) {
    const std::string picture = "res/TinhnangExtras/Promotion_" + std::to_string(tag) + ".jpg";
    button->loadTextures(picture, picture, picture, PictureType::LOCAL);
    // The tag is the only record of the kind on the button, so openPromotion() depends on it.
    button->setTag(tag);
    const int badgeCount = info.numberReward[i];
    // With no rewards the badge stays as the template has it, since nothing here hides it. A count
    // of 99 shows "99", while 100 shows "+99".
    if (badgeCount > 0) {
        engine::Node* badge = childAs(button, "IconNotifi");
        showNode(badge, true);
        setText(childAs(badge, "Text"),
                badgeCount <= kBannerBadgeCap ? std::to_string(badgeCount) : "+99");
    }
    if (auto* caption = childAs<engine::ui::Text>(button, "Text")) {
        // The captions may be fewer than the banners; a missing one becomes empty text instead of
        // keeping the template's.
        caption->setString(i < info.detail.size() ? info.detail[i] : std::string());
        caption->enableOutline(engine::Color4B::BLACK, 2);
    }
    if (tag == PROMOTION_FEED_CRAB) {
        if (auto* total = childAs<engine::ui::Text>(button, "Reward")) {
            total->setString(shortCoins(info.feedCrabTotalReward));
            total->enableOutline(kFeedCrabOutline, 1);
            total->setVisible(true);
        }
    }
}

}  // namespace

void LobbyPromotionPages::setUp() {
    engine::Node* root = bar_.root;
    buttonKM = childAs<engine::ui::Button>(bar_.root, "ButtonKM");
    // The promotions tab starts as the selected one, yet a tap on it still reloads the banners.
    if (buttonKM) buttonKM->setBright(false);
    if (auto* notices = childAs<engine::ui::PageView>(root, "NoticeListView")) {
        notices->setBrightStyle(engine::ui::Widget::BrightStyle::HIGHLIGHT);
        notices->setCustomScrollThreshold(kNoticeTurnThreshold);
        // Page turns are reported to the bar's handler, not handled here.
        notices->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) {
                bar_.pageViewEvent(sender, type);
            });
        // Kept before any reply can clear the pages. If this template or the one for the dots is
        // missing, showNoticeList() returns without drawing.
        noticePageTemplate = takeTemplate(notices);
    }
    slideDotTemplate = takeTemplate(childAs<engine::ui::Widget>(root, "ListSlideDot"));
}

void LobbyPromotionPages::open() {
    // The selected tab is set inactive, so it cannot be tapped again until leave() makes it
    // active.
    setActive(buttonKM, false);
    showNode(childAs(bar_.root, "NoticeListView"), true);
    showNode(childAs(bar_.root, "ListSlideDot"), true);
    requestNoticeList();
}

void LobbyPromotionPages::leave() {
    setActive(buttonKM, true);
    showNode(childAs(bar_.root, "NoticeListView"), false);
    showNode(childAs(bar_.root, "ListSlideDot"), false);
}

void LobbyPromotionPages::requestNoticeList() {
    ServerModel::getInstance()->GetNoticeList(ServerModel::NoticeListCallback(
        &bar_, [this](bool ok, PromotionInfo* info, std::string message) {
            bar_.getListNoticeCallback(ok, info, message);
        }));
}

void LobbyPromotionPages::showNoticeList(bool ok, PromotionInfo* info,
                                         const std::string& message) {
    // On failure only the message appears; the banners of an earlier reply stay, because nothing
    // has been cleared yet.
    if (!ok || !info) {
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    auto* notices = childAs<engine::ui::PageView>(bar_.root, "NoticeListView");
    auto* dots = childAs<engine::ui::ListView>(bar_.root, "ListSlideDot");
    // All four parts are checked before the old pages go, so that pages and dots are either both
    // rebuilt or both left alone.
    if (!notices || !dots || !noticePageTemplate || !slideDotTemplate) return;
    // Borrowed for the length of this method and set back to null at the end, so the pointer does
    // not outlast the reply being shown.
    promotionInfo = info;
    notices->removeAllPages();
    dots->removeAllItems();

    // The first page is the fallback when no banner has the default kind.
    ssize_t current = 0;
    for (size_t i = 0; i < info->numberReward.size(); ++i) {
        // numberReward decides how many banners there are. A banner beyond the end of the
        // promotion list gets kind 0, for which promotionScreen() has no screen.
        const int tag = i < info->promotion.size() ? info->promotion[i] : 0;
        engine::ui::Widget* page = noticePageTemplate->clone();
        engine::ui::Widget* dot = slideDotTemplate->clone();
        if (auto* button = childAs<engine::ui::Button>(page, "Button")) {
            fillBanner(button, *info, i, tag);
            Tap::onTap(button, &bar_, &LobbyTopControlLayer::onTapButtonPromotionHandle);
        }
        notices->addPage(page);
        dots->pushBackCustomItem(dot);
        if (tag == info->defaultPromotion) {
            // Read after the page was added, so the index is the count less one: a match on the
            // third banner gives 3 - 1 = 2. If several match, the last one wins.
            current = static_cast<ssize_t>(notices->getItems().size()) - 1;
        }
    }
    // The order matters: the refresh lays out the new dots, the strip then takes the size of its
    // content, and the position is worked out from that new size.
    dots->refreshView();
    dots->setContentSize(dots->getInnerContainerSize());
    dots->updateSizeAndPosition();
    // Comes after the loop, since the page to scroll to must already exist.
    notices->scrollToPage(current);
    highlightCurrent();
    promotionInfo = nullptr;
}

void LobbyPromotionPages::highlightCurrent() {
    auto* notices = childAs<engine::ui::PageView>(bar_.root, "NoticeListView");
    auto* dots = childAs<engine::ui::ListView>(bar_.root, "ListSlideDot");
    if (!notices) return;
    const ssize_t current = notices->getCurrentPageIndex();
    const ssize_t count = static_cast<ssize_t>(notices->getItems().size());
    for (ssize_t i = 0; i < count; ++i) {
        engine::ui::Widget* page = notices->getItem(i);
        if (!page) continue;
        // Dots are matched to pages by index. Without a dot list the banners are still lit and
        // dimmed, as each icon is checked before use.
        auto* dotIcon = childAs<engine::ui::ImageView>(dots ? dots->getItem(i) : nullptr, "Icon");
        auto* button = childAs<engine::ui::Widget>(page, "Button");
        if (i == current) {
            if (dotIcon) dotIcon->loadTexture(kDotCurrent, PictureType::PLIST);
            if (button) {
                // Brings the height back to full, undoing the dimming from when another page was
                // in front.
                button->runAction(engine::ScaleTo::create(kScaleTime, 1.f, 1.f));
                setActive(button, true);
            }
            continue;
        }
        if (dotIcon) dotIcon->loadTexture(kDotOther, PictureType::PLIST);
        if (button) {
            // A banner already at the dimmed height gets no new action, so repeated calls do not
            // animate it again.
            if (button->getScaleY() != kDimScale) {
                button->runAction(engine::ScaleTo::create(kScaleTime, 1.f, kDimScale));
            }
            setActive(button, false);
        }
    }
}

void LobbyPromotionPages::openPromotion(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node also yields a null screen, so the check below covers both cases and
    // button can be used freely after it.
    GModuleID* screen = button ? promotionScreen(button->getTag()) : nullptr;
    if (!screen) return;
    // Hidden only once a screen is known; a banner of unknown kind leaves the bar in view.
    bar_.setVisible(false);
    GModuleManager::showModuleID(runningScene(), screen, false);
    // The top-up promotion screen shows one of two promotions and loads only once told which.
    const int kind = button->getTag();
    if (kind == PROMOTION_CARD_TOPUP || kind == PROMOTION_FIRST_TOPUP) {
        if (LobbyDepositCardLayer* topUp = LobbyDepositCardLayer::existingInstance()) {
            topUp->SetTypeNotice(kind);
        }
    }
}

void LobbyPromotionPages::requestAnnouncement() {
    ServerModel::getInstance()->GetAnnounmentList(ServerModel::AnnounmentListCallback(
        &bar_, [this](AnnounmentInfo* info) { bar_.GetAnnounmentInfoCallback(info); }));
}

void LobbyPromotionPages::showAnnouncement(AnnounmentInfo* info) {
    // The null test stands first because the last condition reads info. The box appears only
    // outside top-up-only mode and when the reply asks for a popup; otherwise the announcement is
    // dropped without a message.
    if (!info || GameModel::Instance()->getGameInfo()->onlyTopup != 0 || !info->hasPopup) return;
    MessageBox::question(info->title.c_str(), info->msg,
                         Tap::tapped(&bar_, &LobbyTopControlLayer::ButtonOpenPopupOk),
                         Tap::tapped(&bar_, &LobbyTopControlLayer::ButtonOpenPopupNo),
                         HomeScene::GetScene());
}

void LobbyPromotionPages::openAnnouncements() {
    // Closes the box that asked the question before the list opens. The list goes on the home
    // scene, where the question was shown, while banners open theirs on the running scene.
    MessageBox::close();
    bar_.setVisible(false);
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER,
                                 false);
}
