/*
 * Small read-only lookups on lobby screens, found by module and node path. The row functions go
 * through listIn, so a missing screen, node or list gives them null or zero instead of a crash.
 */
#include "TourView.h"

#include "RunningScreen.h"
#include "engine/scene/Node.h"
#include "engine/testing/WidgetHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/ModuleIdDefine.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"

namespace TourView {

// Walks up to the root, since a shown node under a hidden parent is not seen. A null node gives
// true, so test for null first where it matters.
bool visible(engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::ui::ListView* listIn(GModuleID* screen, const std::string& path) {
    return dynamic_cast<engine::ui::ListView*>(RunningScreen::nodeIn(screen, path));
}

size_t rowCount(GModuleID* screen, const std::string& path) {
    engine::ui::ListView* list = listIn(screen, path);
    // A missing list and an empty one both give 0.
    return list ? list->getItems().size() : 0;
}

engine::Node* inRow(GModuleID* screen, const std::string& list, int row, const std::string& path) {
    engine::ui::ListView* view = listIn(screen, list);
    // The index is checked first: with three rows, 0 to 2 are accepted and -1 or 3 gives null.
    engine::ui::Widget* item = view && row >= 0 && row < static_cast<int>(view->getItems().size())
                                   ? view->getItem(row)
                                   : nullptr;
    return item ? (path.empty() ? item : engine::testing::findNode(item, path)) : nullptr;
}

bool tabSelected(engine::Node* node) {
    // A null node or one that is not a button counts as not selected.
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    return button && !button->isEnabled();
}

int64_t coins() {
    return UserModel::Instance()->getUserInfo()->coin;
}

std::string headerBalance() {
    return RunningScreen::textOf(RunningScreen::nodeIn(ModuleIdDefine::LOBBY_TOP_CONTROL,
                                                       "TopBackGround/MoneyInfoBorder/MoneyText"));
}

std::string describeRows(size_t rows) {
    if (rows == 0) return "no rows";
    return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

}  // namespace TourView
