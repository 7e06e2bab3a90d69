/*
 * Drives the lobby's bottom bar from button taps and from the counters the server reports. Each
 * button carries a tag that selects both its icon picture and the module it opens, so the tag is
 * the one value passed along a tap. A tap raises the loading blocker, starts its time-out, marks
 * the button selected and swaps the feature screens; a later notification takes the blocker down.
 * Counter replies are written to the user's shared figures, and the badge is redrawn from there by
 * an observer.
 */
#include "lobby/LobbyBottomControlLayer.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Color4B.h"
#include "engine/base/WeakRef.h"
#include "engine/input/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/NotificationNames.h"
#include "framework/popups/BlockerTimeout.h"
#include "framework/popups/MessageBox.h"
#include "lobby/HomeScene.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/LobbyUi.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "model/UserFigures.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shop/BuyCardLayer.h"
#include "util/ChildAs.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"
#include "util/Tap.h"

namespace {

constexpr float kLobbyInfoDelay = 0.5f;
constexpr int kShopTag = 7;
constexpr int kBadgeCap = 99;
// The blocker of a tap waits for the opened screen to say it is up.
const char* const kScreenWait = "lobby-feature-screen";

// Icon pictures by feature tag; "%d" of the game's names is 1 (normal) or 2 (selected).
const char* const kIconPrefixes[] = {
    "res/LobbyScene/icon_tinhnang_5_GameKhac_",  "res/LobbyScene/icon_tinhnang_6_GiupDo_",
    "res/LobbyScene/icon_tinhnang_7_Top_",       "res/LobbyScene/icon_tinhnang_8_CaiDat_",
    "res/LobbyScene/icon_tinhnang_1_Email_",     "res/LobbyScene/icon_tinhnang_2_FB_",
    "res/LobbyScene/icon_tinhnang_3_DoiThuong_", "res/LobbyScene/icon_tinhnang_4_NapXu_",
};
// Taken from the icon table, so the range accepted by isFeatureTag follows the table's length.
constexpr int kFeatureCount = sizeof(kIconPrefixes) / sizeof(kIconPrefixes[0]);

bool isFeatureTag(int tag) {
    return tag >= 0 && tag < kFeatureCount;
}

// The cases must keep the order of kIconPrefixes, since one tag indexes both: tag 4 takes the
// Email icon here and opens the mail layer. A null result means there is no screen to open.
GModuleID* featureModule(int tag) {
    switch (tag) {
        case 0:
            return ModuleIdDefine::LOBBY_NEW_GAME_LAYER;
        case 1:
            return ModuleIdDefine::LOBBY_HELP_LAYER;
        case 2:
            return ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER;
        case 3:
            return ModuleIdDefine::LOBBY_SETTING_LAYER;
        case 4:
            return ModuleIdDefine::LOBBY_MAIL_LAYER;
        case 5:
            return ModuleIdDefine::LOBBY_INVITE_FB_LAYER;
        case 6:
            return ModuleIdDefine::LOBBY_CHANGE_REWARD;
        case 7:
            return ModuleIdDefine::BUY_CARD_LAYER;
        default:
            return nullptr;
    }
}

}  // namespace

