#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture widget, from a file or from a sprite frame. By default it takes
// the picture's size.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);

    bool init() override;
    bool init(const std::string& file, TextureResType type);

    // An empty name does nothing; a missing file or frame keeps the current
    // picture (reported once by the caches).
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The picture shown: its file or frame name and where it came from.
    const ResourceData& getRenderFile() const { return picture_; }
    const std::string& getTextureFile() const { return picture_.file; }
    // The picture's own size (0 x 0 when none is shown or the file is not a PNG).
    const Size& getTextureSize() const { return pictureSize_; }

    // Kept as state.
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

protected:
    ImageView() = default;

    Size getNaturalSize() const override { return pictureSize_; }
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;

private:
    ResourceData picture_;
    Size pictureSize_;
    bool scale9Enabled_ = false;
};

}  // namespace ui
}  // namespace engine
