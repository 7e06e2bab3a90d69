#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Looks a widget's picture up: a file through the texture cache, a frame
// through the sprite-frame cache. A missing one is reported once by the cache.
class PictureSource {
public:
    // Whether the picture is there; its size goes to `size` when given.
    static bool load(const std::string& file, Widget::TextureResType type, Size* size = nullptr);
    static bool exists(const std::string& file, Widget::TextureResType type) {
        return load(file, type);
    }
    // 0 x 0 for an empty name or a missing picture.
    static Size sizeOf(const Widget::ResourceData& picture);
};

}  // namespace ui
}  // namespace engine
