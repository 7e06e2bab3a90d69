/*
 * Works out how a design size in points maps to a frame size in pixels. Both size setters store
 * their input and then call updateDesignResolution(), which derives the scales and the effective
 * design size from the stored values. The visible area is computed from these results on request.
 * The context attributes belong to no view: they live in one static value.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

// Rounds up, ignoring float noise just above a whole number.
float ceilPoints(double value) {
    // The tolerance keeps 640.0000001 at 640, while 640.01 still becomes 641.
    return static_cast<float>(std::ceil(value - 1e-6));
}

}  // namespace

GLView::GLView(const std::string& viewName, const Size& frameSize)
    : viewName_(viewName),
      frameSize_(frameSize),
      requestedDesignSize_(frameSize),
      designSize_(frameSize) {}

GLView* GLView::create(const std::string& viewName) {
    return create(viewName, Size(640.f, 1136.f));
}

GLView* GLView::create(const std::string& viewName, const Size& frameSize) {
    auto* view = new (std::nothrow) GLView(viewName, frameSize);
    if (view) view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A rejected size leaves the old size and policy in place, and keeps zero out of the divisors
    // used later.
    if (width <= 0.f || height <= 0.f) return;
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts again from the requested size, because the fixed policies overwrite one side and must
    // not build on an earlier result.
    designSize_ = requestedDesignSize_;
    if (policy_ == ResolutionPolicy::UNKNOWN || frameSize_.width <= 0.f ||
        frameSize_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    double sx = static_cast<double>(frameSize_.width) / requestedDesignSize_.width;
    double sy = static_cast<double>(frameSize_.height) / requestedDesignSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            // The larger scale fills the frame and crops the other axis: a 640 x 960 design on a
            // 640 x 1136 frame gets max(1, 1.183) = 1.183.
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            // Frame width divided by the scale: a 768 x 1024 frame with a design height of 1136
            // gives 768 * 1136 / 1024 = 852.
            designSize_.width = ceilPoints(static_cast<double>(frameSize_.width) *
                                           requestedDesignSize_.height / frameSize_.height);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            designSize_.height = ceilPoints(static_cast<double>(frameSize_.height) *
                                            requestedDesignSize_.width / frameSize_.width);
            break;
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    scaleX_ = static_cast<float>(sx);
    scaleY_ = static_cast<float>(sy);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // Centres the crop: when about 541 of 640 points show across, x is about 49.6.
        return Vec2((designSize_.width - visible.width) / 2.f,
                    (designSize_.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

}  // namespace engine
