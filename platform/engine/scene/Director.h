#pragma once

#include <chrono>
#include <cstdint>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

// The one director: the running scene, the frame, the clock and the engine's
// services. One frame (step) runs, in this order:
//   1. a pending scene switch: the old scene exits, is cleaned up and released;
//      the new one enters;
//   2. the scheduler (system-priority updates, the action manager among them,
//      then the other updates by priority, then the timers);
//   3. the main-thread queue;
//   4. drawing (nothing);
//   5. the autorelease pool is cleared.
// The clock is the sum of the frames' dt: virtual when tests step it, real in
// run(), which steps frames at the animation interval.
class Director {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return glView_; }
    // Retained; the previous view is released.
    void setOpenGLView(GLView* view);

    // The window size in points (the view's design size after its policy).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // A stopped director runs no frames: its step() does nothing.
    void startAnimation();
    void stopAnimation();
    bool isAnimationRunning() const { return animationRunning_; }

    // The first scene; it becomes the running scene at the start of the next
    // frame. With a scene already running (or pending) it acts as replaceScene.
    void runWithScene(Scene* scene);
    // Retains `scene`; the switch happens at the start of the next frame, so
    // both scenes are alive until then. A second call in the same frame wins
    // over the first (whose scene is released without entering). Replacing the
    // running scene by itself makes it exit and enter again, without cleanup.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting for the next frame, if any.
    Scene* getNextScene() const { return nextScene_; }

    // Ends the loop: run() returns and later steps do nothing.
    void end();
    bool isEnded() const { return ended_; }

    // One frame of `dt` seconds on the director's clock.
    void step(float dt);
    // One frame whose dt is the real time since the previous one.
    void mainLoop();
    // Real-time frames at the animation interval until end().
    void run();

    uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds on the director's clock (the sum of the frames' dt).
    double getTotalTime() const { return totalTime_; }
    // The dt of the frame being run, or of the last one.
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // A fresh state (test set-up): scenes exit and go, the view is released,
    // every schedule, action and listener is dropped, the pool is drained, the
    // clock and the counters start from zero, the animation runs at 1/60 s.
    void reset();

    // True once getInstance() has been called (nodes use it when they are
    // destroyed, to leave the services alone when there is no director).
    static bool hasInstance();

private:
    Director();
    ~Director() = delete;

    void setNextScene();

    GLView* glView_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    bool displayStats_ = false;
    bool depthTest_ = false;
    double animationInterval_ = 1.0 / 60.0;
    bool animationRunning_ = true;
    bool ended_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    float deltaTime_ = 0.f;
    bool hasLastFrameTime_ = false;
    std::chrono::steady_clock::time_point lastFrameTime_;
};

}  // namespace engine
