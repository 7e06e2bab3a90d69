/*
 * Requests the user's payouts and turns each record into a row cloned from the layout's template.
 * The name comes from the local user model, not from the records, so every row carries the same
 * one. The list stays hidden on a failed or empty reply.
 */
#include "lobby/events/LobbyVipCodeChatHistoryLayer.h"

#include "engine/ui/ListView.h"
#include "framework/popups/MessageBox.h"
#include "lobby/events/VipCodeChatEvent.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

using namespace EventRows;

std::string LobbyVipCodeChatHistoryLayer::prizeText(const VipcodeChatHistoryInfo& record) {
    // Coins win over the item text when a record has both; at 0 or below the item text is
    // returned, even if empty.
    if (record.coins > 0) return GUtils::ConvertMoneyToShortString(record.coins) + " Xu";
    return record.item;
}

void LobbyVipCodeChatHistoryLayer::buildContent() {
    fullWidth(childAs<engine::ui::Widget>(list_, "Status"));
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void LobbyVipCodeChatHistoryLayer::load() {
    ServerModel::getInstance()->GetVipCodeChatHistory(
        reply<ServerModel::EventListCallback<VipcodeChatHistoryInfo>>(
            [this](engine::RefVector<VipcodeChatHistoryInfo> records, bool ok,
                   std::string message) { GetInfoCallback(records, ok, message); }));
}

void LobbyVipCodeChatHistoryLayer::GetInfoCallback(
    const engine::RefVector<VipcodeChatHistoryInfo>& records, bool ok, const std::string& message) {
    if (!ok) {
        showError(MessageBox::kTitleError, message);
        return;
    }
    // Stored before the empty check, so an empty reply also replaces the records kept; a failed
    // one leaves them.
    records_ = records;
    if (records_.empty() || !list_) return;
    UserInfo* user = UserModel::Instance()->getUserInfo();
    const std::string name = user ? user->displayName : std::string();
    int index = 0;
    for (VipcodeChatHistoryInfo* record : records_) {
        engine::ui::Widget* row = rowTemplate_ ? rowTemplate_->clone() : nullptr;
        if (!row) break;
        row->setTag(index);
        // Rows are only added and earlier ones are not cleared, so this counts on one filled reply
        // per built tab.
        list_->pushBackCustomItem(row);
        RowList::shadeEvenRow(row, index, kShadeOpacity);
        // The tag and shading count from 0, the number shown from 1: the first row has tag 0 and
        // shows 1.
        setText(row, "STT", number(index + 1));
        setText(row, "Date", record->dateCreate);
        setText(row, "Name", name);
        setText(row, "Item", prizeText(*record));
        ++index;
    }
    list_->refreshView();
    list_->setVisible(true);
}
