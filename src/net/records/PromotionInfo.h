#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// The promotion banners of the lobby top bar.
class PromotionInfo : public engine::Ref {
public:
    PromotionInfo() = default;
    ENGINE_CREATE_FUNC(PromotionInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    // Parallel lists, one entry per banner in the order of the reply.
    std::vector<int32_t> promotion;     // PROMOTION_TAG values
    std::vector<std::string> detail;    // the caption of each banner
    std::vector<int32_t> numberReward;  // the badge number of each banner
    int32_t defaultPromotion = 0;       // the PROMOTION_TAG whose banner shows first
    int32_t feedCrabTotalReward = 0;    // shown on the feed-crab banner
};
