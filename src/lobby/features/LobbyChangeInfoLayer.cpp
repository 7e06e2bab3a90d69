/*
 * Fills three text fields from the shared user record, checks what the user typed and sends it to
 * the service. A tap on the change button runs the checks, then changeInfoAction, whose reply
 * first updates the user record and then, if the screen is still shown, reaches
 * onChangeInfoCallback. That callback either shows the refusal or marks the change and closes the
 * screen. Closing after a change is what refreshes the profile screen and the account figures, so
 * the record must be written before the close begins.
 */
#include "lobby/features/LobbyChangeInfoLayer.h"

#include "framework/popups/MessageBox.h"
#include "lobby/features/AccountScreens.h"
#include "lobby/features/FeatureModules.h"
#include "login/LoginUi.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"

namespace {

const char* const kNoName = "Vui lòng nhập tên hiển thị !!";
const char* const kNoEmail = "Vui lòng nhập email !!";
const char* const kNoPhone = "Vui lòng nhập số điện thoại !!";
const char* const kEmailWithoutAt = "Email phải chứa kí tự @ !!";
const char* const kChanged = "Bạn đã đổi thông tin thành công!";
constexpr uint8_t kLockedOpacity = 100;

// Gives a reference to the live record, so an assignment through it is seen by every other reader.
// The record must already exist, because the pointer is dereferenced directly.
UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}

}  // namespace

FeatureScreen::Options LobbyChangeInfoLayer::options() const {
    return {Show::SLIDE, Load::NONE, Close::RETURN, {}};
}

std::vector<engine::Node*> LobbyChangeInfoLayer::openers() const {
    return AccountScreens::openers();
}

void LobbyChangeInfoLayer::build() {
    nameField_ = LoginUi::findField(childAs(root, "NameBorder"), "TextField");
    emailField_ = LoginUi::findField(childAs(root, "EmailBorder"), "TextField");
    phoneField_ = LoginUi::findField(childAs(root, "PhoneNumberBorder"), "TextField");
    for (engine::ui::TextField* field : {nameField_, emailField_, phoneField_}) {
        LoginUi::styleField(field);
    }
    if (nameField_) nameField_->setString(user().displayName);
    if (emailField_) emailField_->setString(user().email);
    if (phoneField_) phoneField_->setString(user().phoneNumber);
    // Runs after the field lookup because it switches touch and input on nameField_ itself.
    applyNameLock();
    bindTap("TitleBorder/ButtonBack", &LobbyChangeInfoLayer::ButtonBackHandle);
    bindTap("ButtonChange", &LobbyChangeInfoLayer::ButtonChangeHandle);
}

void LobbyChangeInfoLayer::applyNameLock() {
    const bool editable = user().canChangeDisplayName;
    if (!editable) {
        if (engine::Node* border = childAs(root, "NameBorder")) border->setOpacity(kLockedOpacity);
    }
    if (nameField_) {
        nameField_->setTouchEnabled(editable);
        nameField_->setEnabled(editable);
    }
}

void LobbyChangeInfoLayer::ButtonBackHandle(engine::Ref*) {
    onHide();
}

void LobbyChangeInfoLayer::ButtonChangeHandle(engine::Ref*) {
    const std::string email = LoginUi::textOf(emailField_);
    const char* problem = nullptr;
    // The first failing check wins, so only one message appears at a time. The email is tested for
    // emptiness before the '@' test: "abc" with all fields filled gives kEmailWithoutAt, while an
    // empty email gives kNoEmail.
    if (LoginUi::textOf(nameField_).empty()) {
        problem = kNoName;
    } else if (email.empty()) {
        problem = kNoEmail;
    } else if (LoginUi::textOf(phoneField_).empty()) {
        problem = kNoPhone;
    } else if (email.find('@') == std::string::npos) {
        problem = kEmailWithoutAt;
    }
    if (problem) {
        MessageBox::notice(nullptr, problem);
        return;
    }
    changeInfoAction();
}

void LobbyChangeInfoLayer::changeInfoAction() {
    // Copies are captured for the reply, so the record receives what was sent even if the fields
    // are edited or gone by then.
    const std::string name = LoginUi::textOf(nameField_);
    const std::string email = LoginUi::textOf(emailField_);
    const std::string phone = LoginUi::textOf(phoneField_);
    auto show = whileShown([this](bool ok, const std::string& message, int code) {
        onChangeInfoCallback(ok, message, code);
    });
    // The user record follows the service even when the screen is gone by the time it answers.
    ServerModel::getInstance()->ChangeInfo(
        ServerModel::ResultWithCodeCallback(
            [name, email, phone, show](bool ok, std::string message, int code) {
                if (ok) {
                    user().email = email;
                    user().phoneNumber = phone;
                    user().displayName = name;
                }
                // Called after the record is written, since the close it can start makes the
                // profile screen read the new details.
                show(ok, message, code);
            }),
        phone, email, name);
}

void LobbyChangeInfoLayer::onChangeInfoCallback(bool ok, const std::string& message, int code) {
    if (!ok) {
        AccountScreens::showRefusal(message, code);
        return;
    }
    applyNameLock();
    // Must be set before closeWith, because onClosed skips the refresh without it.
    changed_ = true;
    MessageBox::notice(MessageBox::kTitleNotice, kChanged);
    closeWith(Motion::SCALE_OUT);
}

void LobbyChangeInfoLayer::onClosed() {
    if (!changed_) return;
    // Refreshes the profile screen only if one already exists, and does not create one for this.
    if (LobbyProfileLayer* profile = LobbyProfileLayer::existingInstance()) {
        profile->UpdateUserInfo();
    }
    UserModel::Instance()->getFigures().accountChanged();
}
