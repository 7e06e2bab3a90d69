#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace sfs {
class Room;
class SmartFox;
class User;
}  // namespace sfs

// Typed reads of the table's room and user variables: a missing variable, or one of another
// type than the protocol gives, reads as the fallback instead of failing.
namespace TableVariables {

// The connection's client, null without one.
boost::shared_ptr<sfs::SmartFox> client();
// The client's last joined room, null outside a room.
boost::shared_ptr<sfs::Room> joinedRoom();
// The client's own user, null before the zone login.
boost::shared_ptr<sfs::User> me();

std::int32_t roomInt(const sfs::Room& room, const std::string& name, std::int32_t fallback = 0);
double roomDouble(const sfs::Room& room, const std::string& name, double fallback = 0);
std::string roomString(const sfs::Room& room, const std::string& name);
// The Int elements of an SFSArray variable; empty when missing.
std::vector<std::int32_t> roomIntArray(const sfs::Room& room, const std::string& name);

double userDouble(const sfs::User& user, const std::string& name, double fallback = 0);
// A money amount of the game server (a Double) as whole coins, cut toward zero; NaN gives 0 and
// amounts beyond the 64-bit range stop at its ends, where a plain cast would be undefined.
std::int64_t wholeCoins(double amount);

std::int32_t userInt(const sfs::User& user, const std::string& name, std::int32_t fallback = 0);
std::string userString(const sfs::User& user, const std::string& name);

}  // namespace TableVariables
