#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// The kind of a saved login, stored as an int under "logedInType".
enum class UserLoginType : int {
    ACCOUNT = 0,   // user name and password, also after registration
    FACEBOOK = 1,  // no user name or password is kept
};

// What the device remembers between runs (the vibration and cancel-bet switches, the saved
// login) and the fixed chat-emoticon and chip-value tables. Created on first use and kept for
// the whole run. Main thread only.
//
// The saved password is kept only in protected form (SavedPasswordCipher) and is read back only
// through getLogInPassword; no other code reads "logedInPassword".
class GlobalSetting : public engine::Node {
public:
    static GlobalSetting* getInstance();

    bool isVibrateEnable() const { return vibrateEnable; }
    void setIsVibrateEnable(bool enable);
    bool isBoHuyCuocEnable() const { return boHuyCuocEnable; }
    void setIsBoHuyCuocEnable(bool enable);

    // Writes "logedIn" 1, "logedInType", "logedInUsername" and the protected password, all four
    // every time. When the key storage gives no key the password is stored as "" (and the fault
    // reported once), never in clear.
    void saveLogInInfo(UserLoginType type, const std::string& userName,
                       const std::string& password);
    // The saved password in clear; "" when none is saved or it cannot be opened on this device.
    std::string getLogInPassword() const;
    // After a password change: when the saved login is the account login of `userName`, its
    // password becomes `password`, protected as before; any other saved login stays as it is.
    void replaceSavedPassword(const std::string& userName, const std::string& password);
    // "logedIn" 0, "logedInType" 0, empty user name and password.
    void clearLoginInfo();

    // A 500 ms vibration, asked of the Android side only while vibration is on.
    void Vibrate();

    // True when `value` is one of moneySpriteValues, i.e. it has a chip picture.
    bool isHaveMoneySpriteWithValue(long value) const;

    // Forgets the instance, as a restart would: the next getInstance reads the store again.
    static void resetForTesting();

    // Emoticon code (compared bytewise) to its number 0 to 51.
    const std::map<std::string, int> emoticonIndexByCode;
    // Emoticon number to its picture file under "res/InGameScene/Chat/Emo/".
    const std::map<int, std::string> emoticonImageByIndex;
    // The 20 chip values that have a picture "res/Global/Money/xu_%ld.png", ascending.
    const std::vector<int> moneySpriteValues;

private:
    GlobalSetting();

    bool vibrateEnable;
    bool boHuyCuocEnable;
};
