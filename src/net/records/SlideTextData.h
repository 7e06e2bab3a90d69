#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One running text of the table ticker.
class SlideTextData : public engine::Ref {
public:
    SlideTextData() = default;
    ENGINE_CREATE_FUNC(SlideTextData)

    // The defaults are the members' initialisers; always true.
    virtual bool init();
    // True once the ticker has shown it `repeat` times; a text with repeat 0 never finishes.
    bool isFinish() const;

    std::string msg;
    int32_t id = 0;
    int32_t showCount = 0;  // counted by the ticker, never read from a reply
    int32_t repeat = 0;     // how many showings it gets; 0: no limit
};
