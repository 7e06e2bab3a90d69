#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sfs/SFSEvent.h"
#include "sfs/VariableType.h"

// What a table exchanges with the game server inside a room: commands, replies,
// pushed commands, error codes with the texts the table shows, room and user
// variables with their types, and the events the table listens to. Pure
// definitions, shared by the client and the game-server simulator, so the two can
// never disagree about a key, a type or a code.
//
// Value types on the wire: bet amounts and per-door sums Int, "balance" and
// "lastTimeUpdateState" Double, "timestamp" Long, "coin" Long, "rollDice" and
// "last100RoundResults" SFSArray of Int.
namespace TableProtocol {

// ---- Envelope -----------------------------------------------------------------
// EXTENSION_RESPONSE event parameters.
constexpr const char* EVENT_CMD = "cmd";
constexpr const char* EVENT_PARAMS = "params";
// Inside "params": Int "error" (0 success), UtfString "message", SFSObject "data".
constexpr const char* KEY_ERROR = "error";
constexpr const char* KEY_MESSAGE = "message";
constexpr const char* KEY_DATA = "data";
constexpr std::int32_t ERROR_NONE = 0;

// ---- Requests (client to server; room level unless marked zone) ----------------
constexpr const char* BET = "bet";                  // "id", "amount", "pos1", "pos2": Int
constexpr const char* CANCEL_BET = "cancel_bet";    // no parameters
constexpr const char* SYNC_BETS = "sync_bets";      // no parameters; reply of the same name
constexpr const char* SYNC_TIMESTAMP = "sync_timestamp";  // no parameters; reply "timestamp"
constexpr const char* SIT_DOWN = "sit_down";        // "slot" Int: 0..9 or ANY_FREE_SEAT
constexpr const char* STAND_UP = "stand_up";        // no parameters, no reply
constexpr const char* REGISTER_DEALER = "register_dealer";
constexpr const char* CANCEL_DEALER = "cancel_dealer";          // reply of the same name
constexpr const char* GET_DEALER_SLOT = "get_dealer_slot";      // "slot" Int: a door
constexpr const char* RELEASE_DEALER_SLOT = "release_dealer_slot";  // "slot" Int: a door
constexpr const char* SET_OPTION = "set_option";    // "option" Int, "value" Int
constexpr const char* GET_STATUS_BETS = "get_status_bets";
constexpr const char* GET_LOBBY_USER_LIST = "getLobbyUserList";
constexpr const char* INVITE_USER = "invite_user";  // zone: "invitee" UtfString, no reply
constexpr const char* GET_USER_PLAY_HISTORY = "getUserPlayHistory";  // zone

// Request parameter keys.
constexpr const char* KEY_BET_ID = "id";          // Int: the client's own counter
constexpr const char* KEY_AMOUNT = "amount";      // Int: coins
constexpr const char* KEY_POS1 = "pos1";          // Int: door
constexpr const char* KEY_POS2 = "pos2";          // Int: second door of a pair, else NO_DOOR
constexpr const char* KEY_SLOT = "slot";          // Int: seat or door
constexpr const char* KEY_OPTION = "option";      // Int
constexpr const char* KEY_VALUE = "value";        // Int
constexpr const char* KEY_INVITEE = "invitee";    // UtfString: a user id

constexpr std::int32_t ANY_FREE_SEAT = -1;
// "set_option": the house's cancel-bet switch is option 0, value 1 on / 0 off.
constexpr std::int32_t OPTION_HOUSE_CANCEL_BET = 0;

// ---- Replies and pushed commands ------------------------------------------------
constexpr const char* BET_RESPONSE = "bet_response";
constexpr const char* CANCEL_BET_RESPONSE = "cancel_bet_response";
constexpr const char* SYNC_BETS_RESPONSE = "sync_bets";
constexpr const char* TIMESTAMP = "timestamp";
constexpr const char* MONEY_GAIN = "money_gain";  // pushed
constexpr const char* STATUS_BETS_RESPONSE = "status_bets_response";
constexpr const char* GET_LOBBY_USER_LIST_RESPONSE = "getLobbyUserList_response";
constexpr const char* GET_USER_PLAY_HISTORY_RESPONSE = "getUserPlayHistory_response";
constexpr const char* KICK_DEALER = "kick_dealer";        // pushed; "error" is the reason
constexpr const char* SHOW_ROOM_MESS = "show_room_mess";  // pushed; "message" is the text
constexpr const char* SIT_DOWN_RESPONSE = "sit_down_response";
constexpr const char* REGISTER_DEALER_RESPONSE = "register_dealer_response";
constexpr const char* CANCEL_DEALER_RESPONSE = "cancel_dealer";
constexpr const char* GET_DEALER_SLOT_RESPONSE = "get_dealer_slot_response";
constexpr const char* RELEASE_DEALER_SLOT_RESPONSE = "release_dealer_slot_response";
constexpr const char* SET_OPTION_RESPONSE = "set_option_response";

// Payload keys (inside "data").
constexpr const char* KEY_PLAYER_ID = "playerId";  // UtfString
// "bet_response" success: SFSObject with KEY_BET_ID, KEY_AMOUNT, KEY_POS1, KEY_POS2 (Int).
constexpr const char* KEY_BET = "bet";
constexpr const char* KEY_REFUSED_BET_ID = "betId";      // Int: "bet_response" error
constexpr const char* KEY_CANCELLED_BET_IDS = "betIds";  // IntArray
// "sync_bets": SFSObject, one key per player id, each an SFSArray of SFSObject
// {KEY_AMOUNT, KEY_SYNC_POS, KEY_SYNC_POS2} (Int), and KEY_BET_ID (Int) when the server names it.
constexpr const char* KEY_BETS = "bets";
constexpr const char* KEY_SYNC_POS = "pos";
constexpr const char* KEY_SYNC_POS2 = "pos2";
constexpr const char* KEY_TIMESTAMP = "timestamp";           // Long: server clock, ms
constexpr const char* KEY_TIME_ZONE_OFFSET = "timeZoneOffset";  // Int
// "money_gain": one Int per player, keyed by the player id.
// "status_bets_response": IntArrays, one element per door in door order.
constexpr const char* KEY_SUM_BET_FOR_DEALER = "sumbetfordealer";
constexpr const char* KEY_SUM_BET_FOR_BANKER = "sumbetforbanker";
// "getLobbyUserList_response": SFSArray of SFSObject {KEY_LOBBY_USER_ID UtfString,
// USER_DISPLAY_NAME UtfString, KEY_LOBBY_COIN Long, KEY_LOBBY_VIP_LEVEL Int}.
constexpr const char* KEY_USER_NOT_IN_ROOM = "userNotInRoom";
constexpr const char* KEY_LOBBY_USER_ID = "userId";
constexpr const char* KEY_LOBBY_DISPLAY_NAME = "displayname";
constexpr const char* KEY_LOBBY_COIN = "coin";
constexpr const char* KEY_LOBBY_VIP_LEVEL = "viplevel";

// ---- Error codes ----------------------------------------------------------------
// Codes are not unique across commands: the text is chosen by (reply, code).
namespace Error {
// "bet_response"
constexpr std::int32_t BET_NOT_ENOUGH_MONEY = 3;
constexpr std::int32_t BET_INVALID = 11;
constexpr std::int32_t BET_NOT_BETTING_TIME = 30;
constexpr std::int32_t BET_INVALID_DOOR = 31;
constexpr std::int32_t BET_BELOW_MINIMUM = 32;
constexpr std::int32_t BET_MAXIMUM_REACHED = 33;
constexpr std::int32_t BET_HOUSE_CANNOT_BET = 34;
// "cancel_bet_response"
constexpr std::int32_t CANCEL_TOO_LATE = 40;
constexpr std::int32_t CANCEL_NOTHING_BET = 41;
// "cancel_dealer"
constexpr std::int32_t CANCEL_DEALER_LOCKED = 41;
// "get_dealer_slot_response"
constexpr std::int32_t TAKE_DOOR_NOT_ENOUGH_MONEY = 3;  // the server's message
constexpr std::int32_t TAKE_DOOR_NOT_TIME = 5;
constexpr std::int32_t TAKE_DOOR_INVALID = 60;
constexpr std::int32_t TAKE_DOOR_NO_HOUSE = 61;
constexpr std::int32_t TAKE_DOOR_ALREADY_TAKEN = 62;
constexpr std::int32_t TAKE_DOOR_NO_BETS = 65;
// "register_dealer_response"
constexpr std::int32_t REGISTER_HOUSE_NOT_ENOUGH_MONEY = 3;
constexpr std::int32_t REGISTER_HOUSE_EXISTS = 20;
constexpr std::int32_t REGISTER_HOUSE_ALREADY_REGISTERED = 21;
// "release_dealer_slot_response"
constexpr std::int32_t RELEASE_DOOR_NOT_TIME = 5;
constexpr std::int32_t RELEASE_DOOR_INVALID = 60;
constexpr std::int32_t RELEASE_DOOR_NOT_HOUSE = 63;
constexpr std::int32_t RELEASE_DOOR_ALREADY = 64;
constexpr std::int32_t RELEASE_DOOR_NO_BETS = 65;
// "sit_down_response"
constexpr std::int32_t SEAT_TAKEN = 50;
constexpr std::int32_t SEAT_INVALID = 51;
constexpr std::int32_t SEAT_ALREADY_SEATED = 52;
constexpr std::int32_t SEAT_HOUSE_CANNOT_SIT = 53;
// "kick_dealer"
constexpr std::int32_t KICK_HOUSE_NOT_ENOUGH_MONEY = 3;
constexpr std::int32_t KICK_HOUSE_TOO_MANY_ROUNDS = 6;
}  // namespace Error

// How the table shows an error reply.
struct ErrorDisplay {
    enum class Source {
        NOTHING,         // the code is not listed for the reply: show and change nothing
        TEXT,            // `text` in the room banner
        SERVER_MESSAGE,  // the reply's "message" in the room banner
        MESSAGE_BOX,     // `text` in the notice message box
    };
    Source source = Source::NOTHING;
    const char* text = "";
    // Also the reply's "message" in the message box after the banner.
    bool thenServerMessageBox = false;
};

namespace detail {
struct ErrorRow {
    const char* reply;
    std::int32_t code;
    ErrorDisplay display;
};

using S = ErrorDisplay::Source;

inline const std::vector<ErrorRow>& errorRows() {
    static const std::vector<ErrorRow> rows = {
        {BET_RESPONSE, 3, {S::TEXT, "Bạn không đủ tiền để đặt cược.", false}},
        {BET_RESPONSE, 11, {S::TEXT, "Cược không hợp lệ.", false}},
        {BET_RESPONSE, 30, {S::TEXT, "Chưa tới lượt đặt cược.", false}},
        {BET_RESPONSE, 31, {S::TEXT, "Vị trí đặt cược không hợp lệ.", false}},
        {BET_RESPONSE, 32, {S::TEXT, "Số tiền đặt cược nhỏ hơn cược tối thiểu.", false}},
        {BET_RESPONSE, 33, {S::TEXT, "Bạn đã đặt mức cược tối đa.", false}},
        {BET_RESPONSE, 34, {S::TEXT, "Nhà cái không thể đặt cược.", false}},
        {CANCEL_BET_RESPONSE, 40, {S::TEXT, "Đã quá trễ để hủy cược.", false}},
        {CANCEL_BET_RESPONSE, 41, {S::TEXT, "Bạn chưa đặt cược, nên không thể hủy cược.", false}},
        {CANCEL_DEALER_RESPONSE, 41, {S::TEXT, "Đã khóa nhà cái, không thể hủy nhà cái.", false}},
        {GET_DEALER_SLOT_RESPONSE, 3, {S::SERVER_MESSAGE, "", false}},
        {GET_DEALER_SLOT_RESPONSE, 5, {S::TEXT, "Chưa tới lượt mua cái.", false}},
        {GET_DEALER_SLOT_RESPONSE, 60, {S::TEXT, "Cửa nhận không hợp lệ.", false}},
        {GET_DEALER_SLOT_RESPONSE, 61, {S::TEXT, "Không có nhà cái, không nhận được.", false}},
        {GET_DEALER_SLOT_RESPONSE, 62, {S::TEXT, "Đã có người mua rồi.", false}},
        {GET_DEALER_SLOT_RESPONSE, 65,
         {S::TEXT, "Cửa không có người đặt tiền, không nhận được.", false}},
        {REGISTER_DEALER_RESPONSE, 20, {S::TEXT, "Đã có người làm cái.", false}},
        {REGISTER_DEALER_RESPONSE, 21, {S::TEXT, "Đã có người đăng ký làm cái.", false}},
        {REGISTER_DEALER_RESPONSE, 3, {S::TEXT, "Bạn không đủ tiền để làm cái.", true}},
        {RELEASE_DEALER_SLOT_RESPONSE, 5, {S::TEXT, "Chưa tới lượt hủy cái.", false}},
        {RELEASE_DEALER_SLOT_RESPONSE, 60, {S::TEXT, "Vị trí hủy không hợp lệ.", false}},
        {RELEASE_DEALER_SLOT_RESPONSE, 63, {S::TEXT, "Không phải nhà cái, không hủy được.", false}},
        {RELEASE_DEALER_SLOT_RESPONSE, 64, {S::TEXT, "Đã hủy rồi.", false}},
        {RELEASE_DEALER_SLOT_RESPONSE, 65, {S::TEXT, "Cửa không cược, không hủy được.", false}},
        {SIT_DOWN_RESPONSE, 50, {S::TEXT, "Vị trí này đã có người ngồi.", false}},
        {SIT_DOWN_RESPONSE, 51, {S::TEXT, "Vị trí ngồi không hợp lệ.", false}},
        {SIT_DOWN_RESPONSE, 52, {S::TEXT, "Bạn đã ngồi tại vị trí khác, không thể ngồi.", false}},
        {SIT_DOWN_RESPONSE, 53, {S::TEXT, "Nhà cái không được ngồi.", false}},
        {KICK_DEALER, 3, {S::TEXT, "Bạn bị kích khỏi nhà cái vì không đủ tiền.", false}},
        {KICK_DEALER, 6, {S::TEXT, "Bạn bị kích khỏi nhà cái vì quá lượt.", false}},
        {SET_OPTION_RESPONSE, 0, {S::SERVER_MESSAGE, "", false}},
        {SET_OPTION_RESPONSE, 1, {S::SERVER_MESSAGE, "", false}},
    };
    return rows;
}
}  // namespace detail

constexpr const char* LOBBY_USER_LIST_FAILED = "Không tải được danh sách bạn";

// How the table shows `code` in a reply of command `reply`.
inline ErrorDisplay errorDisplay(const std::string& reply, std::int32_t code) {
    if (reply == SHOW_ROOM_MESS) {
        return {ErrorDisplay::Source::SERVER_MESSAGE, "", false};
    }
    if (reply == GET_LOBBY_USER_LIST_RESPONSE) {
        if (code == ERROR_NONE) {
            return {};
        }
        return {ErrorDisplay::Source::MESSAGE_BOX, LOBBY_USER_LIST_FAILED, false};
    }
    for (const auto& row : detail::errorRows()) {
        if (row.code == code && reply == row.reply) {
            return row.display;
        }
    }
    return {};
}

// The text the table shows for `code` in a reply of `reply` with the server's
// `message`; empty when it shows nothing. The message box after the banner of
// "register_dealer_response" 3 is not part of it (see errorDisplay).
inline std::string errorText(const std::string& reply, std::int32_t code,
                             const std::string& serverMessage = std::string()) {
    const ErrorDisplay display = errorDisplay(reply, code);
    switch (display.source) {
        case ErrorDisplay::Source::NOTHING:
            return std::string();
        case ErrorDisplay::Source::SERVER_MESSAGE:
            return serverMessage;
        case ErrorDisplay::Source::TEXT:
        case ErrorDisplay::Source::MESSAGE_BOX:
            break;
    }
    return display.text;
}

// ---- Round phases ("matchState") ---------------------------------------------
namespace State {
constexpr std::int32_t IDLE = 0;
constexpr std::int32_t IDLE_TOO = 1;
constexpr std::int32_t NEW_ROUND = 2;
constexpr std::int32_t SHAKE = 3;
constexpr std::int32_t BETTING_OPENS = 4;
constexpr std::int32_t BETTING = 5;
constexpr std::int32_t BETTING_CLOSED = 6;
constexpr std::int32_t DOOR_SALE = 7;
constexpr std::int32_t AWAIT_REVEAL = 8;
constexpr std::int32_t REVEAL = 9;
constexpr std::int32_t SETTLEMENT = 10;
constexpr std::int32_t RESULT_SHOWN = 11;
constexpr std::int32_t WAIT_NEXT_ROUND = 12;
constexpr std::int32_t FIRST = IDLE;
constexpr std::int32_t LAST = WAIT_NEXT_ROUND;
}  // namespace State

// The phase lengths, defined here only: the game server runs its phases by them and every
// countdown of the table (PhaseClock) counts them down.
constexpr double BETTING_PHASE_MS = 25000.0;
constexpr double DOOR_SALE_WINDOW_MS = 10000.0;

// ---- Room modes and doors ---------------------------------------------------------
constexpr std::int32_t MODE_THREE_DICE = 0;
constexpr std::int32_t MODE_ONE_DIE = 1;

constexpr std::int32_t NO_DOOR = 0;
constexpr std::int32_t FIRST_FACE = 1;
constexpr std::int32_t LAST_FACE = 6;
constexpr std::int32_t FACE_COUNT = 6;
// One die only: the top row (faces 1 to 3) and the bottom row (faces 4 to 6).
constexpr std::int32_t DOOR_TOP_ROW = 7;
constexpr std::int32_t DOOR_BOTTOM_ROW = 8;

inline std::int32_t lastDoor(std::int32_t roomMode) {
    return roomMode == MODE_ONE_DIE ? DOOR_BOTTOM_ROW : LAST_FACE;
}
// Dice read from "rollDice" at a table of the mode.
inline std::int32_t diceCount(std::int32_t roomMode) { return roomMode == MODE_ONE_DIE ? 1 : 3; }
// The doors the house can sell at a table of the mode.
inline std::int32_t firstSaleDoor(std::int32_t roomMode) {
    return roomMode == MODE_ONE_DIE ? DOOR_TOP_ROW : FIRST_FACE;
}
inline std::int32_t lastSaleDoor(std::int32_t roomMode) { return lastDoor(roomMode); }

constexpr std::int32_t SEAT_COUNT = 10;

// The face that element i of "last100RoundResults" counts. The table's statistics strip
// writes element 5 on face 1's slot, 0 on face 2's, 4 on 3's, 2 on 4's, 1 on 5's and 3
// on 6's, so the server sends the counts in this order for every slot to count its
// own face.
constexpr std::int32_t LAST_100_FACE_OF_ELEMENT[FACE_COUNT] = {2, 5, 4, 6, 3, 1};

// The element of "last100RoundResults" that counts `face` (1 to 6); -1 for no face.
inline std::int32_t last100ElementOfFace(std::int32_t face) {
    for (std::int32_t i = 0; i < FACE_COUNT; ++i) {
        if (LAST_100_FACE_OF_ELEMENT[i] == face) return i;
    }
    return -1;
}

// "timeZoneOffset" of the "timestamp" reply: minutes east of UTC.
constexpr std::int32_t SERVER_TIME_ZONE_OFFSET_MINUTES = 420;

// ---- Room variables (written only by the server) --------------------------------
struct VariableName {
    const char* name;
    sfs::VariableType type;
};

namespace RoomVar {
constexpr VariableName MATCH_STATE{"matchState", sfs::VariableType::INT};
constexpr VariableName LAST_TIME_UPDATE_STATE{"lastTimeUpdateState", sfs::VariableType::DOUBLE};
constexpr VariableName DEALER_ID{"dealerId", sfs::VariableType::STRING};
constexpr VariableName DEALER_ID_NEXT_MATCH{"dealerIdNextMatch", sfs::VariableType::STRING};
constexpr VariableName MIN_BET{"minBet", sfs::VariableType::INT};
constexpr VariableName MAX_BET{"maxBet", sfs::VariableType::INT};
// SFSArray of Int: the faces 1 to 6; three dice read three, one die the first.
constexpr VariableName ROLL_DICE{"rollDice", sfs::VariableType::ARRAY};
// SFSArray of FACE_COUNT Int: how often each face came up in the last 100 rounds, in
// the element order of LAST_100_FACE_OF_ELEMENT.
constexpr VariableName LAST_100_ROUND_RESULTS{"last100RoundResults", sfs::VariableType::ARRAY};
constexpr VariableName ROOM_MODE{"roomMode", sfs::VariableType::INT};
constexpr VariableName ROOM_TYPE{"roomType", sfs::VariableType::INT};
constexpr VariableName MIN_BALANCE_OF_JOIN{"minBalanceOfJoin", sfs::VariableType::INT};
constexpr VariableName DEALER_DISPLAY_NAME{"dealerDisplayName", sfs::VariableType::STRING};
constexpr VariableName DEALER_BALANCE{"dealerBalance", sfs::VariableType::DOUBLE};
constexpr VariableName DEALER_AVATAR{"dealerAvatar", sfs::VariableType::STRING};
// "slot%d", seat 0 to 9, String: the player id on the seat, "" empty.
constexpr const char* SEAT_FORMAT = "slot%d";
constexpr sfs::VariableType SEAT_TYPE = sfs::VariableType::STRING;
// "dealerIdSlot%d", a door the house can sell, String: who took it, "" none.
constexpr const char* DOOR_OWNER_FORMAT = "dealerIdSlot%d";
constexpr sfs::VariableType DOOR_OWNER_TYPE = sfs::VariableType::STRING;
}  // namespace RoomVar

namespace detail {
inline std::string formatNumbered(const char* format, std::int32_t number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<int>(number));
    return buffer;
}
}  // namespace detail

