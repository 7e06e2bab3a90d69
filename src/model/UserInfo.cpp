#include "model/UserInfo.h"

bool UserInfo::init() {
    ResetUserInfo();
    return true;
}

void UserInfo::ResetUserInfo() {
    userId = 0;
    userName.clear();
    displayName.clear();
    sessionToken.clear();
    vipId = 0;
    vipLevel = 0;
    vipPoint = 0;
    email.clear();
    avatarUrl.clear();
    phoneNumber.clear();
    hasPassword = true;
    level = 0;
    coin = 0;
    canChangeDisplayName = false;
    isFacebookAccount = false;
}
