#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One announcement of the announcement list.
class AnnounmentNofiticationInfo : public engine::Ref {
public:
    AnnounmentNofiticationInfo() = default;
    ENGINE_CREATE_FUNC(AnnounmentNofiticationInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t id = 0;  // sent back in decimal when the announcement is marked as read
    std::string title;
    std::string content;
    int32_t type = 0;         // 1 has an icon; 0 shows the "new" icon while unread
    int32_t typeContent = 0;  // a PROMOTION_TAG; 2 to 12 offer a button to that screen
    std::string dateCreated;
    bool unread = false;
};
