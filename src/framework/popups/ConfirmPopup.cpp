/*
 * Runs the shared box from its opening animation to the action owed when it closes. Callers set
 * its texts, buttons and API type; setPopupType and setCallback decide whether the yes button runs
 * the box's own handler, which okBound_ records. onShow saves a leaving follow-up before a new
 * caller overwrites it. onHide, the OK handler and removeInit each settle what is owed, clearing
 * it so that it is carried out once. How follow-ups rank is decided in reach.
 */
#include "framework/popups/ConfirmPopup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Color4B.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/GSceneManager.h"
#include "framework/ModuleIdDefine.h"
#include "framework/SceneIdDefine.h"
#include "model/SmartFoxConnection.h"
#include "model/UserModel.h"
#include "util/ChildAs.h"
#include "util/SwallowingTouches.h"
#include "util/Tap.h"

namespace {

const char* const kCloseLabel = "Đóng";
constexpr uint8_t kDimOpacity = 100;

// 2: back to the login with the connection dropped; 1: back to the menu; 0: nothing.
int reach(int apiType) {
    if (apiType == POPUP_API_GAME_LOGIN_ERROR || apiType == POPUP_API_CONNECTION_LOST) return 2;
    return apiType == POPUP_API_LOGGED_OUT ? 1 : 0;
}

}  // namespace

bool ConfirmPopup::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    // The state is put back by hand, so nothing armed or owed from an earlier use of the object
    // carries over.
    apiType_ = POPUP_API_DEFAULT;
    popupType_ = POPUP_TYPE_YES_NO;
    okBound_ = false;
    owedFollowUp_ = POPUP_API_NONE;

    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity)));

    touchListener_ = swallowTouchesFor(this, true).get();

    if (engine::Node* box = backGround()) {
        // Grows from a tenth of its size to 1.1, holds, then settles at 1, in 0.15 + 0.15 + 0.1 =
        // 0.4 s.
        box->setScale(0.1f);
        box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.1f),
                                                engine::DelayTime::create(0.15f),
                                                engine::ScaleTo::create(0.1f, 1.f), nullptr));
    }

    addToBackKeyList = true;
    return true;
}

void ConfirmPopup::onShow() {
    // Called before the manager decides; a parent means this show reuses a box on screen, whose
    // next caller may replace what its close button would have done.
    if (getParent()) owedFollowUp_ = stronger(owedFollowUp_, armedFollowUp());
}

void ConfirmPopup::onHide() {
    int followUp = stronger(owedFollowUp_, armedFollowUp());
    // Cleared before the hide, so that removeInit does not queue the same follow-up a second time.
    owedFollowUp_ = POPUP_API_NONE;
    runFollowUp(followUp);
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
}

void ConfirmPopup::removeInit() {
    // Reached with something owed when the box goes down without onHide or the OK handler having
    // settled it, for instance through a caller's own button handler. The posted step copies the
    // number and calls a static method, so it does not need the box to be alive.
    if (reach(owedFollowUp_) > 0) {
        // The manager is in the middle of taking this box down: the scene switch waits for it.
        int followUp = owedFollowUp_;
        engine::MainThreadQueue::instance().post([followUp] { runFollowUp(followUp); });
    }
    owedFollowUp_ = POPUP_API_NONE;
    GModuleLayer::removeInit();
}

void ConfirmPopup::setPopupTitle(const std::string& title) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(findInBackGround("Title"))) {
        text->setString(title);
    }
}

void ConfirmPopup::setMessageText(const std::string& text) {
    engine::Node* contain = findInBackGround("TextContain");
    engine::Node* message = childAs(contain, "MessageText");
    if (auto* label = dynamic_cast<engine::ui::Text*>(message)) label->setString(text);
}

void ConfirmPopup::setPopupType(POPUP_TYPE type) {
    popupType_ = type;
    if (type != POPUP_TYPE_CLOSE) return;
    yesCallback_ = Tap::tapped(this, &ConfirmPopup::onButtonOKouchHandle);
    // From here armedFollowUp reports the API type; a setCallback made afterwards takes that back,
    // so the order of the two calls matters.
    okBound_ = true;
    if (engine::ui::Button* yes = getButtonYes()) {
        yes->addTouchEventListener(yesCallback_);
        if (auto* label = childAs<engine::ui::Text>(yes, "Text")) {
            label->setString(kCloseLabel);
        }
        if (engine::Node* parent = yes->getParent()) {
            // Half the parent's width: 300 in a parent 600 wide.
            yes->setPositionX(parent->getContentSize().width * 50 / 100);
        }
    }
    if (engine::ui::Button* no = getButtonNo()) no->setVisible(false);
}

void ConfirmPopup::setPopupAPIType(POPUP_API_TYPE type) {
    // Only stored; it is read when the box closes or is shown again.
    apiType_ = type;
}

void ConfirmPopup::setCallback(const Callback& yes, const Callback& no) {
    yesCallback_ = yes;
    noCallback_ = no;
    // The caller's handlers now own the buttons, so the stored API type no longer counts as armed.
    okBound_ = false;
    if (engine::ui::Button* button = getButtonYes()) button->addTouchEventListener(yesCallback_);
    if (engine::ui::Button* button = getButtonNo()) button->addTouchEventListener(noCallback_);
}

engine::ui::Button* ConfirmPopup::getButtonYes() const {
    return dynamic_cast<engine::ui::Button*>(findInBackGround("ButtonYes"));
}

engine::ui::Button* ConfirmPopup::getButtonNo() const {
    return dynamic_cast<engine::ui::Button*>(findInBackGround("ButtonNo"));
}

void ConfirmPopup::onButtonOKouchHandle(engine::Ref*) {
    // Reads apiType_ directly, as this is the handler okBound_ stands for; an older debt still
    // wins if it reaches further.
    int followUp = stronger(owedFollowUp_, apiType_);
    owedFollowUp_ = POPUP_API_NONE;
    runFollowUp(followUp);
    GModuleManager::hideModuleID(ModuleIdDefine::CONFIRM_POPUP);
}

bool ConfirmPopup::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void ConfirmPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void ConfirmPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void ConfirmPopup::onExit() {
    // The pointer is cleared with the removal, so a second exit does not remove the listener
    // twice.
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    GModuleLayer::onExit();
}

int ConfirmPopup::armedFollowUp() const {
    return okBound_ ? apiType_ : POPUP_API_NONE;
}

engine::Node* ConfirmPopup::backGround() const {
    return childAs(root, "BackGround");
}

engine::Node* ConfirmPopup::findInBackGround(const std::string& name) const {
    engine::Node* box = backGround();
    return childAs(box, name);
}

void ConfirmPopup::runFollowUp(int apiType) {
    // Switches on the rank, not the type, so a new type that leaves the screen has to be added to
    // reach.
    switch (reach(apiType)) {
        case 2:
            SmartFoxConnection::Disconnect();
            SmartFoxConnection::UnregisterSFSSceneCallbacks();
            UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
            break;
        case 1:
            GSceneManager::goSceneID(SceneIdDefine::MENU_SCENE);
            break;
        default:
            break;
    }
}

int ConfirmPopup::stronger(int first, int second) {
    // On a tie the first stays: 4 against 6 gives 4, while 5 against 6 gives 6.
    return reach(second) > reach(first) ? second : first;
}
