/*
 * Drives the change-password and change-details screens from the settings screen and checks what
 * each leaves in the app. A test opens the screen with openFromSettings(), types into its fields
 * and calls submit(), which taps the change button and returns the text of the box that answers.
 * The results are read from shared state: the user record in UserModel, the saved login in
 * GlobalSetting and the lobby header. The settings screen stays hidden under the account screen
 * and has to be visible again when that closes.
 */
#include <memory>
#include <string>

#include "FeatureFixture.h"
#include "android/KeyStorage.h"
#include "android/MemoryKeyStorage.h"
#include "engine/device/UserDefault.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/TextField.h"
#include "framework/GlobalSetting.h"
#include "lobby/LobbyTopControlLayer.h"
#include "lobby/features/LobbyChangeInfoLayer.h"
#include "lobby/features/LobbyChangePassLayer.h"
#include "lobby/features/LobbySettingLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"

namespace lobby_test {
namespace {

// These three getters return null once their screen has closed, so the tests call them afresh
// instead of keeping a pointer.
LobbySettingLayer* settings() {
    return LobbySettingLayer::existingInstance();
}
LobbyChangePassLayer* passScreen() {
    return LobbyChangePassLayer::existingInstance();
}
LobbyChangeInfoLayer* infoScreen() {
    return LobbyChangeInfoLayer::existingInstance();
}
std::string fieldText(GModuleLayer* screen, const std::string& path) {
    auto* field = dynamic_cast<engine::ui::TextField*>(FeatureTest::in(screen, path));
    return field ? field->getString() : "<missing " + path + ">";
}
UserInfo& user() {
    return *UserModel::Instance()->getUserInfo();
}

class AccountScreensTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // A fresh storage for each test, so no key made in one test is there in the next.
        android::KeyStorage::setCurrent(std::make_shared<android::MemoryKeyStorage>());
    }
    void TearDown() override {
        android::KeyStorage::setCurrent(nullptr);
        FeatureTest::TearDown();
    }

    // From the settings screen, which hides itself while the account screen is up.
    void openFromSettings(const char* button) {
        // A failed ASSERT in these void helpers ends the helper only; the calling test goes on.
        openFromBottomBar("ButtonSetting");
        ASSERT_TRUE(tapIn(settings(), button));
        letAnimationsRun();
        ASSERT_FALSE(settings()->isVisible());
    }
    void fillPasswords(const std::string& old, const std::string& fresh, const std::string& again) {
        // typeIn has to replace the old text: the password cases type 1234567 twice in a row and
        // still expect it to be too short, while 14 letters would pass.
        ASSERT_TRUE(typeIn(passScreen(), "OldPassBorder/TextField", old));
        ASSERT_TRUE(typeIn(passScreen(), "NewPassBorder/TextField", fresh));
        ASSERT_TRUE(typeIn(passScreen(), "ConfirmPassBorder/TextField", again));
    }
    void fillDetails(const std::string& name, const std::string& email, const std::string& phone) {
        ASSERT_TRUE(typeIn(infoScreen(), "NameBorder/TextField", name));
        ASSERT_TRUE(typeIn(infoScreen(), "EmailBorder/TextField", email));
        ASSERT_TRUE(typeIn(infoScreen(), "PhoneNumberBorder/TextField", phone));
    }
    // Taps the change button and answers the box that comes up; its message.
    std::string submit(GModuleLayer* screen) {
        // An empty result means that no box came up, which the silent-code test relies on; a
        // missing button therefore gets a text of its own.
        if (!tapIn(screen, "ButtonChange")) return "<no button>";
        settle();
        const std::string message = boxUp() ? boxMessage() : "";
        if (boxUp()) {
            // The box has to go, and one frame has to run, before the next case can use the
            // screen.
            tapBoxYes();
            engine::testing::runFrames(1);
        }
        return message;
    }
};

