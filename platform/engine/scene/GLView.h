#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/GLContextAttrs.h"
#include "engine/scene/ResolutionPolicy.h"

namespace engine {

// The headless view: a frame size in pixels and the design resolution that
// maps it to points.
class GLView : public Ref {
public:
    // A view whose frame is `frameSize` (the design size of the game by default).
    static GLView* create(const std::string& viewName);
    static GLView* create(const std::string& viewName, const Size& frameSize);

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // FIXED_HEIGHT: scale = frame height / design height and the design width
    // becomes ceil(frame width / scale); FIXED_WIDTH the same across. The
    // mapping is worked out again when the frame size changes.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (the director's window size).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The part of the design area that shows on the frame.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

private:
    GLView(const std::string& viewName, const Size& frameSize);
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
};

}  // namespace engine
