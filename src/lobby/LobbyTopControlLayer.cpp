#include "lobby/LobbyTopControlLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color4B.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpRequest.h"
#include "engine/device/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbySFSLayer.h"
#include "lobby/LobbyUi.h"
#include "login/GameplayConfig.h"
#include "login/KivraRoomConfig.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/records/AnnounmentInfo.h"
#include "net/records/PromotionInfo.h"
#include "net/records/PromotionTag.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "util/GUtils.h"
#include "util/md5.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;
using PictureType = engine::ui::Widget::TextureResType;

constexpr float kNoticeDelay = 0.5f;
constexpr float kAvatarsDelay = 0.25f;
constexpr float kOnlineDelay = 0.5f;
constexpr float kAnnouncementDelay = 0.5f;
constexpr float kNoticeTurnThreshold = 30.f;
constexpr float kRoomTurnThreshold = 50.f;
constexpr float kScaleTime = 0.2f;
constexpr float kDimScale = 0.8f;
constexpr int kBannerBadgeCap = 99;
constexpr int kOneDie = 1;
constexpr int kThreeDice = 0;
constexpr int kAllModes = 2;
const char* const kOnlineKey = "GetUserOnline";
const char* const kGameGroup = "games";
const char* const kHtmlStart = "<html>";
const char* const kCreateTileCapacity = "30";
const char* const kDotCurrent = "res/LobbyScene/Slide_dot_2.png";
const char* const kDotOther = "res/LobbyScene/Slide_dot_1.png";
const char* const kOneDieTable = "res/LobbyScene/BanChoi_Small_1_XiNgau.png";
const engine::Color4B kFeedCrabOutline(177, 8, 92, 255);

bool ended(TouchType type) {
    return type == TouchType::ENDED;
}

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}

GameInfo& gameInfo() {
    return *GameModel::Instance()->getGameInfo();
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) label->setString(text);
}

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setActive(engine::ui::Widget* widget, bool active) {
    if (!widget) return;
    widget->setBright(active);
    widget->setEnabled(active);
}

// The screen a promotion kind opens.
GModuleID* promotionScreen(int tag) {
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

// Toward zero, kept inside 32 bits: a house balance beyond them would not convert at all.
std::int32_t truncatedBalance(const sfs::Room& room) {
    boost::shared_ptr<sfs::RoomVariable> variable = room.GetVariable("dealerBalance");
    boost::shared_ptr<double> value = variable ? variable->GetDoubleValue() : nullptr;
    if (!value || std::isnan(*value)) return 0;
    const double low = std::numeric_limits<std::int32_t>::min();
    const double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::fmin(std::fmax(*value, low), high)));
}

std::string coins(long amount) {
    return GUtils::ConvertMoneyToFormatString(amount) + " Xu";
}

std::string shortCoins(long amount) {
    return GUtils::ConvertMoneyToShortString(amount) + " Xu";
}

// The design-time page or item "Item" of a list, copied and retained, then taken out.
engine::ui::Widget* takeTemplate(engine::ui::Widget* list) {
    auto* item = list ? dynamic_cast<engine::ui::Widget*>(list->getChildByName("Item")) : nullptr;
    if (!item) return nullptr;
    engine::ui::Widget* copy = item->clone();
    if (copy) copy->retain();
    if (auto* pages = dynamic_cast<engine::ui::PageView*>(list)) {
        pages->removePage(item);
    } else if (auto* items = dynamic_cast<engine::ui::ListView*>(list)) {
        items->removeItem(items->getIndex(item));
    }
    return copy;
}

void showOneDieTable(engine::Node* button) {
    if (auto* table = dynamic_cast<engine::ui::Button*>(button)) {
        table->loadTextures(kOneDieTable, kOneDieTable, kOneDieTable, PictureType::PLIST);
    }
    showNode(LobbyUi::find(button, {"Bet1"}), false);
    showNode(LobbyUi::find(button, {"Bet3"}), false);
}

const KivraRoomConfig* roomConfig(int roomMode, int roomType) {
    return roomMode == kOneDie ? GameplayConfig::ROOM_CONFIGS_ONE.at(roomType)
                               : GameplayConfig::ROOM_CONFIGS.at(roomType);
}

}  // namespace

