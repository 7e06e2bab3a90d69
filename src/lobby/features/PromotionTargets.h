#pragma once

class GModuleID;

// Where an announcement's promotion button leads, by its promotion kind (1 to 12).
namespace PromotionTargets {

struct Target {
    const char* title;  // the detail screen's title
    GModuleID* screen;  // null: no button (a plain notice, or a kind this app does not know)
    int noticeKind;     // 0, or the top-up promotion screen's mode
};

// A kind outside 1 to 12 gives an empty title and no screen.
Target forKind(int kind);

// Shows the target screen under the running scene; false when the kind has none.
bool open(int kind);

}  // namespace PromotionTargets
