#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A panel: a container widget with an optional background colour or picture.
// Clipping is kept as state; a clipping layout takes touches for its children
// only inside its own rectangle. Anchored at its bottom-left corner.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    ENGINE_CREATE_FUNC(Layout)

    void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    // Also shows the colour (type SOLID) when no colour was shown.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundColorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }
    // An empty name removes the picture. A missing file or frame keeps the
    // current picture (reported once by the caches).
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { backGroundImage_ = ResourceData(); }
    const ResourceData& getBackGroundImage() const { return backGroundImage_; }

    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

protected:
    Layout();

    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundColorOpacity_ = 255;
    ResourceData backGroundImage_;
    bool clippingEnabled_ = false;
};

}  // namespace ui
}  // namespace engine
