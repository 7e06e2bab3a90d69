#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One past exchange of the user.
class ChangeRewardHistoryInfo : public engine::Ref {
public:
    ChangeRewardHistoryInfo() = default;
    ENGINE_CREATE_FUNC(ChangeRewardHistoryInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t id = 0;  // sent back as "historyId" by the cancellation
    std::string datetime;
    std::string type;  // "ITEM" for an item; a card otherwise
    std::string typeName;
    std::string itemName;
    std::string requestState;
    std::string code;    // the card code of a card exchange
    std::string serial;  // the card serial
    int32_t price = 0;
    int32_t coin = 0;
    bool cancel = false;  // the exchange may still be cancelled
};
