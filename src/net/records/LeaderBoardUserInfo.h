#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One row of a leaderboard.
class LeaderBoardUserInfo : public engine::Ref {
public:
    LeaderBoardUserInfo() = default;
    ENGINE_CREATE_FUNC(LeaderBoardUserInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string displayName;
    int32_t value = 0;     // coins, or the level on the level board
    std::string reason;    // shown on the rows of the user's own history
    std::string datetime;  // as the server formats it
};
