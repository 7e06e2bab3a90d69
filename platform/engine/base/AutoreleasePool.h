#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The one pool of autoreleased objects. The director clears it at the end of
// every frame; an object autoreleased during the clear waits for the next one.
// The pool exists from its first use and is never destroyed, so objects may be
// autoreleased during static initialisation (they are let go in the first frame).
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    // Releases every object added before the call, once per time it was added.
    void clear();
    // Clears until the pool stays empty (test set-up).
    void drainAll();

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_;  // always empty; keeps the buffer of an earlier clear
};

}  // namespace engine
