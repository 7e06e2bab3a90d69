/*
 * Takes a new player through registration, captcha and phone activation by typing into and tapping
 * the real widgets, then checks the screen and what reached the settings store, the user model,
 * the Android peer and the game server. openRegistration() launches the app and waits for the
 * captcha; typeForm() fills the form, and the test taps the button itself. The captcha links both
 * sides: the screen holds its key, and the simulator gives the answer for that key. A prepared
 * captcha reply must therefore be injected before the screen is opened, since opening it sends the
 * request.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoginFlowFixture.h"
#include "android/HostPeer.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/testing/InputInjector.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "framework/GlobalSetting.h"
#include "login/MenuRegisterLayer.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "util/base64.h"

namespace login_test {
namespace {

const char* const kNameLength = "Tên phải từ 8 đến 16 ký tự";
const char* const kPasswordLength = "Mật khẩu phải từ 8 đến 16 ký tự";
const char* const kRetypeLength = "Mật khẩu xác nhận phải từ 8 đến 16 ký tự";
const char* const kRetypeDiffers = "Xác nhận mật khẩu sai rồi !!";
const char* const kWrongPhone = "Để bảo mật tài khoản, vui lòng nhập đúng số điện thoại.";

// Null when the path leads nowhere or to another kind of node. The callers use the result
// directly, so the registration screen has to be open.
engine::ui::TextField* field(const std::string& path) {
    return dynamic_cast<engine::ui::TextField*>(LoginFlowTest::nodeAt(path));
}

// The start of a PNG file of the given size: its signature and header chunk.
std::string pngBase64(std::uint32_t width, std::uint32_t height) {
    // These eight bytes open every PNG file. With the 8 bytes of length and type and the 13 of
    // header data below, the result is 29 bytes, ending before the header's checksum and without
    // any pixels.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length 4 is given explicitly because the text starts with zero bytes; as a plain C
    // string it would end at the first one and be empty. 0x0d is 13, the size of the header data:
    // 4 for the width, 4 for the height and 5 more.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t side : {width, height}) {
        // Highest byte first, as PNG wants it; the cast keeps the lowest 8 bits of each shifted
        // value. A width of 260 is written as 0, 0, 1, 4.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
    }
    // Eight bits per channel and colour type 2 (RGB), followed by three zeros for compression,
    // filter and interlacing.
    bytes += std::string("\x08\x02\0\0\0", 5);
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned>(bytes.size()));
}

class RegistrationTest : public LoginFlowTest {
protected:
    void openRegistration() {
        launchAndSettle();
        ASSERT_TRUE(tap("btnRegister"));
        ASSERT_NE(nullptr, node("LayerRegisterMenu"));
        ASSERT_TRUE(settle()) << "the captcha";
    }
    void typeForm(const std::string& name, const std::string& password, const std::string& retyped,
                  const std::string& captcha) {
        ASSERT_TRUE(type("AccountText/TextField", name));
        ASSERT_TRUE(type("PassText/TextField", password));
        ASSERT_TRUE(type("ReTypePassText/TextField", retyped));
        ASSERT_TRUE(type("CaptchaText/TextField", captcha));
    }
    // Looked up anew at each use, because restart() brings a new layer; null while the screen is
    // closed.
    static MenuRegisterLayer* screen() { return MenuRegisterLayer::existingInstance(); }
    // Asks the simulator for the solution to the captcha now on screen. A key it does not know
    // gives an empty answer, which shows up later as a refused form.
    std::string captchaAnswer() {
        return service().captchaAnswer(screen()->captchaKey).value_or("");
    }
};

// The whole first start of a new player: registration with the captcha, the phone number, the
// game server, the lobby.
TEST_F(RegistrationTest, NewPlayerRegistersActivatesAPhoneAndReachesTheLobby) {
    // Set before the phone number is sent, since the login to the game server follows from it
    // without a further step by the test.
    acceptLoginsAsUserIds();
    openRegistration();
    ASSERT_FALSE(screen()->captchaKey.empty());
    engine::Sprite* picture = screen()->captchaImage;
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, picture->getTexture());
    EXPECT_EQ(engine::Vec2(1.f, 0.5f), picture->getAnchorPoint());
    // The picture is scaled to fill 130 by 80 whatever its own size, so the product of size and
    // scale is checked, not the scale.
    EXPECT_FLOAT_EQ(130.f, picture->getContentSize().width * picture->getScaleX());
    EXPECT_FLOAT_EQ(80.f, picture->getContentSize().height * picture->getScaleY());

    typeForm("tanbinh2025", "matkhau2025", "matkhau2025", captchaAnswer());
    ASSERT_TRUE(tap("ButtonRegister"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(boxUp());
    EXPECT_EQ(nullptr, node("LayerRegisterMenu"));
    ASSERT_NE(nullptr, node("LayerHomeActivePhoneNumber"));

    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(1, store->getIntegerForKey("logedIn"));
    EXPECT_EQ(0, store->getIntegerForKey("logedInType"));
    EXPECT_EQ("tanbinh2025", store->getStringForKey("logedInUsername"));
    // The password is read back through GlobalSetting, unlike the name and kind above, which are
    // taken directly from the settings store.
    EXPECT_EQ("matkhau2025", GlobalSetting::getInstance()->getLogInPassword());
    const UserInfo& user = *UserModel::Instance()->getUserInfo();
    EXPECT_EQ("tanbinh2025", user.userName);
    // Copied now, to be compared with the tracking event and with the game server's login further
    // down.
    const std::int32_t userId = user.userId;
    EXPECT_GT(userId, 0);
    const auto tracked =
        android::HostPeer::instance().messagesNamed("TrackingGoogleAnalyticCustom");
    ASSERT_EQ(1u, tracked.size());
    EXPECT_EQ("signup", tracked[0].textParam("action").value_or(""));
    EXPECT_EQ("userName:tanbinh2025", tracked[0].textParam("label").value_or(""));
    EXPECT_EQ(userId, tracked[0].integerParam("value").value_or(0));
    EXPECT_EQ(std::vector<std::string>{"userName:tanbinh2025"},
              peerTexts("AFTrackingEvent", "value"));

    ASSERT_TRUE(type("TextFieldBorder/Text", "0912000111"));
    ASSERT_TRUE(tap("ButtonOK"));
    ASSERT_TRUE(stepUntil([] { return runningSceneId() == 3; }));
    const auto logins = gameServer().Requests(sfs::ClientMessage::Kind::LOGIN);
    ASSERT_EQ(1u, logins.size());
    // The name used for the zone login is the user id written as text, not the player's name; the
    // login script turns it back into the same number.
    EXPECT_EQ(std::to_string(userId), logins[0].message.userName);
}

// The form stays open for the whole table, so each row types all four fields again. The first five
// rows must be stopped on the device, while the last passes those checks and is refused by the
// service.
TEST_F(RegistrationTest, FormIsCheckedInOrderAndARefusalBringsANewCaptcha) {
    struct Case {
        const char* name;
        const char* password;
        const char* retyped;
        const char* message;  // nullptr: sent, and refused for its captcha
    };
    // The limits are tried from just outside: 7 and 17 characters for a name, 17 for a password, 7
    // for the retyped one. The fifth row differs in capitals alone, so the comparison is
    // case-sensitive. The last row passes because length is counted in bytes: five plain letters
    // and one that takes three make 8.
    const Case cases[] = {
        {"abcdefg", "matkhau2025", "matkhau2025", kNameLength},
        {"abcdefghijklmnopq", "matkhau2025", "matkhau2025", kNameLength},
        {"abcdefgh", "abcdefghijklmnopq", "abcdefghijklmnopq", kPasswordLength},
        {"abcdefgh", "matkhau2025", "matkhau", kRetypeLength},
        {"abcdefgh", "matkhau2025", "MATKHAU2025", kRetypeDiffers},
        {"nguyễn", "matkhau2025", "matkhau2025", nullptr},  // six letters, eight bytes
    };
    openRegistration();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.retyped);
        // Remembered to tell the two outcomes apart: a form stopped on the device keeps its
        // captcha, a refused one gets a new key.
        const std::string key = screen()->captchaKey;
        typeForm(c.name, c.password, c.retyped, "zzzz");
        ASSERT_TRUE(tap("ButtonRegister"));
        // Read directly after the tap, before settling, when the blocker is up only if the form
        // was really sent.
        EXPECT_EQ(c.message == nullptr, blockerUp());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(boxUp());
        EXPECT_EQ(c.message ? "Thông báo" : "Lỗi", boxTitle());
        EXPECT_EQ(c.message ? c.message : "Mã xác nhận không đúng", boxMessage());
        EXPECT_EQ(c.message != nullptr, key == screen()->captchaKey) << "a refusal asks anew";
        EXPECT_EQ("zzzz", field("CaptchaText/TextField")->getString());
        ASSERT_TRUE(tapBoxYes());
    }
    // None of the attempts, the refused one included, may leave a saved login behind.
    EXPECT_EQ(0, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));
}

TEST_F(RegistrationTest, CaptchaReplies) {
    struct Case {
        const char* name;
        std::string reply;
        bool boxShown;
        bool blockShown;
        float scaleX;
        float scaleY;
    };
    // The expected scale is 130 divided by the width and 80 divided by the height: 260 by 160
    // gives 0.5 and 0.5, 65 by 80 gives 2 and 1. Rows without a usable captcha keep a scale of 1.
    // A refusal hides the captcha block without a box, while a broken reply shows the box and
    // leaves the block visible.
    const std::vector<Case> cases = {
        {"twice the size", R"({"status":1,"key":"k1","img":")" + pngBase64(260, 160) + "\"}", false,
         true, 0.5f, 0.5f},
        {"half the width", R"({"status":1,"key":"k2","img":")" + pngBase64(65, 80) + "\"}", false,
         true, 2.f, 1.f},
        {"no key", R"({"status":1,"key":"","img":")" + pngBase64(130, 80) + "\"}", true, true, 1.f,
         1.f},
        {"no picture", R"({"status":1,"key":"k3","img":""})", true, true, 1.f, 1.f},
        {"not a picture", R"({"status":1,"key":"k4","img":"bm90IGEgcGljdHVyZQ=="})", true, true,
         1.f, 1.f},
        {"refused", R"({"status":0})", false, false, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // restart() leaves the simulator running, so a reply injected now is still waiting when
        // the registration screen asks for its captcha.
        service().injectRawReply("GetCaptCha", {c.reply});
        openRegistration();
        engine::Node* block = node("CaptchaLayout");
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(c.blockShown, block->isVisible());
        EXPECT_EQ(c.boxShown, boxUp());
        if (c.boxShown) {
            EXPECT_EQ("Lỗi", boxTitle());
            EXPECT_EQ("Không lấy được Capcha", boxMessage());
            // Key and picture are taken together or not at all: the row with a good picture but no
            // key ends without a texture too.
            EXPECT_EQ("", screen()->captchaKey);
            EXPECT_EQ(nullptr, screen()->captchaImage->getTexture());
        }
        if (!c.blockShown) {
            EXPECT_FLOAT_EQ(block->getPositionY(), node("ButtonRegister")->getPositionY())
                << "the register button takes the captcha's place";
        }
        EXPECT_FLOAT_EQ(c.scaleX, screen()->captchaImage->getScaleX());
        EXPECT_FLOAT_EQ(c.scaleY, screen()->captchaImage->getScaleY());
    }
}

TEST_F(RegistrationTest, CaptchaFieldLiftsTheCaptchaAboveTheKeyboard) {
    openRegistration();
    engine::Node* block = node("CaptchaLayout");
    engine::Node* dim = node("BlackPanel");
    // The position from the layout, to which the block has to return when the keyboard closes.
    const float loadedY = block->getPositionY();
    EXPECT_FALSE(dim->isVisible());
    const float height = engine::Director::getInstance()->getVisibleSize().height;

    field("CaptchaText/TextField")->attachWithIME();
    EXPECT_TRUE(dim->isVisible());
    // Two thirds of the visible height, written as a sum of thirds: a height of 720 gives 240 +
    // 240 = 480.
    EXPECT_FLOAT_EQ(height / 3 + height / 3, block->getPositionY());
    field("CaptchaText/TextField")->detachWithIME();
    EXPECT_FALSE(dim->isVisible());
    EXPECT_FLOAT_EQ(loadedY, block->getPositionY());

    // The counter-check: another field of the same form gets the keyboard, and the dimmed panel
    // has to stay hidden.
    field("AccountText/TextField")->attachWithIME();
    EXPECT_FALSE(dim->isVisible()) << "only the captcha field lifts the block";
}

// An account without a phone number is sent to the activation, which checks the number before
// sending it, and whose close logs out and goes back to the login menu.
TEST_F(RegistrationTest, PhoneActivationAfterAnAutomaticLogin) {
    // A saved login is used here so that the activation comes up from the start itself, without
    // the login screen being opened.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, kNewcomer, "choimoi2024");
    launchAndSettle();
    ASSERT_NE(nullptr, node("LayerHomeActivePhoneNumber"));
    EXPECT_EQ(kNewcomer, UserModel::Instance()->getUserInfo()->userName);
    EXPECT_NE(nullptr, node("LayerMenuHome")) << "the login menu stays beneath";

    engine::testing::pressBack();
    EXPECT_FALSE(boxUp()) << "no exit question while the activation is up";

    // Nothing but digits will do: the rows fail for being empty, for spaces, for a leading plus,
    // for dashes, and for a small letter l standing where a 1 belongs.
    for (const char* number : {"", "0912 345 678", "+84912345678", "0912-345-678", "09l2345678"}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(type("TextFieldBorder/Text", number));
        ASSERT_TRUE(tap("ButtonOK"));
        EXPECT_FALSE(blockerUp()) << "nothing is sent";
        ASSERT_TRUE(boxUp());
        EXPECT_EQ(kWrongPhone, boxMessage());
        ASSERT_TRUE(tapBoxYes());
    }

    ASSERT_TRUE(tap("ButtonClose"));
    // Checked before settling: the close button only sends the logout, and the screen goes when
    // the answer arrives.
    EXPECT_NE(nullptr, node("LayerHomeActivePhoneNumber")) << "until the logout is answered";
    ASSERT_TRUE(settle());
    EXPECT_EQ(nullptr, node("LayerHomeActivePhoneNumber"));
    EXPECT_EQ("", UserModel::Instance()->getUserInfo()->userName);
    // Logging out empties the user model but leaves the saved login marked in the settings store.
    EXPECT_EQ(1, engine::UserDefault::getInstance()->getIntegerForKey("logedIn"));

    // One login menu, which one hide closes: the account login screen opens alone.
    ASSERT_TRUE(tap("btnAccLogin"));
    EXPECT_EQ(nullptr, node("LayerMenuHome"));
    ASSERT_NE(nullptr, node("LayerLogin"));
}

}  // namespace
}  // namespace login_test
