#pragma once

#include "engine/base/RefPtr.h"
#include "framework/GModuleSingleton.h"
#include "table/widgets/ResultSummary.h"

// The module of the result panel; it forwards its frames to the panel's 2 s timer.
class InGameResultSummaryLayer : public GModuleSingleton<InGameResultSummaryLayer> {
public:
    InGameResultSummaryLayer() { scheduleUpdate(); }
    bool init(GModuleID* id) override;
    void update(float dt) override;

    engine::RefPtr<ResultSummary> resultSummary;

protected:
    virtual ResultSummary* makeSummary() const { return ResultSummary::create(); }
};

class InGameResultSummary_1_XiNgau_Layer
    : public GModuleSingleton<InGameResultSummary_1_XiNgau_Layer, InGameResultSummaryLayer> {
protected:
    ResultSummary* makeSummary() const override { return ResultSummary_1_XiNgau::create(); }
};
