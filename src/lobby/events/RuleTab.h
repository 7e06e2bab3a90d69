#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "lobby/events/EventTab.h"

// The regulation of an event as the service sends it: the text and, by family, a card table, a
// prize table or a prize schedule under it.
struct RuleContent {
    struct Card {
        long long money = 0;
        int num = 0;
    };
    struct Prize {
        int num = 0;
        std::string rank;
        long long daily = 0;
        long long end = 0;
    };
    struct ScheduleRow {
        std::string time;
        long long first = 0, second = 0, encouragement = 0;
    };

    bool ok = false;
    std::string message;
    std::string text;
    std::vector<Card> cards;
    std::vector<Prize> prizes;
    int firstCount = 0, secondCount = 0, encouragementCount = 0;
    std::vector<ScheduleRow> schedule;

    // The reply fields every rule record has.
    template <class Info>
    static RuleContent from(Info* info, const std::string& text) {
        RuleContent content;
        if (!info) return content;
        content.ok = info->status == 1;
        content.message = info->msg;
        content.text = text;
        return content;
    }
    // The lucky draws' prize counts and schedule.
    template <class Info>
    static RuleContent withSchedule(Info* info) {
        RuleContent content = from(info, info ? info->regulation : std::string());
        if (!info) return content;
        content.firstCount = info->firstprize;
        content.secondCount = info->secondprize;
        content.encouragementCount = info->encouragementprize;
        for (auto* item : info->data) {
            content.schedule.push_back(
                {item->time, item->firstprize, item->secondprize, item->encouragementprize});
        }
        return content;
    }
};

class RuleTab : public EventTab {
public:
    enum Table { CARDS = 1, PRIZES = 2, SCHEDULE = 4 };

    void GetInfoCallback(const RuleContent& content);

protected:
    // The tables under the text, a set of Table.
    virtual int tables() const = 0;
    void buildContent() override;

private:
    engine::ui::Widget* prepareTable(const char* panel, float width, int table);
    void fillText(const std::string& text);
    void fitTable(const char* panel);

    engine::RefPtr<engine::ui::Widget> cardRow_;
    engine::RefPtr<engine::ui::Widget> prizeRow_;
    engine::RefPtr<engine::ui::Widget> scheduleRow_;
};
