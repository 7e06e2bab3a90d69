/*
 * Keeps the player's device settings in two ways: the two switches are read once from the store
 * into fields and later written to both, while the saved login lives only in the store and is read
 * anew when asked for. The password passes through SavedPasswordCipher in both directions, so
 * saving writes either its sealed form or an empty string. The emoticon tables are built from one
 * ordered list of codes, which keeps numbers and pictures in step.
 */
#include "framework/GlobalSetting.h"

#include <algorithm>

#include "bridge/NativeHelper.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/device/UserDefault.h"
#include "framework/settings/SavedPasswordCipher.h"

namespace {

const char* const kVibrateEnable = "vibrateEnable";
const char* const kBoHuyCuocEnable = "boHuyCuocEnable";
const char* const kLogedIn = "logedIn";
const char* const kLogedInType = "logedInType";
const char* const kLogedInUsername = "logedInUsername";
const char* const kLogedInPassword = "logedInPassword";

// In number order: the position in this list is the emoticon's number.
const char* const kEmoticonCodes[] = {
    ":adore:",
    ":after_boom:",
    ":ah:",
    ":amazed:",
    ":angry:",
    ":bad_smelly:",
    ":baffle:",
    ":beat_brick:",
    ":beat_plaster:",
    ":beat_shot:",
    ":beated:",
    ":beauty:",
    ":))",
    ":boss:",
    ":burn_joss_stick:",
    ":byebye:",
    ":canny:",
    ":choler:",
    ":confident:",
    ":confuse:",
    ":(",
    ":doubt:",
    ":dribble:",
    ":embarrassed:",
    ":extreme_sexy_girl:",
    ":feel_good:",
    ":go:",
    ":)",
    ":hell_boy:",
    ":hungry:",
    ":look_down:",
    ":matrix:",
    ":misdoubt:",
    ":nosebleed:",
    ":oh:",
    ":ops:",
    ":pudency:",
    ":rap:",
    ":sad:",
    ":sexy_girl:",
    ":shame:",
    ":smile:",
    ":spiderman:",
    ":still_dreaming:",
    ":sure:",
    ":surrender:",
    ":sweat:",
    ":sweet_kiss:",
    ":tire:",
    ":too_sad:",
    ":waaaht:",
    ":what:",
};

// A code's number is its place in the list: ":adore:" gets 0, ":))" gets 12 and ":)" gets 27.
// Inserting a code anywhere but at the end renumbers those after it.
std::map<std::string, int> emoticonIndexes() {
    std::map<std::string, int> indexes;
    int number = 0;
    for (const char* code : kEmoticonCodes) indexes.emplace(code, number++);
    return indexes;
}

// The code without its colons, except for the three faces drawn under other names.
std::string emoticonPicture(const std::string& code) {
    if (code == ":))") return "big_smile.png";
    if (code == ":(") return "cry.png";
    if (code == ":)") return "haha.png";
    // Drops the first and last character: ":ah:" has 4, so 2 are taken from position 1, giving
    // "ah.png". By this rule ":(" would become just ".png", hence the cases above.
    return code.substr(1, code.size() - 2) + ".png";
}

std::map<int, std::string> emoticonImages() {
    std::map<int, std::string> images;
    int number = 0;
    for (const char* code : kEmoticonCodes) images.emplace(number++, emoticonPicture(code));
    return images;
}

// The holder itself is never destroyed: the settings last to the process's end, after the
// engine that their destructor would reach.
engine::RefPtr<GlobalSetting>& instance() {
    static auto* held = new engine::RefPtr<GlobalSetting>();
    return *held;
}

}  // namespace

GlobalSetting* GlobalSetting::getInstance() {
    if (!instance()) instance() = engine::RefPtr<GlobalSetting>::adopt(new GlobalSetting());
    return instance().get();
}

// Pointers obtained from getInstance earlier may dangle after this.
void GlobalSetting::resetForTesting() {
    instance() = nullptr;
}

// With nothing stored yet, vibration starts on and the other switch starts off.
GlobalSetting::GlobalSetting()
    : emoticonIndexByCode(emoticonIndexes()),
      emoticonImageByIndex(emoticonImages()),
      moneySpriteValues{10,     20,     50,     100,     200,     500,    1000,
                        2000,   5000,   10000,  20000,   40000,   50000,  100000,
                        200000, 400000, 500000, 1000000, 2000000, 5000000},
      vibrateEnable(engine::UserDefault::getInstance()->getBoolForKey(kVibrateEnable, true)),
      boHuyCuocEnable(engine::UserDefault::getInstance()->getBoolForKey(kBoHuyCuocEnable, false)) {}

void GlobalSetting::setIsVibrateEnable(bool enable) {
    // The getter reads the field and the next run reads the store, so both must change together.
    vibrateEnable = enable;
    engine::UserDefault::getInstance()->setBoolForKey(kVibrateEnable, enable);
}

void GlobalSetting::setIsBoHuyCuocEnable(bool enable) {
    boHuyCuocEnable = enable;
    engine::UserDefault::getInstance()->setBoolForKey(kBoHuyCuocEnable, enable);
}

void GlobalSetting::saveLogInInfo(UserLoginType type, const std::string& userName,
                                  const std::string& password) {
    // A failed sealing does not stop the save: the type and user name are still written, and the
    // empty password overwrites any older sealed one, so that one is not left paired with the new
    // user name.
    const auto sealed = SavedPasswordCipher::seal(password);
    if (!sealed) {
        engine::Log::once("GlobalSetting:no-key",
                          "GlobalSetting: no protected key; the login password is not saved");
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLogedIn, 1);
    store->setIntegerForKey(kLogedInType, static_cast<int>(type));
    store->setStringForKey(kLogedInUsername, userName);
    store->setStringForKey(kLogedInPassword, sealed.value_or(""));
}

std::string GlobalSetting::getLogInPassword() const {
    return SavedPasswordCipher::open(
        engine::UserDefault::getInstance()->getStringForKey(kLogedInPassword, ""));
}

void GlobalSetting::replaceSavedPassword(const std::string& userName,
                                         const std::string& password) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The flag has to be tested as well as the type, because a cleared login has type 0, the same
    // number as ACCOUNT. A FACEBOOK login fails on its type 1, and another account fails on the
    // user name.
    if (store->getIntegerForKey(kLogedIn, 0) != 1 ||
        store->getIntegerForKey(kLogedInType, 0) != static_cast<int>(UserLoginType::ACCOUNT) ||
        store->getStringForKey(kLogedInUsername, "") != userName) {
        return;
    }
    saveLogInInfo(UserLoginType::ACCOUNT, userName, password);
}

void GlobalSetting::clearLoginInfo() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLogedIn, 0);
    store->setIntegerForKey(kLogedInType, 0);
    store->setStringForKey(kLogedInUsername, "");
    store->setStringForKey(kLogedInPassword, "");
}

void GlobalSetting::Vibrate() {
    NativeHelper::getInstance()->DoVibrateAction(500);
}

// Only exact values match: 20000 is found, 30000 is not. The stored ints are widened to long for
// the comparison, so a large `value` is not cut down to fit.
bool GlobalSetting::isHaveMoneySpriteWithValue(long value) const {
    return std::find(moneySpriteValues.begin(), moneySpriteValues.end(), value) !=
           moneySpriteValues.end();
}
