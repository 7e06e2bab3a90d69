/*
 * Signs up a new account behind a captcha. init() finds the fields and asks for a picture at once;
 * the reply brings a key and an image, and the key is kept until the form is sent. A tap on
 * register checks name and passwords here, then sends them with the key and the typed answer. A
 * refusal shows the server's message and fetches another captcha, while a success saves the login
 * and replaces this screen with the phone activation. The captcha block also moves up and down
 * with the keyboard.
 */
#include "login/MenuRegisterLayer.h"

#include "bridge/NativeHelper.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageHeader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "framework/GModuleManager.h"
#include "framework/GlobalSetting.h"
#include "framework/ModuleIdDefine.h"
#include "framework/popups/MessageBox.h"
#include "login/LoginUi.h"
#include "login/MenuScene.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"
#include "util/Tap.h"
#include "util/base64.h"

namespace {

const char* const kNameLength = "Tên phải từ 8 đến 16 ký tự";
const char* const kPasswordLength = "Mật khẩu phải từ 8 đến 16 ký tự";
const char* const kRetypeLength = "Mật khẩu xác nhận phải từ 8 đến 16 ký tự";
const char* const kRetypeDiffers = "Xác nhận mật khẩu sai rồi !!";
const char* const kNoCaptcha = "Không lấy được Capcha";
const char* const kCaptchaTexture = "captcha";
// The size at which a captcha is shown, whatever the size of the picture received.
constexpr float kCaptchaWidth = 130.f;
constexpr float kCaptchaHeight = 80.f;

// The pixel size in the header of a PNG file; false for anything else. The engine makes its
// textures from files, so the size is read here.
bool pngSize(const std::string& bytes, int& width, int& height) {
    const engine::ImageHeader header = engine::ImageHeader::read(bytes.data(), bytes.size());
    // The outputs are written only for a PNG, so the result must be tested before they are used.
    if (header.format != engine::ImageHeader::Format::PNG) return false;
    width = header.width;
    height = header.height;
    return true;
}

}  // namespace

bool MenuRegisterLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    Tap::onTap(childAs<engine::ui::Widget>(root, "btnBack"), this,
               &MenuRegisterLayer::onTapButtonBack);
    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonRegister"), this,
               &MenuRegisterLayer::onTapButtonRegister);

    engine::Node* captchaLayout = childAs(root, "CaptchaLayout");
    accountField = LoginUi::findField(childAs(root, "AccountText"), "TextField");
    passwordField = LoginUi::findField(childAs(root, "PassText"), "TextField");
    retypeField = LoginUi::findField(childAs(root, "ReTypePassText"), "TextField");
    captchaField = LoginUi::findField(childAs(captchaLayout, "CaptchaText"), "TextField");
    for (engine::ui::TextField* field : {accountField, passwordField, retypeField, captchaField}) {
        LoginUi::styleField(field);
    }
    // Both password fields are masked; the name and the captcha answer stay readable.
    for (engine::ui::TextField* field : {passwordField, retypeField}) {
        if (field) field->setPasswordEnabled(true);
    }
    // Taken before anything can move the block, since textFieldEvent() puts it back to this height
    // when the keyboard closes.
    if (captchaLayout) captchaLayoutY = captchaLayout->getPositionY();
    // Only the captcha field reports its keyboard events, so typing in the other three neither
    // dims the form nor moves the block.
    if (captchaField) {
        captchaField->addEventListener(
            [this](engine::Ref* sender, engine::ui::TextField::EventType event) {
                textFieldEvent(sender, event);
            });
    }
    captchaImage = childAs<engine::Sprite>(captchaLayout, "CaptchaImage");
    // Asked for last: the reply draws into captchaImage, which has to be looked up by then.
    requestCaptcha();
    return true;
}

void MenuRegisterLayer::requestCaptcha() {
    ServerModel::getInstance()->GetCaptCha(
        ServerModel::CaptchaCallback(this, [this](bool ok, std::string key, std::string picture) {
            onGetCaptchaCallback(ok, key, picture);
        }));
}

