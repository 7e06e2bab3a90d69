#pragma once

#include "framework/GModuleSingleton.h"
#include "table/popups/TableRuleScreen.h"

// The rules of the three-dice table, with the payout factors of the gameplay configuration.
class IngameRuleLayer : public GModuleSingleton<IngameRuleLayer, TableRuleScreen> {
protected:
    void build() override;
};

// The rules of the one-die table: a screen of its own, with the one-die factors.
class IngameRule_1_XiNgau_Layer : public GModuleSingleton<IngameRule_1_XiNgau_Layer, TableRuleScreen> {
protected:
    void build() override;
};
