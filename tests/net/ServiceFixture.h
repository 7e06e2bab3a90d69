#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "net/ReplyGuard.h"
#include "service/ServiceSimulator.h"

// A fresh engine with a running scene, the service simulator on 127.0.0.1 as the service's
// base address, and the user, device and game-server records back at their defaults. The
// HTTP exchanges are real; the director's frames are stepped until what a test waits for
// happens, bounded in real time.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames until `done` holds; false when the bound runs out first.
    bool stepUntil(const std::function<bool()>& done);
    // Steps until the loading blocker is down: every call sent so far has been dispatched.
    bool settle();

    // The blocker is on the running scene.
    static bool blockerUp();
    // Shows the blocker still has to absorb beyond the one that put it up.
    static int blockerExtraShows();

    // The call's next request gets `body` as it stands.
    void injectReply(const std::string& call, const std::string& body, int httpStatus = 200);

    sim::ServiceSimulator& service() { return *service_; }
    const std::string& baseAddress() const { return baseAddress_; }

    // Every test's callbacks carry it, so no callback outlives its test.
    ReplyGuard guard;

private:
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::string baseAddress_;
};