LobbyBottomControlLayer::~LobbyBottomControlLayer() {
    // The observers added in init capture this, so they must be gone before the layer is.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LobbyBottomControlLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    // The position in this array becomes the tag, from ButtonNew as 0 to ButtonChangeReward as 6.
    // Reordering the names would give buttons the wrong icon and screen. Tag 7 is set separately
    // below, because two buttons compete for the shop.
    const char* const tagged[] = {"ButtonNew",  "ButtonHelp", "ButtonTop",         "ButtonSetting",
                                  "ButtonMail", "ButtonFB",   "ButtonChangeReward"};
    for (int tag = 0; tag < static_cast<int>(sizeof(tagged) / sizeof(tagged[0])); ++tag) {
        if (engine::ui::Button* button = childAs<engine::ui::Button>(root, tagged[tag])) {
            button->setTag(tag);
            Tap::onTap(button, this, &LobbyBottomControlLayer::onButtonHTouchHandle);
        }
    }

    engine::ui::Button* changeReward = childAs<engine::ui::Button>(root, "ButtonChangeReward");
    engine::ui::Button* shop = childAs<engine::ui::Button>(root, "ButtonBuyXu");
    engine::ui::Button* bigShop = childAs<engine::ui::Button>(root, "ButtonBuyXuBig");
    // With onlyTopup set, the reward and small shop buttons are hidden and the big one takes over
    // as shop; otherwise the big one is hidden. Either way one shop button at most gets the tag
    // and the tap handler.
    if (GameModel::Instance()->getGameInfo()->onlyTopup != 0) {
        if (changeReward) changeReward->setVisible(false);
        if (shop) shop->setVisible(false);
        shop = bigShop;
    } else if (bigShop) {
        bigShop->setVisible(false);
    }
    if (shop) {
        shop->setTag(kShopTag);
        Tap::onTap(shop, this, &LobbyBottomControlLayer::onButtonHTouchHandle);
    }

    // The variable shop already stands for the button in use, so the hidden shop button never
    // enters the list and is not touched by state changes.
    for (engine::ui::Button* button : {shop, childAs<engine::ui::Button>(root, "ButtonHelp"),
                                       childAs<engine::ui::Button>(root, "ButtonMail"),
                                       childAs<engine::ui::Button>(root, "ButtonFB"),
                                       childAs<engine::ui::Button>(root, "ButtonTop"), changeReward,
                                       childAs<engine::ui::Button>(root, "ButtonSetting"),
                                       childAs<engine::ui::Button>(root, "ButtonNew")}) {
        if (button) buttons.pushBack(button);
    }
    // The badge keeps the layout's state until the first counters arrive.
    UserFigures& figures = UserModel::Instance()->getFigures();
    // Cleared before observing, so this reset does not itself redraw the badge through the
    // observer registered next.
    figures.clearCounters();
    figures.observe(this, [this](UserFigures::Figure figure) {
        if (figure == UserFigures::Figure::MAIL_UNREAD && getIsInit()) redrawMailBadge();
    });

    // The first request waits half a second after init; later ones come through the notification
    // observed below.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLobbyInfoDelay),
                                       engine::CallFunc::create([this] { getLobbyInfo(this); }),
                                       nullptr));
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](engine::Ref* sender) { getLobbyInfo(sender); },
        NotificationNames::kUpdateMailUnread);
    center->addObserver(
        this, [this](engine::Ref* sender) { ResetBottomButton(sender); },
        NotificationNames::kResetButtonBottomLobby);
    return true;
}

void LobbyBottomControlLayer::setAllButtonState(bool normal) {
    for (engine::ui::Button* button : buttons) setButtonState(button, normal);
}

void LobbyBottomControlLayer::UpdateMailUnread(int count) {
    UserModel::Instance()->getFigures().setMailUnread(count);
}

void LobbyBottomControlLayer::IncreaseMailUnread(int amount) {
    UserModel::Instance()->getFigures().addMailUnread(amount);
}

int LobbyBottomControlLayer::mailUnread() const {
    return UserModel::Instance()->getFigures().mailUnread();
}

void LobbyBottomControlLayer::setButtonState(engine::ui::Button* button, bool normal) {
    if (!button) return;
    auto* icon = childAs<engine::ui::ImageView>(button, "Icon");
    auto* caption = childAs<engine::ui::Text>(icon, "Text");
    button->setBright(normal);
    button->setEnabled(normal);
    if (caption) caption->setTextColor(normal ? engine::Color4B::WHITE : engine::Color4B::YELLOW);
    // The tag check keeps the array access in range: a button whose tag is outside 0 to 7 still
    // changes brightness and caption but keeps its picture.
    const int tag = button->getTag();
    if (icon && isFeatureTag(tag)) {
        icon->loadTexture(std::string(kIconPrefixes[tag]) + (normal ? "1" : "2") + ".png",
                          engine::ui::Widget::TextureResType::PLIST);
    }
}

