#include "engine/actions/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    Action::reverse();  // reports the missing reverse
    return nullptr;
}

}  // namespace engine
