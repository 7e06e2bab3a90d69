#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "net/records/LeaderBoardUserInfo.h"
#include "shells/FeatureScreen.h"

// The leaderboard (ModuleIdDefine::LOBBY_LEADER_BOARD_LAYER), opened from the bottom bar: five
// rankings, one per tab. A tab asks the service for its kind; the looks, columns and rows
// change when the reply comes, drawn for the tab selected then, so the last reply wins.
class LobbyLeaderBoardLayer : public GModuleSingleton<LobbyLeaderBoardLayer, FeatureScreen> {
public:
    static constexpr int kTabCount = 5;
    // Own lucky history: the one tab with its own row and columns.
    static constexpr int kOwnHistoryTab = 3;
    static constexpr int kLevelTab = 4;

    void ButtonTabChangeHandle(engine::Ref* sender);
    void getLeaderBoardCallback(const engine::RefVector<LeaderBoardUserInfo>& rows);
    void updateSubPanelText();

    int selectedTab() const { return selectedTab_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    void fillRow(engine::ui::Widget* row, LeaderBoardUserInfo* entry, int index);
    engine::ui::Widget* rowTemplateOf(int tab) const;

    std::vector<std::string> kinds_;
    engine::RefVector<engine::ui::Button> tabs_;
    engine::RefPtr<engine::ui::Widget> rankingRow_;
    engine::RefPtr<engine::ui::Widget> ownHistoryRow_;
    engine::RefPtr<engine::ui::Widget> levelRow_;
    engine::RefVector<LeaderBoardUserInfo> rows_;
    int selectedTab_ = 0;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