// Ends in one of three ways: a failed query hides the captcha block, an unusable picture brings up
// an error box, and a good one is put on display with its key kept for registerAction().
void MenuRegisterLayer::onGetCaptchaCallback(bool ok, const std::string& key,
                                             const std::string& picture) {
    engine::Node* captchaLayout = childAs(root, "CaptchaLayout");
    if (!ok) {
        // Without a captcha the form goes on with the register button in the captcha's place.
        if (captchaLayout) {
            captchaLayout->setVisible(false);
            if (engine::Node* confirm = childAs(root, "ButtonRegister")) {
                confirm->setPositionY(captchaLayout->getPositionY());
            }
        }
        // No box is shown here; the register button still works and sends whatever captchaKey
        // holds, which is empty if no captcha has arrived yet.
        return;
    }
    // A picture without a key could not be answered, so it is dropped undecoded; the empty bytes
    // then fail the PNG test and share the error box below.
    const std::string bytes = key.empty() ? std::string() : base64_decode(picture);
    int width = 0;
    int height = 0;
    // A picture that is not an image is as good as none.
    if (!pngSize(bytes, width, height)) {
        MessageBox::notice(MessageBox::kTitleError, kNoCaptcha, MenuScene::GetScene());
        return;
    }
    // Stored only after the picture has passed the test, so a bad reply does not replace the key
    // of the picture already on display.
    captchaKey = key;
    if (!captchaImage) return;
    captchaImage->setTexture(engine::Texture2D::create(kCaptchaTexture, "", width, height));
    // The anchor is the middle of the right edge, so that edge stays at the node's position and
    // the picture grows to the left.
    captchaImage->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    // Each axis has its own factor, so the result fills the fixed box without keeping the
    // proportions: a picture of 260 x 100 is scaled by 0.5 and 0.8 and covers 130 x 80.
    captchaImage->setScale(kCaptchaWidth / static_cast<float>(width),
                           kCaptchaHeight / static_cast<float>(height));
}

void MenuRegisterLayer::textFieldEvent(engine::Ref*, engine::ui::TextField::EventType event) {
    engine::Node* captchaLayout = childAs(root, "CaptchaLayout");
    engine::Node* blackPanel = childAs(root, "BlackPanel");
    if (event == engine::ui::TextField::EventType::ATTACH_WITH_IME) {
        // Lifted above the keyboard, with the rest of the form dimmed.
        if (blackPanel) blackPanel->setVisible(true);
        // Two thirds of the visible height: with 720 the block goes to 480.
        const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        if (captchaLayout) captchaLayout->setPositionY(visibleHeight / 3 + visibleHeight / 3);
    } else if (event == engine::ui::TextField::EventType::DETACH_WITH_IME) {
        if (blackPanel) blackPanel->setVisible(false);
        if (captchaLayout) captchaLayout->setPositionY(captchaLayoutY);
    }
}

// The tests run in the order of the form and the first failure is the one reported. The two
// passwords are compared only when both lengths are accepted, so "abcdefgh" against "abcdefgi"
// gets as far as the last test. The captcha answer is not tested here; the server judges it.
void MenuRegisterLayer::onTapButtonRegister(engine::Ref*) {
    closeKeyboard();
    const std::string password = LoginUi::textOf(passwordField);
    const std::string retyped = LoginUi::textOf(retypeField);
    const char* problem = nullptr;
    if (!LoginUi::hasValidLength(LoginUi::textOf(accountField))) {
        problem = kNameLength;
    } else if (!LoginUi::hasValidLength(password)) {
        problem = kPasswordLength;
    } else if (!LoginUi::hasValidLength(retyped)) {
        problem = kRetypeLength;
    } else if (password != retyped) {
        problem = kRetypeDiffers;
    }
    if (problem) {
        MessageBox::notice(nullptr, problem, MenuScene::GetScene());
        return;
    }
    registerAction();
}

void MenuRegisterLayer::onTapButtonBack(engine::Ref*) {
    // Comes before the hide, because it works on fields that go away with the screen.
    closeKeyboard();
    // Destroys this screen.
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_REGISTER_LAYER);
    GModuleManager::showModuleID(MenuScene::createScene(), ModuleIdDefine::MENU_LAYER, false);
}

void MenuRegisterLayer::registerAction() {
    ServerModel::getInstance()->Register(
        ServerModel::ResultCallback(
            this, [this](bool ok, std::string message) { onRegisterCallback(ok, message); }),
        LoginUi::textOf(accountField), LoginUi::textOf(passwordField), captchaKey,
        LoginUi::textOf(captchaField));
}

void MenuRegisterLayer::onRegisterCallback(bool ok, const std::string& message) {
    if (!ok) {
        MessageBox::notice(MessageBox::kTitleError, message, MenuScene::GetScene());
        // The next attempt gets a picture and a key of its own; the typed name and passwords stay
        // in their fields.
        requestCaptcha();
        return;
    }
    // Copied out of the field, as it is used for the saved login, the shared user data and the
    // tracking label.
    const std::string userName = LoginUi::textOf(accountField);
    // Saved before the phone is activated, and before the hide below takes the password field
    // away.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, userName,
                                                LoginUi::textOf(passwordField));
    UserInfo& user = *UserModel::Instance()->getUserInfo();
    user.userName = userName;
    const std::string label = "userName:" + userName;
    NativeHelper* bridge = NativeHelper::getInstance();
    bridge->TrackingGoogleAnalyticCustom("USER", "signup", label, user.userId);
    bridge->AFTrackingEvent("signup", label);
    // Destroys this screen.
    GModuleManager::hideModuleID(ModuleIdDefine::MENU_REGISTER_LAYER);
    GModuleManager::showModuleID(MenuScene::GetScene(), ModuleIdDefine::MENU_ACTIVE_PHONE_NUMBER,
                                 false);
}

void MenuRegisterLayer::closeKeyboard() {
    LoginUi::closeKeyboard({accountField, passwordField, retypeField, captchaField});
}