LobbyTopControlLayer::~LobbyTopControlLayer() {
    unschedule(kOnlineKey);
    engine::safeRelease(noticePageTemplate);
    engine::safeRelease(slideDotTemplate);
    engine::safeRelease(roomItemTemplate);
    engine::safeRelease(entryItemTemplate);
}

bool LobbyTopControlLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    updateUserInfo();
    avatarImage = LobbyUi::findAs<engine::ui::ImageView>(root, {"TopBackGround", "AvatarImage"});
    downloadOwnAvatar();

    buttonPlayTable = rootButton("ButtonPlayTable");
    touch(buttonPlayTable, &LobbyTopControlLayer::onTapButtonPlayTableHandle);
    buttonKM = rootButton("ButtonKM");
    touch(buttonKM, &LobbyTopControlLayer::onTapButtonKMHanlde);
    // The promotions tab starts as the selected one, yet a tap on it still reloads the banners.
    if (buttonKM) buttonKM->setBright(false);
    buttonPlayNow = rootButton("ButtonPlayNow");
    touch(buttonPlayNow, &LobbyTopControlLayer::onTapButtonPlayNowTableHanlde);
    touch(LobbyUi::findAs<engine::ui::Widget>(
              root, {"TopBackGround", "MoneyInfoBorder", "ButtonBuyMoney"}),
          &LobbyTopControlLayer::onTapButtonBuyXuHandle);
    touch(rootButton("ButtonQuitGame"), &LobbyTopControlLayer::onTapButtonQuitGameHandle);
    engine::ui::Button* reward = rootButton("ButtonReward");
    touch(reward, &LobbyTopControlLayer::onTapButtonRewardHandle);
    rewardBadge = LobbyUi::findAs<engine::ui::ImageView>(reward, {"IconNotifi"});
    if (reward && gameInfo().onlyTopup != 0) reward->setVisible(false);
    touch(LobbyUi::findAs<engine::ui::Widget>(root, {"TopBackGround", "ButtonAvatar"}),
          &LobbyTopControlLayer::onTapButtonAvatarHandle);

    if (auto* notices = LobbyUi::findAs<engine::ui::PageView>(root, {"NoticeListView"})) {
        notices->setBrightStyle(engine::ui::Widget::BrightStyle::HIGHLIGHT);
        notices->setCustomScrollThreshold(kNoticeTurnThreshold);
        notices->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) {
                pageViewEvent(sender, type);
            });
        noticePageTemplate = takeTemplate(notices);
    }
    slideDotTemplate = takeTemplate(LobbyUi::findAs<engine::ui::Widget>(root, {"ListSlideDot"}));
    setUpRoomList();

    auto later = [this](float delay, const std::function<void()>& call) {
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create(call), nullptr));
    };
    later(kNoticeDelay, [this] { requestNoticeList(); });
    later(kAvatarsDelay, [this] {
        ServerModel::getInstance()->Get5AvatarInfo(ServerModel::AvatarListCallback(
            guard_, [this](std::vector<std::string> urls) { Get5AvatarUserCallback(urls); }));
    });
    later(kOnlineDelay, [this] { GetUserOnline(0.f); });
    later(kAnnouncementDelay, [this] {
        ServerModel::getInstance()->GetAnnounmentList(ServerModel::AnnounmentListCallback(
            guard_, [this](AnnounmentInfo* info) { GetAnnounmentInfoCallback(info); }));
    });
    schedule([this](float dt) { GetUserOnline(dt); }, kOnlineInterval, kOnlineKey);
    return true;
}

// ---- header ----

void LobbyTopControlLayer::updateUserInfo() {
    const UserInfo& info = user();
    engine::Node* header = LobbyUi::find(root, {"TopBackGround"});
    setText(LobbyUi::find(header, {"DisplayNameText"}), info.displayName);
    setText(LobbyUi::find(header, {"LevelText"}), "Level " + std::to_string(info.level));
    setText(LobbyUi::find(header, {"MoneyInfoBorder", "MoneyText"}),
            GUtils::ConvertMoneyToShortString(info.coin));
    showNode(LobbyUi::find(header, {"ButtonAvatar", "VIPBorder"}), info.vipLevel > 0);
    showNode(LobbyUi::find(header, {"VIPIcon"}), info.vipLevel > 0);
    // Downloaded on every refresh: a changed avatar keeps its address's cache name.
    if (avatarImage) downloadOwnAvatar();
}

