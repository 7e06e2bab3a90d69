#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/VipUserStatusInfo.h"

// One section of the VIP user overview.
class VipUserInfo : public engine::Ref {
public:
    VipUserInfo() = default;
    ENGINE_CREATE_FUNC(VipUserInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t type = 0;  // 1: a text section; any other value: a table section
    std::string title;
    std::string content;                              // the text of a text section
    std::string extraText;                            // no reply fills it
    engine::RefVector<VipUserStatusInfo> statusList;  // the rows of a table section
};
