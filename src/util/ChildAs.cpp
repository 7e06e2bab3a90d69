/*
 * Descends the scene tree by one direct-child lookup per path segment, stopping at the first
 * missing name.
 */
#include "util/ChildAs.h"

#include <string>

namespace child_lookup {

engine::Node* descendant(const engine::Node* from, std::string_view path) {
    if (!from) return nullptr;
    for (;;) {
        const std::size_t slash = path.find('/');
        engine::Node* child = from->getChildByName(std::string(path.substr(0, slash)));
        // A trailing slash leads to one more lookup, with an empty name.
        if (!child || slash == std::string_view::npos) return child;
        from = child;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace child_lookup
