/*
 * Reads typed values out of the room and user variables of the game server's client. client,
 * joinedRoom and me step from the connection to a room or user and pass a null on, so a caller
 * checks the pointer before handing its target to a reader. A reader looks up the variable, asks
 * for one type and falls back when either step gives null.
 */
#include "table/TableVariables.h"

#include <cmath>
#include <limits>

#include "model/SmartFoxConnection.h"
#include "sfs/Room.h"
#include "sfs/SFSArray.h"
#include "sfs/SmartFox.h"
#include "sfs/User.h"

namespace TableVariables {

boost::shared_ptr<sfs::SmartFox> client() {
    if (!SmartFoxConnection::IsInitialized()) return nullptr;
    return SmartFoxConnection::Instance()->client;
}

boost::shared_ptr<sfs::Room> joinedRoom() {
    auto c = client();
    return c ? c->LastJoinedRoom() : nullptr;
}

boost::shared_ptr<sfs::User> me() {
    auto c = client();
    return c ? c->MySelf() : nullptr;
}

std::int32_t roomInt(const sfs::Room& room, const std::string& name, std::int32_t fallback) {
    auto variable = room.GetVariable(name);
    auto value = variable ? variable->GetIntValue() : nullptr;
    return value ? *value : fallback;
}

double roomDouble(const sfs::Room& room, const std::string& name, double fallback) {
    auto variable = room.GetVariable(name);
    auto value = variable ? variable->GetDoubleValue() : nullptr;
    return value ? *value : fallback;
}

// Missing and empty look the same to the caller, as both give "".
std::string roomString(const sfs::Room& room, const std::string& name) {
    auto variable = room.GetVariable(name);
    auto value = variable ? variable->GetStringValue() : nullptr;
    return value ? *value : std::string();
}

std::vector<std::int32_t> roomIntArray(const sfs::Room& room, const std::string& name) {
    std::vector<std::int32_t> out;
    auto variable = room.GetVariable(name);
    auto array = variable ? variable->GetSFSArrayValue() : nullptr;
    if (!array) return out;
    for (std::size_t i = 0; i < array->Size(); ++i) {
        auto value = array->GetInt(i);
        // A null element becomes 0 instead of being skipped, which keeps the positions: 5, null, 7
        // reads as 5, 0, 7.
        out.push_back(value ? *value : 0);
    }
    return out;
}

double userDouble(const sfs::User& user, const std::string& name, double fallback) {
    auto variable = user.GetVariable(name);
    auto value = variable ? variable->GetDoubleValue() : nullptr;
    return value ? *value : fallback;
}

std::int64_t wholeCoins(double amount) {
    // Tested first, because NaN compares false with both bounds and would reach the cast.
    if (std::isnan(amount)) return 0;
    // The largest doubles inside the 64-bit range.
    constexpr double kMax = 9223372036854774784.0;
    // The bound is 2^63 - 1024, since 2^63 - 1 has no double of its own and would round up to
    // 2^63. An amount equal to the bound already gives the integer maximum, 1023 higher.
    if (amount >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (amount <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(amount);
}

std::int32_t userInt(const sfs::User& user, const std::string& name, std::int32_t fallback) {
    auto variable = user.GetVariable(name);
    auto value = variable ? variable->GetIntValue() : nullptr;
    return value ? *value : fallback;
}

std::string userString(const sfs::User& user, const std::string& name) {
    auto variable = user.GetVariable(name);
    auto value = variable ? variable->GetStringValue() : nullptr;
    return value ? *value : std::string();
}

}  // namespace TableVariables
