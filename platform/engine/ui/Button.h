#pragma once

#include <string>

#include "engine/base/Color3B.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

// A button: three pictures (normal, pressed, disabled) and a title. The title
// is a label child made on first use, centred on the button. Touch enabled
// from the start; by default it takes the size of its normal picture.
class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 20.f;

    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);

    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // Each picture: an empty name leaves it as it is; a missing file or frame
    // keeps the current one (reported once by the caches).
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const ResourceData& getNormalFile() const { return normal_; }
    const ResourceData& getPressedFile() const { return pressed_; }
    const ResourceData& getDisabledFile() const { return disabled_; }

    void setTitleText(const std::string& text);
    // "" while there is no title.
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    // The title label (made now when there is none yet).
    Label* getTitleRenderer();

    // Kept as state: whether a press zooms the button, and by how much.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

protected:
    Button() = default;

    Size getNaturalSize() const override;
    void onSizeChanged() override;
    bool isRendererChild(const Node* child) const override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    bool loadPicture(ResourceData& slot, const std::string& file, TextureResType type);
    void centreTitle();

    ResourceData normal_;
    ResourceData pressed_;
    ResourceData disabled_;
    Size normalSize_;
    Label* title_ = nullptr;  // a child, owned by the scene graph
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace ui
}  // namespace engine