void LobbyTopControlLayer::downloadOwnAvatar() {
    const std::string& url = user().avatarUrl;
    if (!url.empty()) downloadAvatar(url, md5(url) + ".jpg", avatarImage);
}

void LobbyTopControlLayer::UpdateListNoticeInfo() {
    requestNoticeList();
}

void LobbyTopControlLayer::updateCofferRewardNumber(int n) {
    if (!rewardBadge) return;
    rewardBadge->setVisible(n > 0);
    setText(rewardBadge->getChildByName("Text"), std::to_string(n));
}

// ---- pictures ----

void LobbyTopControlLayer::downloadAvatar(const std::string& url, const std::string& cacheName,
                                          engine::ui::ImageView* image) {
    // The download must not keep the bar alive: a bar outliving its lobby would be the one the
    // next lobby shows, with its old state and without its start-up calls. A reply that comes
    // after the bar has gone is dropped.
    std::weak_ptr<const void> life = guard_.token();
    GUtils::GetDataFromUrl(
        url.c_str(),
        [this, life](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
            if (!life.expired()) onGetAvatarURLCallback(client, response);
        },
        cacheName.c_str());
    if (!image) return;
    engine::RefVector<engine::ui::ImageView>& waiting = pendingAvatarImages[cacheName];
    if (!waiting.contains(image)) waiting.pushBack(image);
}

void LobbyTopControlLayer::onGetAvatarURLCallback(engine::network::HttpClient*,
                                                  engine::network::HttpResponse* response) {
    if (!getIsInit() || !response || !response->isSucceed()) return;
    const std::string tag = response->getHttpRequest() ? response->getHttpRequest()->getTag() : "";
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + tag;
    if (pendingAvatarImages.empty()) return;
    const std::vector<char>* body = response->getResponseData();
    const std::string html(kHtmlStart);
    if (body->size() >= html.size() && std::equal(html.begin(), html.end(), body->begin())) {
        pendingAvatarImages.erase(tag);
        return;
    }
    GUtils::SaveBufferToFile(body, path.c_str());
    auto waiting = pendingAvatarImages.find(tag);
    if (waiting == pendingAvatarImages.end()) return;
    for (engine::ui::ImageView* image : waiting->second) {
        image->loadTexture(path, PictureType::LOCAL);
    }
    pendingAvatarImages.erase(waiting);
}

// ---- promotions ----

void LobbyTopControlLayer::requestNoticeList() {
    ServerModel::getInstance()->GetNoticeList(ServerModel::NoticeListCallback(
        guard_, [this](bool ok, PromotionInfo* info, std::string message) {
            getListNoticeCallback(ok, info, message);
        }));
}

void LobbyTopControlLayer::getListNoticeCallback(bool ok, PromotionInfo* info,
                                                 const std::string& message) {
    if (!getIsInit()) return;
    if (!ok || !info) {
        ConfirmPopup* box = LobbyUi::showBox(runningScene(), LobbyUi::kTitleError, message);
        if (box) box->setPopupType(POPUP_TYPE_CLOSE);
        return;
    }
    auto* notices = LobbyUi::findAs<engine::ui::PageView>(root, {"NoticeListView"});
    auto* dots = LobbyUi::findAs<engine::ui::ListView>(root, {"ListSlideDot"});
    if (!notices || !dots || !noticePageTemplate || !slideDotTemplate) return;
    promotionInfo = info;
    notices->removeAllPages();
    dots->removeAllItems();

    ssize_t current = 0;
    const size_t count = info->numberReward.size();
    for (size_t i = 0; i < count; ++i) {
        const int tag = i < info->promotion.size() ? info->promotion[i] : 0;
        const int badgeCount = info->numberReward[i];
        engine::ui::Widget* page = noticePageTemplate->clone();
        engine::ui::Widget* dot = slideDotTemplate->clone();
        auto* button = LobbyUi::findAs<engine::ui::Button>(page, {"Button"});
        if (button) {
            const std::string picture =
                "res/TinhnangExtras/Promotion_" + std::to_string(tag) + ".jpg";
            button->loadTextures(picture, picture, picture, PictureType::LOCAL);
            button->setTag(tag);
            touch(button, &LobbyTopControlLayer::onTapButtonPromotionHandle);
            if (badgeCount > 0) {
                engine::Node* badge = button->getChildByName("IconNotifi");
                showNode(badge, true);
                setText(LobbyUi::find(badge, {"Text"}),
                        badgeCount <= kBannerBadgeCap ? std::to_string(badgeCount) : "+99");
            }
            if (auto* caption = LobbyUi::findAs<engine::ui::Text>(button, {"Text"})) {
                caption->setString(i < info->detail.size() ? info->detail[i] : std::string());
                caption->enableOutline(engine::Color4B::BLACK, 2);
            }
            if (tag == PROMOTION_FEED_CRAB) {
                if (auto* total = LobbyUi::findAs<engine::ui::Text>(button, {"Reward"})) {
                    total->setString(shortCoins(info->feedCrabTotalReward));
                    total->enableOutline(kFeedCrabOutline, 1);
                    total->setVisible(true);
                }
            }
        }
        notices->addPage(page);
        dots->pushBackCustomItem(dot);
        if (tag == info->defaultPromotion) {
            current = static_cast<ssize_t>(notices->getItems().size()) - 1;
        }
    }
    dots->refreshView();
    dots->setContentSize(dots->getInnerContainerSize());
    dots->updateSizeAndPosition();
    notices->scrollToPage(current);
    updateListNoticeItemBehave();
    promotionInfo = nullptr;
}

