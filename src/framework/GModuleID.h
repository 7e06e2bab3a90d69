#pragma once

#include <functional>

#include "engine/base/Ref.h"

// The factory of a module: returns its class's single layer (as a GModuleLayer*), creating it
// on first use. A lookup has the same form and never creates one.
using GModuleFactory = std::function<void*()>;

// The descriptor of one module screen: a reference-counted record, not a scene node. Ids are
// built when the library loads and live for the whole run; the module manager's lists hold extra
// references on them.
class GModuleID : public engine::Ref {
public:
    GModuleID(int id, GModuleFactory factory, const char* csbPath, int zOrder, int showCounter);

    GModuleFactory factory;
    // The layer while it exists, else nullptr (GModuleManager::builtLayer reads it).
    GModuleFactory lookup;
    // Not copied; "" when the module has no layout.
    const char* csbPath;
    int zOrder;
    // Shows still to be absorbed by hides.
    int showCounter;
    int id;
};
