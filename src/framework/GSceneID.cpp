/*
 * Fills a scene descriptor; a null layout path becomes "".
 */
#include "framework/GSceneID.h"

#include <utility>

GSceneID::GSceneID(int id, const char* csbPath, GSceneFactory factory)
    : id(id), csbPath(csbPath ? csbPath : ""), factory(std::move(factory)) {}
