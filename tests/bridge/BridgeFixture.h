#pragma once

#include <string>
#include <thread>
#include <vector>

#include "bridge/NativeHelper.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "support/ScratchFolder.h"

// A running scene with one screen node on it, a fresh bridge, Android peer and settings store,
// and a recorder for what reaches the screen's callbacks.
class BridgeTest : public engine::testing::EngineTest {
protected:
    struct Received {
        engine::Node* node;
        engine::Value value;
        std::thread::id thread;
    };

    void SetUp() override;
    void TearDown() override;

    static NativeHelper* bridge() { return NativeHelper::getInstance(); }
    static void frame();
    static void frames(int count);

    // A callback that records each call into `into`.
    static NativeHelper::Callback recordInto(std::vector<Received>& into);
    NativeHelper::Callback record() { return recordInto(received); }

    // The native entry called as the Android side calls it, on a thread of its own; returns
    // once that thread has finished.
    static void answerFromAndroidThread(const std::string& text);
    // The texts the system sent to the Android side, in order.
    static std::vector<std::string> sentTexts();

    engine::Scene* scene = nullptr;
    engine::Node* screen = nullptr;
    std::vector<Received> received;
    std::vector<std::string> logLines;

private:
    test_support::ScratchFolder folder_;
};
