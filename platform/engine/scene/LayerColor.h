#pragma once

#include "engine/base/Color4B.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour: the colour is the node colour, the alpha
// its opacity.
class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    // Full-screen.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const;

protected:
    LayerColor() = default;
};

}  // namespace engine
