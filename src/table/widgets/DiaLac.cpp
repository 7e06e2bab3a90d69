/*
 * Runs the dice bowl as a state machine joined to chains of timed actions. Render stores the state
 * and sets which parts are visible; update reads that state on each frame to shake the bowl, leave
 * it to a scale action, or hold it at home at normal size. Shaking, CloseBowl and the opening
 * methods stop the running chains, then start actions whose callbacks begin the next step. The
 * widgets, dice images and homeHeightFraction have to be filled in from outside.
 */
#include "table/widgets/DiaLac.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "framework/SoundConfig.h"

namespace {

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

engine::FiniteTimeAction* then(std::function<void()> step) {
    return engine::CallFunc::create(std::move(step));
}

}  // namespace

bool DiaLac::init() {
    state = BOWL_NORMAL;
    scheduleUpdate();
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    windowWidth = size.width;
    windowHeight = size.height;
    return true;
}

engine::Vec2 DiaLac::homePosition() const {
    return engine::Vec2(windowWidth * 0.5f, windowHeight * homeHeightFraction);
}

// Stops at the shorter of the two lists: surplus faces are ignored and surplus images keep their
// picture.
void DiaLac::SetDiceFaces(const std::vector<int>& faces) {
    for (std::size_t i = 0; i < diceImages.size() && i < faces.size(); ++i) {
        if (diceImages[i]) {
            diceImages[i]->loadTexture(mode().dicePicture(faces[i]),
                                       engine::ui::Widget::TextureResType::PLIST);
        }
    }
}

// Changes visibility only, except that BOWL_NORMAL also puts the lid back and resets the scale. An
// unknown value is still stored, and update then treats it as a resting state.
void DiaLac::Render(int newState) {
    state = newState;
    switch (newState) {
        case BOWL_NORMAL:
            show(plate, true), show(lid, true), show(dice, false), show(fadeBackground, false);
            if (lid) lid->setPosition(engine::Vec2::ZERO);
            if (bowl) bowl->setScale(1.f);
            break;
        case BOWL_CLOSED:
            show(plate, true), show(lid, true), show(dice, false), show(fadeBackground, false);
            break;
        case BOWL_SHAKING:
            show(plate, true), show(lid, true), show(dice, false), show(fadeBackground, true);
            break;
        case BOWL_OPEN:
            show(plate, true), show(lid, false), show(dice, true), show(fadeBackground, false);
            break;
        case BOWL_SCALED_UP:
            show(plate, true), show(lid, true), show(dice, true), show(fadeBackground, true);
            break;
        case BOWL_SCALING_DOWN:
            show(plate, true), show(lid, true), show(dice, false), show(fadeBackground, true);
            break;
        default:
            break;
    }
}

// Stopped actions leave scale, position and opacity where they were and their callbacks do not
// run, so the next chain starts from whatever the last one reached.
void DiaLac::stopChains() {
    if (bowl) bowl->stopAllActions();
    if (lid) lid->stopAllActions();
}

void DiaLac::update(float dt) {
    if (!bowl) return;
    switch (state) {
        case BOWL_SHAKING: {
            if (const std::optional<float> now = clock.now()) {
                if (*now - lastRattle > kRattleEvery) {
                    lastRattle = *now;
                    SoundConfig::getInstance()->PlayDiceRollingSFX();
                }
            }
            // The offset moves by 45 a second and turns once it reaches or passes 1 or -1: at 60
            // frames a second it goes 0, 0.75, 1.5, then back to 0.75.
            shakeOffset += dt * shakeDirection * 45.f;
            if (shakeOffset >= 1.f) {
                shakeDirection = -1.f;
            } else if (shakeOffset <= -1.f) {
                shakeDirection = 1.f;
            }
            bowl->setRotation(shakeAngle == 90.f ? 0.f : shakeAngle);
            // Degrees to radians, negated. At shakeAngle 0 the bowl swings level; at 45 the cosine
            // is 0.71 and the sine -0.71, so it swings along a diagonal.
            const float r = -shakeAngle * 0.017453292f;
            bowl->setPosition(windowWidth * 0.5f - kShakeSwing * shakeOffset * std::cos(r),
                              windowHeight * homeHeightFraction -
                                  kShakeSwing * shakeOffset * std::sin(r));
            break;
        }
        // Scale actions own the bowl in these two states; the reset below would undo their work on
        // each frame.
        case BOWL_SCALED_UP:
        case BOWL_SCALING_DOWN:
            break;
        default:
            bowl->setScale(1.f);
            bowl->setRotation(0.f);
            bowl->setPosition(homePosition());
            break;
    }
}