void LobbyTopControlLayer::updateListNoticeItemBehave() {
    auto* notices = LobbyUi::findAs<engine::ui::PageView>(root, {"NoticeListView"});
    auto* dots = LobbyUi::findAs<engine::ui::ListView>(root, {"ListSlideDot"});
    if (!notices) return;
    const ssize_t current = notices->getCurrentPageIndex();
    const ssize_t count = static_cast<ssize_t>(notices->getItems().size());
    for (ssize_t i = 0; i < count; ++i) {
        engine::ui::Widget* page = notices->getItem(i);
        if (!page) continue;
        auto* dotIcon =
            LobbyUi::findAs<engine::ui::ImageView>(dots ? dots->getItem(i) : nullptr, {"Icon"});
        auto* button = LobbyUi::findAs<engine::ui::Widget>(page, {"Button"});
        if (i == current) {
            if (dotIcon) dotIcon->loadTexture(kDotCurrent, PictureType::PLIST);
            if (button) {
                button->runAction(engine::ScaleTo::create(kScaleTime, 1.f, 1.f));
                setActive(button, true);
            }
            continue;
        }
        if (dotIcon) dotIcon->loadTexture(kDotOther, PictureType::PLIST);
        if (button) {
            if (button->getScaleY() != kDimScale) {
                button->runAction(engine::ScaleTo::create(kScaleTime, 1.f, kDimScale));
            }
            setActive(button, false);
        }
    }
}

void LobbyTopControlLayer::pageViewEvent(engine::Ref*, engine::ui::PageView::EventType type) {
    if (type != engine::ui::PageView::EventType::TURNING) return;
    updateListNoticeItemBehave();
    updateListRoomItemBehave();
}

void LobbyTopControlLayer::onTapButtonKMHanlde(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    setActive(buttonKM, false);
    setActive(buttonPlayTable, true);
    showNode(getChild("RoomListPanel"), false);
    showNode(getChild("NoticeListView"), true);
    showNode(getChild("ListSlideDot"), true);
    requestNoticeList();
}

