// A message from the Android side through the bridge's native entry: parsed on the calling
// thread, dispatched on the main thread to whichever request the first byte left waiting.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "android/HostPeer.h"
#include "android/JniHelper.h"
#include "android/JniTypes.h"
#include "bridge/NDKHelper.h"
#include "bridge/NativeHelper.h"
#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"

namespace {

// Each input first puts one bridge request in flight, then delivers the remaining bytes as the
// reply. The engine, scene and bridge live across inputs, so every run ends by emptying what it
// may have left behind. This node is the target given to the requests; the scene holds it as a
// child.
engine::Node* screen = nullptr;

void wait(NativeHelper* bridge, uint8_t request) {
    auto ignore = [](engine::Node*, engine::Value) {};
    // The remainder picks the request: byte 14 gives 6, the device info, while 7 and 15 start
    // nothing, so the message arrives unasked.
    switch (request % 8) {
        case 0: bridge->TakePhotoByCamera(ignore, screen); break;
        case 1: bridge->TakePhotoByGallery(ignore, screen); break;
        case 2: bridge->LoginFacebook(ignore, screen); break;
        case 3: bridge->SendRequestInviteFacebook(ignore, screen); break;
        case 4: bridge->LoadProductInfo(ignore, screen); break;
        case 5: bridge->BuyProduct(ignore, screen, "goi1"); break;
        case 6: bridge->GetDeviceSysInfo(); break;
        default: break;  // nothing waits
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::testing::resetEngine();
    // Drops log text, which would otherwise be written for input after input.
    engine::Log::setSink([](const std::string&) {});
    std::filesystem::create_directories("/tmp/tolvane-fuzz-android");
    engine::FileUtils::getInstance()->setWritablePath("/tmp/tolvane-fuzz-android/");
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    screen = engine::Node::create();
    scene->addChild(screen);
    engine::Director::getInstance()->step(1.f / 60.f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // There is no selector byte to read, and size - 1 below would wrap around.
    if (size == 0) return 0;
    NativeHelper* bridge = NativeHelper::getInstance();
    wait(bridge, data[0]);
    const android::JavaObject bridgeClass{"com/velstra/tolvane/easyndk/AndroidNDKHelper"};
    // The length is explicit, so zero bytes stay in the message; a one-byte input gives an empty
    // one.
    const android::JavaString message{std::string(reinterpret_cast<const char*>(data) + 1, size - 1)};
    Java_com_velstra_tolvane_easyndk_AndroidNDKHelper_CPPNativeCallHandler(
        android::JniHelper::getEnv(), &bridgeClass, &message);
    // Steps the main loop so the queued message is dispatched within this run.
    for (int i = 0; i < 2; ++i) engine::Director::getInstance()->step(1.f / 60.f);
    bridge->takePendingPurchases();
    android::HostPeer::instance().reset();  // its record of sent messages stays small
    return 0;
}
