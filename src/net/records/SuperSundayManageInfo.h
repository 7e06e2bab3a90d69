#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "net/records/SuperSundayManageItem.h"

// The user's own Super Sunday draw records and their total. The reply's status travels in the
// record: 1 is success, anything else a refusal whose text is `msg`.
class SuperSundayManageInfo : public engine::Ref {
public:
    SuperSundayManageInfo() = default;
    ENGINE_CREATE_FUNC(SuperSundayManageInfo)

    // Empty texts, zeros, empty lists; always true.
    virtual bool init();

    int32_t sum = 0;     // the total the service reports
    int32_t status = 0;  // the reply's "status"
    std::string msg;     // the refusal text
    engine::RefVector<SuperSundayManageItem> history;
};