inline std::string seatVariable(std::int32_t seat) {
    return detail::formatNumbered(RoomVar::SEAT_FORMAT, seat);
}
inline std::string doorOwnerVariable(std::int32_t door) {
    return detail::formatNumbered(RoomVar::DOOR_OWNER_FORMAT, door);
}

// ---- User variables ------------------------------------------------------------
namespace UserVar {
// The server's; "Ẩn danh" is shown when missing.
constexpr VariableName DISPLAY_NAME{"displayname", sfs::VariableType::STRING};
constexpr VariableName USER_NAME{"username", sfs::VariableType::STRING};
constexpr VariableName AVATAR{"avatar", sfs::VariableType::STRING};
// The server's; the client also sets it after a top-up, which the server answers by
// setting it back to its own value.
constexpr VariableName BALANCE{"balance", sfs::VariableType::DOUBLE};
constexpr VariableName VIP_USER_LEVEL{"vipuserlevel", sfs::VariableType::INT};
}  // namespace UserVar

constexpr const char* ANONYMOUS_NAME = "Ẩn danh";

// ---- Events a table listens to --------------------------------------------------
// Registered while a table scene owns the game-server listeners, lag monitor on.
// LOGOUT, USER_ENTER_ROOM, USER_COUNT_CHANGE and OBJECT_MESSAGE are registered and
// ignored.
inline std::vector<boost::shared_ptr<std::string>> listenedEvents() {
    return {
        sfs::SFSEvent::LOGOUT,
        sfs::SFSEvent::USER_ENTER_ROOM,
        sfs::SFSEvent::USER_COUNT_CHANGE,
        sfs::SFSEvent::OBJECT_MESSAGE,
        sfs::SFSEvent::CONNECTION_LOST,        // "reason"
        sfs::SFSEvent::PUBLIC_MESSAGE,         // "sender", "message"
        sfs::SFSEvent::USER_EXIT_ROOM,         // "user"
        sfs::SFSEvent::ROOM_VARIABLES_UPDATE,  // "changedVars", "room"
        sfs::SFSEvent::EXTENSION_RESPONSE,     // "cmd", "params"
        sfs::SFSEvent::USER_VARIABLES_UPDATE,  // "changedVars", "user"
        sfs::SFSEvent::PING_PONG,              // "lagValue"
    };
}

// Chat lines sent with PublicMessageRequest are cut to this many bytes.
constexpr std::size_t CHAT_MAX_BYTES = 75;

}  // namespace TableProtocol
