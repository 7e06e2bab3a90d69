/*
 * Wires the left drawer's buttons to requests on the table and its switches to the stored
 * settings. The stand-up button's look depends on two values kept here, the user's mode and an
 * enabled flag, which the table can change separately; both paths end in applyStandUpLook so
 * neither overrides the other. On entering, both are read again from the table. The table pointer
 * is fetched at the time of use and checked, so without a table the drawer still works but sends
 * nothing.
 */
#include "table/widgets/IngameLeftMenuLayer.h"

#include "engine/base/Color3B.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/Navigation.h"
#include "framework/SoundConfig.h"
#include "model/GameInfo.h"
#include "model/GameModel.h"
#include "util/ChildAs.h"
#include "util/Tap.h"

namespace {

using EventType = engine::ui::CheckBox::EventType;

// The switch under `buttonName`: starts as its setting stands and reports each flip.
engine::ui::CheckBox* bindSwitch(engine::Node* panel, const char* buttonName, bool on,
                                 const engine::ui::CheckBox::EventCallback& handler) {
    engine::Node* button = childAs(panel, buttonName);
    auto* box = childAs<engine::ui::CheckBox>(button, "CheckBox");
    if (!box) return nullptr;
    // The stored state is shown before the listener is attached, so this first setting cannot be
    // reported as a flip by the user.
    box->setSelected(on);
    box->addEventListener(handler);
    return box;
}

}  // namespace

// Without a table there is no node to move, and null is returned.
engine::Node* IngameLeftMenuLayer::movedNode() const {
    MenuTable* owner = table();
    return owner ? owner->layersNode() : nullptr;
}

// Looks up the controls once and keeps the pointers that later calls need. The mode and enabled
// flag are not applied here; onEnter does that.
void IngameLeftMenuLayer::build() {
    engine::Node* panel = childAs(root, "LeftPanel");
    auto button = [panel](const char* name) { return childAs<engine::ui::Button>(panel, name); };
    Tap::onTap(button("ButtonExit"), this, &IngameLeftMenuLayer::onExitHandle);
    standUpButton = button("ButtonStandUp");
    Tap::onTap(standUpButton, this, &IngameLeftMenuLayer::onStandUpHandle);
    standUpText = childAs<engine::ui::Text>(standUpButton, "Text");
    engine::ui::Button* buyXu = button("ButtonBuyXu");
    Tap::onTap(buyXu, this, &IngameLeftMenuLayer::onBuyXuHandle);

    // Turns a member function into the callback a switch expects. The callback holds a plain this
    // pointer, so a switch must not report flips after the menu is gone.
    auto handler = [this](void (IngameLeftMenuLayer::*member)(engine::Ref*, EventType)) {
        return [this, member](engine::Ref* sender, EventType type) { (this->*member)(sender, type); };
    };
    GlobalSetting* settings = GlobalSetting::getInstance();
    SoundConfig* sound = SoundConfig::getInstance();
    bindSwitch(panel, "ButtonVibrate", settings->isVibrateEnable(), handler(&IngameLeftMenuLayer::ButtonVibrateHandle));
    bindSwitch(panel, "ButtonMusic", sound->isMusicEnable(), handler(&IngameLeftMenuLayer::ButtonMusicHandle));
    bindSwitch(panel, "ButtonSound", sound->isSoundEnable(), handler(&IngameLeftMenuLayer::ButtonSoundHandle));
    cancelBetBox = bindSwitch(panel, "ButtonCancleBet", settings->isBoHuyCuocEnable(),
                              handler(&IngameLeftMenuLayer::ButtonBoHuyCuocHandle));

    const GameInfo* game = GameModel::Instance()->getGameInfo();
    // The shop entry goes away only when the game info is there and its onlyTopup is not zero;
    // with no info yet it stays visible.
    if (buyXu && game && game->onlyTopup != 0) buyXu->setVisible(false);
}

