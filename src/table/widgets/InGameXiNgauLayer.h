#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/TableMode.h"
#include "table/widgets/Last100RoundHistory.h"
#include "table/widgets/LinhVat.h"

// The betting board: the doors in door order (index = door number, 0 a placeholder), the
// pair-bet buttons of the three-dice table, the chip area every flying chip lives in, the
// last-100 statistics and the play-history button.
class InGameXiNgauLayer : public GModuleSingleton<InGameXiNgauLayer> {
public:
    InGameXiNgauLayer();
    bool init(GModuleID* id) override;
    void initDataStudio();
    void update(float dt) override;
    void onShowHistoryButtonHandle(engine::Ref* sender);

    std::vector<engine::RefPtr<LinhVat>> doors;
    std::vector<engine::RefPtr<LinhVat>> pairButtons;
    engine::Node* chipArea = nullptr;
    engine::RefPtr<Last100RoundHistory> lastRounds;

protected:
    virtual const TableMode& mode() const { return TableMode::ThreeDice(); }
    virtual LinhVat* makeDoor() const { return LinhVat::create(); }
    virtual Last100RoundHistory* makeStatistics() const { return Last100RoundHistory::create(); }

private:
    void buildDoor(engine::Node* button, engine::Node* multipliers, int index);
    void buildPairButton(engine::Node* button);
    void buildStatistics(engine::Node* strip);
};

class InGameXiNgau_1_XiNgau_Layer
    : public GModuleSingleton<InGameXiNgau_1_XiNgau_Layer, InGameXiNgauLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
    LinhVat* makeDoor() const override { return LinhVat_1_XiNgau::create(); }
    Last100RoundHistory* makeStatistics() const override {
        return Last100RoundHistory_1_XiNgau::create();
    }
};
