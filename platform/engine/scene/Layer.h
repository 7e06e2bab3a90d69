#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: init sizes it to the director's window size; its
// position names its bottom-left corner.
class Layer : public Node {
public:
    ENGINE_CREATE_FUNC(Layer)

    bool init() override;

protected:
    Layer();
};

}  // namespace engine
