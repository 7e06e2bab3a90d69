/*
 * Sets up and takes down one simulated device for a login test: a temporary folder, in-memory key
 * storage, the Android peer, a local HTTP service and a game server. SetUp builds them in
 * dependency order, and startService() then points ServerModel at the service, whose address is
 * known only once it has started. The folder, the keys and both servers are shared with restart(),
 * which rebuilds the engine and the models around them. Before anything is torn down,
 * finishRequests() delivers what is still on its way, so no late answer reaches a model that has
 * been reset.
 */
#include "LoginFlowFixture.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "android/HostPeer.h"
#include "android/KeyStorage.h"
#include "android/SigningKey.h"
#include "bridge/NativeHelper.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/GScene.h"
#include "framework/GSceneID.h"
#include "framework/GSceneManager.h"
#include "framework/GlobalSetting.h"
#include "framework/SceneIdDefine.h"
#include "framework/SoundConfig.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "model/GameModel.h"
#include "model/GameplayConfig.h"
#include "model/PlatformSysInfo.h"
#include "model/SmartFoxConnection.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "sfs/SmartFox.h"

namespace login_test {

namespace {}  // namespace

boost::shared_ptr<sfs::SFSObject> roomLimits(std::int32_t minBet, std::int32_t maxBet,
                                             std::int32_t minBalanceOfDealer,
                                             std::int32_t maxInstance,
                                             std::int32_t minBalanceOfJoin) {
    auto limits = sfs::SFSObject::NewInstance();
    limits->PutInt("minBet", minBet);
    limits->PutInt("maxBet", maxBet);
    limits->PutInt("minBalanceOfDealer", minBalanceOfDealer);
    limits->PutInt("maxInstance", maxInstance);
    limits->PutInt("minBalanceOfJoin", minBalanceOfJoin);
    return limits;
}

// Room types and their limits must stay in step: 1000 and 5000 in "roomType" are keys, written as
// text, of "roomConfig", and 2000 in "roomTypeOne" is a key of "roomConfigOne". A type added to
// one side needs its entry on the other.
boost::shared_ptr<sfs::SFSObject> configReply() {
    auto data = sfs::SFSObject::NewInstance();
    data->PutIntArray("roomType", {1000, 5000});
    data->PutIntArray("roomTypeOne", {2000});
    data->PutFloatArray("matchDiceToMoney", {0.f, 1.f, 1.5f, 2.5f});
    data->PutFloatArray("matchDiceToMoneyOne", {1.f, 2.f});
    auto configs = sfs::SFSObject::NewInstance();
    // The limits scale with the smallest bet: 50 times for the largest bet, 2000 times for the
    // dealer's balance, 20 times for the balance to join. For 1000 that gives 50000, 2000000 and
    // 20000.
    configs->PutSFSObject("1000", roomLimits(1000, 50000, 2000000, 10, 20000));
    configs->PutSFSObject("5000", roomLimits(5000, 250000, 10000000, 5, 100000));
    data->PutSFSObject("roomConfig", configs);
    auto configsOne = sfs::SFSObject::NewInstance();
    configsOne->PutSFSObject("2000", roomLimits(2000, 100000, 4000000, 8, 40000));
    data->PutSFSObject("roomConfigOne", configsOne);
    data->PutInt("chatTime", 5);
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt("error", 0);
    params->PutUtfString("message", "");
    params->PutSFSObject("data", data);
    return params;
}

void LoginFlowTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-login-XXXXXX");
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer; the real path is in `pattern` only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    engine::testing::resetEngine();
    engine::FileUtils::getInstance()->setWritablePath(folder_);
    // Created here and not in restart(), so whatever a test saved under these keys can still be
    // read after the app starts again.
    keys_ = std::make_shared<android::MemoryKeyStorage>();
    android::KeyStorage::setCurrent(keys_);
    android::HostPeer::instance().reset();
    resetSingletons();
    GameplayConfig::resetForTesting();

    gameServer_ = std::make_unique<sfs::testing::TestServer>(kGameHost, kGamePort);
    // The port is a fixed number, so listening can fail while another process holds it.
    ASSERT_TRUE(gameServer_->IsListening());
    answerConfig(configReply());
    startService();
}

