#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "lobby/events/EventTab.h"

// The user's dated amounts in an event: numbered rows of date and coins, and a total row.
struct RecordContent {
    struct Row {
        std::string date;
        int64_t amount = 0;
    };
    bool ok = false;
    std::string message;
    std::vector<Row> rows;
    int64_t total = 0;

    // The lucky draws' reply: the rows and the total the service sends.
    template <class Info>
    static RecordContent withServiceTotal(Info* info) {
        RecordContent content;
        if (!info) return content;
        content.ok = info->status == 1;
        content.message = info->msg;
        content.total = info->sum;
        for (auto* item : info->history) content.rows.push_back({item->date, item->money});
        return content;
    }
};

class RecordListTab : public EventTab {
public:
    void GetInfoCallback(const RecordContent& content);

protected:
    struct Look {
        const char* failureTitle;
        float listWidthShare;  // 0 keeps the layout's width
        bool ownHeader;        // the header's captions set here, after the layout's other items
    };
    virtual Look look() const = 0;
    void buildContent() override;

private:
    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefPtr<engine::ui::Widget> totalTemplate_;
};
