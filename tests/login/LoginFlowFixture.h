#pragma once

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "android/MemoryKeyStorage.h"
#include "service/ServiceSimulator.h"
#include "sfs/SFSObject.h"
#include "sfs/testing/TestServer.h"
#include "support/ScratchFolder.h"
#include "support/ScreenTest.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class GSceneID;

namespace login_test {

constexpr const char* kGameHost = "127.0.0.1";
constexpr int kGamePort = 9933;

// A seeded account with a phone number: its login opens a session at once.
constexpr const char* kPlayer = "nguoichoi01";
constexpr const char* kPlayerPassword = "matkhau0001";
constexpr std::int32_t kPlayerId = 100001;
// A seeded account without a phone number: its login asks for the activation.
constexpr const char* kNewcomer = "choimoi2024";

// The "params" of a complete configuration reply: two three-dice types, one one-die type.
boost::shared_ptr<sfs::SFSObject> configReply();
// The limits of one room type as the server sends them.
boost::shared_ptr<sfs::SFSObject> roomLimits(std::int32_t minBet, std::int32_t maxBet,
                                             std::int32_t minBalanceOfDealer,
                                             std::int32_t maxInstance,
                                             std::int32_t minBalanceOfJoin);

// The whole device as the login road sees it: a fresh engine, settings store and key storage
// (kept over restart()), the Android side, the service simulator over real HTTP on 127.0.0.1 as
// the service's base address, and a scriptable game server at kGameHost:kGamePort, which the
// service names as the game server and which answers "load_config" with configReply(). Frames run
// on the virtual clock; waiting for the HTTP exchanges and the game server's thread is a bounded
// poll that steps the director.
class LoginFlowTest : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The app stops and starts again on the same device (settings and key storage stay).
    void restart();
    // Launch: the splash scene, and after its second the menu scene.
    void launch();
    // launch, then the version check and whatever the start runs after it, until the loading
    // blocker is down.
    void launchAndSettle();


public:
    // Names of the messages sent to the Android side, in order.
    static std::vector<std::string> peerMessageNames();
    static std::vector<std::string> peerTexts(const std::string& name, const std::string& key);

protected:
    // The game server answers "load_config" with `reply` ("params" of the response).
    void answerConfig(boost::shared_ptr<sfs::SFSObject> reply);
    // The game server takes the zone login name as the user id, so the test knows the id.
    void acceptLoginsAsUserIds();

    sim::ServiceSimulator& service() { return *service_; }
    sfs::testing::TestServer& gameServer() { return *gameServer_; }
    const std::string& baseAddress() const { return baseAddress_; }

    // (Re)starts the service simulator from `seedText`, or from its default seed when empty,
    // as the service's base address and with the game server's address. SetUp starts it once.
    void startService(const std::string& seedText = "");

private:
    void resetSingletons();
    // Every call sent so far has had its answer (or its failure) delivered.
    void finishRequests();

    test_support::ScratchFolder folder_;
    std::shared_ptr<android::MemoryKeyStorage> keys_;
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::unique_ptr<sfs::testing::TestServer> gameServer_;
    std::string baseAddress_;
};

}  // namespace login_test