// Also runs when an assertion in SetUp failed, so it has to cope with a half-built device. The
// client is disconnected and dropped while the game server still exists, and the service is
// stopped after the engine, which might still be using it, has shut down.
void LoginFlowTest::TearDown() {
    finishRequests();
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::shutDownEngine();
    if (service_) service_->stop();
    gameServer_.reset();
    resetSingletons();
    GameplayConfig::resetForTesting();
    android::HostPeer::instance().reset();
    android::KeyStorage::setCurrent(nullptr);
    // With an error code, remove_all reports a file it cannot delete here instead of throwing out
    // of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LoginFlowTest::startService(const std::string& seedText) {
    // The earlier simulator is stopped before its successor is built, so two of them do not serve
    // at once.
    if (service_) service_->stop();
    sim::ServiceSimulator::Options options;
    options.devicePublicKey = android::SigningKey::instance().publicKey();
    if (!seedText.empty()) {
        options.seedPath = folder_ + "/seed.json";
        // The temporary stream closes at the end of this statement, so the seed file is complete
        // before the simulator is given its path.
        std::ofstream(options.seedPath) << seedText;
    }
    service_ = std::make_unique<sim::ServiceSimulator>(options);
    service_->setGameServerAddress(kGameHost, kGamePort);
    const auto started = service_->start();
    ASSERT_TRUE(started.ok) << started.error;
    // Kept apart from ServerModel, whose address a version reply can change; restart() puts this
    // one back.
    baseAddress_ = started.baseAddress;
    ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(baseAddress_));
}

// GameplayConfig is not reset here: SetUp, TearDown and restart() do that themselves right after
// this call.
void LoginFlowTest::resetSingletons() {
    GlobalSetting::resetForTesting();
    SoundConfig::resetForTesting();
    NativeHelper::resetForTesting();
    engine::UserDefault::resetForTesting();
    UserModel::Instance()->clear();
    UserModel::Instance()->getPlatformSysInfo()->init();
    GameModel::Instance()->clear();
}

// The Android peer is left as it is, so its recorded messages and prepared answers carry over; a
// test that counts messages per restart has to reset the peer itself.
void LoginFlowTest::restart() {
    finishRequests();
    SmartFoxConnection::Disconnect();
    SmartFoxConnection::Instance()->client.reset();
    engine::testing::resetEngine();
    engine::FileUtils::getInstance()->setWritablePath(folder_);
    resetSingletons();
    GameplayConfig::resetForTesting();
    ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(baseAddress_));
}

void LoginFlowTest::finishRequests() {
    settle();
    // A call whose blocker went with its scene (the push token sent on the way to the lobby)
    // may still be out: it is cut off and answered as failed, so nothing outlives the test.
    engine::network::HttpClient::getInstance()->shutdown();
    // Runs after the shutdown, so that the failures it caused are delivered now and not in the
    // middle of the next reset.
    engine::MainThreadQueue::instance().drain();
}

void LoginFlowTest::launch() {
    GSceneManager::StartWithScene(SceneIdDefine::SPLASH_SCENE);
    stepSeconds(1.0);
    // One more frame lets the scene switch asked for at the end of the splash take effect, so
    // callers find the menu scene running.
    engine::testing::runFrames(1);
}

void LoginFlowTest::launchAndSettle() {
    launch();
    // The menu scene begins its work 0.25 s after it appears. Settling earlier could find no
    // blocker yet and return before the version check had begun.
    stepSeconds(0.3);
    ASSERT_TRUE(settle());
}

std::vector<std::string> LoginFlowTest::peerMessageNames() {
    std::vector<std::string> names;
    for (const android::PeerMessage& message : android::HostPeer::instance().messages()) {
        names.push_back(message.name);
    }
    return names;
}

std::vector<std::string> LoginFlowTest::peerTexts(const std::string& name, const std::string& key) {
    std::vector<std::string> texts;
    for (const android::PeerMessage& message : android::HostPeer::instance().messagesNamed(name)) {
        // A message without the key still yields an entry, so the result has one text per message
        // and a missing value differs from an empty one.
        texts.push_back(message.textParam(key).value_or("<none>"));
    }
    return texts;
}

void LoginFlowTest::answerConfig(boost::shared_ptr<sfs::SFSObject> reply) {
    gameServer_->SetExtensionScript(
        "load_config", [reply](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
            server.SendExtensionResponse(call.userId, "load_config_response", reply);
        });
}

void LoginFlowTest::acceptLoginsAsUserIds() {
    gameServer_->SetLoginScript([](const sfs::LoginAttempt& attempt) {
        // The name "100001" gives the id 100001; a name that does not begin with a number gives 0.
        return sfs::LoginResult::Accept(attempt.userName, std::atoi(attempt.userName.c_str()));
    });
}

}  // namespace login_test
