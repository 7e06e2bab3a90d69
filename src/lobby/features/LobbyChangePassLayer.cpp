/*
 * Checks three password fields on the device, sends the old and new password to the service and
 * closes the screen on success. A tap on the change button validates and then calls
 * changePasswordAction, which captures the values it sends. The reply first brings the saved login
 * into line and then, while the screen is still shown, goes to onChangePassCallback. A refusal
 * leaves the screen open for another try.
 */
#include "lobby/features/LobbyChangePassLayer.h"

#include "framework/GlobalSetting.h"
#include "framework/popups/MessageBox.h"
#include "lobby/features/AccountScreens.h"
#include "login/LoginUi.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"

namespace {

const char* const kOldLength = "Mật khẩu cũ phải từ 8 đến 16 ký tự";
const char* const kNewLength = "Mật khẩu mới phải từ 8 đến 16 ký tự";
const char* const kConfirmLength = "Mật khẩu xác nhận phải từ 8 đến 16 ký tự";
const char* const kConfirmDiffers = "Xác nhận mật khẩu sai rồi !!";
const char* const kChanged = "Bạn đã đổi mật khẩu thành công!";

}  // namespace

FeatureScreen::Options LobbyChangePassLayer::options() const {
    return {Show::SLIDE, Load::NONE, Close::RETURN, {}};
}

std::vector<engine::Node*> LobbyChangePassLayer::openers() const {
    return AccountScreens::openers();
}

void LobbyChangePassLayer::build() {
    oldField_ = LoginUi::findField(childAs(root, "OldPassBorder"), "TextField");
    newField_ = LoginUi::findField(childAs(root, "NewPassBorder"), "TextField");
    confirmField_ = LoginUi::findField(childAs(root, "ConfirmPassBorder"), "TextField");
    for (engine::ui::TextField* field : {oldField_, newField_, confirmField_}) {
        LoginUi::styleField(field);
    }
    bindTap("TitleBorder/ButtonBack", &LobbyChangePassLayer::ButtonBackHandle);
    bindTap("ButtonChange", &LobbyChangePassLayer::ButtonChangeHandle);
}

void LobbyChangePassLayer::ButtonBackHandle(engine::Ref*) {
    onHide();
}

void LobbyChangePassLayer::ButtonChangeHandle(engine::Ref*) {
    // Both values are read once, so the length checks and the comparison below judge the same
    // text.
    const std::string newPassword = LoginUi::textOf(newField_);
    const std::string confirmed = LoginUi::textOf(confirmField_);
    const char* problem = nullptr;
    // Checks run in field order and stop at the first problem. The two entries are compared last,
    // so a confirmation of the wrong length reports its length rather than the mismatch.
    if (!LoginUi::hasValidLength(LoginUi::textOf(oldField_))) {
        problem = kOldLength;
    } else if (!LoginUi::hasValidLength(newPassword)) {
        problem = kNewLength;
    } else if (!LoginUi::hasValidLength(confirmed)) {
        problem = kConfirmLength;
    } else if (newPassword != confirmed) {
        problem = kConfirmDiffers;
    }
    if (problem) {
        MessageBox::notice(nullptr, problem);
        return;
    }
    changePasswordAction();
}

void LobbyChangePassLayer::changePasswordAction() {
    // What was sent, not what the fields hold when the reply comes.
    const std::string newPassword = LoginUi::textOf(newField_);
    // The user name is captured together with the password, so the reply names the account that
    // asked for the change and not whichever one is current when it arrives.
    const std::string userName = UserModel::Instance()->getUserInfo()->userName;
    auto show = whileShown([this](bool ok, const std::string& message, int code) {
        onChangePassCallback(ok, message, code);
    });
    // The saved login follows the service even when the screen is gone by the time it answers.
    ServerModel::getInstance()->ChangePassword(
        ServerModel::ResultWithCodeCallback(
            [userName, newPassword, show](bool ok, std::string message, int code) {
                // Done only on success, since after a refusal the old password is still the valid
                // one. It comes before show, which does the part that needs the screen.
                if (ok) GlobalSetting::getInstance()->replaceSavedPassword(userName, newPassword);
                show(ok, message, code);
            }),
        newPassword, LoginUi::textOf(oldField_));
}

void LobbyChangePassLayer::onChangePassCallback(bool ok, const std::string& message, int code) {
    // Returns without closing, so the fields keep their text and the user can correct it.
    if (!ok) {
        AccountScreens::showRefusal(message, code);
        return;
    }
    MessageBox::notice(MessageBox::kTitleNotice, kChanged);
    closeWith(Motion::SCALE_OUT);
}
