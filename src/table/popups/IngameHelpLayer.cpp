/*
 * Extends the two-page guide for the one-die table: after the base has set up the pages, the
 * configured factor is written on the first, rounded to a whole number.
 */
#include "table/popups/IngameHelpLayer.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "model/GameplayConfig.h"
#include "util/ChildAs.h"

void IngameHelp_1_XiNgau_Layer::build() {
    TableHelpPages::build();
    engine::Node* first = childAs(root, "Panel1");
    engine::Node* rows = childAs(first, "XiNgau_Tren");
    if (auto* text = childAs<engine::ui::Text>(rows, "X")) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "X%.0f", static_cast<double>(GameplayConfig::TOP_DOWN_WIN));
        text->setString(shown);
    }
}
