/*
 * Builds and clears the surroundings of each bridge test. The settings, the bridge and the Android
 * peer are process-wide singletons, so SetUp resets them before the test and TearDown again after
 * it, and nothing one test leaves in them reaches the next. An answer enters on a separate thread,
 * and the test then steps the director so that it can reach a callback.
 */
#include "BridgeFixture.h"

#include "android/HostPeer.h"
#include "android/JniHelper.h"
#include "bridge/NDKHelper.h"
#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "framework/GlobalSetting.h"
#include "model/PlatformSysInfo.h"
#include "model/UserModel.h"

void BridgeTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils::getInstance()->setWritablePath(folder_.path());
    engine::UserDefault::resetForTesting();
    GlobalSetting::resetForTesting();
    NativeHelper::resetForTesting();
    android::HostPeer::instance().reset();
    UserModel::Instance()->getPlatformSysInfo()->init();  // the record lives for the whole run
    engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });

    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    screen = engine::Node::create();
    scene->addChild(screen);
    // One step before the check, so that each test starts with the scene and its screen already
    // running.
    frame();
    ASSERT_TRUE(screen->isRunning());
}

void BridgeTest::TearDown() {
    android::HostPeer::instance().reset();
    NativeHelper::resetForTesting();
    GlobalSetting::resetForTesting();
    engine::UserDefault::resetForTesting();
    EngineTest::TearDown();
}

void BridgeTest::frame() {
    engine::Director::getInstance()->step(1.f / 60.f);
}

void BridgeTest::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

NativeHelper::Callback BridgeTest::recordInto(std::vector<Received>& into) {
    // Holds the vector by reference, so the vector must outlive the request. The thread id is read
    // inside the call and shows where the callback ran.
    return [&into](engine::Node* node, engine::Value value) {
        into.push_back({node, std::move(value), std::this_thread::get_id()});
    };
}

void BridgeTest::answerFromAndroidThread(const std::string& text) {
    // The environment is fetched inside the new thread because a JNIEnv belongs to one thread.
    std::thread([text] {
        const android::JavaObject bridgeClass{"com/velstra/tolvane/easyndk/AndroidNDKHelper"};
        const android::JavaString message{text};
        Java_com_velstra_tolvane_easyndk_AndroidNDKHelper_CPPNativeCallHandler(
            android::JniHelper::getEnv(), &bridgeClass, &message);
    }).join();
}

std::vector<std::string> BridgeTest::sentTexts() {
    std::vector<std::string> texts;
    for (const auto& message : android::HostPeer::instance().messages()) {
        texts.push_back(message.text);
    }
    return texts;
}
