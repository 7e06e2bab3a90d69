/*
 * Turns one SetComponentInfo call into a timed stream of coins. ActionDisplay queues the launches
 * as one sequence on the layer, and every launch adds a sprite to the batch node with its own
 * grow, fly and shrink actions. The last of these reports to onCoinArrived, which removes the
 * sprite and counts it off. When the count of coins in flight reaches zero, the done action runs.
 * Leaving the scene clears sprites, count and done action together.
 */
#include "framework/effects/FlyMoneyComponent.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "engine/ui/SpriteFrameCache.h"

namespace {

constexpr int kBatchCapacity = 29;
constexpr float kLaunchInterval = 0.05f;
constexpr float kGrowTime = 0.3f;
constexpr float kFlyTime = 0.5f;
constexpr float kShrinkTime = 0.3f;

}  // namespace

FlyMoneyComponent::~FlyMoneyComponent() {
    // Coins still flying must not reach onCoinArrived once this layer is gone.
    if (batchNode_) batchNode_->cleanup();
}

bool FlyMoneyComponent::init() {
    if (!engine::Layer::init()) return false;
    batchNode_ = engine::SpriteBatchNode::create(kSheetFile, kBatchCapacity);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFrameListFile);
    // A batch that could not be created does not fail the init; AddMoneySprite then returns before
    // counting a coin.
    if (batchNode_) addChild(batchNode_);
    return true;
}

void FlyMoneyComponent::SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to,
                                         const std::string& frameName, engine::CallFunc* done) {
    // Launches read these members when they fall due, so they must be set before ActionDisplay,
    // and a later call also redirects coins not yet launched.
    start_ = from;
    end_ = to;
    coinFrameName_ = frameName;
    doneAction_ = done;
    ActionDisplay();
}

void FlyMoneyComponent::SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to,
                                         const std::string& frameName) {
    SetComponentInfo(from, to, frameName, nullptr);
}

void FlyMoneyComponent::SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to) {
    SetComponentInfo(from, to, kDefaultCoinFrame, nullptr);
}

void FlyMoneyComponent::SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to,
                                         engine::CallFunc* done) {
    SetComponentInfo(from, to, kDefaultCoinFrame, done);
}

void FlyMoneyComponent::ActionDisplay() {
    // The delay comes before each launch, so the first coin starts at 0.05 s and the tenth at 0.5
    // s.
    engine::RefVector<engine::FiniteTimeAction> steps;
    for (int i = 0; i < kCoinCount; ++i) {
        steps.pushBack(engine::DelayTime::create(kLaunchInterval));
        steps.pushBack(engine::CallFunc::create([this] { AddMoneySprite(); }));
    }
    runAction(engine::Sequence::create(steps));
}

void FlyMoneyComponent::AddMoneySprite() {
    if (!batchNode_) return;
    ++coinsInFlight_;
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(coinFrameName_);
    // An unknown frame (reported once by the frame cache) flies an empty sprite, so the done
    // action still comes at its time.
    if (!coin) coin = engine::Sprite::create();
    if (!coin) {
        // Undoes the count, since this coin will never arrive and the done action would otherwise
        // wait for it.
        --coinsInFlight_;
        return;
    }
    coin->setPosition(start_);
    coin->setScale(0.f);
    coin->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kGrowTime, 1.f), engine::MoveTo::create(kFlyTime, end_),
        engine::ScaleTo::create(kShrinkTime, 0.f),
        engine::CallFuncN::create([this](engine::Node* arrived) { onCoinArrived(arrived); }),
        nullptr));
    batchNode_->addChild(coin);
}

void FlyMoneyComponent::onCoinArrived(engine::Node* coin) {
    --coinsInFlight_;
    coin->removeFromParentAndCleanup(true);
    // A coin lives 0.3 + 0.5 + 0.3 = 1.1 s, longer than the 0.5 s of launches, so the count does
    // not touch zero between two launches.
    if (coinsInFlight_ == 0 && doneAction_) {
        engine::RefPtr<engine::CallFunc> done = std::move(doneAction_);
        runAction(done);
    }
}

void FlyMoneyComponent::onExit() {
    engine::Layer::onExit();
    stopEffect();
}

void FlyMoneyComponent::stopEffect() {
    // Taken off the running scene: the actions would otherwise wait, paused, holding this layer.
    stopAllActions();
    if (batchNode_) batchNode_->removeAllChildrenWithCleanup(true);
    // The removed coins never report their arrival, so the count is reset by hand for the next
    // run.
    coinsInFlight_ = 0;
    doneAction_ = nullptr;
}
