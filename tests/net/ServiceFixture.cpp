/*
 * Builds what a service test runs in, engine first, then simulator, then the shared models, and
 * takes it down in the opposite direction: open requests are settled while the service can still
 * answer, and the engine goes last.
 */
#include "ServiceFixture.h"

#include "android/SigningKey.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineReset.h"
#include "framework/ModuleIdDefine.h"
#include "model/GameModel.h"
#include "model/PlatformSysInfo.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"

void ServiceFixture::SetUp() {
    engine::testing::resetEngine();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->step(1.f / 60.f);

    sim::ServiceSimulator::Options options;
    options.devicePublicKey = android::SigningKey::instance().publicKey();
    // Created before the assertion below, since TearDown runs even after a failed SetUp and uses
    // service_.
    service_ = std::make_unique<sim::ServiceSimulator>(options);
    const auto started = service_->start();
    ASSERT_TRUE(started.ok) << started.error;
    baseAddress_ = started.baseAddress;
    // The address is known only once the service has started. ServerModel is shared between tests,
    // so without this it would keep the address of an earlier, stopped simulator.
    ASSERT_TRUE(ServerModel::getInstance()->setBaseUrl(baseAddress_));

    UserModel::Instance()->getUserInfo()->ResetUserInfo();
    UserModel::Instance()->getPlatformSysInfo()->init();
    GameModel::Instance()->clear();
}

void ServiceFixture::TearDown() {
    settle();
    service_->stop();
    engine::testing::shutDownEngine();
}

int ServiceFixture::blockerExtraShows() {
    return ModuleIdDefine::LOADING_LAYER->showCounter;
}

void ServiceFixture::injectReply(const std::string& call, const std::string& body, int httpStatus) {
    sim::RawReply reply;
    reply.body = body;
    reply.httpStatus = httpStatus;
    ASSERT_TRUE(service_->injectRawReply(call, reply)) << call;
}
