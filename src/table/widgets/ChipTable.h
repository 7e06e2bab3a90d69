#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

// What a flying chip asks of its table.
class ChipTable {
public:
    // The chip bar's picture of that index, null without one.
    virtual engine::ui::ImageView* chipPicture(std::size_t index) const = 0;
    // Where a player's chips fly from and to.
    virtual engine::Vec2 GetPositionWhenMoveMoneyByPlayerID(const std::string& playerId,
                                                            int amount) const = 0;

protected:
    ~ChipTable() = default;
};