void DiaLac::Shaking(bool immediate) {
    stopChains();
    if (immediate) {
        show(fadeBackground, true);
        Render(BOWL_SCALED_UP);
        if (bowl) bowl->setScale(2.f);
        Render(BOWL_SHAKING);
        return;
    }
    shakeAngle = 0;
    // A hidden lid, as after opening, is brought in first: 0.3 s of fade, 0.5 s of slide and 0.75
    // s of growth make 1.55 s before the shaking state.
    if (!lid || lid->isVisible()) {
        scaleUpAndShake();
        return;
    }
    lid->setVisible(true);
    lid->setPosition(engine::Vec2(-windowWidth * 0.25f, 0));
    lid->setOpacity(51);
    lid->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f),
                                            then([this] { OnAnimateBowlCoverFadeFinished(); }),
                                            nullptr));
}

void DiaLac::OnAnimateBowlCoverFadeFinished() {
    if (!lid) return;
    lid->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2::ZERO),
                                            then([this] { OnAnimateClosingBowlFinised(); }),
                                            nullptr));
}

void DiaLac::scaleUpAndShake() {
    show(fadeBackground, true);
    Render(BOWL_SCALED_UP);
    if (!bowl) return;
    bowl->runAction(engine::Sequence::create(engine::ScaleTo::create(0.75f, 2.f),
                                             then([this] { OnAnimateScaleUpShakingFinished(); }),
                                             nullptr));
}

void DiaLac::CloseBowl() {
    stopChains();
    // A fade-in stopped half way leaves the lid partly transparent, since it starts from opacity
    // 51.
    if (lid) lid->setOpacity(255);
    if (bowl && bowl->getScale() > 1.f) {
        // In this state update leaves the scale alone, so the shrink is seen. A bowl already at
        // normal size skips it and closes at once.
        Render(BOWL_SCALING_DOWN);
        bowl->setPosition(homePosition());
        bowl->setRotation(0.f);
        bowl->runAction(engine::Sequence::create(engine::ScaleTo::create(0.75f, 1.f),
                                                 then([this] { OnAnimateScaleDownFinished(); }),
                                                 nullptr));
        return;
    }
    Render(BOWL_CLOSED);
}

void DiaLac::OnAnimateScaleDownFinished() {
    if (fadeBackground && fadeBackground->isVisible()) fadeBackground->setVisible(false);
    Render(BOWL_CLOSED);
}

// Grows the bowl, slides the lid off, waits and shrinks back: 0.5 + 0.5 + 1.25 + 0.5 gives 2.75 s
// until BOWL_OPEN.
void DiaLac::AnimateOpenBowlFaces(const std::vector<int>& faces, bool immediate) {
    stopChains();
    SetDiceFaces(faces);
    Render(BOWL_SCALED_UP);
    if (immediate || !bowl) {
        OpenBowlFaces(faces);
        return;
    }
    bowl->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.f),
                                             then([this] { OnAnimateScaleUpOpenFinished(); }),
                                             nullptr));
}

void DiaLac::OnAnimateScaleUpOpenFinished() {
    if (!lid) return;
    lid->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(-windowWidth * 0.25f, 0)),
        then([this] { OnAnimateOpenBowlFinished(); }), nullptr));
}

void DiaLac::OnAnimateOpenBowlFinished() {
    if (!lid) return;
    lid->setVisible(false);
    lid->setPosition(homePosition());
    lid->runAction(engine::Sequence::create(engine::DelayTime::create(1.25f),
                                            then([this] { renderOpen(); }), nullptr));
}

void DiaLac::OpenBowlFaces(const std::vector<int>& faces) {
    stopChains();
    SetDiceFaces(faces);
    renderOpen();
}

void DiaLac::renderOpen() {
    // BOWL_OPEN has to wait for the shrink, because update forces the scale to 1 in that state.
    if (bowl && bowl->getScale() > 1.f) {
        bowl->stopAllActions();
        bowl->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.f),
            then([this] { OnAnimateScaleNormalOpenFinished(); }), nullptr));
        return;
    }
    Render(BOWL_OPEN);
}
