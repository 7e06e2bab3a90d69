#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "table/TableMode.h"
#include "table/widgets/TableClock.h"

namespace engine {
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

enum BowlState {
    BOWL_NORMAL = 0,
    BOWL_CLOSED = 1,
    BOWL_SHAKING = 2,
    BOWL_OPEN = 3,
    BOWL_SCALED_UP = 4,
    BOWL_SCALING_DOWN = 5,
};

// The dice bowl: plate, lid, dice and the dim background of the bowl layer. It grows and
// shakes, closes, and opens on the rolled faces through chains of actions; the scene drives it.
// Starting a chain stops the one still running, so an old chain's end never overrides a newer
// state when the round moves faster than the animations.
class DiaLac : public engine::Node {
public:
    ENGINE_CREATE_FUNC(DiaLac)
    bool init() override;
    void update(float dt) override;

    void initDataStudio() {}
    void SetDice(int a, int b, int c) { SetDiceFaces({a, b, c}); }
    void SetDiceFaces(const std::vector<int>& faces);
    void Render(int state);
    void ResetNormal() { Render(BOWL_NORMAL); }
    void Shaking(bool immediate);
    void CloseBowl();
    void AnimateOpenBowl(int a, int b, int c, bool immediate) {
        AnimateOpenBowlFaces({a, b, c}, immediate);
    }
    void AnimateOpenBowlFaces(const std::vector<int>& faces, bool immediate);
    void OpenBowl(int a, int b, int c) { OpenBowlFaces({a, b, c}); }
    void OpenBowlFaces(const std::vector<int>& faces);

    // The steps of the chains.
    void scaleUpAndShake();
    void OnAnimateScaleUpShakingFinished() { renderShaking(); }
    void renderShaking() { Render(BOWL_SHAKING); }
    void OnAnimateBowlCoverFadeFinished();
    void OnAnimateClosingBowlFinised() { scaleUpAndShake(); }
    void OnAnimateScaleDownFinished();
    void OnAnimateScaleUpOpenFinished();
    void OnAnimateOpenBowlFinished();
    void renderOpen();
    void OnAnimateScaleNormalOpenFinished() { Render(BOWL_OPEN); }

    engine::Vec2 homePosition() const;

    static constexpr float kShakeSwing = 15.f;
    static constexpr float kRattleEvery = 0.5f;

    engine::ui::Widget* bowl = nullptr;
    engine::ui::Widget* plate = nullptr;
    engine::ui::Widget* lid = nullptr;
    engine::Node* dice = nullptr;
    engine::ui::Widget* fadeBackground = nullptr;
    std::vector<engine::RefPtr<engine::ui::ImageView>> diceImages;
    int state = BOWL_NORMAL;
    // The rattle's sound repeats on the table's clock.
    TableClock clock;
    float lastRattle = 0;
    float shakeOffset = 0;
    float shakeDirection = 1;
    float shakeAngle = 45;
    float windowWidth = 0;
    float windowHeight = 0;
    float homeHeightFraction = 0;

protected:
    DiaLac() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }

private:
    // Stops every step of the chains under way on the bowl and the lid.
    void stopChains();
};

class DiaLac_1_XiNgau : public DiaLac {
public:
    ENGINE_CREATE_FUNC(DiaLac_1_XiNgau)
    void SetDice(int face) { SetDiceFaces({face}); }
    void OpenBowl(int face) { OpenBowlFaces({face}); }
    void AnimateOpenBowl(int face, bool immediate) { AnimateOpenBowlFaces({face}, immediate); }

protected:
    DiaLac_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
