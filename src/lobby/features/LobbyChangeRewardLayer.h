#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "framework/GModuleSingleton.h"
#include "lobby/features/Accordion.h"
#include "net/RequestGuard.h"
#include "net/ServerModel.h"
#include "net/records/ChangeRewardCardInfo.h"
#include "net/records/ChangeRewardCardListInfo.h"
#include "net/records/ChangeRewardHistoryInfo.h"
#include "net/records/ChangeRewardItemInfo.h"
#include "net/records/ChangeRewardItemListInfo.h"
#include "shells/FeatureScreen.h"

// The reward exchange (ModuleIdDefine::LOBBY_CHANGE_REWARD): coins for phone cards and items,
// each tab a list of groups of which one stands open, and the history of the user's requests,
// where a pending one can be cancelled. Every request is asked first; until a request is
// settled, answered or not, the other request buttons do nothing, so each reply is about the
// request it was sent for.
class LobbyChangeRewardLayer : public GModuleSingleton<LobbyChangeRewardLayer, FeatureScreen> {
public:
    enum Tab { TAB_CARD = 0, TAB_ITEM = 1, TAB_HISTORY = 2 };
    static constexpr int kSlotsPerRow = 3;
    static constexpr uint8_t kHistoryShadeOpacity = 99;

    LobbyChangeRewardLayer();

    void onHide() override;
    // Shows the tab and, after the load delay, loads it; the tab buttons follow the reply.
    void ShowContentByTab(int tab);
    void ButtonTabChangeHandle(engine::Ref* sender);

    void getChangeRewardCardListInfoCallback(const engine::RefVector<ChangeRewardCardListInfo>& groups);
    void getChangeRewardItemListInfoCallback(const engine::RefVector<ChangeRewardItemListInfo>& groups);
    void getChangeRewardHistoryInfoListCallback(
        const engine::RefVector<ChangeRewardHistoryInfo>& entries);

    void ButtonChangeRewardCardHandle(engine::Ref* sender);
    void ButtonChangeRewardItemHandle(engine::Ref* sender);
    void ButtonChangeRewardHistoryHandle(engine::Ref* sender);
    void ButtonLinkHandle(engine::Ref* sender);
    void ExpandItemListAt(int index) { accordion_.expand(index); }
    void CollapseItemListAt(int index) { accordion_.collapse(index); }

    void ButtonChangeRewardCardYes(engine::Ref* sender);
    void ButtonChangeRewardItemYes(engine::Ref* sender);
    void ButtonChangeRewardHistoryYes(engine::Ref* sender);
    // Every no only closes the question, so it works even when the screen is gone.
    static void ButtonChangeRewardNo(engine::Ref* sender);

    void ChangeRewardCardCallback(bool ok, const std::string& message);
    void ChangeRewardItemCallback(bool ok, const std::string& message);
    void ChangeRewardHistoryCallback(bool ok, const std::string& message);

    int selectedTab = TAB_CARD;
    bool requesting() const { return request_.isHeld(); }
    const engine::RefVector<ChangeRewardHistoryInfo>& history() const { return history_; }

protected:
    Options options() const override;
    void build() override;

private:
    using FillSlot = std::function<void(engine::ui::Widget* slot, int group, int index)>;
    void loadTab(int tab);
    void showTabLooks();
    // Rebuilds "ListView" as `count` groups: `size(g)` slots of `slotRow` rows each, filled by
    // `fill`; `extra(g, inner)` may append more to the group's inner list. Group 0 opens.
    void fillGroups(int count, const std::function<std::string(int)>& name,
                    const std::function<int(int)>& size, engine::ui::Widget* slotRow,
                    const FillSlot& fill,
                    const std::function<void(int, engine::ui::ListView*)>& extra);
    void fillHistoryRow(engine::ui::Widget* row, ChangeRewardHistoryInfo* entry, int index);
    // The record of the slot that was tapped: group from its row's tag, index from its own.
    static bool slotPlace(engine::Ref* sender, int& group, int& index);
    void ask(const char* title, const std::string& text,
             void (LobbyChangeRewardLayer::*yes)(engine::Ref*));
    // Closes the question; true, with the guard taken, when the request may go (one at a time,
    // something chosen).
    bool startRequest(bool chosen);
    // A request's callback, settling the guard whether its answer comes or not.
    template <class F>
    ServerModel::ResultCallback requestReply(F fn) {
        return reply<ServerModel::ResultCallback>(std::move(fn)).settling(request_);
    }
    void endRequest(bool ok, const std::string& message, const std::function<void()>& done);

    engine::RefVector<engine::ui::Widget> tabButtons_;
    engine::RefPtr<engine::ui::Widget> groupTemplate_;
    engine::RefPtr<engine::ui::Widget> cardTemplate_;
    engine::RefPtr<engine::ui::Widget> itemTemplate_;
    engine::RefPtr<engine::ui::Widget> linkTemplate_;
    engine::RefPtr<engine::ui::Widget> innerTemplate_;
    engine::RefPtr<engine::ui::Widget> historyTemplate_;
    engine::RefVector<ChangeRewardCardListInfo> cardGroups_;
    engine::RefVector<ChangeRewardItemListInfo> itemGroups_;
    engine::RefVector<ChangeRewardHistoryInfo> history_;
    // What the open question is about, kept alive until it is answered or replaced.
    engine::RefPtr<ChangeRewardCardInfo> chosenCard_;
    engine::RefPtr<ChangeRewardItemInfo> chosenItem_;
    engine::RefPtr<ChangeRewardHistoryInfo> chosenEntry_;
    RequestGuard request_;
    Accordion accordion_;
    engine::ui::ListView* list_ = nullptr;         // part of the layout
    engine::ui::ListView* historyList_ = nullptr;  // part of the layout
    engine::Node* historyPanel_ = nullptr;         // part of the layout
};
