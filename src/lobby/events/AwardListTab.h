#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "lobby/events/EventTab.h"

// A published group of winners (one draw or period), as the tab shows it: texts ready to show.
struct AwardGroup {
    struct Winner {
        std::string rank, name, coins, code, num, date;
    };
    struct Tier {
        std::string title;
        std::vector<Winner> winners;
    };
    std::string title;
    std::string draw;  // the draw's result, above the winners (the lazily built kind)
    std::vector<Winner> winners;
    std::vector<Tier> tiers;
};

// The winners of an event as an accordion of groups, at most one open. The flat kind holds one
// list per group, the tiered kind prize tiers each with its winners, both built when the reply
// comes; the lazy kind builds a group's rows when it first opens, and stays (hidden) when the
// user goes back to the hub, to be shown again as it was.
class AwardListTab : public EventTab {
public:
    enum class Kind { LAZY, REFUND, FEED_CRAB, TIERED };

    void GetInfoCallback(const std::vector<AwardGroup>& groups, bool ok,
                         const std::string& message);
    void ExpandItemListAt(int index);
    void CollapseItemListAt(int index);
    void ButtonExpandHandle(engine::Ref* sender);
    void ButtonCollapseHandle(engine::Ref* sender);
    void InitItemBorderInfo(int index);
    // The lazy kind: slides the kept tab in again, without a new request.
    void ActionAppear();

    void onHide() override;
    bool isLeaving() const override;

protected:
    virtual Kind kind() const = 0;
    virtual const char* failureTitle() const = 0;
    void buildContent() override;

private:
    engine::ui::Widget* group(int index) const;
    void fillRows(engine::ui::ListView* inner, const std::vector<AwardGroup::Winner>& winners);
    void fillGroup(engine::ui::ListView* inner, const AwardGroup& record);
    void bindGroup(engine::ui::Widget* group, int index, bool open);

    engine::RefPtr<engine::ui::Widget> groupTemplate_;
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefPtr<engine::ui::Widget> tierTemplate_;
    engine::RefPtr<engine::ui::Widget> headerTemplate_;
    std::vector<AwardGroup> groups_;  // the lazy kind's last reply
    bool hiding_ = false;
};