// The flag is written directly, without a call to SetStandupButtonEnabled, because
// ChangeTextButtonStandUp ends by applying both values together. With no table the flag is true
// but the mode is standing, so the button is still grey.
void IngameLeftMenuLayer::onEnter() {
    SideMenuDrawer::onEnter();
    MenuTable* owner = table();
    standUpEnabled_ = owner ? owner->standUpButtonEnabled() : true;
    ChangeTextButtonStandUp(owner ? owner->standUpButtonMode() : MenuTable::kStandUpStanding);
}

void IngameLeftMenuLayer::ChangeTextButtonStandUp(int standUpMode) {
    standUpMode_ = standUpMode;
    if (standUpText) {
        if (standUpMode == MenuTable::kStandUpStanding) {
            standUpText->setString("");
        } else {
            // A mode other than standing or house gets the seated caption, so a new mode would
            // need its own case here.
            standUpText->setString(standUpMode == MenuTable::kStandUpHouse ? "Bỏ Cái" : "Đứng Lên");
        }
    }
    applyStandUpLook();
}

void IngameLeftMenuLayer::SetStandupButtonEnabled(bool enabled) {
    standUpEnabled_ = enabled;
    applyStandUpLook();
}

// Both conditions must hold for a usable button. Seated and enabled gives a white, touchable one;
// house and disabled gives a grey one that ignores touches. Colour and touch are set together so
// the look matches the behaviour.
void IngameLeftMenuLayer::applyStandUpLook() {
    if (!standUpButton) return;
    // A quit of the house under way keeps the button grey through the round's place changes.
    const bool usable = standUpEnabled_ && standUpMode_ != MenuTable::kStandUpStanding;
    standUpButton->setColor(usable ? engine::Color3B::WHITE : engine::Color3B::GRAY);
    standUpButton->setTouchEnabled(usable);
}

void IngameLeftMenuLayer::onExitHandle(engine::Ref*) {
    if (MenuTable* owner = table()) owner->LeaveRoom();
    MoveOutAction();
}

// Acts on the mode stored here, the same one the caption was made from, so the request matches
// what the user read. In the standing mode nothing is sent and the drawer just closes.
void IngameLeftMenuLayer::onStandUpHandle(engine::Ref*) {
    MenuTable* owner = table();
    if (owner && standUpMode_ == MenuTable::kStandUpHouse) owner->BoCai();
    if (owner && standUpMode_ == MenuTable::kStandUpSeated) owner->DungLen();
    MoveOutAction();
}

void IngameLeftMenuLayer::onBuyXuHandle(engine::Ref*) {
    MenuTable* owner = table();
    engine::Node* layers = owner ? owner->layersNode() : nullptr;
    // The table's layers are hidden before the shop appears, and the same node is passed to
    // shopShown below, so both calls must speak of one node. Without a table it is null and the
    // shop opens all the same.
    if (layers) layers->setVisible(false);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    GModuleManager::showModuleID(running, ModuleIdDefine::BUY_CARD_LAYER, false);
    Navigation::shopShown(ModuleIdDefine::BUY_CARD_LAYER, true, layers);
    MoveOutAction();
}

void IngameLeftMenuLayer::ButtonVibrateHandle(engine::Ref*, EventType type) {
    GlobalSetting::getInstance()->setIsVibrateEnable(type == EventType::SELECTED);
}

void IngameLeftMenuLayer::ButtonMusicHandle(engine::Ref*, EventType type) {
    SoundConfig::getInstance()->setMusicEnable(type == EventType::SELECTED);
}

void IngameLeftMenuLayer::ButtonSoundHandle(engine::Ref*, EventType type) {
    SoundConfig::getInstance()->setSoundEnable(type == EventType::SELECTED);
}

void IngameLeftMenuLayer::ButtonBoHuyCuocHandle(engine::Ref*, EventType type) {
    // The setting is stored before the table is told, because SendCancelBetOption gets no argument
    // and the new value is not handed to it.
    GlobalSetting::getInstance()->setIsBoHuyCuocEnable(type == EventType::SELECTED);
    // Sent only while the user is the house.
    if (MenuTable* owner = table()) owner->SendCancelBetOption();
}
