#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A sprite shown in part: a radial sweep or a bar, filled to a percentage.
// Nothing is drawn; the timer keeps the sprite, the kind, the direction and
// the percentage. The sprite is held, not added as a child.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // A null sprite gives a timer without picture.
    static ProgressTimer* create(Sprite* sprite);

    ~ProgressTimer() override;

    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Kept between 0 and 100 (a value that is not a number counts as 0).
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Radial: the centre of the sweep; bar: where the bar grows from.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar: how much each axis follows the percentage (1 follows, 0 stays full).
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

protected:
    ProgressTimer();

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1.f, 1.f);
};

}  // namespace engine
