#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

// The signal indicator at the table: one picture per level (ArrPing), 6 the best, 1 the weakest.
// The best level shows the full bars rather than keeping whatever the indicator showed before.
class Ping : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Ping)
    bool init() override { return true; }

    static constexpr int kWeakestLag = 700;

    // The level of a round trip of `lagMs` milliseconds.
    static int levelOfLag(int lagMs);
    // A level outside 1 to 6 shows as 1.
    void setLevel(int level);
    int level() const { return level_; }

    engine::ui::ImageView* picture = nullptr;

protected:
    Ping() = default;

private:
    int level_ = 0;
};