void LobbyBottomControlLayer::onButtonTapAction(int tag) {
    // Only the tapped button compares equal and turns selected; with tag 4 the mail button gets
    // normal = false and the others get true, which also undoes an earlier selection.
    for (engine::ui::Button* button : buttons) setButtonState(button, button->getTag() != tag);
    // Closing comes before opening, as the new screen may itself be on the destroy list and would
    // otherwise be closed at once.
    GModuleManager::hideDestroyListModule();
    if (GModuleID* module = featureModule(tag)) {
        GModuleManager::showModuleID(HomeScene::GetScene(), module, false);
    }
    if (tag == kShopTag) {
        // Must follow showModuleID, which is what brings the shop layer up; before that there may
        // be no instance to tell that it stands in the lobby.
        if (BuyCardLayer* shop = BuyCardLayer::existingInstance()) shop->SetIsIngameScene(false);
    }
    // Hidden last, because a feature screen closed above may have shown the top bar again through
    // LobbyBars.
    LobbyTopControlLayer* topBar = LobbyTopControlLayer::existingInstance();
    if (topBar && topBar->isVisible()) topBar->setVisible(false);
}

void LobbyBottomControlLayer::onButtonHTouchHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    // The blocker and its wait are set up before the screen opens, so a screen that reports itself
    // up during the opening already finds a wait to finish.
    GModuleManager::showModuleID(HomeScene::GetScene(), ModuleIdDefine::LOADING_LAYER, false);
    // A screen that never says it is up is closed with the blocker, so the bars come back.
    BlockerTimeout::start(kScreenWait, engine::whileAlive(this, [](LobbyBottomControlLayer*) {
                              GModuleManager::hideDestroyListModule();
                          }));
    onButtonTapAction(button->getTag());
}

void LobbyBottomControlLayer::getLobbyInfo(engine::Ref*) {
    ServerModel::getInstance()->GetLobbyInfo(ServerModel::LobbyInfoCallback(
        this, [this](const char* text) { getLobbyInfoCallback(text); }));
}

void LobbyBottomControlLayer::getLobbyInfoCallback(const char* text) {
    // The reply arrives later, so it is dropped when this layer is no longer the current instance
    // or not initialised. Text that does not parse to an object with a status is dropped silently
    // too.
    if (existingInstance() != this || !getIsInit() || !text) return;
    rapidjson::Document reply;
    if (!JsonReader::parse(reply, text) || !reply.IsObject() || !reply.HasMember("status")) return;
    // Status 1 carries the counters, with 0 as the fallback for each; any other status shows the
    // server's message instead.
    if (RapidUtils::valueToInt(reply["status"], 0) == 1) {
        UserFigures& figures = UserModel::Instance()->getFigures();
        figures.setMailUnread(RapidUtils::valueToInt(RapidUtils::getMember(reply, "unread"), 0));
        figures.setRewards(RapidUtils::valueToInt(RapidUtils::getMember(reply, "reward"), 0));
        return;
    }
    MessageBox::notice(MessageBox::kTitleError,
                       RapidUtils::valueToString(RapidUtils::getMember(reply, "message")),
                       HomeScene::GetScene());
}

void LobbyBottomControlLayer::ResetBottomButton(engine::Ref*) {
    // The blocker is shared with other waits, so it is hidden only when this wait was still
    // running; a notification without a pending tap leaves it alone.
    if (BlockerTimeout::finish(kScreenWait)) {
        GModuleManager::hideModuleID(ModuleIdDefine::LOADING_LAYER);
    }
}

void LobbyBottomControlLayer::redrawMailBadge() {
    auto* badge = childAs<engine::ui::ImageView>(root, "ButtonMail/Icon/IconNotifi");
    if (!badge) return;
    const int unread = mailUnread();
    // Zero hides the badge. Above that the number is shown up to 99, and 100 or more reads "99+",
    // which keeps the text to three characters.
    badge->setVisible(unread > 0);
    if (auto* count = childAs<engine::ui::Text>(badge, "Text")) {
        count->setString(unread > kBadgeCap ? "99+" : std::to_string(unread));
    }
}
