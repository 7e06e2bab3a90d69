// Who is where at the table: the seats and the house from the room's variables, the players
// without a seat, balance and VIP changes, the signal meter and the seat requests.
#include <boost/make_shared.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/GlobalSetting.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "sfs/BaseEvent.h"
#include "sfs/EventParams.h"
#include "sfs/Room.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"
#include "table/TableProtocol.h"
#include "table/TableScene.h"
#include "table/TableVariables.h"
#include "table/popups/ChatMessage.h"
#include "table/round/Settlement.h"
#include "table/seats/InGameNguoiChoiLayer.h"
#include "table/seats/NguoiChoi.h"
#include "table/widgets/InGameResultSummaryLayer.h"
#include "table/widgets/Ping.h"
#include "table/widgets/ResultSummary.h"
#include "table/widgets/RoomAnnoun.h"
#include "table/widgets/TienBay.h"
#include "table/widgets/TienGiay.h"
#include "util/GUtils.h"

namespace {

namespace P = TableProtocol;

// Least time on sceneClock between two low-signal texts while the signal stays at its weakest.
constexpr float kLowSignalRepeat = 10.f;

// Null while the mode's seat layer does not exist, so callers check the result.
InGameNguoiChoiLayer* seatLayerOf(const TableMode& mode) {
    if (mode.oneDie) return InGameNguoiChoi_1_XiNgau_Layer::existingInstance();
    return InGameNguoiChoiLayer::existingInstance();
}

// The whole coins of a balance as the user model keeps them, stopped at its width's ends.
std::int32_t coinsOf(double balance) {
    // Clamped before the cast, so 3,000,000,000 coins become 2,147,483,647 instead of a wrapped
    // number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(TableVariables::wholeCoins(balance),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

void TableScene::takeSeats() {
    InGameResultSummaryLayer* summary = mode_.oneDie ? InGameResultSummary_1_XiNgau_Layer::existingInstance()
                                                     : InGameResultSummaryLayer::existingInstance();
    resultSummary = summary ? summary->resultSummary : nullptr;
    InGameNguoiChoiLayer* layer = seatLayerOf(mode_);
    // Without a seat layer the seats, the house and the ping meter stay as they were; the result
    // summary has already been replaced.
    if (!layer) return;
    layer->setTable(this);
    seats = layer->seats;
    houseSeat = layer->houseSeat;
    houseBubble = layer->houseBubble;
    ping = layer->ping;
    previousLag = 0;
    lowSignalShownAt = 0;
    // Lets the next UpdateSlotWhenStart run its pass again, so that the seats just taken over get
    // filled.
    seatsChecked = false;
}

// ---- Lookups -------------------------------------------------------------------------------

boost::shared_ptr<sfs::User> TableScene::GetUserByPlayerID(const std::string& playerId) const {
    // The player id is the user's name in the room, so a player who has left gives null.
    auto room = lastJoinedRoom();
    return room ? room->GetUserByName(playerId) : nullptr;
}

std::string TableScene::GetDisplayNameByID(const std::string& playerId) const {
    auto user = GetUserByPlayerID(playerId);
    return user ? TableVariables::userString(*user, P::UserVar::DISPLAY_NAME.name) : std::string();
}

std::string TableScene::GetDealerID() const {
    auto room = lastJoinedRoom();
    return room ? TableVariables::roomString(*room, P::RoomVar::DEALER_ID.name) : std::string();
}

int TableScene::GetSlotByPlayerID(const std::string& playerId) const {
    if (!lastJoinedRoom()) return kSeatNone;
    // The house is tested before the seats, so a player named in both counts as the house.
    if (playerId == GetDealerID()) return kSeatHouse;
    for (int i = 0; i < P::SEAT_COUNT; ++i)
        if (seatPlayerIds[i] == playerId) return i;
    return kSeatNone;
}

int TableScene::GetPlayerAreaByPlayerID(const std::string& playerId) const {
    // An empty id stands for the house here. A seat number passes through unchanged, and an id
    // found neither at the house nor on a seat counts as standing.
    if (playerId.empty()) return kAreaHouse;
    const int slot = GetSlotByPlayerID(playerId);
    if (slot == kSeatHouse) return kAreaHouse;
    if (slot == kSeatNone) return kAreaStanding;
    return slot;
}

std::vector<std::string> TableScene::GetListPlayerIDAnonymous() const {
    std::vector<std::string> standing;
    auto room = lastJoinedRoom();
    if (!room) return standing;
    // The room's users minus the house and the ids in seatPlayerIds, so that array must be up to
    // date before this runs.
    const std::string house = GetDealerID();
    for (const auto& user : room->UserList()) {
        if (!user || user->Name() == house) continue;
        bool seated = false;
        for (const std::string& id : seatPlayerIds) seated = seated || id == user->Name();
        if (!seated) standing.push_back(user->Name());
    }
    return standing;
}

int TableScene::CalcAnonymousBeted() const {
    int count = 0;
    // Counts players, not bets: someone with three bets adds one.
    for (const std::string& id : GetListPlayerIDAnonymous())
        if (round_.bets().hasBetsOf(id)) ++count;
    return count;
}

NguoiChoi* TableScene::seatOfPlace(int place) const {
    if (place == kAreaHouse) return houseSeat.get();
    // A place past the seats taken from the layer gives null, as happens before takeSeats has
    // found one.
    if (place >= 0 && place < static_cast<int>(seats.size())) return seats[static_cast<std::size_t>(place)].get();
    return nullptr;
}

engine::Vec2 TableScene::chipButtonPoint(int index) const {
    engine::Node* area = chipArea();
    if (!area || index < 0 || index >= static_cast<int>(chips.size())) return engine::Vec2::ZERO;
    engine::Node* chip = chips[static_cast<std::size_t>(index)]->button;
    if (!chip || !chip->getParent()) return engine::Vec2::ZERO;
    // The button's position is relative to its parent, so it goes through world space to reach the
    // chip area's own space.
    return area->convertToNodeSpace(chip->getParent()->convertToWorldSpace(chip->getPosition()));
}

engine::Vec2 TableScene::GetPlayerPossitionByID(const std::string& playerId) const {
    // The user's money goes to the chip bar's third chip.
    if (!playerId.empty() && playerId == myName() && chips.size() > 2) return chipButtonPoint(2);
    // The amount matters for the user alone. With fewer than three chips the 0 is raised to
    // GetMinBet, which selects the chip of the smallest bet.
    return GetPositionWhenMoveMoneyByPlayerID(playerId, 0);
}

engine::Vec2 TableScene::GetPositionWhenMoveMoneyByPlayerID(const std::string& playerId, int amount) const {
    engine::Node* area = chipArea();
    if (!area) return engine::Vec2::ZERO;
    if (!playerId.empty() && playerId == myName()) {
        // The user's chip leaves from the chip button of its value; an amount no button shows
        // (a doubled bet) leaves from the third one.
        const int index = GetIndexCash(std::max(amount, GetMinBet()));
        if (index >= 0 && index < static_cast<int>(chips.size())) return chipButtonPoint(index);
        if (chips.size() > 2) return chipButtonPoint(2);
    }
    const int place = GetPlayerAreaByPlayerID(playerId);
    NguoiChoi* seat = seatOfPlace(place);
    // Seated players and the house are placed at their avatar, converted through world space as
    // the chip buttons are.
    if (seat && seat->avatar && seat->avatar->getParent()) {
        return area->convertToNodeSpace(seat->avatar->getParent()->convertToWorldSpace(seat->avatar->getPosition()));
    }
    const engine::Size size = area->getContentSize();
    if (place == kAreaHouse) {
        // Until the seats are built the house stands at the chip area's upper edge.
        return engine::Vec2(size.width * 0.5f, size.height);
    }
    // Standing players have no avatar at the table, so they share the one point the seat layer
    // gives.
    if (const InGameNguoiChoiLayer* layer = seatLayerOf(mode_)) {
        return area->convertToNodeSpace(layer->GetAnnonymousWorldPos());
    }
    // Until the seats are built every other player stands at the chip area's lower edge.
    return engine::Vec2(size.width * 0.5f, 0);
}

std::string TableScene::GetDealerIDBySlot(int door) const {
    auto room = lastJoinedRoom();
    // Only the mode's sale doors have an owner to read; another door gives an empty id, like a
    // door nobody owns.
    if (!room || door < mode_.firstSaleDoor || door > mode_.lastSaleDoor) return std::string();
    return TableVariables::roomString(*room, P::doorOwnerVariable(door));
}

std::vector<std::string> TableScene::GetListDealerSlot() const {
    // One element more than there are doors, so that a door's number is its index; element 0 stays
    // empty.
    std::vector<std::string> owners(static_cast<std::size_t>(mode_.doorCount + 1));
    for (int door = 1; door <= mode_.doorCount; ++door) owners[static_cast<std::size_t>(door)] = GetDealerIDBySlot(door);
    return owners;
}

void TableScene::showResultSummary() {
    if (!resultSummary) return;
    // The gain is rounded down first, so 12.5 is shown as 12 and -12.5 as -13.
    resultSummary->Show(rolledFaces(), round().doors(), GetListDealerSlot(), myName(),
                        TableVariables::wholeCoins(std::floor(roundMoneyGain)));
}

// ---- Requests ------------------------------------------------------------------------------

void TableScene::SitDown(int slot) {
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_SLOT, slot);
    sendRoomRequest(P::SIT_DOWN, params);
}

void TableScene::DungLen() { sendRoomRequest(P::STAND_UP); }

void TableScene::RegisterDealer() { sendRoomRequest(P::REGISTER_DEALER); }

bool TableScene::CanCancelDealerInState() const {
    const int matchState = round().phase();
    // The house may step down in these phases alone, and not while another phase of the round is
    // running.
    return matchState == P::State::IDLE || matchState == P::State::IDLE_TOO || matchState == P::State::WAIT_NEXT_ROUND;
}

void TableScene::SendCancelBetOption() {
    // The option belongs to the house, so nothing is sent for another player. The setting travels
    // as 1 or 0.
    if (!IsDealer()) return;
    auto params = sfs::SFSObject::NewInstance();
    params->PutInt(P::KEY_OPTION, P::OPTION_HOUSE_CANCEL_BET);
    params->PutInt(P::KEY_VALUE, GlobalSetting::getInstance()->isBoHuyCuocEnable() ? 1 : 0);
    sendRoomRequest(P::SET_OPTION, params);
}

void TableScene::showSeatReply(const std::string& command, const sfs::SFSObject& reply) {
    if (command != P::SIT_DOWN_RESPONSE) return;
    auto code = reply.GetInt(P::KEY_ERROR);
    // A reply without a code is taken as success, which needs no text here: the seat itself is
    // filled from the room's variables.
    if (!code || *code == P::ERROR_NONE) return;
    auto message = reply.GetUtfString(P::KEY_MESSAGE);
    const std::string text = P::errorText(command, *code, message ? *message : std::string());
    if (!text.empty()) ShowRoomAnnoument(text);
}

// ---- Seats ---------------------------------------------------------------------------------

void TableScene::UpdateSlotWhenStart() {
    auto room = lastJoinedRoom();
    if (!room || seatsChecked) return;
    // Set after the room is known, so a call that comes before the join does not use up the pass.
    seatsChecked = true;
    const std::string me = myName();
    const std::string house = GetDealerID();
    // The house comes before the seats: fillHouseSeat sets isHouse, which ShowDealerContainer and
    // the request for a free seat below both read. A house that is named but not in the room is
    // not seated.
    if (!house.empty() && room->GetUserByName(house)) {
        fillHouseSeat(house);
        if (house == me) ShowDealerContainer();
    }
    bool anyFree = false;
    for (int i = 0; i < P::SEAT_COUNT; ++i) {
        const std::string id = TableVariables::roomString(*room, P::seatVariable(i));
        NguoiChoi* seat = i < static_cast<int>(seats.size()) ? seats[static_cast<std::size_t>(i)].get() : nullptr;
        // Stored even when the seat has no widgets yet, since the lookups by player id work from
        // this array.
        seatPlayerIds[i] = id;
        if (id.empty()) {
            anyFree = true;
            if (seat) seat->ResetPlayerArea();
            // Other empty seats do not matter here; the user is marked as standing only when the
            // seat just found empty is the one held until now.
            if (mySeat == i) {
                mySeat = kSeatNone;
                ChangeTextButtonStandUp(kStandUpStanding);
            }
            continue;
        }
        if (seat) seat->SetPlayerID(id);
        if (id == me) {
            mySeat = i;
            ChangeTextButtonStandUp(kStandUpSeated);
        }
    }
    // Only a user who stands asks for a seat: the house may not sit, and a seated user would
    // only be refused.
    if (anyFree && !me.empty() && !isHouse && GetSlotByPlayerID(me) == kSeatNone) SitDown(P::ANY_FREE_SEAT);
    // Comes after the loop because the list of standing players is worked out from seatPlayerIds.
    UpdateAnonymousBoard();
}

void TableScene::followSeats(const sfs::Room& room, const std::vector<std::string>& changed) {
    const std::string me = myName();
    bool seatChanged = false;
    for (int i = 0; i < P::SEAT_COUNT; ++i) {
        // Seats whose variable is not among the changed names keep their occupant and their
        // widgets.
        if (!contains(changed, P::seatVariable(i))) continue;
        seatChanged = true;
        const std::string id = TableVariables::roomString(room, P::seatVariable(i));
        NguoiChoi* seat = i < static_cast<int>(seats.size()) ? seats[static_cast<std::size_t>(i)].get() : nullptr;
        if (id.empty()) {
            // Read before seatPlayerIds is cleared below, though it depends on mySeat alone: the
            // user who loses this seat gets the standing label back.
            if (mySeat == i) {
                mySeat = kSeatNone;
                ChangeTextButtonStandUp(kStandUpStanding);
            }
            seatPlayerIds[i].clear();
            if (seat) seat->ResetPlayerArea();
            continue;
        }
        if (id == me) {
            mySeat = i;
            ChangeTextButtonStandUp(kStandUpSeated);
        }
        // A seat that changes hands without being emptied first shows its new occupant.
        if (seat && seat->occupied && seat->playerId != id) seat->ResetPlayerArea();
        seatPlayerIds[i] = id;
        if (seat) seat->SetPlayerID(id);
    }
    if (contains(changed, P::RoomVar::DEALER_ID.name)) {
        const std::string house = TableVariables::roomString(room, P::RoomVar::DEALER_ID.name);
        // A house handed straight to another player also clears the seat and the user's house
        // controls, as an emptied house does; the new house is seated with the next round.
        const bool handedOver = !house.empty() && houseSeat && houseSeat->occupied && houseSeat->playerId != house;
        if (house.empty() || handedOver) {
            // Skipped when the user is the new house, and when the user was not the house before,
            // so that nobody else's change touches the user's controls.
            if (mySeat == kSeatHouse && house != me) leaveHouse();
            if (houseSeat) houseSeat->ResetPlayerArea();
        }
        // Set for any change of the house, since the house is left out of the standing players and
        // one who gives it up may join them.
        seatChanged = true;
    }
    if (contains(changed, P::RoomVar::DEALER_ID_NEXT_MATCH.name) && houseSeat) {
        const std::string next = TableVariables::roomString(room, P::RoomVar::DEALER_ID_NEXT_MATCH.name);
        // With a next house already named, the house seat takes no taps until the variable is
        // emptied again.
        if (next.empty()) {
            houseSeat->EnableClick();
        } else {
            houseSeat->DisableClick();
            if (next == me) ShowRoomAnnoument("Bạn sẽ được làm cái ván sau!");
        }
    }
    if (seatChanged) UpdateAnonymousBoard();
}

void TableScene::fillHouseSeat(const std::string& houseId) {
    if (houseSeat) {
        // SetPlayerID ignores a taken seat, so a different house needs the reset first; the same
        // house is left as it stands.
        if (houseSeat->occupied && houseSeat->playerId != houseId) houseSeat->ResetPlayerArea();
        houseSeat->SetPlayerID(houseId);
    }
    // Also runs without a house seat widget, so the user's role is right before the seats are
    // built.
    if (houseId == myName()) {
        mySeat = kSeatHouse;
        isHouse = true;
        ChangeTextButtonStandUp(kStandUpHouse);
    }
}

void TableScene::ShowDealerContainer() {
    // The quit button and the chip bar are opposites: the house sees the first and not the second.
    // isHouse must therefore be set before this call.
    if (houseSeat && houseSeat->quitHouseButton) houseSeat->quitHouseButton->setVisible(isHouse);
    if (chipBarPanel) chipBarPanel->setVisible(!isHouse);
    showHousePanels();
}

void TableScene::showSeatBalances() {
    auto room = lastJoinedRoom();
    if (!room) return;
    auto show = [&room](NguoiChoi* seat, const std::string& playerId) {
        // A free seat, or an id the room no longer knows, keeps the text it has.
        if (!seat || playerId.empty()) return;
        auto user = room->GetUserByName(playerId);
        if (!user) return;
        const double balance = TableVariables::userDouble(*user, P::UserVar::BALANCE.name);
        seat->UpdateMoney(GUtils::ConvertMoneyToShortString(TableVariables::wholeCoins(balance), false));
    };
    // Bounded by both counts, because seats may be empty or shorter than seatPlayerIds.
    for (int i = 0; i < P::SEAT_COUNT && i < static_cast<int>(seats.size()); ++i) {
        show(seats[static_cast<std::size_t>(i)].get(), seatPlayerIds[i]);
    }
    // The house's seat follows the house's coins like the others, also while the house stays.
    if (houseSeat && houseSeat->occupied) show(houseSeat.get(), houseSeat->playerId);
}

void TableScene::UpdateAnonymousBoard() {
    if (InGameNguoiChoiLayer* layer = seatLayerOf(mode_)) layer->UpdateAnonymousBoard();
}

// ---- Events --------------------------------------------------------------------------------

void TableScene::onSmartFoxUserVariableUpdate(const sfs::BaseEvent& event) {
    auto params = event.Params();
    auto changed = params ? params->Get<std::vector<std::string>>("changedVars") : nullptr;
    auto user = params ? params->Get<sfs::User>("user") : nullptr;
    // Without the user or the list of changed names there is nothing to compare, so the event is
    // dropped.
    if (!changed || !user) return;
    const bool balanceChanged = contains(*changed, P::UserVar::BALANCE.name);
    // NAN as the fallback tells a missing balance from a real 0: it fails the isfinite test below,
    // and myBalance keeps its value.
    const double balance = TableVariables::userDouble(*user, P::UserVar::BALANCE.name, NAN);
    if (balanceChanged && user->Name() == myName() && std::isfinite(balance)) {
        myBalance = balance;
        UserInfo* info = UserModel::Instance()->getUserInfo();
        // The room knows users by name, so the numeric id is compared as text; a model that holds
        // another user is left alone.
        if (info && std::to_string(info->userId) == user->Name()) {
            // The model takes the clamped 32-bit figure, while myBalance keeps the full value.
            info->coin = coinsOf(myBalance);
        }
        // The server's balance already holds whatever it has paid, so no gain of the round is
        // added to it, and the floating result's end, which would add one, is dropped.
        Settlement(*this).cancelOwnResult();
        ShowInfoBetOfPlayer(round().pendingSum(), 0);
    }
    // The seat the user holds; a standing user has none.
    NguoiChoi* seat = seatOfPlace(GetPlayerAreaByPlayerID(user->Name()));
    // The money text of the seat is not touched from here on; showSeatBalances redraws it.
    if (!seat) return;
    if (contains(*changed, P::UserVar::VIP_USER_LEVEL.name)) {
        if (TableVariables::userInt(*user, P::UserVar::VIP_USER_LEVEL.name) < 1) {
            seat->DisableVip();
        } else {
            seat->EnableVip();
        }
    }
    // A player who changes the picture while seated is shown with the new one at once, not
    // only after sitting down again.
    if (contains(*changed, P::UserVar::AVATAR.name)) {
        seat->ShowAvatar(TableVariables::userString(*user, P::UserVar::AVATAR.name));
    }
}

void TableScene::OnSmartFoxPing(const sfs::BaseEvent& event) {
    auto lag = event.Params() ? event.Params()->Get<std::int32_t>("lagValue") : nullptr;
    if (!lag) return;
    const int level = Ping::levelOfLag(*lag);
    if (ping) ping->setLevel(level);
    if (level == 1) {
        // previousLag still holds the ping before this one, so a fresh drop to the weakest level
        // is announced at once. While it lasts, the text repeats only after the pause: shown at
        // 40, it comes again with the first ping after 50.
        const bool entering = previousLag < Ping::kWeakestLag;
        if (entering || sceneClock - lowSignalShownAt > kLowSignalRepeat) {
            if (lowPingAnnoun) lowPingAnnoun->showText(kLowSignal);
            lowSignalShownAt = sceneClock;
        }
    }
    // Stored last, after the comparison above has used the earlier value, and for good pings too,
    // so that the next drop counts as fresh.
    previousLag = *lag;
}

// The lists are static, so the lines outlive a scene, and each mode has its own. The reference
// lets AddChatMessage change the list in place.
std::deque<engine::RefPtr<ChatMessage>>& TableScene::chatLines(const TableMode& mode) {
    static std::deque<engine::RefPtr<ChatMessage>> threeDice;
    static std::deque<engine::RefPtr<ChatMessage>> oneDie;
    return mode.oneDie ? oneDie : threeDice;
}

void TableScene::AddChatMessage(const TableMode& mode, ChatMessage* message) {
    if (!message) return;
    // Old lines are dropped before the new one goes in, so the list never ends up longer than
    // kChatLines.
    auto& lines = chatLines(mode);
    while (lines.size() >= kChatLines) lines.pop_front();
    lines.push_back(engine::RefPtr<ChatMessage>(message));
}

void TableScene::OnSmartFoxPublicMessage(const sfs::BaseEvent& event) {
    auto params = event.Params();
    auto text = params ? params->Get<std::string>("message") : nullptr;
    if (!text) return;
    // The sender may be missing; the line is still kept, under the placeholder name.
    auto sender = params->Get<sfs::User>("sender");
    ChatMessage* line = ChatMessage::create();
    if (!line) return;
    // Tests for the variable itself, so a sender who has none gets the placeholder instead of an
    // empty name.
    const bool named = sender && sender->ContainsVariable(P::UserVar::DISPLAY_NAME.name);
    line->sender = named ? TableVariables::userString(*sender, P::UserVar::DISPLAY_NAME.name) : "Ẩn danh";
    line->text = *text;
    // An empty own name is ruled out first, so a sender with an empty name is not taken for the
    // user.
    line->isMe = sender && !myName().empty() && sender->Name() == myName();
    AddChatMessage(mode_, line);
    // The stored line and the one shown are the same object.
    showChatLine(line);
}
