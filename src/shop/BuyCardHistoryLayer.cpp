/*
 * Lists the user's past top-ups from a single reply. initInfoLayout() sizes the list, takes the
 * row template and queues the load; load() then sends the request, and its reply handler builds
 * the rows. Because options() sets loadWhenAsked, init() alone requests nothing.
 */
#include "shop/BuyCardHistoryLayer.h"

#include "engine/ui/Text.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"
#include "util/GUtils.h"

namespace {

using RowList::setText;

}  // namespace

FeatureScreen::Options BuyCardHistoryLayer::options() const {
    Options config{Show::POPUP, Load::PLAIN, Close::RETURN, {}};
    config.loadWhenAsked = true;
    return config;
}

void BuyCardHistoryLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "SubPanel/ListView");
}

void BuyCardHistoryLayer::initInfoLayout() {
    if (GetIsIngameScene() && list_) {
        list_->setContentSize(engine::Size(list_->getContentSize().width, kIngameListHeight));
    }
    // Guarded because takeTemplate() removes the row from the list: a second call would find none
    // and replace the template with null.
    if (!rowTemplate_) rowTemplate_ = RowList::takeTemplate(list_, "ItemBorder");
    scheduleLoad();
}

void BuyCardHistoryLayer::load() {
    ServerModel::getInstance()->GetBuyCardHistory(reply<ServerModel::BuyCardHistoryCallback>(
        [this](engine::RefVector<BuyCardHistoryInfo> history) {
            GetListBuyCardHistoryDone(history);
        }));
}

void BuyCardHistoryLayer::GetListBuyCardHistoryDone(
    const engine::RefVector<BuyCardHistoryInfo>& history) {
    // An empty history stops before fill(), so the list and history_ stay as they were.
    if (!getIsInit() || history.empty()) return;
    RowList::fill<BuyCardHistoryInfo>(
        list_, rowTemplate_, history, history_,
        [](engine::ui::Widget* row, BuyCardHistoryInfo* entry, int index) {
            RowList::shadeEvenRow(row, index);
            // Numbering for the reader starts at 1, so index 0 shows "1".
            setText(row, "STTText", std::to_string(index + 1));
            setText(row, "DateTimeText", twoLines(entry->datetime));
            setText(row, "CoinText", GUtils::ConvertMoneyToFormatString(entry->coin));
            setText(row, "SerialText", entry->code);
            setText(row, "TypeText", entry->type);
        });
}

std::string BuyCardHistoryLayer::twoLines(std::string datetime) {
    const size_t blank = datetime.find(' ');
    if (blank != std::string::npos) datetime[blank] = '\n';
    return datetime;
}

void BuyCardHistoryLayer::onHide() {
    // The base hides listWidgets only for BOTTOM_BAR and PROMOTION; this screen closes as RETURN,
    // so it hides the list itself.
    if (list_) list_->setVisible(false);
    closeWith(Motion::SCALE_OUT);
}
