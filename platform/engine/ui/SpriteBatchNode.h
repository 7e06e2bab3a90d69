#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A node whose children are sprites of one sheet. Nothing is batched here;
// the node keeps its sheet's file and the capacity it was asked for.
class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    // Made even when the sheet's picture is missing (reported once by the
    // texture cache): the node then has no texture but keeps the file name.
    static SpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);

    ~SpriteBatchNode() override;

    using Node::init;
    bool init(const std::string& file, int capacity);

    Texture2D* getTexture() const { return texture_; }
    const std::string& getTextureFile() const { return textureFile_; }
    int getCapacity() const { return capacity_; }

protected:
    SpriteBatchNode() = default;

private:
    Texture2D* texture_ = nullptr;
    std::string textureFile_;
    int capacity_ = kDefaultCapacity;
};

}  // namespace engine
