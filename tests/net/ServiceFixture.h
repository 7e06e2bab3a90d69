#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "service/ServiceSimulator.h"
#include "support/ScreenTest.h"

// A fresh engine with a running scene, the service simulator on 127.0.0.1 as the service's
// base address, and the user, device and game-server records back at their defaults. The
// HTTP exchanges are real; the director's frames are stepped until what a test waits for
// happens, bounded in real time (stepUntil, settle and blockerUp come with the screen fixture).
class ServiceFixture : public test_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the blocker still has to absorb beyond the one that put it up.
    static int blockerExtraShows();

    // The call's next request gets `body` as it stands.
    void injectReply(const std::string& call, const std::string& body, int httpStatus = 200);

    sim::ServiceSimulator& service() { return *service_; }
    const std::string& baseAddress() const { return baseAddress_; }

    // Every test's callbacks are tied to it, so no callback outlives its test.
    struct CallbackOwner : engine::Ref {};
    engine::RefPtr<engine::Ref> guard = engine::RefPtr<engine::Ref>::adopt(new CallbackOwner());

private:
    std::unique_ptr<sim::ServiceSimulator> service_;
    std::string baseAddress_;
};
