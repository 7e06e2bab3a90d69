#pragma once

#include <string>

#include "engine/scene/Node.h"

// What the service calls say about the device: filled by the Android bridge, read by every call
// that reports the device. Only the node's reference counting is used; it is never on screen.
// Main thread only: the bridge hands the device answers to the main thread before writing them
// here, so the fields need no lock.
class PlatformSysInfo : public engine::Node {
public:
    ENGINE_CREATE_FUNC(PlatformSysInfo)

    PlatformSysInfo() = default;

    // Every field empty except the app version, which starts as "1.33" until the Android side
    // reports its own.
    bool init() override;

    std::string osName;
    std::string osDescription;
    std::string deviceModel;
    std::string deviceId;
    std::string deviceToken;
    std::string appVersion;
    std::string ssid;
    std::string serialNumber;
};
