/*
 * Checks how a saved login is kept over restarts of the app: flag, type and user name as plain
 * settings, the password in a sealed form that opens with the device's key alone. The tests save
 * through GlobalSetting, look at the raw values through UserDefault or the file on disk, and read
 * the password back with getLogInPassword(). A restart() between writing and reading makes the
 * values come from the store and not from objects still in memory. The fixture's keyStorage is
 * also the current KeyStorage, so a test can make it fail or put another in its place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SettingsSandbox.h"
#include "android/KeyStorage.h"
#include "android/MemoryKeyStorage.h"
#include "engine/device/UserDefault.h"
#include "framework/GlobalSetting.h"

namespace {

using engine::UserDefault;

// Holds multi-byte letters, a blank and punctuation. The tests search for its two halves
// separately, so a store that kept just one half readable would be caught as well.
const char* const kPassword = "Mật-khẩu 2024!";

class SavedLoginTest : public SettingsSandbox {
protected:
    // A missing key reads as 0, so an expected 0 holds for a cleared key as well as for a stored
    // zero.
    static int storedInt(const char* key) {
        return UserDefault::getInstance()->getIntegerForKey(key, 0);
    }
    static std::string storedText(const char* key) {
        return UserDefault::getInstance()->getStringForKey(key, "");
    }
};

TEST_F(SavedLoginTest, AccountLoginSurvivesARestartWithThePasswordNeverInTheStore) {
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01", kPassword);
    restart();

    EXPECT_EQ(storedInt("logedIn"), 1);
    EXPECT_EQ(storedInt("logedInType"), 0);
    EXPECT_EQ(storedText("logedInUsername"), "nguoichoi01");
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), kPassword);

    const std::string file = storeFileText();
    // Finding the user name shows that the file was really read. Without it the two searches below
    // would also succeed on an empty text.
    EXPECT_NE(file.find("nguoichoi01"), std::string::npos);
    EXPECT_EQ(file.find("Mật-khẩu"), std::string::npos) << file;
    EXPECT_EQ(file.find("2024!"), std::string::npos) << file;
    EXPECT_NE(storedText("logedInPassword"), kPassword);
    // An empty value would differ from the password too, so this shows that something was kept.
    EXPECT_FALSE(storedText("logedInPassword").empty());
}

TEST_F(SavedLoginTest, EverySaveSealsAnewSoEqualPasswordsDoNotShow) {
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "a", kPassword);
    const std::string first = storedText("logedInPassword");
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "a", kPassword);
    EXPECT_NE(storedText("logedInPassword"), first);
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), kPassword);
}

TEST_F(SavedLoginTest, FacebookLoginKeepsNoNameOrPassword) {
    // The account login comes first so that there is a name and a password for the second save to
    // remove.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01", kPassword);
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "", "");
    restart();
    EXPECT_EQ(storedInt("logedIn"), 1);
    EXPECT_EQ(storedInt("logedInType"), 1);
    EXPECT_EQ(storedText("logedInUsername"), "");
    EXPECT_EQ(storedText("logedInPassword"), "");
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), "");
}

TEST_F(SavedLoginTest, ClearingForgetsTheWholeLogin) {
    // The Facebook type is stored as 1, so the 0 expected after clearing is a real change. An
    // account login already has type 0.
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::FACEBOOK, "x", kPassword);
    GlobalSetting::getInstance()->clearLoginInfo();
    restart();
    EXPECT_EQ(storedInt("logedIn"), 0);
    EXPECT_EQ(storedInt("logedInType"), 0);
    EXPECT_EQ(storedText("logedInUsername"), "");
    EXPECT_EQ(storedText("logedInPassword"), "");
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), "");
}

// A saved password that cannot be opened any more reads as no saved password.
TEST_F(SavedLoginTest, AnUnopenableSavedPasswordReadsAsNone) {
    // Each case spoils either the stored text or the key. Those that touch keyStorage capture the
    // fixture; the others reach the singletons directly.
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"one character changed",
         [] {
             std::string stored = storedText("logedInPassword");
             char& c = stored[stored.size() / 2];
             // An 'A' becomes 'B' and anything else becomes 'A', so the character does change.
             // Both letters belong to the base64 alphabet, so the text still looks well formed.
             c = c == 'A' ? 'B' : 'A';
             UserDefault::getInstance()->setStringForKey("logedInPassword", stored);
         }},
        {"cut short",
         [] {
             const std::string stored = storedText("logedInPassword");
             // Base64 carries up to three bytes in four characters, so this takes off a whole
             // group and does not leave a broken one.
             UserDefault::getInstance()->setStringForKey("logedInPassword",
                                                         stored.substr(0, stored.size() - 4));
         }},
        {"text added",
         [] {
             UserDefault::getInstance()->setStringForKey("logedInPassword",
                                                         storedText("logedInPassword") + "!x");
         }},
        {"not base64",
         [] { UserDefault::getInstance()->setStringForKey("logedInPassword", "%%%% plain %%%%"); }},
        {"too short to hold anything",
         [] { UserDefault::getInstance()->setStringForKey("logedInPassword", "AAAA"); }},
        {"another device",
         [this] {
             android::KeyStorage::Key other{};
             other.fill(7);
             // The stored text stays as it was and the key changes. The member and the current
             // storage are replaced together so that they remain the same object.
             keyStorage = std::make_shared<android::MemoryKeyStorage>(other);
             android::KeyStorage::setCurrent(keyStorage);
         }},
        {"key storage gone", [] { android::KeyStorage::setCurrent(nullptr); }},
        {"key storage failing", [this] { keyStorage->setFailing(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh storage undoes what the case before left behind: another key, no storage at all,
        // or one set to fail. It has to be current before the save, which needs its key.
        keyStorage = std::make_shared<android::MemoryKeyStorage>();
        android::KeyStorage::setCurrent(keyStorage);
        GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01",
                                                    kPassword);
        c.spoil();
        restart();
        EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), "");
        // Losing the password costs nothing else: the name stays readable, as it needs no key.
        EXPECT_EQ(storedText("logedInUsername"), "nguoichoi01");
    }
}

TEST_F(SavedLoginTest, WithoutAKeyThePasswordIsNotKeptAtAll) {
    // Failing before the save, so no key can be had at the moment the password would be sealed.
    keyStorage->setFailing(true);
    GlobalSetting::getInstance()->saveLogInInfo(UserLoginType::ACCOUNT, "nguoichoi01", kPassword);
    EXPECT_EQ(storedInt("logedIn"), 1);
    EXPECT_EQ(storedText("logedInUsername"), "nguoichoi01");
    EXPECT_EQ(storedText("logedInPassword"), "");
    EXPECT_EQ(storeFileText().find("2024!"), std::string::npos);
    for (const auto& line : logLines) EXPECT_EQ(line.find("2024!"), std::string::npos) << line;
    bool reported = false;
    for (const auto& line : logLines)
        reported |= line.find("password is not saved") != std::string::npos;
    EXPECT_TRUE(reported);

    // With the storage working again an empty answer can no longer come from a failing key. It
    // shows that the password was dropped at the save.
    keyStorage->setFailing(false);
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), "");
}

}  // namespace
