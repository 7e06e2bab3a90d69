#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace test_support {

// What a person sees and does on the running scene, for the suites that drive
// whole screens: frames on the virtual clock, the loading blocker and the
// confirmation box, widgets found by a path of names, taps and typing.
// Waiting for real threads (HTTP, the game server) is a bounded poll that
// steps the director.
class ScreenTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // The service shows its blocker and error box through the framework, as the app's
    // start-up installs them.
    ScreenTest();

    // Steps frames until `done` holds; false when the real-time bound (30 s)
    // runs out first or the director has ended.
    static bool stepUntil(const std::function<bool()>& done);
    // The same with frames of no duration: replies already under way are
    // delivered while the clock stands still, so nothing falls due meanwhile.
    static bool waitUntil(const std::function<bool()>& done);
    // Until the loading blocker is down (every call sent so far is answered),
    // with the clock standing still: waiting on real threads must not make
    // timers fall due (a periodic refresh would send calls of its own).
    static bool settle();
    static void stepSeconds(double seconds);

    static engine::Scene* running();
    // The running scene's id, 0 when it has none.
    static int runningSceneId();
    // The loading blocker stands on the running scene.
    static bool blockerUp();

    // The first node of that name anywhere in the running scene.
    static engine::Node* node(const std::string& name);
    // "First/child/grandchild": the first name anywhere in the running
    // scene, the rest a path of children below it.
    static engine::Node* nodeAt(const std::string& path);
    static bool tap(const std::string& path);
    // Replaces the text field's contents with `text`, typed.
    static bool type(const std::string& path, const std::string& text);
    // The text of a label, or "<missing PATH>".
    static std::string textAt(const std::string& path);
    // Every visible text of the running scene, in order.
    static std::vector<std::string> screenTexts();
    static bool onScreen(const std::string& text);

    // The confirmation box stands on the running scene.
    static bool boxUp();
    // Empty while no box is up.
    static std::string boxTitle();
    static std::string boxMessage();
    static bool tapBoxYes();
    static bool tapBoxNo();

    // Points the HTTPS service at a closed port of this machine, for suites that run screens
    // without a service simulator: their calls fail at once instead of leaving the machine.
    static void keepServiceOffline();
    // Until every service call sent has completed (answered or failed), with the clock still,
    // so none is left to the engine's shutdown; false when the bound runs out first.
    static bool awaitServiceCalls();
};

}  // namespace test_support