void LobbyTopControlLayer::onTapButtonPromotionHandle(engine::Ref* sender, TouchType type) {
    if (!ended(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    GModuleID* screen = button ? promotionScreen(button->getTag()) : nullptr;
    if (!screen) return;
    setVisible(false);
    GModuleManager::showModuleID(runningScene(), screen, false);
}

// ---- online panel ----

void LobbyTopControlLayer::GetUserOnline(float) {
    ServerModel::getInstance()->GetUserOnline(
        ServerModel::CountCallback(guard_, [this](int count) { GetUserOnlineCallback(count); }));
}

void LobbyTopControlLayer::GetUserOnlineCallback(int count) {
    if (!getIsInit()) return;
    setText(LobbyUi::find(root, {"ListOnlineLayerPanel", "NumOnlineText"}), std::to_string(count));
}

void LobbyTopControlLayer::Get5AvatarUserCallback(const std::vector<std::string>& urls) {
    if (!getIsInit()) return;
    engine::Node* panel = getChild("ListOnlineLayerPanel");
    for (size_t i = 0; i < urls.size(); ++i) {
        const std::string name = "AvatarPlayer" + std::to_string(i + 1);
        auto* image = LobbyUi::findAs<engine::ui::ImageView>(panel, {name.c_str()});
        // The panel has its five places; addresses beyond them are not fetched.
        if (!image) break;
        if (urls[i].empty()) continue;
        downloadAvatar(urls[i], md5(urls[i]) + ".png", image);
    }
}

// ---- start-up announcement ----

void LobbyTopControlLayer::GetAnnounmentInfoCallback(AnnounmentInfo* info) {
    if (!getIsInit() || !info || gameInfo().onlyTopup != 0 || !info->hasPopup) return;
    LobbyUi::showQuestion(
        info->title, info->msg,
        [this](engine::Ref* sender, TouchType type) { ButtonOpenPopupOk(sender, type); },
        [this](engine::Ref* sender, TouchType type) { ButtonOpenPopupNo(sender, type); });
}

void LobbyTopControlLayer::ButtonOpenPopupOk(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    LobbyUi::hideBox();
    setVisible(false);
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_ANNOUNMENT_LAYER,
                                 false);
}

void LobbyTopControlLayer::ButtonOpenPopupNo(engine::Ref*, TouchType type) {
    if (ended(type)) LobbyUi::hideBox();
}

// ---- header buttons ----

void LobbyTopControlLayer::onTapButtonAvatarHandle(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    setVisible(false);
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::LOBBY_PROFILE_LAYER, false);
}

void LobbyTopControlLayer::onTapButtonBuyXuHandle(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    setVisible(false);
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::BUY_CARD_LAYER, false);
}

void LobbyTopControlLayer::onTapButtonRewardHandle(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    setVisible(false);
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOBBY_REWARD_LAYER, false);
}

void LobbyTopControlLayer::onTapButtonQuitGameHandle(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    LobbyUi::showQuestion(
        LobbyUi::kTitleNotice, LobbyUi::kQuitQuestion,
        [this](engine::Ref* sender, TouchType touchType) { onTapButtonQuitYes(sender, touchType); },
        [this](engine::Ref* sender, TouchType touchType) { onTapButtonQuitNo(sender, touchType); });
}

void LobbyTopControlLayer::onTapButtonQuitYes(engine::Ref*, TouchType type) {
    if (ended(type)) engine::Director::getInstance()->end();
}

void LobbyTopControlLayer::onTapButtonQuitNo(engine::Ref*, TouchType type) {
    if (ended(type)) LobbyUi::hideBox();
}

void LobbyTopControlLayer::onTapButtonPlayNowTableHanlde(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    if (LobbySFSLayer* handler = LobbySFSLayer::existingInstance()) handler->QuickJoinRoom();
}

// ---- room list ----

