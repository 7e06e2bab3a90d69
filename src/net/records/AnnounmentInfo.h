#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/AnnounmentNofiticationInfo.h"

// The announcement list and the start-up popup.
class AnnounmentInfo : public engine::Ref {
public:
    AnnounmentInfo() = default;
    ENGINE_CREATE_FUNC(AnnounmentInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    engine::RefVector<AnnounmentNofiticationInfo> notifications;
    bool hasPopup = false;  // the lobby shows the start-up popup only when set
    std::string title;      // of the popup
    std::string msg;        // of the popup
    int32_t readCount = 0;  // announcements whose "unread" was not true
};
