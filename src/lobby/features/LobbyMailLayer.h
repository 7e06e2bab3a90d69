#pragma once

#include <deque>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/ui/ListView.h"
#include "framework/GModuleSingleton.h"
#include "lobby/features/Accordion.h"
#include "net/RequestGuard.h"
#include "net/records/MailInfo.h"
#include "shells/FeatureScreen.h"

// The mail screen (ModuleIdDefine::LOBBY_MAIL_LAYER), opened from the bottom bar: the user's
// messages as an accordion of title, date and unread dot over the text. Opening an unread
// message marks it read on the service and takes one off the bottom bar's mail badge.
class LobbyMailLayer : public GModuleSingleton<LobbyMailLayer, FeatureScreen> {
public:
    static constexpr float kClosedHeight = 140.f;
    static constexpr float kOpenHeight = 350.f;

    LobbyMailLayer();

    void GetMailInfoCallback(const engine::RefVector<MailInfo>& mails);
    void ExpandItemListAt(int index);
    void CollapseItemListAt(int index);
    // The reply to the mark on its way: it updates the row it was sent for.
    void MarkMailAsReadCallback(bool ok);

    const engine::RefVector<MailInfo>& mails() const { return mails_; }

protected:
    Options options() const override;
    void build() override;
    void load() override;

private:
    void fillRow(engine::ui::Widget* row, MailInfo* mail, int index);
    void markAsRead(int index);
    void sendFirstMark();

    engine::RefPtr<engine::ui::Widget> rowTemplate_;
    engine::RefVector<MailInfo> mails_;
    // The messages to mark, the first one's request on its way while `mark_` is held. The
    // service keeps one reply slot for the call and its replies do not name the message, so
    // one mark goes at a time and each reply belongs to the first. A mark left unanswered is
    // dropped (the message stays unread; opening it again marks it) and the next one goes.
    std::deque<int> marks_;
    RequestGuard mark_;
    Accordion accordion_;
    engine::ui::ListView* list_ = nullptr;  // part of the layout
};
