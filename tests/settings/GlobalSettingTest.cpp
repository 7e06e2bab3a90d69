/*
 * Checks the stored settings and the fixed tables behind chips and emoticons, using a sandboxed
 * store that can be restarted and read as raw text. The switches are described once in a table,
 * and the tests walk it to compare defaults, the written text and the value after a restart. The
 * table tests check lookups both by sample and over the whole table, because other code depends on
 * their size and order. The last test reads the messages sent to the Android side.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SettingsSandbox.h"
#include "android/HostPeer.h"
#include "engine/device/UserDefault.h"
#include "framework/GlobalSetting.h"
#include "framework/SoundConfig.h"

namespace {

using engine::UserDefault;

class GlobalSettingTest : public SettingsSandbox {};

// One stored switch: how the system reads and writes it, and where it lives.
struct Switch {
    const char* key;
    // The value the getter must give when nothing has been stored yet.
    bool fresh;
    // Both functions fetch the singleton anew on each call, so no pointer is kept across a
    // restart.
    std::function<bool()> get;
    std::function<void(bool)> set;
};

std::vector<Switch> switches() {
    return {
        {"vibrateEnable", true, [] { return GlobalSetting::getInstance()->isVibrateEnable(); },
         [](bool on) { GlobalSetting::getInstance()->setIsVibrateEnable(on); }},
        {"boHuyCuocEnable", false, [] { return GlobalSetting::getInstance()->isBoHuyCuocEnable(); },
         [](bool on) { GlobalSetting::getInstance()->setIsBoHuyCuocEnable(on); }},
        {"soundEnable", true, [] { return SoundConfig::getInstance()->isSoundEnable(); },
         [](bool on) { SoundConfig::getInstance()->setSoundEnable(on); }},
        {"musicEnable", true, [] { return SoundConfig::getInstance()->isMusicEnable(); },
         [](bool on) { SoundConfig::getInstance()->setMusicEnable(on); }},
    };
}

TEST_F(GlobalSettingTest, FreshInstallHasTheDefaultsOfEveryKey) {
    for (const auto& s : switches()) EXPECT_EQ(s.get(), s.fresh) << s.key;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("logedIn", 0), 0);
    EXPECT_EQ(store->getIntegerForKey("logedInType", 0), 0);
    EXPECT_EQ(store->getStringForKey("logedInUsername", ""), "");
    EXPECT_EQ(store->getStringForKey("KEY_USER_DEFAULE_SAVE_CHAT", ""), "");
    EXPECT_EQ(GlobalSetting::getInstance()->getLogInPassword(), "");
    // Reading the defaults writes nothing.
    EXPECT_EQ(storeFileText(), "");
}

// Each switch is first turned away from its default, because storing the default could not be told
// from storing nothing. It is then set back, which shows that a stored value can be overwritten
// and that the new one also survives a restart.
TEST_F(GlobalSettingTest, EachSwitchIsWrittenAtOnceUnderItsKeyAndReadBackAfterARestart) {
    for (const auto& s : switches()) {
        SCOPED_TRACE(s.key);
        s.set(!s.fresh);
        EXPECT_EQ(s.get(), !s.fresh);
        // Values are stored as quoted text and not as bare booleans, so turning vibration off
        // gives "vibrateEnable":"false". The file is searched before the restart, which proves
        // that the write does not wait for shutdown.
        const std::string stored =
            std::string("\"") + s.key + "\":\"" + (!s.fresh ? "true" : "false") + "\"";
        EXPECT_NE(storeFileText().find(stored), std::string::npos) << storeFileText();

        restart();
        EXPECT_EQ(s.get(), !s.fresh);
        s.set(s.fresh);
        restart();
        EXPECT_EQ(s.get(), s.fresh);
    }
}

// The samples include near misses: 11 beside 10, 30000 beside 40000, and 10000000 above the
// 5000000 that has a picture. Zero and negative values must be refused too.
TEST_F(GlobalSettingTest, ChipPicturesExistForTheTwentyChipValuesOnly) {
    const struct {
        long value;
        bool hasPicture;
    } cases[] = {
        {10, true},      {40000, true}, {5000000, true}, {100, true},       {30000, false},
        {300000, false}, {0, false},    {-10, false},    {10000000, false}, {11, false},
    };
    GlobalSetting* settings = GlobalSetting::getInstance();
    for (const auto& c : cases) {
        EXPECT_EQ(settings->isHaveMoneySpriteWithValue(c.value), c.hasPicture) << c.value;
    }
    // The fixed size catches a value added or dropped, and the loop makes sure the lookup accepts
    // each value in the list.
    ASSERT_EQ(settings->moneySpriteValues.size(), 20u);
    for (int value : settings->moneySpriteValues) {
        EXPECT_TRUE(settings->isHaveMoneySpriteWithValue(value)) << value;
    }
}

// Two tables are joined by a number: the code gives the number and the number gives the picture,
// as ":(" gives 20 and 20 gives "cry.png". A change to one table has to be matched in the other.
TEST_F(GlobalSettingTest, EmoticonCodesAndPicturesNameTheSameFace) {
    GlobalSetting* settings = GlobalSetting::getInstance();
    const struct {
        const char* code;
        int number;
        const char* picture;
    } cases[] = {
        {":adore:", 0, "adore.png"},
        {":))", 12, "big_smile.png"},
        {":(", 20, "cry.png"},
        {":)", 27, "haha.png"},
        {":what:", 51, "what.png"},
        {":matrix:", 31, "matrix.png"},
        {":burn_joss_stick:", 14, "burn_joss_stick.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Stops the test here if the code is missing, since the lookup below would throw.
        ASSERT_EQ(settings->emoticonIndexByCode.count(c.code), 1u);
        EXPECT_EQ(settings->emoticonIndexByCode.at(c.code), c.number);
        EXPECT_EQ(settings->emoticonImageByIndex.at(c.number), c.picture);
    }
    // Codes are case-sensitive, so other spellings of a known name are not found.
    EXPECT_EQ(settings->emoticonIndexByCode.count(":ADORE:"), 0u);
    EXPECT_EQ(settings->emoticonIndexByCode.count(":Smile:"), 0u);

    // The chat lays out its buttons by walking the pictures, and finds a number's code by
    // walking the codes: both walks must agree on every face.
    ASSERT_EQ(settings->emoticonIndexByCode.size(), 52u);
    ASSERT_EQ(settings->emoticonImageByIndex.size(), 52u);
    int expected = 0;
    for (const auto& [number, picture] : settings->emoticonImageByIndex) {
        // The walk must meet the numbers 0 to 51 in order and without a gap.
        EXPECT_EQ(number, expected++);
        std::string code;
        for (const auto& [candidate, index] : settings->emoticonIndexByCode) {
            if (index == number) {
                code = candidate;
                break;
            }
        }
        // With 52 codes and 52 numbers, finding a code for each number also means that no two
        // codes share one.
        ASSERT_FALSE(code.empty()) << number;
        if (picture != "big_smile.png" && picture != "cry.png" && picture != "haha.png") {
            // Cuts the four characters of ".png" and adds the colons, so "adore.png" must belong
            // to ":adore:". The three pictures left out above have codes made of signs, such as
            // ":))", and do not follow this pattern.
            EXPECT_EQ(":" + picture.substr(0, picture.size() - 4) + ":", code);
        }
    }
}

// Vibration is on by default, so the first call sends one message without any setting up. The text
// is compared as a whole, so the order of its keys and the value 500 matter as well.
TEST_F(GlobalSettingTest, VibrateAsksTheAndroidSideOnlyWhileVibrationIsOn) {
    auto& peer = android::HostPeer::instance();
    GlobalSetting::getInstance()->Vibrate();
    ASSERT_EQ(peer.messages().size(), 1u);
    EXPECT_EQ(
        peer.messages()[0].text,
        R"({"calling_method_name":"actionVibrate","calling_method_params":{"DoVibrateAction":500}})");

    GlobalSetting::getInstance()->setIsVibrateEnable(false);
    GlobalSetting::getInstance()->Vibrate();
    // The peer's list is not cleared in between, so a count still at 1 means that the second call
    // sent nothing.
    EXPECT_EQ(peer.messages().size(), 1u);
}

}  // namespace
