/*
 * Runs a form that reports a faulty card. Six drop lists share one index: the row in kLists, the
 * slot in lists_ and the tag on the face's button are the same number, so a tapped button leads
 * straight to its list. ButtonSendHandle checks the lists and the two text fields, then passes the
 * texts to ServerModel, and ReportCallback shows the outcome in a message box. The lists have to
 * be built by initInfoLayout before a choice can be made.
 */
#include "shop/BuyCardReportLayer.h"

#include "engine/ui/TextField.h"
#include "framework/popups/MessageBox.h"
#include "net/ServerModel.h"
#include "util/ChildAs.h"

namespace {

struct ListPlace {
    const char* name;
    int drawingOrder;
};

// Rows stand in the order of the Tag enum, because a tag indexes this table directly; moving a row
// without its enum value would bind the wrong list. The first list has the higher drawing order,
// so its open panel lies over its neighbours.
const ListPlace kLists[BuyCardReportLayer::LIST_COUNT] = {
    {"ErrorDropList", 2}, {"CardTypeDropList", 1}, {"CardPriceDropList", 1},
    {"DayDropList", 1},   {"MonthDropList", 1},    {"YearDropList", 1},
};

struct CardTypeCode {
    const char* item;
    const char* code;
};

// An item has to match the layout's text exactly, accents included, for its code to be found.
const CardTypeCode kCardTypes[] = {
    {"Thẻ Mobile", "MBP"}, {"Thẻ Vina", "VNP"}, {"Thẻ Viettel", "VTT"}, {"Thẻ BIT", "BIT"}};

}  // namespace

FeatureScreen::Options BuyCardReportLayer::options() const {
    return {Show::POPUP, Load::NONE, Close::RETURN, {}};
}

void BuyCardReportLayer::build() {
    bindTap("ButtonSend", &BuyCardReportLayer::ButtonSendHandle);
}

void BuyCardReportLayer::initInfoLayout() {
    for (int tag = 0; tag < LIST_COUNT; ++tag) {
        if (engine::Node* border = childAs(root, kLists[tag].name)) {
            border->setTag(tag);
            border->setLocalZOrder(kLists[tag].drawingOrder);
        }
        UpdateInitDropList(tag);
    }
}

void BuyCardReportLayer::UpdateInitDropList(int tag) {
    if (tag < 0 || tag >= LIST_COUNT) return;
    // The tag goes along as well as the index, so that ButtonShowHandle can read it back from the
    // face's button.
    lists_[static_cast<size_t>(tag)].build(
        childAs(root, kLists[tag].name), tag,
        [this](engine::ui::Widget* sender) { ButtonShowHandle(sender); },
        [this](engine::ui::Widget* sender) { ButtonDropListItemHandle(sender); });
}

void BuyCardReportLayer::OpenDropList(int tag) {
    if (tag < 0 || tag >= LIST_COUNT) return;
    // The others close first, so at most one panel is open after this call.
    for (int other = 0; other < LIST_COUNT; ++other) {
        if (other != tag) CloseDropList(other);
    }
    lists_[static_cast<size_t>(tag)].open();
}

void BuyCardReportLayer::CloseDropList(int tag) {
    if (tag < 0 || tag >= LIST_COUNT) return;
    lists_[static_cast<size_t>(tag)].close();
}

void BuyCardReportLayer::ButtonShowHandle(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (button) OpenDropList(button->getTag());
}

void BuyCardReportLayer::ButtonDropListItemHandle(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::ui::Widget*>(sender);
    // An item's tag is its row within its own list, not the list's tag, so each list is asked in
    // turn until one recognises the widget.
    for (DropList& list : lists_) {
        if (list.choose(item)) return;
    }
}

void BuyCardReportLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    for (int tag = 0; tag < LIST_COUNT; ++tag) CloseDropList(tag);
}

std::string BuyCardReportLayer::fieldText(const char* border) const {
    auto* field = childAs<engine::ui::TextField>(childAs(root, border), "TextField");
    // A missing field reads as empty text, which ButtonSendHandle then reports as not filled in.
    return field ? field->getString() : "";
}

std::string BuyCardReportLayer::cardTypeCode(const std::string& item) {
    // "Thẻ Vina" gives "VNP", for example.
    for (const CardTypeCode& type : kCardTypes) {
        if (item == type.item) return type.code;
    }
    return item;
}

void BuyCardReportLayer::ButtonSendHandle(engine::Ref*) {
    if (isClosing()) return;
    const std::string serial = fieldText("SerialTextField");
    const std::string code = fieldText("CardCodeTextField");
    // The checks run in a fixed order and the first gap found is the one reported, so the player
    // gets one message per tap.
    const char* missing = nullptr;
    if (!dropList(ERROR_LIST).chosen()) {
        missing = "Bạn chưa chọn lỗi thẻ.";
    } else if (!dropList(CARD_TYPE).chosen()) {
        missing = "Bạn chưa chọn loại thẻ.";
    } else if (!dropList(CARD_PRICE).chosen()) {
        missing = "Bạn chưa chọn mệnh giá.";
    } else if (serial.empty() || code.empty()) {
        missing = "Bạn chưa nhập serial hoặc code.";
    } else if (!dropList(DAY).chosen() || !dropList(MONTH).chosen() || !dropList(YEAR).chosen()) {
        missing = "Bạn chưa chọn ngày/tháng/năm sử dụng thẻ.";
    }
    if (missing) {
        MessageBox::notice(MessageBox::kTitleError, missing);
        return;
    }
    ServerModel::getInstance()->BuyCardReport(
        reply<ServerModel::ResultCallback>(
            [this](bool ok, std::string message) { ReportCallback(ok, message); }),
        dropList(ERROR_LIST).text(), cardTypeCode(dropList(CARD_TYPE).text()),
        dropList(CARD_PRICE).text(), serial, code, dateOfUse());
}

std::string BuyCardReportLayer::dateOfUse() const {
    // The items are joined as the lists show them, without padding or a range check: "5", "11" and
    // "2015" give "5-11-2015".
    return dropList(DAY).text() + "-" + dropList(MONTH).text() + "-" + dropList(YEAR).text();
}

// On success the service's message is ignored in favour of the fixed text; on failure it is shown
// as received. The form stays open either way.
void BuyCardReportLayer::ReportCallback(bool ok, const std::string& message) {
    if (ok) {
        MessageBox::notice(MessageBox::kTitleNotice, kReported);
    } else {
        MessageBox::notice(MessageBox::kTitleError, message);
    }
}

void BuyCardReportLayer::onHide() {
    closeWith(Motion::SCALE_OUT);
}
