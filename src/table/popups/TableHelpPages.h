#pragma once

#include "table/popups/TableRuleScreen.h"

// The two pages of a table's picture guide: every opening starts on "Panel1", a tap turns to
// "Panel2" and a tap there closes.
class TableHelpPages : public TableRuleScreen {
public:
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    bool onSecondPage() const { return secondPage_; }

protected:
    TableHelpPages() = default;
    void build() override;

private:
    bool secondPage_ = false;
};