void LobbyTopControlLayer::setUpRoomList() {
    engine::Node* panel = getChild("RoomListPanel");
    showNode(panel, false);
    if (auto* rooms = LobbyUi::findAs<engine::ui::PageView>(panel, {"RoomListView"})) {
        rooms->setCustomScrollThreshold(kRoomTurnThreshold);
        rooms->addEventListener([this](engine::Ref* sender, engine::ui::PageView::EventType type) {
            pageViewEvent(sender, type);
        });
        roomItemTemplate = takeTemplate(rooms);
    }
    const bool oneDieRooms = gameInfo().active1hot != 0;
    if (!oneDieRooms) GameplayConfig::roomMode = kThreeDice;

    button3Hot = LobbyUi::findAs<engine::ui::Button>(panel, {"Button3Hot"});
    buttonAll = LobbyUi::findAs<engine::ui::Button>(panel, {"ButtonAll"});
    button1Hot = LobbyUi::findAs<engine::ui::Button>(panel, {"Button1Hot"});
    touch(button3Hot, &LobbyTopControlLayer::Button3HotHanlde);
    touch(buttonAll, &LobbyTopControlLayer::ButtonAllHanlde);
    touch(button1Hot, &LobbyTopControlLayer::Button1HotHanlde);
    engine::ui::Button* selected = GameplayConfig::roomMode == kAllModes ? buttonAll
                                   : GameplayConfig::roomMode == kOneDie ? button1Hot
                                                                         : button3Hot;
    setActive(selected, false);

    auto* entryPanel = LobbyUi::findAs<engine::ui::Widget>(panel, {"EntryPanel"});
    auto* entries = LobbyUi::findAs<engine::ui::PageView>(entryPanel, {"EntryScroll"});
    if (entries) {
        entries->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) {
                ScrollEntryEvent(sender, type);
            });
    }
    if (!oneDieRooms) {
        for (engine::ui::Button* button : {button3Hot, buttonAll, button1Hot}) {
            showNode(button, false);
        }
        if (entryPanel) {
            entryPanel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            entryPanel->setPositionPercent(engine::Vec2(0.5f, entryPanel->getPositionPercent().y));
            entryPanel->setSizePercent(engine::Vec2(0.8f, entryPanel->getSizePercent().y));
        }
    }
    entryItemTemplate = takeTemplate(entries);
    touch(LobbyUi::findAs<engine::ui::Widget>(entryPanel, {"ButtonLeft"}),
          &LobbyTopControlLayer::ButtonScrollLeft);
    touch(LobbyUi::findAs<engine::ui::Widget>(entryPanel, {"ButtonRight"}),
          &LobbyTopControlLayer::ButtonScrollRight);
}

void LobbyTopControlLayer::onTapButtonPlayTableHandle(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    setActive(buttonKM, true);
    setActive(buttonPlayTable, false);
    showNode(getChild("RoomListPanel"), true);
    showNode(getChild("NoticeListView"), false);
    showNode(getChild("ListSlideDot"), false);
    RenderListRoom(-1);
    ReInitRoomTypePanel();
}

void LobbyTopControlLayer::RenderListRoom(int index) {
    currentRoomTypeIndex = index;
    const std::vector<std::int32_t>& allTypes = *GameplayConfig::ROOM_TYPES;
    std::vector<std::int32_t> types;
    if (index == -1) {
        types = allTypes;
    } else if (index >= 0 && index < static_cast<int>(allTypes.size())) {
        types.push_back(allTypes[static_cast<size_t>(index)]);
    }
    listRoom.clear();
    engine::Node* panel = getChild("RoomListPanel");
    showNode(panel, true);
    if (auto* rooms = LobbyUi::findAs<engine::ui::PageView>(panel, {"RoomListView"})) {
        rooms->removeAllPages();
    }
    for (std::int32_t type : types) InitRoomWithMode(GameplayConfig::roomMode, type);
    updateListRoomItemBehave();
}

void LobbyTopControlLayer::InitRoomWithMode(int mode, int roomType) {
    boost::shared_ptr<sfs::SmartFox> client = SmartFoxConnection::Instance()->client;
    const std::vector<boost::shared_ptr<sfs::Room>> rooms =
        client ? client->GetRoomListFromGroup(kGameGroup)
               : std::vector<boost::shared_ptr<sfs::Room>>();
    int threeDiceCount = 0;
    int oneDieCount = 0;
    for (const boost::shared_ptr<sfs::Room>& room : rooms) {
        if (!room || RoomData::intVariable(*room, "roomType", -1) != roomType) continue;
        RoomData* data = RoomData::create();
        if (!data) continue;
        data->room = room;
        data->roomType = roomType;
        data->roomMode = RoomData::intVariable(*room, "roomMode", -1);
        if ((mode == kOneDie || mode == kAllModes) && data->roomMode == kOneDie) {
            ++oneDieCount;
            SetRoom(data);
        } else if ((mode == kThreeDice || mode == kAllModes) && data->roomMode == kThreeDice) {
            ++threeDiceCount;
            SetRoom(data);
        }
    }
    // A type without limits for a mode offers no table of that mode to create.
    auto offerCreate = [this, roomType](int roomMode, int count) {
        const KivraRoomConfig* config = roomConfig(roomMode, roomType);
        if (config && count < config->maxInstance) SetRoomEmpty(roomMode, roomType);
    };
    if (mode == kThreeDice || mode == kAllModes) offerCreate(kThreeDice, threeDiceCount);
    if (mode == kOneDie || mode == kAllModes) offerCreate(kOneDie, oneDieCount);
}

