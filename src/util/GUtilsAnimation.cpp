/*
 * Builds the scale, move and fade motions that popups and widgets play, and switches buttons
 * between their two looks. Each motion helper assembles an action tree and hands it to runAction,
 * so it returns before the motion has played; work that must follow goes in as a callback or as
 * `done`. Targets for sliding popups are computed from the director's visible size at the time of
 * the call. The button helpers and the position conversion act at once.
 */
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "util/GUtils.h"

namespace {

// The hide helpers use this twice, for the motion and for the wait before `done`, so `done` comes
// 0.5 s after the start.
constexpr float kPopupTime = 0.25f;
constexpr float kPopupSmallScale = 0.7f;
constexpr uint8_t kDisabledOpacity = 102;
constexpr uint8_t kEnabledOpacity = 255;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Wraps a callback as a step of a Sequence, where it runs once the steps before it have finished.
engine::CallFunc* call(const std::function<void()>& callback) {
    return engine::CallFunc::create(callback);
}

}  // namespace

// The scale is set before the action starts, so the popup grows from 0.7 whatever scale it had.
// Opacity is not touched here, although ActionHidePopupHelper fades it out.
void GUtils::ActionShowPopupHelper(engine::Node* node) {
    if (!node) return;
    node->setScale(kPopupSmallScale);
    node->runAction(engine::ScaleTo::create(kPopupTime, 1.f));
}

// The fade runs beside the sequence, not inside it, so it covers the same 0.25 s as the shrinking,
// and the wait only holds back `done`.
void GUtils::ActionHidePopupHelper(engine::Node* node, engine::CallFunc* done) {
    if (!node) return;
    // Sequence::create stops at a null done, so the closing still plays without one.
    node->runAction(engine::Spawn::create(
        engine::FadeOut::create(kPopupTime),
        engine::Sequence::create(engine::ScaleTo::create(kPopupTime, kPopupSmallScale),
                                 engine::DelayTime::create(kPopupTime), done, nullptr),
        nullptr));
}

// The slide starts wherever the node stands, and the target is in the coordinates of its parent. A
// visible area of 1280 x 720 gives (640, 360).
void GUtils::ActionShowPopupByMoveHelper(engine::Node* node) {
    if (!node) return;
    engine::Size size = visibleSize();
    node->runAction(
        engine::MoveTo::create(kPopupTime, engine::Vec2(size.width / 2, size.height / 2)));
}

// With a visible width of 1280 the target x is 1920, so a centred popup no wider than the screen
// ends with its left edge at 1280 or beyond.
void GUtils::ActionHidePopupByMoveHelper(engine::Node* node, engine::CallFunc* done) {
    if (!node) return;
    engine::Size size = visibleSize();
    // A null `done` ends the argument list early, which still leaves the slide and the wait.
    node->runAction(engine::Sequence::create(
        engine::MoveTo::create(kPopupTime, engine::Vec2(size.width * 1.5f, size.height / 2)),
        engine::DelayTime::create(kPopupTime), done, nullptr));
}

// With `time` 0.2, onMiddle runs at 0.2 s and onEnd at 0.4 s. The way back ends at 1.0, not at the
// scale the node had before.
void GUtils::ElasticEffect(engine::Node* node, float time, float scale,
                           const std::function<void()>& onMiddle,
                           const std::function<void()>& onEnd) {
    if (!node) return;
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(time, scale), call(onMiddle),
                                             engine::ScaleTo::create(time, 1.f), call(onEnd),
                                             nullptr));
}

// With `time` 0.5, growing and counting end together at 1.0 s, onMiddle runs at 2.0 s and onEnd at
// 2.5 s.
void GUtils::ElasticEffectIncr(engine::Node* node, float time, float scale, float from, float to,
                               const std::function<void(float)>& onValue,
                               const std::function<void()>& onMiddle,
                               const std::function<void()>& onEnd) {
    if (!node) return;
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(time * 2, scale),
                              engine::ActionFloat::create(time * 2, from, to, onValue), nullptr),
        engine::DelayTime::create(time * 2), call(onMiddle), engine::ScaleTo::create(time, 1.f),
        call(onEnd), nullptr));
}

void GUtils::ScaleTo(engine::Node* node, float time, float scale, float delay,
                     const std::function<void()>& callback) {
    if (!node) return;
    // The `engine::` prefix is needed: inside this class a plain ScaleTo names the static helper,
    // and the same goes for MoveTo, FadeOut and FadeIn.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::ScaleTo::create(time, scale), call(callback),
                                             nullptr));
}

void GUtils::MoveTo(engine::Node* node, float time, const engine::Vec2& position,
                    const std::function<void()>& callback) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::MoveTo::create(time, position), call(callback), nullptr));
}

// The ease-in keeps the start slow: at half the time only 0.5^4, about 6 %, of the fade is done.
void GUtils::FadeOut(engine::Node* node, float time, const std::function<void()>& callback) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::EaseQuarticActionIn::create(engine::FadeOut::create(time)),
                                 call(callback), nullptr));
}

// No starting opacity is set here, so a caller that wants a fade from nothing sets it beforehand.
void GUtils::FadeIn(engine::Node* node, float time, const std::function<void()>& callback) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::EaseQuarticActionIn::create(engine::FadeIn::create(time)),
                                 call(callback), nullptr));
}

void GUtils::DisableButton(engine::ui::Widget* button) {
    if (!button) return;
    button->setTouchEnabled(false);
    button->setOpacity(kDisabledOpacity);
}

void GUtils::EnableButton(engine::ui::Widget* button) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->setOpacity(kEnabledOpacity);
}

// A position is relative to the parent, so the parent does the conversion, not the node itself.
// The loop climbs at most one level, because a node is not its own parent. A null `node` matches
// no parent, and `child` is then converted as it stands.
engine::Vec2 GUtils::ConvertPosNodeToWorldNode(engine::Node* node, engine::Node* child) {
    if (!child) return engine::Vec2::ZERO;
    engine::Node* converted = child;
    engine::Node* parent = child->getParent();
    // A child placed directly on `node` stands for `node` itself.
    while (parent && parent == node) {
        converted = parent;
        parent = parent->getParent();
    }
    // Without a parent the position already is in world coordinates.
    if (!parent) return converted->getPosition();
    return parent->convertToWorldSpace(converted->getPosition());
}
