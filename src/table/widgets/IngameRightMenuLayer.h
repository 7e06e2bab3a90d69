#pragma once

#include "framework/GModuleSingleton.h"
#include "table/widgets/SideMenuDrawer.h"

class GModuleID;

// The table's right drawer: the rules and the help and, at the one-die table, the play history.
class IngameRightMenuLayer : public GModuleSingleton<IngameRightMenuLayer, SideMenuDrawer> {
public:
    void onRuleHandle(engine::Ref* sender);
    void onTutorialHandle(engine::Ref* sender);
    void onHistoryHandle(engine::Ref* sender);

protected:
    float side() const override { return 1.f; }
    engine::Node* movedNode() const override;
    void build() override;

private:
    void showOnRunningScene(GModuleID* id);
};

class IngameRightMenu_1_XiNgau_Layer
    : public GModuleSingleton<IngameRightMenu_1_XiNgau_Layer, IngameRightMenuLayer> {
protected:
    const TableMode& mode() const override { return TableMode::OneDie(); }
};
