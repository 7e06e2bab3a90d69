#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One message of the mailbox.
class MailInfo : public engine::Ref {
public:
    MailInfo() = default;
    ENGINE_CREATE_FUNC(MailInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    int32_t id = 0;    // sent back in decimal when the message is marked as read
    std::string kind;  // sent back with the mark-as-read
    std::string datetime;
    std::string title;
    std::string content;
    int32_t status = 0;  // 0: not yet read
};
