#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "lobby/events/EventTab.h"

// The user's codes of an event, three to a row, in pages of 90 with a page counter and previous
// and next buttons. Rows are reused from page to page.
class CodeListTab : public EventTab {
public:
    static constexpr int kPageSize = 90;
    static constexpr int kColumns = 3;

    void GetInfoCallback(const std::vector<std::string>& codes, bool ok,
                         const std::string& message);
    void updateListInfoUI();
    void ButtonNextBlockHandle(engine::Ref* sender);
    void ButtonBackBlockHandle(engine::Ref* sender);

    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }

protected:
    // The list's share of its parent's width; 0 keeps the layout's.
    virtual float listWidthShare() const { return 0.f; }
    void buildContent() override;

private:
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    std::vector<std::string> codes_;
    int pageCount_ = 0;
    int currentPage_ = 0;
    engine::ui::Widget* next_ = nullptr;      // part of the layout
    engine::ui::Widget* previous_ = nullptr;  // part of the layout
};
