/*
 * Gives the device fields their starting values; calling init again discards reported ones.
 */
#include "model/PlatformSysInfo.h"

bool PlatformSysInfo::init() {
    osName.clear();
    osDescription.clear();
    deviceModel.clear();
    deviceId.clear();
    deviceToken.clear();
    appVersion = "1.33";
    ssid.clear();
    serialNumber.clear();
    return true;
}
