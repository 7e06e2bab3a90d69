#pragma once

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/base/CreateFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class CallFunc;
class Node;
class SpriteBatchNode;
}  // namespace engine

// Ten coins that fly one after another from one point to another, and an action that runs once
// the last coin has arrived. Create it, call SetComponentInfo, then add it to the screen: the
// coins start once the layer is in the running scene. A layer taken off the running scene
// before the end stops for good: no further coin appears and the done action never runs.
class FlyMoneyComponent : public engine::Layer {
public:
    static constexpr int kCoinCount = 10;
    static constexpr const char* kSheetFile = "res/Global/Money/Money.png";
    static constexpr const char* kFrameListFile = "res/Global/Money/Money.plist";
    static constexpr const char* kDefaultCoinFrame = "res/Global/Money/xu_100.png";

    ENGINE_CREATE_FUNC(FlyMoneyComponent)

    FlyMoneyComponent() = default;
    ~FlyMoneyComponent() override;

    // The layer, the coin batch on the money sheet, and the sheet's frames in the frame cache.
    bool init() override;

    // Keeps the points, the coin frame and the done action (retained until it has run or the
    // layer stops), then starts the effect. `from` and `to` are in the layer's coordinates.
    void SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to,
                          const std::string& frameName, engine::CallFunc* done);
    void SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to,
                          const std::string& frameName);
    void SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to);
    void SetComponentInfo(const engine::Vec2& from, const engine::Vec2& to, engine::CallFunc* done);

    // Launches the ten coins, 0.05 s apart.
    void ActionDisplay();
    // Launches one coin: it grows in 0.3 s, flies in 0.5 s, shrinks in 0.3 s and is removed.
    void AddMoneySprite();

    void onExit() override;

private:
    void onCoinArrived(engine::Node* coin);
    // Stops every coin and the launches, and lets go of the done action unrun.
    void stopEffect();

    engine::SpriteBatchNode* batchNode_ = nullptr;  // a child, owned by the scene graph
    engine::Vec2 start_;
    engine::Vec2 end_;
    std::string coinFrameName_;
    engine::RefPtr<engine::CallFunc> doneAction_;
    int coinsInFlight_ = 0;
};