engine::ui::Widget* LobbyTopControlLayer::addRoomPage(RoomData* data) {
    auto* rooms = LobbyUi::findAs<engine::ui::PageView>(root, {"RoomListPanel", "RoomListView"});
    if (!rooms || !roomItemTemplate || !data) return nullptr;
    engine::ui::Widget* page = roomItemTemplate->clone();
    if (!page) return nullptr;
    rooms->addPage(page);
    listRoom.pushBack(data);
    if (auto* button = LobbyUi::findAs<engine::ui::Widget>(page, {"Button"})) {
        touch(button, &LobbyTopControlLayer::ClickRoomHandle);
        button->setTag(static_cast<int>(listRoom.size()) - 1);
    }
    return page;
}

void LobbyTopControlLayer::SetRoom(RoomData* data) {
    if (!data || !data->room) return;
    engine::ui::Widget* page = addRoomPage(data);
    engine::Node* button = LobbyUi::find(page, {"Button"});
    if (!button) return;
    const sfs::Room& room = *data->room;
    if (data->roomMode == kOneDie) showOneDieTable(button);

    engine::Node* host = button->getChildByName("HostPanel");
    const std::string name = RoomData::stringVariable(room, "dealerDisplayName");
    showNode(host, !name.empty());
    showNode(button->getChildByName("HostDefaultAvatar"), name.empty());
    if (!name.empty()) {
        setText(LobbyUi::find(host, {"NameText"}), name);
        setText(LobbyUi::find(host, {"CashText"}), shortCoins(truncatedBalance(room)));
        const std::string avatar = RoomData::stringVariable(room, "dealerAvatar");
        auto* image = LobbyUi::findAs<engine::ui::ImageView>(host, {"Avatar"});
        if (!avatar.empty()) {
            const std::string cacheName = md5(avatar) + ".jpg";
            const std::string file =
                engine::FileUtils::getInstance()->getWritablePath() + cacheName;
            if (engine::FileUtils::getInstance()->isFileExist(file)) {
                if (image) image->loadTexture(file, PictureType::LOCAL);
            } else {
                downloadAvatar(avatar, cacheName, image);
            }
        }
    }
    setText(LobbyUi::find(button, {"RoomInfoPanel", "RoomCurText"}),
            std::to_string(room.UserCount()));
    setText(button->getChildByName("EntryPriceText"),
            coins(RoomData::intVariable(room, "minBalanceOfJoin", 0)));
}

void LobbyTopControlLayer::SetRoomEmpty(int roomMode, int roomType) {
    RoomData* data = RoomData::create();
    if (!data) return;
    data->roomType = roomType;
    data->roomMode = roomMode;
    engine::Node* button = LobbyUi::find(addRoomPage(data), {"Button"});
    if (!button) return;
    if (roomMode == kOneDie) showOneDieTable(button);
    showNode(button->getChildByName("HostPanel"), false);
    setText(LobbyUi::find(button, {"RoomInfoPanel", "RoomCurText"}), "0");
    setText(LobbyUi::find(button, {"RoomInfoPanel", "RoomMaxText"}), kCreateTileCapacity);
    // The entry money of the table to be created: a one-die table has its own.
    const KivraRoomConfig* config = roomConfig(roomMode, roomType);
    setText(button->getChildByName("EntryPriceText"), coins(config ? config->minBalanceOfJoin : 0));
}

void LobbyTopControlLayer::ReInitRoomTypePanel() {
    auto* entries =
        LobbyUi::findAs<engine::ui::PageView>(root, {"RoomListPanel", "EntryPanel", "EntryScroll"});
    if (!entries || !entryItemTemplate) return;
    entries->removeAllPages();
    auto addPage = [&](const std::string& caption) {
        engine::ui::Widget* page = entryItemTemplate->clone();
        if (!page) return;
        setText(page->getChildByName("Text"), caption);
        entries->addPage(page);
    };
    addPage("Tất Cả");
    for (std::int32_t type : *GameplayConfig::ROOM_TYPES) addPage(std::to_string(type) + " Xu");
}

