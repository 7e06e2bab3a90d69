/*
 * Drives whole screens through static helpers that look everything up afresh on the running scene,
 * so no widget pointer is kept between calls. Waiting goes through one polling loop that steps the
 * director, either with real frame lengths or with frames of zero length. Lookups lead to null
 * when a scene, box or node is absent, and the text helpers turn that into an empty or "<missing
 * ...>" string.
 */
#include "ScreenTest.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "framework/GModuleLayer.h"
#include "framework/GScene.h"
#include "framework/GSceneID.h"
#include "framework/ScreenServiceUi.h"
#include "framework/popups/ConfirmPopup.h"
#include "framework/popups/LoadingLayer.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"

namespace test_support {
namespace {

// A module layer is shown while it is initialised and stands on the running scene.
bool shown(const GModuleLayer* layer) {
    // The parent check matters as well as the init flag: a layer that still exists but is
    // detached, or belongs to another scene, does not count as shown.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return layer && layer->getIsInit() && scene && layer->getParent() == scene;
}

// Below the box's panel "BackGround", wherever the box's layout puts it.
engine::Node* boxNode(const std::string& path) {
    ConfirmPopup* box = ConfirmPopup::existingInstance();
    if (!shown(box)) return nullptr;
    engine::Node* panel = engine::testing::findByName(box, "BackGround");
    return panel ? engine::testing::findNode(panel, path) : nullptr;
}

std::string boxText(const std::string& path) {
    // The cast of a null node is null too, so an absent box, an absent node and a node of another
    // type all give the empty string.
    auto* text = dynamic_cast<engine::ui::Text*>(boxNode(path));
    return text ? text->getString() : std::string();
}

}  // namespace

namespace {

// Checks the condition before the deadline and before each step, so a condition that already holds
// costs no frame and succeeds even on an ended director. The deadline uses the steady clock
// because the director's own time may stand still here.
bool runFramesUntil(const std::function<bool()>& done, float frame) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    engine::Director* director = engine::Director::getInstance();
    while (!done()) {
        // An ended director runs no more frames.
        if (director->isEnded() || std::chrono::steady_clock::now() > deadline) return false;
        director->step(frame);
        // Gives the threads being waited on a chance to run, since frames here are not paced by
        // real time.
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

ScreenTest::ScreenTest() {
    ScreenServiceUi::install();
}

void ScreenTest::keepServiceOffline() {
    // Port 9 (discard) is closed here: a call is refused at once and reaches no callback.
    ServerModel::getInstance()->setBaseUrl("http://127.0.0.1:9/service/");
}

bool ScreenTest::awaitServiceCalls() {
    // Counts calls still in flight rather than looking at the blocker, so calls that show no
    // blocker are waited for as well.
    return waitUntil([] { return CoreAPIRequest::inFlight() == 0; });
}

bool ScreenTest::stepUntil(const std::function<bool()>& done) {
    return runFramesUntil(done, kFrame);
}

bool ScreenTest::waitUntil(const std::function<bool()>& done) {
    return runFramesUntil(done, 0.f);
}

bool ScreenTest::settle() {
    // Returns at once when no blocker is up, so it must come after the action that raises one.
    return waitUntil([] { return !blockerUp(); });
}

void ScreenTest::stepSeconds(double seconds) {
    engine::testing::stepTime(seconds, kFrame);
}

engine::Scene* ScreenTest::running() {
    return engine::Director::getInstance()->getRunningScene();
}

int ScreenTest::runningSceneId() {
    auto* scene = dynamic_cast<GScene*>(running());
    // Both a scene of another class and a GScene without a sceneId give 0.
    return scene && scene->sceneId ? scene->sceneId->id : 0;
}

bool ScreenTest::blockerUp() {
    return shown(LoadingLayer::existingInstance());
}

engine::Node* ScreenTest::node(const std::string& name) {
    return running() ? engine::testing::findByName(running(), name) : nullptr;
}

engine::Node* ScreenTest::nodeAt(const std::string& path) {
    // "Panel/Row/Icon" splits into "Panel", searched for anywhere in the scene, and "Row/Icon",
    // followed below it. Without a slash, substr takes the whole string and the first node is the
    // answer.
    const std::size_t slash = path.find('/');
    engine::Node* first = node(path.substr(0, slash));
    if (!first || slash == std::string::npos) return first;
    return engine::testing::findNode(first, path.substr(slash + 1));
}

bool ScreenTest::tap(const std::string& path) {
    return engine::testing::tapWidget(nodeAt(path));
}

bool ScreenTest::type(const std::string& path, const std::string& text) {
    auto* field = dynamic_cast<engine::ui::TextField*>(nodeAt(path));
    if (!field) return false;
    // Emptied first so that the typed text replaces the old contents.
    field->setString("");
    return engine::testing::typeText(field, text);
}

std::string ScreenTest::textAt(const std::string& path) {
    auto* text = dynamic_cast<engine::ui::Text*>(nodeAt(path));
    return text ? text->getString() : "<missing " + path + ">";
}

std::vector<std::string> ScreenTest::screenTexts() {
    return running() ? engine::testing::visibleTexts(running()) : std::vector<std::string>();
}

bool ScreenTest::onScreen(const std::string& text) {
    const std::vector<std::string> texts = screenTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool ScreenTest::boxUp() {
    return shown(ConfirmPopup::existingInstance());
}

std::string ScreenTest::boxTitle() {
    return boxText("Title");
}

std::string ScreenTest::boxMessage() {
    return boxText("TextContain/MessageText");
}

bool ScreenTest::tapBoxYes() {
    return engine::testing::tapWidget(boxNode("ButtonYes"));
}

bool ScreenTest::tapBoxNo() {
    return engine::testing::tapWidget(boxNode("ButtonNo"));
}

}  // namespace test_support
