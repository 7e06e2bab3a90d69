/*
 * Fills a grid once on entering the scene, from what the table already knows, so no request is
 * sent and no blocker is needed. The table gives the ids, each id leads to a user, and that user's
 * variables become the values of one cell. The ids are kept as the list of shown players and do
 * not follow later changes in the room.
 */
#include "table/seats/IngamePlayersLayer.h"

#include <cmath>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"
#include "table/TableVariables.h"
#include "table/seats/PlayerGrid.h"
#include "table/seats/SeatTable.h"
#include "util/ChildAs.h"
#include "util/ImageDownloader.h"
#include "util/Tap.h"
#include "util/WeakInterface.h"

namespace {

namespace U = TableProtocol::UserVar;

}  // namespace

// The sample row must be taken here, before onEnter, because InitPlayersInfo builds its cells from
// it.
bool IngamePlayersLayer::init(GModuleID* id) {
    if (!TablePopup::init(id)) return false;
    Tap::onTap(childAs<engine::ui::Widget>(root, "ButtonClose"), this,
               &IngamePlayersLayer::onCloseButtonHandle);
    rowTemplate_ = takeRowTemplate(childAs<engine::ui::ListView>(root, "ListView"), "Item");
    return true;
}

// The base runs first; the fill then looks for the table from the popup's place in the scene,
// which it does not have during init.
void IngamePlayersLayer::onEnter() {
    TablePopup::onEnter();
    InitPlayersInfo();
}

void IngamePlayersLayer::InitPlayersInfo() {
    SeatTable* table = nearestOffering<SeatTable>(this).get();
    // Without a table the list is empty, and the grid is still finished, with a count of 0.
    playerIds_ = table ? table->GetListPlayerIDAnonymous() : std::vector<std::string>();
    PlayerGrid grid(childAs<engine::ui::ListView>(root, "ListView"), rowTemplate_);
    for (std::size_t i = 0; i < playerIds_.size(); ++i) {
        engine::ui::Widget* cell = grid.cell(static_cast<int>(i));
        auto user = table ? table->GetUserByPlayerID(playerIds_[i]) : nullptr;
        // An id whose user cannot be found has no values to show, so nothing is written for it.
        if (!cell || !user) continue;
        PlayerGrid::CellValues values;
        // Each variable is read after a check that it is there, so a missing one leaves the
        // default of CellValues in place and is not overwritten by a reader's fallback.
        if (user->GetVariable(U::DISPLAY_NAME.name))
            values.name = TableVariables::userString(*user, U::DISPLAY_NAME.name);
        if (user->GetVariable(U::BALANCE.name)) {
            // The balance is a double and is cut towards zero, not rounded: 1999.9 shows as 1999,
            // so a player is not shown more than they have.
            values.coins = static_cast<std::int64_t>(
                std::trunc(TableVariables::userDouble(*user, U::BALANCE.name)));
        }
        if (user->GetVariable(U::VIP_USER_LEVEL.name))
            values.vipLevel = TableVariables::userInt(*user, U::VIP_USER_LEVEL.name);
        PlayerGrid::fillCell(cell, values);
        // A player without a picture keeps the layout's.
        const std::string avatar = TableVariables::userString(*user, U::AVATAR.name);
        auto* picture = childAs<engine::ui::ImageView>(cell, "Avatar");
        // Five characters or fewer count as no picture. The player's id goes along with the load.
        if (picture && avatar.size() > 5)
            ImageDownloader::getInstance().load(picture, avatar, playerIds_[i]);
    }
    grid.finish(static_cast<int>(playerIds_.size()));
}

void IngamePlayersLayer::onCloseButtonHandle(engine::Ref*) { onHide(); }

void IngamePlayersLayer::onHide() { closeNow(); }
