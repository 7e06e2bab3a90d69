#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace child_lookup {
engine::Node* descendant(const engine::Node* from, std::string_view path);
}  // namespace child_lookup

// The node at the end of `path` below `from`, one child name per level separated by slashes
// ("TitleBorder/ButtonClose"), as a T; null when `from`, a level or the type is missing. A
// missing child is not logged: screens look up widgets that only some of their layouts carry,
// and the layout lint checks the names against the layouts.
template <class T = engine::Node>
T* childAs(const engine::Node* from, std::string_view path) {
    return dynamic_cast<T*>(child_lookup::descendant(from, path));
}
