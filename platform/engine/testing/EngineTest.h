#pragma once

#include <gtest/gtest.h>

#include "engine/testing/EngineReset.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/InputInjector.h"

namespace engine {
namespace testing {

// A GoogleTest fixture with a fresh engine for every test, and nothing left
// behind after it (so the leak check sees only the test's own leaks).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { shutDownEngine(); }
};

}  // namespace testing
}  // namespace engine
