/*
 * Gives popups a shared life cycle: init takes over the touches, open places and animates the
 * root, beginClose bars a second close, and animateOut plays the exit before running the caller's
 * last step. The closing_ flag ties these together, since replies wrapped by whileShown are
 * dropped once it is set.
 */
#include "framework/ModalLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Color4B.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "framework/GModuleManager.h"
#include "util/GUtils.h"
#include "util/SwallowingTouches.h"

bool ModalLayer::init(GModuleID* id) {
    if (!GModuleLayer::init(id)) return false;
    closing_ = false;
    touchListener_ = swallowTouchesFor(this, true);
    return true;
}

bool ModalLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void ModalLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void ModalLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

void ModalLayer::dim(std::uint8_t opacity) {
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, opacity)), -1);
}

void ModalLayer::open(Show show) {
    if (!root) return;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (show == Show::SLIDE) {
        // With the anchor at the centre, 1.5 widths puts a screen-wide root just off the right
        // edge: at width 640 its centre is at 960 and its left edge at 640.
        root->setPosition(engine::Vec2(size.width * 1.5f, size.height / 2));
        GUtils::ActionShowPopupByMoveHelper(root);
    } else {
        root->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        GUtils::ActionShowPopupHelper(root);
    }
}

bool ModalLayer::beginClose() {
    if (closing_ || !getIsInit()) return false;
    closing_ = true;
    return true;
}

void ModalLayer::animateOut(Motion motion, std::function<void()> then) {
    if (motion == Motion::INSTANT || !root) {
        // Runs before animateOut returns and may destroy this modal, so no member is touched
        // afterwards.
        then();
        return;
    }
    // On the root, which goes with this modal: a modal destroyed meanwhile never runs `then`.
    engine::CallFunc* done = engine::CallFunc::create(std::move(then));
    if (motion == Motion::SLIDE_OUT) {
        GUtils::ActionHidePopupByMoveHelper(root, done);
    } else {
        GUtils::ActionHidePopupHelper(root, done);
    }
}

void ModalLayer::closeNow() {
    // Set before the hide, so a reply arriving during it is already refused.
    closing_ = true;
    GModuleManager::hideModuleID(moduleId);
}

void ModalLayer::setSwallowing(bool on) {
    if (touchListener_) touchListener_->setEnabled(on);
}
