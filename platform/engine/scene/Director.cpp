/*
 * Runs the frame loop and holds references to the view and to the running and pending scenes.
 * run() paces mainLoop(), which measures the elapsed time and hands it to step(), where the
 * frame's work is done. A scene change is only parked in nextScene_ when asked for, so that a
 * replacement does not tear down a scene whose own update is on the stack.
 */
#include "engine/scene/Director.h"

#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

bool directorCreated = false;

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit may still reach it.
    static Director* director = new Director();
    return director;
}

bool Director::hasInstance() {
    return directorCreated;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
    directorCreated = true;
    // The action manager gets its frames from this entry, so reset() has to make it again after
    // unscheduleAll().
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false);
}

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) return;
    safeRetain(view);
    safeRelease(glView_);
    glView_ = view;
}

Size Director::getWinSize() const {
    return glView_ ? glView_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return glView_ ? glView_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return glView_ ? glView_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::startAnimation() {
    animationRunning_ = true;
    // The time spent stopped is not a frame's dt.
    hasLastFrameTime_ = false;
}

void Director::stopAnimation() {
    animationRunning_ = false;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retained before the earlier pending scene is released, so asking twice for the same scene
    // leaves it alive with one pending reference.
    scene->retain();
    Scene* previous = nextScene_;
    nextScene_ = scene;
    safeRelease(previous);
}

void Director::end() {
    ended_ = true;
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before any callback runs, so a replaceScene() made from onExit or onEnter waits for
    // the next frame instead of being wiped out here.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    if (old == next) {
        // Replaced by itself: exit and enter again, keeping its work.
        old->onExitTransitionDidStart();
        old->onExit();
        old->onEnter();
        old->onEnterTransitionDidFinish();
        old->release();  // the reference taken by replaceScene
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        // Emptied before the release, so a destructor that asks for the running scene gets null
        // and not the dying one.
        runningScene_ = nullptr;
        old->release();
    }
    // The reference taken by replaceScene passes to runningScene_, so nothing is retained here.
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
    if (!animationRunning_ || ended_) return;
    deltaTime_ = dt;
    totalTime_ += dt;
    ++totalFrames_;

    // Comes before the scheduler, so a new scene is already running for the updates of the frame
    // it enters in.
    if (nextScene_) setNextScene();
    scheduler_->update(dt);
    MainThreadQueue::instance().drain();
    // Drawing would come here.
    AutoreleasePool::getInstance()->clear();
}

void Director::mainLoop() {
    if (!animationRunning_ || ended_) return;
    auto now = std::chrono::steady_clock::now();
    // The first frame after a start has no earlier time to measure from and counts as one
    // interval, 1/60 s by default.
    float dt = hasLastFrameTime_ ? std::chrono::duration<float>(now - lastFrameTime_).count()
                                 : static_cast<float>(animationInterval_);
    lastFrameTime_ = now;
    hasLastFrameTime_ = true;
    step(dt);
}

void Director::run() {
    while (!ended_) {
        auto frameStart = std::chrono::steady_clock::now();
        mainLoop();
        // Measured from the frame's start, so work counts towards the interval: 5 ms of work in a
        // 16.7 ms interval leaves about 11.7 ms of sleep, and an overrun leaves none.
        std::this_thread::sleep_until(frameStart +
                                      std::chrono::duration<double>(animationInterval_));
    }
}

void Director::reset() {
    if (nextScene_) {
        Scene* pending = nextScene_;
        nextScene_ = nullptr;
        pending->release();
    }
    if (runningScene_) {
        Scene* old = runningScene_;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        runningScene_ = nullptr;
        old->release();
    }
    setOpenGLView(nullptr);

    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance()->drainAll();
    // Objects destroyed by the drain may have left work behind.
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    scheduler_->unscheduleAll();
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false);

    displayStats_ = false;
    depthTest_ = false;
    animationInterval_ = 1.0 / 60.0;
    animationRunning_ = true;
    ended_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    deltaTime_ = 0.f;
    hasLastFrameTime_ = false;
}

}  // namespace engine
