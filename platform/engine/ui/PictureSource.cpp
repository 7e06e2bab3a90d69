/*
 * Resolves a picture name to its pixel source and size through one of two caches, chosen by the
 * resource type. Both other helpers rest on load, so an existence check does the same cache lookup
 * as a real load.
 */
#include "engine/ui/PictureSource.h"

#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace ui {

bool PictureSource::load(const std::string& file, Widget::TextureResType type, Size* size) {
    if (file.empty()) return false;
    Size found;
    if (type == Widget::TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (!frame) return false;
        found = frame->getOriginalSize();
    } else {
        Texture2D* texture = TextureCache::getInstance()->addImage(file);
        if (!texture) return false;
        found = texture->getContentSize();
    }
    // Written on success only, which lets sizeOf ignore the result and return its untouched Size.
    if (size) *size = found;
    return true;
}

Size PictureSource::sizeOf(const Widget::ResourceData& picture) {
    Size size;
    load(picture.file, picture.type, &size);
    return size;
}

}  // namespace ui
}  // namespace engine
