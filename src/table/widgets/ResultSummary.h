#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "table/TableMode.h"
#include "table/widgets/LinhVat.h"

namespace engine {
namespace ui {
class ImageView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// The result panel after the payout: the round's dice, the user's result in coins, the user's
// own bet on each door and, for the doors the user bought from the house, what that door took.
// It hides itself 2 s after each Show.
class ResultSummary : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ResultSummary)
    bool init() override { return true; }

    static constexpr float kShownSeconds = 2.f;
    static constexpr float kRowWidth = 135.f;

    // Takes the widgets under the layout's "Root".
    void bindRoot(engine::ui::Widget* root);

    // faces: the round's dice; doors: the scene's doors by door number; owners: who holds each
    // door after the door sale, by door number; gain: the user's round result, rounded down.
    void Show(const std::vector<int>& faces, const std::vector<engine::RefPtr<LinhVat>>& doors,
              const std::vector<std::string>& owners, const std::string& me, long long gain);
    void update(float dt) override;

    engine::ui::Widget* root = nullptr;
    engine::ui::Widget* houseRowsPanel = nullptr;
    engine::ui::Widget* myBetPanel = nullptr;
    engine::ui::Widget* resultPanel = nullptr;
    // Index 0 of the door lists is a placeholder, so index n is door n.
    std::vector<engine::RefPtr<engine::ui::Widget>> houseRows;
    std::vector<engine::ui::Text*> houseRowTexts;
    std::vector<engine::ui::Text*> myBetTexts;
    std::vector<engine::ui::ImageView*> diceImages;
    engine::ui::Text* moneyText = nullptr;
    engine::Vec2 houseRowsPosition;
    engine::Vec2 myBetPosition;
    engine::Vec2 resultPoint;
    engine::Vec2 resultPointAsOwner;
    float timer = 99999.f;

protected:
    ResultSummary() = default;
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
};

class ResultSummary_1_XiNgau : public ResultSummary {
public:
    ENGINE_CREATE_FUNC(ResultSummary_1_XiNgau)

protected:
    ResultSummary_1_XiNgau() = default;
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
