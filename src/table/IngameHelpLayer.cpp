/*
 * Runs the shared page setup, then writes the configured TOP_DOWN_WIN into the first page's text.
 */
#include "table/IngameHelpLayer.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "login/GameplayConfig.h"

void IngameHelp_1_XiNgau_Layer::build() {
    TableHelpPages::build();
    engine::Node* first = getChild("Panel1");
    engine::Node* rows = first ? first->getChildByName("XiNgau_Tren") : nullptr;
    if (auto* text = rows ? dynamic_cast<engine::ui::Text*>(rows->getChildByName("X")) : nullptr) {
        char shown[32];
        // Rounds to a whole number: 1.9 would show as X2.
        std::snprintf(shown, sizeof shown, "X%.0f", static_cast<double>(GameplayConfig::TOP_DOWN_WIN));
        text->setString(shown);
    }
}
