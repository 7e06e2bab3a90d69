/*
 * Asks the server for the VIP sections and turns them into closed rows of a list, which an
 * accordion then opens and closes. build() must have run before a reply can be shown: it finds the
 * list and takes out of it the sample rows that are cloned for texts, tables and table lines.
 * load() sends the request and GetInfoCallback() fills the list from the answer. Bodies are sized
 * while their rows are built, because openHeight() later reads that size to tell the accordion how
 * tall an open row is.
 */
#include "lobby/features/LobbyVipUserLayer.h"

#include <string>

#include "engine/base/Color3B.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "framework/popups/MessageBox.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

namespace {

const engine::Color3B kTint(30, 144, 255);

float headerHeight(engine::Node* row) {
    engine::Node* header = childAs(row, "Background");
    return header ? header->getContentSize().height : 0.f;
}

}  // namespace

LobbyVipUserLayer::LobbyVipUserLayer()
    : accordion_({"Background", "Content", 0.f, 0.f, "ListView"}) {}

FeatureScreen::Options LobbyVipUserLayer::options() const {
    return {Show::POPUP, Load::PLAIN, Close::PROMOTION, {"ListView"}};
}

std::vector<engine::Node*> LobbyVipUserLayer::openers() const {
    return {LobbyAnnounmentDetailLayer::existingInstance()};
}

void LobbyVipUserLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    if (list_) {
        // The line template sits inside the table template, which is reached through list_, so it
        // is taken before the table itself.
        if (engine::Node* table = childAs(list_, "ItemTableBorder")) {
            lineTemplate_ =
                RowList::takeTemplate(childAs<engine::ui::ListView>(table, "ListView"), "Item");
        }
    }
    textTemplate_ = RowList::takeTemplate(list_, "ItemTextBorder");
    tableTemplate_ = RowList::takeTemplate(list_, "ItemTableBorder");
    // Replaces the accordion made in the constructor with a zero header height, since the real
    // height can be read only once the text template is there. The list and the height function
    // are set after this assignment, which would otherwise overwrite them.
    accordion_ = Accordion({"Background", "Content", headerHeight(textTemplate_), 0.f, "ListView"});
    accordion_.setList(list_);
    accordion_.setOpenHeight([this](engine::ui::Widget* row) { return openHeight(row); });
}

void LobbyVipUserLayer::load() {
    ServerModel::getInstance()->GetVipUserInfo(reply<ServerModel::VipUserListCallback>(
        [this](engine::RefVector<VipUserInfo> sections, bool ok, std::string message) {
            GetInfoCallback(sections, ok, message);
        }));
}

void LobbyVipUserLayer::GetInfoCallback(const engine::RefVector<VipUserInfo>& sections, bool ok,
                                        const std::string& message) {
    if (!list_) return;
    // Emptied before ok is checked, so a failed reply leaves an empty list behind its message,
    // while sections_ keeps its former content.
    list_->removeAllItems();
    if (!ok) {
        MessageBox::notice(MessageBox::kTitleError, message);
        return;
    }
    sections_ = sections;
    int index = 0;
    for (VipUserInfo* section : sections_) {
        // Counts sections, not rows, so a skipped one still uses up its number. With five
        // sections, 0, 2 and 4 are tinted: a text over its whole row, a table over its title bar
        // alone.
        const int i = index++;
        engine::ui::Widget* row = section->type == 1 ? textSection(section) : tableSection(section);
        if (!row) continue;
        auto* header = childAs<engine::ui::Widget>(row, "Background");
        RowList::setText(header, "Text", section->title);
        if (i % 2 == 0) {
            RowList::shadeRow(section->type == 1 ? row : header, kTint, kTintOpacity);
        }
        list_->pushBackCustomItem(row);
        accordion_.buildClosed(row, i);
    }
    list_->refreshView();
}

engine::ui::Widget* LobbyVipUserLayer::textSection(VipUserInfo* section) {
    if (!textTemplate_) return nullptr;
    engine::ui::Widget* row = textTemplate_->clone();
    if (auto* content = childAs<engine::ui::Text>(row, "Content")) {
        const float width = content->getContentSize().width;
        const engine::Size size =
            engine::TextMetrics::measure(section->content, content->getFontSize(), width);
        // The width stays that of the layout and only the height follows the measured text.
        // Automatic sizing goes off first, so that the size set here holds.
        content->ignoreContentAdaptWithSize(false);
        content->setTextAreaSize(engine::Size(width, size.height));
        content->setContentSize(engine::Size(width, size.height));
        content->setString(section->content);
        content->setVisible(false);
    }
    return row;
}

engine::ui::Widget* LobbyVipUserLayer::tableSection(VipUserInfo* section) {
    if (!tableTemplate_) return nullptr;
    engine::ui::Widget* row = tableTemplate_->clone();
    auto* lines = childAs<engine::ui::ListView>(row, "ListView");
    if (!lines) return row;
    lines->setVisible(false);
    if (lineTemplate_) {
        for (VipUserStatusInfo* status : section->statusList) {
            engine::ui::Widget* line = lineTemplate_->clone();
            RowList::setText(line, "DateTime", status->date);
            RowList::setText(line, "VIpPoint", std::to_string(status->vipPoint));
            RowList::setText(line, "Status", status->result);
            lines->pushBackCustomItem(line);
        }
    }
    // The table is as tall as its lines, its header line included.
    float height = 0.f;
    for (engine::ui::Widget* line : lines->getItems()) height += line->getContentSize().height;
    lines->setContentSize(engine::Size(lines->getContentSize().width, height));
    lines->refreshView();
    return row;
}

float LobbyVipUserLayer::openHeight(engine::ui::Widget* row) const {
    engine::Node* body = childAs(row, "Content");
    // Text rows have a "Content", table rows a "ListView"; a row with neither opens by the padding
    // alone.
    if (!body) body = childAs(row, "ListView");
    return (body ? body->getContentSize().height : 0.f) + kBodyPadding;
}
