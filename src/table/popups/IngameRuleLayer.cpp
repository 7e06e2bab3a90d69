#include "table/popups/IngameRuleLayer.h"

#include <string>

#include "engine/base/Color4B.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"
#include "model/GameplayConfig.h"
#include "util/ChildAs.h"

namespace {

constexpr std::uint8_t kShadeOpacity = 230;

// The factor cut to a whole number, in the text `label` of `holder` under "ContentPanel".
void showFactor(engine::Node* root, const char* holder, const char* label, float factor) {
    engine::Node* content = childAs(root, "ContentPanel");
    engine::Node* box = childAs(content, holder);
    auto* text = childAs<engine::ui::Text>(box, label);
    if (text) text->setString(std::to_string(static_cast<int>(factor)));
}

// What both rule screens do: listed for the table's close and the back key, the dark shade
// behind, and their two factors.
void buildRules(GModuleLayer* layer, const char* holderA, const char* labelA, float a, const char* holderB,
                const char* labelB, float b) {
    layer->addToDestroyList = true;
    layer->addToBackKeyList = true;
    if (auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeOpacity))) layer->addChild(shade, 0);
    showFactor(layer->root, holderA, labelA, a);
    showFactor(layer->root, holderB, labelB, b);
}

}  // namespace

void IngameRuleLayer::build() {
    buildRules(this, "TextX2", "Text", GameplayConfig::x2WIN, "TextX3", "Text", GameplayConfig::x3WIN);
}

void IngameRule_1_XiNgau_Layer::build() {
    buildRules(this, "AnX1", "TienX1", GameplayConfig::TOP_DOWN_WIN, "AnX6", "TienX6", GameplayConfig::ONE_BET_WIN);
}
