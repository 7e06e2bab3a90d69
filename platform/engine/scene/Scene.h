#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. The director's running scene is the root of
// enter and exit: only nodes under it are running.
class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)

    bool init() override;

protected:
    Scene();
};

}  // namespace engine
