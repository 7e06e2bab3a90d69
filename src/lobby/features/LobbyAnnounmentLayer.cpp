/*
 * Lists the announcements and opens the tapped one in the detail screen. build takes the row
 * template out of the layout, load requests the list, and the reply fills the rows and notices_
 * together. A row's tag is its index in notices_, which is how a tap and the later read reply find
 * both the record and the row.
 */
#include "lobby/features/LobbyAnnounmentLayer.h"

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/GModuleManager.h"
#include "framework/ModuleIdDefine.h"
#include "lobby/features/LobbyAnnounmentDetailLayer.h"
#include "net/ServerModel.h"
#include "shells/RowList.h"
#include "util/ChildAs.h"

namespace {

const char* const kNewIcon = "res/Global/NEW.png";

}  // namespace

FeatureScreen::Options LobbyAnnounmentLayer::options() const {
    return {Show::POPUP, Load::PLAIN, Close::PROMOTION, {"ListView"}};
}

void LobbyAnnounmentLayer::build() {
    list_ = childAs<engine::ui::ListView>(root, "ListView");
    // Must run before the first fill, which makes its rows from this template.
    rowTemplate_ = RowList::takeTemplate(list_, "Item");
}

void LobbyAnnounmentLayer::load() {
    ServerModel::getInstance()->GetAnnounmentList(reply<ServerModel::AnnounmentListCallback>(
        [this](AnnounmentInfo* info) { GetAnnounmentInfoCallback(info); }));
}

void LobbyAnnounmentLayer::GetAnnounmentInfoCallback(AnnounmentInfo* info) {
    // Holds the record for as long as the list shows it.
    info_ = info;
    // A refused request leaves the list empty.
    const engine::RefVector<AnnounmentNofiticationInfo> none;
    RowList::fill<AnnounmentNofiticationInfo>(
        list_, rowTemplate_, info ? info->notifications : none, notices_,
        [this](engine::ui::Widget* row, AnnounmentNofiticationInfo* notice, int index) {
            fillRow(row, notice, index);
        });
}

void LobbyAnnounmentLayer::fillRow(engine::ui::Widget* row, AnnounmentNofiticationInfo* notice,
                                   int index) {
    RowList::shadeEvenRow(row, index);
    RowList::setText(row, "TitleText", notice->title);
    RowList::setText(row, "DateText", notice->dateCreated);
    if (auto* icon = childAs<engine::ui::ImageView>(row, "Icon")) {
        // Type 1 shows the icon the row already has; an unread type 0 gets the new mark instead.
        // Any other row keeps the icon as the template left it.
        if (notice->type == 1) {
            icon->setVisible(true);
        } else if (notice->type == 0 && notice->unread) {
            icon->loadTexture(kNewIcon, engine::ui::Widget::TextureResType::PLIST);
            icon->setVisible(true);
        }
    }
    row->setTouchEnabled(true);
    Tap::onTap(row, this, &LobbyAnnounmentLayer::ButtonItemHandle);
}

void LobbyAnnounmentLayer::ButtonItemHandle(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::ui::Widget*>(sender);
    if (!row) return;
    const int index = row->getTag();
    // A negative tag must be caught before the cast, since -1 would become a huge index.
    AnnounmentNofiticationInfo* notice =
        index < 0 ? nullptr : notices_.at(static_cast<size_t>(index));
    if (!notice) return;
    selectedRow_ = index;
    ServerModel::getInstance()->MarkAnnounmentAsReaded(
        reply<ServerModel::FlagCallback>(
            [this, index](bool ok) { MarkMailAsReadCallback(index, ok); }),
        std::to_string(notice->id));
    setVisible(false);
    GModuleManager::showModuleID(engine::Director::getInstance()->getRunningScene(),
                                 ModuleIdDefine::LOBBY_ANNOUNMENT_DETAIL_LAYER, false);
    // The detail exists only after showModuleID, so it is looked up here and filled if it was
    // created.
    if (LobbyAnnounmentDetailLayer* detail = LobbyAnnounmentDetailLayer::existingInstance()) {
        detail->InitWithAnnounInfo(notice);
    }
}

void LobbyAnnounmentLayer::MarkMailAsReadCallback(int row, bool ok) {
    // On a failure both the record and the icon stay as they were, so the row still counts as
    // unread.
    if (!ok || row < 0) return;
    if (AnnounmentNofiticationInfo* notice = notices_.at(static_cast<size_t>(row))) {
        notice->unread = false;
    }
    engine::ui::Widget* item = RowList::rowTagged(list_, row);
    // Record and icon change together, which keeps the row in step without filling the list again.
    if (engine::Node* icon = childAs(item, "Icon")) icon->setVisible(false);
}
