#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) objects_.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void AutoreleasePool::clear() {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    // The next frame fills an earlier frame's buffer instead of growing a new one from nothing.
    objects_.swap(spare_);
    for (Ref* object : batch) object->release();
    batch.clear();
    if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
}

void AutoreleasePool::drainAll() {
    while (!objects_.empty()) clear();
}

}  // namespace engine