void LobbyTopControlLayer::ScrollEntryEvent(engine::Ref* sender,
                                            engine::ui::PageView::EventType type) {
    auto* entries = dynamic_cast<engine::ui::PageView*>(sender);
    if (type != engine::ui::PageView::EventType::TURNING || !entries) return;
    RenderListRoom(static_cast<int>(entries->getCurrentPageIndex()) - 1);
}

void LobbyTopControlLayer::ButtonScrollLeft(engine::Ref*, TouchType type) {
    if (!ended(type) || currentRoomTypeIndex < 0) return;
    if (auto* entries = LobbyUi::findAs<engine::ui::PageView>(
            root, {"RoomListPanel", "EntryPanel", "EntryScroll"})) {
        entries->scrollToPage(currentRoomTypeIndex);
    }
}

void LobbyTopControlLayer::ButtonScrollRight(engine::Ref*, TouchType type) {
    if (!ended(type)) return;
    if (currentRoomTypeIndex >= static_cast<int>(GameplayConfig::ROOM_CONFIGS.size()) - 1) return;
    if (auto* entries = LobbyUi::findAs<engine::ui::PageView>(
            root, {"RoomListPanel", "EntryPanel", "EntryScroll"})) {
        entries->scrollToPage(currentRoomTypeIndex + 2);
    }
}

void LobbyTopControlLayer::selectModeButton(int mode) {
    setActive(buttonAll, mode != kAllModes);
    setActive(button1Hot, mode != kOneDie);
    setActive(button3Hot, mode != kThreeDice);
    GameplayConfig::roomMode = mode;
    RenderListRoom(currentRoomTypeIndex);
}

void LobbyTopControlLayer::ButtonAllHanlde(engine::Ref*, TouchType type) {
    if (ended(type)) selectModeButton(kAllModes);
}

void LobbyTopControlLayer::Button1HotHanlde(engine::Ref*, TouchType type) {
    if (ended(type)) selectModeButton(kOneDie);
}

void LobbyTopControlLayer::Button3HotHanlde(engine::Ref*, TouchType type) {
    if (ended(type)) selectModeButton(kThreeDice);
}

void LobbyTopControlLayer::ClickRoomHandle(engine::Ref* sender, TouchType type) {
    if (!ended(type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || button->getTag() < 0) return;
    RoomData* data = listRoom.at(static_cast<size_t>(button->getTag()));
    if (!data) return;
    GModuleManager::showModuleID(runningScene(), ModuleIdDefine::LOADING_LAYER, false);
    boost::shared_ptr<sfs::SFSObject> params = sfs::SFSObject::NewInstance();
    if (data->room) {
        params->PutUtfString("roomName", data->room->Name());
        LobbySFSLayer::SendZoneRequest("join", params);
        return;
    }
    params->PutInt("roomType", data->roomType);
    params->PutInt("roomMode", gameInfo().active1hot != 0 ? data->roomMode : kThreeDice);
    LobbySFSLayer::SendZoneRequest("create", params);
}

void LobbyTopControlLayer::UpdateListRoom() {
    engine::Node* panel = getChild("RoomListPanel");
    if (panel && panel->isVisible()) RenderListRoom(currentRoomTypeIndex);
}

void LobbyTopControlLayer::updateListRoomItemBehave() {
    auto* rooms = LobbyUi::findAs<engine::ui::PageView>(root, {"RoomListPanel", "RoomListView"});
    if (!rooms) return;
    const ssize_t current = rooms->getCurrentPageIndex();
    const ssize_t count = static_cast<ssize_t>(rooms->getItems().size());
    for (ssize_t i = 0; i < count; ++i) {
        engine::Node* button = LobbyUi::find(rooms->getItem(i), {"Button"});
        if (!button) continue;
        if (i == current) {
            button->runAction(engine::ScaleTo::create(kScaleTime, 1.f));
        } else if (button->getScaleY() != kDimScale) {
            button->runAction(engine::ScaleTo::create(kScaleTime, kDimScale));
        }
    }
}

// ---- helpers ----

engine::ui::Button* LobbyTopControlLayer::rootButton(const char* name) const {
    return dynamic_cast<engine::ui::Button*>(getChild(name));
}

void LobbyTopControlLayer::touch(
    engine::ui::Widget* widget,
    void (LobbyTopControlLayer::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType)) {
    if (!widget) return;
    widget->addTouchEventListener(
        [this, handler](engine::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
}
