#pragma once

#include "engine/scene/Node.h"

// The child of that name as a T, or null when the parent, the child or the type is missing.
template <class T>
T* childAs(engine::Node* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}
