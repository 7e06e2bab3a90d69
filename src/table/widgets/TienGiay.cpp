#include "table/widgets/TienGiay.h"

#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"

namespace {

constexpr float kSelectedScale = 1.3f;

}  // namespace

int TienGiay::GetCashByIndexAndMinBet(long minBet, int index) {
    const int count = static_cast<int>(sizeof(TableMode::kDenominations) / sizeof(int));
    for (int i = 0; i < count; ++i) {
        if (TableMode::kDenominations[i] != minBet) continue;
        const int at = i - index;
        return at >= 0 && at < count ? TableMode::kDenominations[at] : -1;
    }
    return -1;
}

int TienGiay::GetCashByIndex(int index) {
    auto room = TableVariables::joinedRoom();
    if (!room) return 0;
    return GetCashByIndexAndMinBet(TableVariables::roomInt(*room, "minBet"), index);
}

void TienGiay::onButtonClick(engine::Ref*) {
    TableScene* scene = TableScene::current(mode());
    if (!scene || !button || !selectable()) return;
    if (engine::ui::Widget* selected = scene->selectedChipButton.get()) {
        selected->stopAllActions();
        selected->runAction(engine::ScaleTo::create(0.25f, 1.f));
        if (scene->chipSelected && scene->selectedChipValue == value) {
            scene->chipSelected = false;
            scene->selectedChipValue = 0;
            scene->selectedChipButton = nullptr;
            return;
        }
    }
    scene->chipSelected = true;
    scene->selectedChipValue = value;
    scene->selectedChipButton = button;
    button->stopAllActions();
    button->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, kSelectedScale)));
}
