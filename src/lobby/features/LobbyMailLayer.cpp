/*
 * Lists mails as rows that open and close, and reports an opened mail as read. The accordion calls
 * markAsRead with the row index, which joins the marks_ queue. The queue is sent one request at a
 * time: its front is the mail in flight while mark_ is held. Each answer removes the front and
 * starts the next, and a successful one also updates the record, the unread count and the row's
 * dot.
 */
#include "lobby/features/LobbyMailLayer.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

LobbyMailLayer::LobbyMailLayer()
    : accordion_({"TopPanel", "ContentText", kClosedHeight, kOpenHeight, ""}) {}

FeatureScreen::Options LobbyMailLayer::options() const {
    return {Show::POPUP, Load::BOTTOM_BAR, Close::BOTTOM_BAR, {"ListView"}};
}

void LobbyMailLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    rowTemplate_ = RowList::takeTemplate(list_, "MailItem");
    accordion_.setList(list_);
    accordion_.setOnOpen([this](int index) { markAsRead(index); });
}

void LobbyMailLayer::load() {
    ServerModel::getInstance()->GetMailList(reply<ServerModel::MailListCallback>(
        [this](engine::RefVector<MailInfo> mails) { GetMailInfoCallback(mails); }));
}

void LobbyMailLayer::GetMailInfoCallback(const engine::RefVector<MailInfo>& mails) {
    RowList::fill<MailInfo>(
        list_, rowTemplate_, mails, mails_,
        [this](engine::ui::Widget* row, MailInfo* mail, int index) { fillRow(row, mail, index); });
}

void LobbyMailLayer::fillRow(engine::ui::Widget* row, MailInfo* mail, int index) {
    RowList::shadeEvenRow(row, index);
    engine::Node* header = childAs(row, "TopPanel");
    RowList::setText(header, "TitleText", mail->title);
    RowList::setText(header, "DateText", mail->datetime);
    RowList::setText(row, "ContentText", mail->content);
    if (engine::Node* dot = childAs(header, "UnreadDot")) {
        dot->setVisible(mail->status != 1);
    }
    accordion_.buildClosed(row, index);
}

void LobbyMailLayer::ExpandItemListAt(int index) {
    accordion_.expand(index);
}

void LobbyMailLayer::CollapseItemListAt(int index) {
    accordion_.collapse(index);
}

void LobbyMailLayer::markAsRead(int index) {
    MailInfo* mail = index < 0 ? nullptr : mails_.at(static_cast<size_t>(index));
    // Only status 0 is reported, so opening a mail already marked sends nothing.
    if (!mail || mail->status != 0) return;
    // Closing and reopening a row while its mark is waiting or in flight adds no second entry.
    if (std::find(marks_.begin(), marks_.end(), index) != marks_.end()) return;
    marks_.push_back(index);
    sendFirstMark();
}

void LobbyMailLayer::sendFirstMark() {
    // Called after each change to the queue; while a request is out it does nothing, and the later
    // answer carries on.
    if (marks_.empty() || mark_.isHeld()) return;
    MailInfo* mail = mails_.at(static_cast<size_t>(marks_.front()));
    if (!mail || !mark_.take()) return;
    ServerModel::getInstance()->MarkMailAsRead(
        reply<ServerModel::FlagCallback>([this](bool ok) { MarkMailAsReadCallback(ok); })
            .settling(mark_,
                      [this] {
                          // Without an answer the mark is dropped, so one lost request doesn't
                          // block those behind it. The status stays 0, and opening the mail again
                          // queues it again.
                          if (!marks_.empty()) marks_.pop_front();
                          sendFirstMark();
                      }),
        std::to_string(mail->id), mail->kind);
}

void LobbyMailLayer::MarkMailAsReadCallback(bool ok) {
    if (marks_.empty()) return;
    // The index is kept for the updates below, and the front is removed before sendFirstMark,
    // which would otherwise send the same mail again.
    const int index = marks_.front();
    marks_.pop_front();
    sendFirstMark();
    MailInfo* mail = mails_.at(static_cast<size_t>(index));
    // A mail that already has status 1 stops here, so the unread count goes down just once for it.
    if (!ok || !mail || mail->status == 1) return;
    mail->status = 1;
    UserModel::Instance()->getFigures().addMailUnread(-1);
    engine::ui::Widget* row = RowList::rowTagged(list_, index);
    engine::Node* header = childAs(row, "TopPanel");
    if (engine::Node* dot = childAs(header, "UnreadDot")) {
        dot->setVisible(false);
    }
}
