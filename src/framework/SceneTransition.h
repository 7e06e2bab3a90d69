#pragma once

namespace engine {
class Scene;
class TransitionFade;
}  // namespace engine

// The scene switch with a transition: the director's depth test goes off and a fade of
// `duration` seconds through white leads into `scene`. Every kind asks for the same fade, so
// `type` is not read. Null without a scene. The scene manager's own switches have no
// transition and do not use it.
engine::TransitionFade* createTransition(int type, float duration, engine::Scene* scene);
