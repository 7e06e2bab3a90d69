#pragma once

#include "framework/GModuleSingleton.h"
#include "table/popups/TableHelpPages.h"

// The picture guide of the three-dice table.
class IngameHelpLayer : public GModuleSingleton<IngameHelpLayer, TableHelpPages> {};

// The picture guide of the one-die table, with the rows' factor on its first page.
class IngameHelp_1_XiNgau_Layer : public GModuleSingleton<IngameHelp_1_XiNgau_Layer, TableHelpPages> {
protected:
    void build() override;
};
