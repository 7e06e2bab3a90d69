/*
 * Fills a module descriptor, storing a null layout path as "" so that csbPath[0] can be read
 * unchecked.
 */
#include "framework/GModuleID.h"

#include <utility>

GModuleID::GModuleID(int id, GModuleFactory factory, const char* csbPath, int zOrder,
                     int showCounter)
    : factory(std::move(factory)),
      csbPath(csbPath ? csbPath : ""),
      zOrder(zOrder),
      showCounter(showCounter),
      id(id) {}