TEST_F(AccountScreensTest, PasswordChecksStopAtTheFirstFailingField) {
    openFromSettings("ButtonChangePassWord");
    // Shows that lengths are counted in bytes: 12 lies within 8 to 16, so the pair gets as far as
    // the comparison. Counted in letters, 6 would be refused as too short.
    const std::string twelveBytes = "ăăăăăă";  // six two-byte letters
    struct Case {
        std::string old, fresh, again, message;
    };
    // Where several fields are wrong, the earliest decides the message. In the second row the old
    // password has 7 letters and the other two differ, yet only the old one is reported; the third
    // has a new password of 17 letters and a confirmation of 1, and the new one is reported. The
    // sixth row takes 16, the upper limit, as valid.
    const Case cases[] = {
        {"1234567", "matkhau0002", "matkhau0002", "Mật khẩu cũ phải từ 8 đến 16 ký tự"},
        {"1234567", "matkhau0002", "khac00000", "Mật khẩu cũ phải từ 8 đến 16 ký tự"},
        {"matkhau0001", "12345678901234567", "x", "Mật khẩu mới phải từ 8 đến 16 ký tự"},
        {"matkhau0001", "matkhau0002", "1234567", "Mật khẩu xác nhận phải từ 8 đến 16 ký tự"},
        {"matkhau0001", "matkhau0002", "matkhau0003", "Xác nhận mật khẩu sai rồi !!"},
        {"matkhau0001", "1234567890123456", "1234567890123457", "Xác nhận mật khẩu sai rồi !!"},
        {"matkhau0001", twelveBytes, twelveBytes + "x", "Xác nhận mật khẩu sai rồi !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old + " / " + c.fresh + " / " + c.again);
        fillPasswords(c.old, c.fresh, c.again);
        EXPECT_EQ(c.message, submit(passScreen()));
        EXPECT_TRUE(isOpen(passScreen()));
    }
}

TEST_F(AccountScreensTest, ChangedPasswordIsSavedProtectedAndLogsInAgain) {
    // The saved login belongs to the account whose password is changed; only then is the saved
    // password replaced.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01",
                                                "matkhau0001");
    openFromSettings("ButtonChangePassWord");
    fillPasswords("matkhau0001", "matkhau0002", "matkhau0002");
    // Tapped directly, since submit() would dismiss the box before its title could be checked.
    ASSERT_TRUE(tapIn(passScreen(), "ButtonChange"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(boxUp());
    EXPECT_EQ("Thông báo", boxTitle());
    EXPECT_EQ("Bạn đã đổi mật khẩu thành công!", boxMessage());
    letAnimationsRun();
    EXPECT_EQ(nullptr, passScreen());
    EXPECT_TRUE(settings()->isVisible()) << "the opener is back";

    EXPECT_EQ("matkhau0002", GlobalSetting::getInstance()->getLogInPassword());
    // Reads the raw stored value past GlobalSetting, whose getter gives the password back in
    // clear.
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey("logedInPassword", "");
    EXPECT_EQ(std::string::npos, stored.find("matkhau0002")) << "never in clear";

    struct Attempt {
        const char* password;
        bool ok;
    };
    // The service has to have taken the change too: the old password is refused and the new one
    // accepted.
    for (const Attempt& attempt : {Attempt{"matkhau0001", false}, Attempt{"matkhau0002", true}}) {
        SCOPED_TRACE(attempt.password);
        bool answered = false;
        bool ok = false;
        ServerModel::getInstance()->Login(
            [&](bool success, std::string, int) {
                answered = true;
                ok = success;
            },
            "nguoichoi01", attempt.password);
        // The callback writes to locals of this loop body, so the wait has to end before they go
        // out of scope.
        ASSERT_TRUE(stepUntil([&] { return answered; }));
        settle();
        if (boxUp()) tapBoxYes();
        EXPECT_EQ(attempt.ok, ok);
    }
}

TEST_F(AccountScreensTest, SavedLoginOfAnotherAccountIsLeftAlone) {
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "daigia888", "matkhau8888");
    openFromSettings("ButtonChangePassWord");
    fillPasswords("matkhau0001", "matkhau0002", "matkhau0002");
    EXPECT_EQ("Bạn đã đổi mật khẩu thành công!", submit(passScreen()));
    EXPECT_EQ("matkhau8888", GlobalSetting::getInstance()->getLogInPassword());
}

TEST_F(AccountScreensTest, RefusalsShowTheServersMessageExceptTheSilentCode) {
    openFromSettings("ButtonChangePassWord");
    // Ten letters long, so it passes the screen's own check and is refused by the service.
    fillPasswords("saimatkhau", "matkhau0002", "matkhau0002");
    const std::string refusal = submit(passScreen());
    EXPECT_FALSE(refusal.empty());
    EXPECT_TRUE(isOpen(passScreen()));
    EXPECT_EQ("saimatkhau", fieldText(passScreen(), "OldPassBorder/TextField"));

    answer("ChangePassword", R"({"status":0,"code":8001,"message":"Phiên hết hạn"})");
    ASSERT_TRUE(tapIn(passScreen(), "ButtonChange"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(boxUp());
    EXPECT_TRUE(isOpen(passScreen()));
}

TEST_F(AccountScreensTest, BackSlidesOutAndCloseScalesOutBothToTheOpener) {
    for (const char* path : {"TitleBorder/ButtonBack", "TitleBorder/ButtonClose", "back key"}) {
        SCOPED_TRACE(path);
        openFromSettings("ButtonChangeInfo");
        if (std::string(path) == "back key") {
            engine::testing::pressBack();
            engine::testing::runFrames(1);
        } else {
            ASSERT_TRUE(tapIn(infoScreen(), path));
        }
        EXPECT_TRUE(settings()->isVisible());
        const bool slides = std::string(path) != "TitleBorder/ButtonClose";
        // A moment inside the exit: the opener is already visible while the closing screen still
        // exists, moved aside or shrunk.
        stepSeconds(0.3);
        ASSERT_NE(nullptr, infoScreen());
        if (slides) {
            EXPECT_GT(infoScreen()->root->getPositionX(), 640.f);
        } else {
            EXPECT_FLOAT_EQ(0.7f, infoScreen()->root->getScale());
        }
        letAnimationsRun();
        EXPECT_EQ(nullptr, infoScreen());
        EXPECT_TRUE(isOpen(settings()));
        ASSERT_TRUE(tapIn(settings(), "TitleBorder/ButtonClose"));
        letAnimationsRun();
    }
}

TEST_F(AccountScreensTest, DetailChecksStopAtTheFirstFailingField) {
    openFromSettings("ButtonChangeInfo");
    EXPECT_EQ(user().displayName, fieldText(infoScreen(), "NameBorder/TextField"));
    struct Case {
        const char *name, *email, *phone, *message;
    };
    // The first case leaves all three empty and gets the name message; the third has an @ in its
    // email, so only the phone number is at fault.
    for (const Case& c :
         {Case{"", "", "", "Vui lòng nhập tên hiển thị !!"},
          Case{"Tên", "", "0912345678", "Vui lòng nhập email !!"},
          Case{"Tên", "a@b", "", "Vui lòng nhập số điện thoại !!"},
          Case{"Tên", "khongcoacong", "0912345678", "Email phải chứa kí tự @ !!"}}) {
        SCOPED_TRACE(c.message);
        fillDetails(c.name, c.email, c.phone);
        EXPECT_EQ(c.message, submit(infoScreen()));
    }
}

TEST_F(AccountScreensTest, ChangedDetailsReachTheUserRecordAndTheLobbyHeader) {
    // Needed for the name to be editable; the successful change uses it up.
    user().canChangeDisplayName = true;
    openFromSettings("ButtonChangeInfo");
    fillDetails("Tên Mới", "moi@example.com", "0987654321");
    EXPECT_EQ("Bạn đã đổi thông tin thành công!", submit(infoScreen()));
    EXPECT_EQ("Tên Mới", user().displayName);
    EXPECT_EQ("moi@example.com", user().email);
    EXPECT_EQ("0987654321", user().phoneNumber);
    EXPECT_FALSE(user().canChangeDisplayName) << "the reply counts the change";
    letAnimationsRun();
    EXPECT_EQ(nullptr, infoScreen());
    EXPECT_TRUE(settings()->isVisible());
    EXPECT_EQ("Tên Mới", textAt("TopBackGround/DisplayNameText")) << "the lobby header";

    // The next visit finds the name locked.
    ASSERT_TRUE(tapIn(settings(), "ButtonChangeInfo"));
    letAnimationsRun();
    EXPECT_EQ(100, in(infoScreen(), "NameBorder")->getOpacity());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(in(infoScreen(), "NameBorder/TextField"))
                     ->isTouchEnabled());
}

TEST_F(AccountScreensTest, SilentCodeLeavesTheDetailsScreenOpenAndQuiet) {
    openFromSettings("ButtonChangeInfo");
    answer("ChangeInfo", R"({"status":0,"code":8001,"message":"Phiên hết hạn"})");
    const std::string before = user().email;
    // The name is typed back unchanged, so the email is what shows whether the record was touched.
    fillDetails(user().displayName, "khac@example.com", "0912345678");
    EXPECT_EQ("", submit(infoScreen()));
    EXPECT_TRUE(isOpen(infoScreen()));
    EXPECT_EQ(before, user().email);
}

}  // namespace
}  // namespace lobby_test
