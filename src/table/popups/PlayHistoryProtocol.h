#pragma once

#include <cstdint>

// The play history's zone command and the keys of its records. Pure definitions, shared by
// the client and the game-server simulator.
//
// "getUserPlayHistory" (zone, empty parameters) is answered by
// "getUserPlayHistory_response": "error" Int, "message" UtfString, "data" SFSObject holding
// "histories", an SFSArray of SFSObject, newest round first. Every amount is a Long.
namespace PlayHistoryProtocol {

constexpr const char* KEY_HISTORIES = "histories";

constexpr const char* KEY_DATE_CREATED = "dateCreated";  // Long: ms since 1970, 0 none
// Int faces; "rubic2" and "rubic3" are 0 in a one-die round.
constexpr const char* KEY_DICE[3] = {"rubic1", "rubic2", "rubic3"};

constexpr std::int32_t DOOR_COUNT = 8;  // 1..6 the faces, 7 top row, 8 bottom row
// The user's bet on door n is KEY_DOOR_BETS[n - 1]; doors 7 and 8 count in one-die rounds only.
constexpr const char* KEY_DOOR_BETS[DOOR_COUNT] = {"nai", "bau", "ga",  "tom",
                                                   "cua", "ca",  "top", "bot"};
// What the user covered on door n as the house.
constexpr const char* KEY_DOOR_HOUSE_AMOUNTS[DOOR_COUNT] = {
    "naiHostAmount", "bauHostAmount", "gaHostAmount",  "tomHostAmount",
    "cuaHostAmount", "caHostAmount",  "topHostAmount", "botHostAmount"};
constexpr const char* KEY_HOUSE_RESULT = "hostAmount";  // the result as the house
constexpr const char* KEY_PLAY_RESULT = "playAmount";   // the result as a player

// "error" of the reply.
constexpr std::int32_t ERROR_NONE = 0;
constexpr std::int32_t ERROR_NO_ACCOUNT = 1;

}  // namespace PlayHistoryProtocol
