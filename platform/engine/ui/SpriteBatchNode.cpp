/*
 * Records a sheet's file name and a capacity on a node, and holds a reference to the sheet's
 * texture until the node is destroyed.
 */
#include "engine/ui/SpriteBatchNode.h"

#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    return initAndAutorelease(new (std::nothrow) SpriteBatchNode(), file, capacity);
}

SpriteBatchNode::~SpriteBatchNode() {
    safeRelease(texture_);
}

bool SpriteBatchNode::init(const std::string& file, int capacity) {
    if (!Node::init()) return false;
    textureFile_ = file;
    capacity_ = capacity;
    // A null texture does not make init fail.
    texture_ = TextureCache::getInstance()->addImage(file);
    safeRetain(texture_);
    return true;
}

}  // namespace engine
