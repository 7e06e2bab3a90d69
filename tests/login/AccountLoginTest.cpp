/*
 * Drives the account login through taps and typed text, then checks the message box, the stored
 * keys and the scene that follows. Tests either open the account screen by hand through
 * openLoginScreen and typeLogin, or save a login first and let the launch use it. The saved login
 * lives in UserDefault and GlobalSetting rather than in any screen, so its keys show whether a
 * login was kept, and a test that launches again calls restart() first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "LoginFlowFixture.h"
#include "android/HostPeer.h"
#include "engine/device/UserDefault.h"
#include "engine/ui/TextField.h"
#include "framework/GlobalSetting.h"
#include "login/MenuLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"

namespace login_test {
namespace {

// The box texts are compared as whole UTF-8 strings, so a changed accent, space or line break in
// the shown message fails the match.
const char* const kWrongLogin = "Tên đăng nhập hoặc mật khẩu không đúng";
const char* const kNameLength = "Tên phải từ 8 đến 16 ký tự";
const char* const kPasswordLength = "Mật khẩu phải từ 8 đến 16 ký tự";

// The cast gives null when the node at the path is not a text field. Callers dereference the
// result at once, so the screen that holds the path has to be open.
engine::ui::TextField* field(const std::string& path) {
    return dynamic_cast<engine::ui::TextField*>(LoginFlowTest::nodeAt(path));
}

// Binary mode keeps the stored bytes unaltered for the search. A file that cannot be opened gives
// an empty string.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class AccountLoginTest : public LoginFlowTest {
protected:
    // Has to return void because ASSERT_ macros leave the function with a plain return. The menu
    // must have settled first, since btnAccLogin is one of its buttons.
    void openLoginScreen() {
        launchAndSettle();
        ASSERT_TRUE(tap("btnAccLogin"));
        ASSERT_NE(nullptr, node("LayerLogin"));
        EXPECT_EQ(nullptr, node("LayerMenuHome")) << "the login menu is closed";
    }
    void typeLogin(const std::string& name, const std::string& password) {
        ASSERT_TRUE(type("AccountText/TextField", name));
        ASSERT_TRUE(type("PassText/TextField", password));
    }
};

// Lengths count the bytes of the UTF-8 text; a length fault shows its message and sends
// nothing (the loading blocker would be up at once).
TEST_F(AccountLoginTest, LengthsAreCheckedInBytesBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        const char* password;
        const char* message;  // nullptr: sent
    };
    // The limits are inclusive: 8 and 16 bytes pass while 7 and 17 do not. "matkhau0001" has 11
    // bytes, so in the first six rows the name alone decides. In the accented rows, five letters
    // of two bytes give 10, which passes, and six letters of three bytes give 18, which does not.
    const Case cases[] = {
        {"abcdefg", "matkhau0001", kNameLength},
        {"abcdefgh", "matkhau0001", nullptr},
        {"abcdefghijklmnop", "matkhau0001", nullptr},
        {"abcdefghijklmnopq", "matkhau0001", kNameLength},
        {"ăâđêô", "matkhau0001", nullptr},       // five letters, ten bytes
        {"ắằẳẵặấ", "matkhau0001", kNameLength},  // six letters, eighteen bytes
        {"abc", "abc", kNameLength},             // only the first fault is told
        {"abcdefgh", "abcdefg", kPasswordLength},
        {"abcdefgh", "abcdefghijklmnopq", kPasswordLength},
    };
    openLoginScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.password);
        typeLogin(c.name, c.password);
        ASSERT_TRUE(tap("btnLogin"));
        // Read straight after the tap, before settle() lets the exchange finish: a blocker at this
        // moment means that a request went out.
        EXPECT_EQ(c.message == nullptr, blockerUp());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(boxUp());
        // The title tells the two sources apart: a length fault found on the device is a notice,
        // while a login that was sent comes back refused as an error.
        EXPECT_EQ(c.message ? "Thông báo" : "Lỗi", boxTitle());
        EXPECT_EQ(c.message ? c.message : kWrongLogin, boxMessage());
        // All cases share one open screen, so the box has to be closed before the next pair can be
        // typed.
        ASSERT_TRUE(tapBoxYes());
        EXPECT_EQ(c.name, field("AccountText/TextField")->getString()) << "kept as typed";
    }
    // The three accepted lengths were sent but refused by the server, so no case may leave a saved
    // login behind.
    EXPECT_EQ(0, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));
}

TEST_F(AccountLoginTest, PasswordFieldsMaskWhatIsTyped) {
    struct Case {
        const char* screenButton;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"btnAccLogin", {"PassText/TextField"}},
        {"btnRegister", {"PassText/TextField", "ReTypePassText/TextField"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenButton);
        // Every case starts again from the menu, because the button of the second screen is not
        // reachable from the first.
        restart();
        launchAndSettle();
        ASSERT_TRUE(tap(c.screenButton));
        ASSERT_TRUE(settle());
        for (const char* path : c.fields) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(type(path, "bimat2025"));
            // The field keeps the real text for the request and masks only what it draws: nine
            // typed characters give nine asterisks.
            EXPECT_EQ("bimat2025", field(path)->getString());
            EXPECT_EQ("*********", field(path)->getDisplayedText());
        }
        for (const std::string& shown : screenTexts()) EXPECT_NE("bimat2025", shown);
    }
}

TEST_F(AccountLoginTest, RefusedLoginShowsTheServersMessageAndSavesNothing) {
    openLoginScreen();
    EXPECT_EQ("", field("AccountText/TextField")->getString()) << "nothing saved yet";
    EXPECT_TRUE(field("PassText/TextField")->isShowingPlaceHolder());
    typeLogin(kPlayer, "saimatkhau99");
    ASSERT_TRUE(tap("btnLogin"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ(kWrongLogin, boxMessage());
    ASSERT_TRUE(tapBoxYes());
    // A refusal leaves the typed password in place, so the player can correct it instead of typing
    // it again.
    EXPECT_EQ("saimatkhau99", field("PassText/TextField")->getString());
    EXPECT_EQ(0, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));

    // Back closes the screen with what was typed; opening it again shows the saved login.
    ASSERT_TRUE(tap("btnBack"));
    EXPECT_EQ(nullptr, node("LayerLogin"));
    ASSERT_TRUE(tap("btnAccLogin"));
    // The field is filled from the saved login when the screen opens. The refused one was never
    // saved, so the typed name does not come back.
    EXPECT_EQ("", field("AccountText/TextField")->getString());

    // This button is answered by a local message. No blocker comes up, which shows that nothing
    // was sent.
    ASSERT_TRUE(tap("btnLosePass"));
    EXPECT_FALSE(blockerUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Vui lòng liên hệ tổng đài để được hướng dẫn", boxMessage());
}

TEST_F(AccountLoginTest, RefusedAutomaticLoginKeepsTheSavedLogin) {
    // Has to be stored before the launch, as the start reads it to decide whether to log in
    // without the player.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, kPlayer, "saimatkhau99");
    launchAndSettle();
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Lỗi", boxTitle());
    EXPECT_EQ(kWrongLogin, boxMessage());
    MenuLayer* menu = MenuLayer::existingInstance();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(menu->getIsInit()) << "the login menu stays";
    // A refusal does not clear a login that was saved earlier; the flag is still the 1 that
    // saveLogInInfo set.
    EXPECT_EQ(1, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));

    // The account login screen opens with the saved login.
    ASSERT_TRUE(tapBoxYes());
    ASSERT_TRUE(tap("btnAccLogin"));
    EXPECT_EQ(kPlayer, field("AccountText/TextField")->getString());
    EXPECT_EQ("saimatkhau99", field("PassText/TextField")->getString());
}

// The first start logs in by hand; the login is saved (the password only in protected form) and
// the next start logs in by itself, all the way to the lobby.
TEST_F(AccountLoginTest, AccountLoginIsSavedAndTheNextStartLogsInByItself) {
    // Filled on the game server's thread.
    std::mutex mutex;
    std::vector<sfs::LoginAttempt> attempts;
    std::vector<bool> sessionsValid;
    // The user name that reaches the game server is the numeric user id as text, so it converts to
    // the id that the session check and the accepted result need. The password slot carries the
    // session token, which is checked here, while the attempt is being made.
    gameServer().SetLoginScript([&](const sfs::LoginAttempt& attempt) {
        std::lock_guard<std::mutex> lock(mutex);
        attempts.push_back(attempt);
        sessionsValid.push_back(
            service().checkSession(std::atoll(attempt.userName.c_str()), attempt.password));
        return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
    });
    openLoginScreen();
    typeLogin(kPlayer, kPlayerPassword);
    ASSERT_TRUE(tap("btnLogin"));
    // Scene 3 is the lobby. Reaching it means that both the account login and the game-server
    // login went through.
    ASSERT_TRUE(stepUntil([] { return runningSceneId() == 3; }));

    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(1, store->getIntegerForKey("logedIn"));
    EXPECT_EQ(0, store->getIntegerForKey("logedInType"));
    EXPECT_EQ(kPlayer, store->getStringForKey("logedInUsername"));
    EXPECT_EQ(kPlayerPassword, GlobalSetting::getInstance()->getLogInPassword());
    // Writes the values out first, so the search below runs over a file that holds the login just
    // saved.
    store->flush();
    EXPECT_EQ(std::string::npos, fileText(store->getFilePath()).find(kPlayerPassword));

    restart();
    // Drops the messages of the first start. Without this the currency and user id calls of both
    // starts would be listed, and the single-element comparisons below would fail.
    android::HostPeer::instance().reset();
    launch();
    ASSERT_TRUE(stepUntil([] { return runningSceneId() == 3; })) << "no tap needed";
    EXPECT_EQ(std::vector<std::string>{"VND"}, peerTexts("AFSetCurrencyCode", "code"));
    EXPECT_EQ(std::vector<std::string>{kPlayer}, peerTexts("AFSetCustomerUserId", "userid"));

    // The script may still run on the server's thread, so reading the vectors takes the same lock
    // as filling them.
    std::lock_guard<std::mutex> lock(mutex);
    // One attempt comes from the login by hand and one from the automatic login; both must carry
    // the same id, zone and a valid token.
    ASSERT_EQ(2u, attempts.size());
    for (size_t i = 0; i < attempts.size(); ++i) {
        EXPECT_EQ(std::to_string(kPlayerId), attempts[i].userName) << "the user id as text";
        EXPECT_EQ("Tolvane", attempts[i].zone);
        EXPECT_TRUE(sessionsValid[i]) << "the session token is the password";
    }
}

}  // namespace
}  // namespace login_test
