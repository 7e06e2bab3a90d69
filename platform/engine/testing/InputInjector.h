#pragma once

#include "engine/base/Vec2.h"

namespace engine {
namespace testing {

// Touches through the director's event dispatcher, at points in world
// (design) coordinates. Each id is one finger: began starts it, moved moves
// it, ended or cancelled lifts it.
void touchBegan(const Vec2& point, int id = 0);
void touchMoved(const Vec2& point, int id = 0);
void touchEnded(const Vec2& point, int id = 0);
void touchCancelled(const Vec2& point, int id = 0);
// Began and ended at the same point, within one frame.
void tap(const Vec2& point, int id = 0);

// The Android back key: a key release of KEY_BACK.
void pressBack();

// Forgets the fingers still down (used by resetEngine).
void clearTouches();

}  // namespace testing
}  // namespace engine
