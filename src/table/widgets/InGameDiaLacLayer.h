#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/widgets/DiaLac.h"

// The layer of the dice bowl; it forwards its frames to the bowl, which is not in the display
// tree.
class InGameDiaLacLayer : public GModuleSingleton<InGameDiaLacLayer> {
public:
    bool init(GModuleID* id) override;
    void update(float dt) override;

    engine::RefPtr<DiaLac> bowl;

protected:
    virtual DiaLac* makeBowl() const { return DiaLac::create(); }
    // How many of "Dice1", "Dice2", "Dice3" the bowl shows.
    virtual int diceCount() const { return 3; }
};

class InGameDiaLac_1_XiNgau_Layer
    : public GModuleSingleton<InGameDiaLac_1_XiNgau_Layer, InGameDiaLacLayer> {
protected:
    DiaLac* makeBowl() const override { return DiaLac_1_XiNgau::create(); }
    int diceCount() const override { return 1; }
};
