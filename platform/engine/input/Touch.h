#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger: an id and its locations in world (design) points.
class Touch : public Ref {
public:
    Touch() = default;

    // Starts a touch at `location` (start, previous and current all there).
    void setTouchInfo(int id, const Vec2& location);
    // Moves it: the current location becomes the previous one.
    void moveTo(const Vec2& location);

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
