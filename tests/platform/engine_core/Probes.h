#pragma once

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine_core_test {

// A shared record of what happened, in order.
using Journal = std::vector<std::string>;

// A node that writes its lifecycle into a journal and clears a flag when it
// is destroyed.
template <class Base>
class Probe : public Base {
public:
    static Probe* create(const std::string& name, Journal* journal, bool* alive = nullptr) {
        auto* probe = new Probe(name, journal, alive);
        probe->init();
        probe->autorelease();
        return probe;
    }

    ~Probe() override {
        if (journal_) journal_->push_back(tag_ + " destroyed");
        if (alive_) *alive_ = false;
    }

    void onEnter() override {
        Base::onEnter();
        if (journal_) journal_->push_back(tag_ + " enter");
    }

    void onExit() override {
        if (journal_) journal_->push_back(tag_ + " exit");
        Base::onExit();
    }

private:
    Probe(const std::string& name, Journal* journal, bool* alive)
        : tag_(name), journal_(journal), alive_(alive) {
        if (alive_) *alive_ = true;
    }

    std::string tag_;
    Journal* journal_;
    bool* alive_;
};

using NodeProbe = Probe<engine::Node>;
using SceneProbe = Probe<engine::Scene>;

// An interval action that journals the frame of each of its updates.
class FrameStamp : public engine::ActionInterval {
public:
    static FrameStamp* create(float duration, Journal* journal) {
        auto* action = new FrameStamp(journal);
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }

    void update(float) override {
        journal_->push_back("action " +
                            std::to_string(engine::Director::getInstance()->getTotalFrames()));
    }

    FrameStamp* clone() const override { return create(duration_, journal_); }

private:
    explicit FrameStamp(Journal* journal) : journal_(journal) {}

    Journal* journal_;
};

// Starts `scene` as the running scene (it enters on the next frame).
inline void runScene(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(1.f / 60.f);
}

}  // namespace engine_core_test
