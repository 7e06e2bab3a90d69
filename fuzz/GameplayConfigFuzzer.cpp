// The game server's view of the game as the client receives it: a "load_config_response" params
// object built from the input (the configuration's keys, any value type, nested objects) read
// into the gameplay configuration, then a room of the group "games" with variables built from
// the rest of the input, pushed by an in-process server and read as the lobby's room list reads
// its tiles.
#include <boost/make_shared.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "lobby/RoomData.h"
#include "model/GameplayConfig.h"
#include "model/KivraRoomConfig.h"
#include "sfs/LoginRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/SmartFox.h"
#include "sfs/testing/TestServer.h"

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr int kPort = 9944;
// The parameters start at depth 0 and put() nests only below 4, so an object can stand at most
// five levels deep, depths 0 to 4.
constexpr int kMaxDepth = 4;

const char* const kKeys[] = {
    "data",     "roomType",    "roomTypeOne", "matchDiceToMoney", "matchDiceToMoneyOne",
    "roomConfig", "roomConfigOne", "chatTime", "maxInstance",      "minBet",
    "maxBet",   "minBalanceOfDealer", "minBalanceOfJoin", "1000", "5000", "-1", "0",
};

const char* const kRoomVariables[] = {
    "roomType", "roomMode", "dealerBalance", "minBalanceOfJoin", "dealerDisplayName",
    "dealerAvatar", "balance",
};

std::string key(FuzzInput& in) {
    // One choice beyond the table stands for a free name: with 17 keys a byte of 16 gives "0", 17
    // gives up to 8 bytes of input text, and 18 wraps round to "data".
    size_t choice = in.pick(sizeof kKeys / sizeof kKeys[0] + 1);
    return choice < sizeof kKeys / sizeof kKeys[0] ? kKeys[choice] : in.text(8);
}

std::vector<int32_t> ints(FuzzInput& in) {
    std::vector<int32_t> out(in.pick(6));
    // About one value in three is arbitrary. The others are 0, 1000 and so on up to 5000, so they
    // can equal the keys "1000" and "5000" and let one part of the configuration refer to another.
    for (auto& v : out) v = in.pick(3) == 0 ? in.int32() : 1000 * static_cast<int32_t>(in.pick(6));
    return out;
}

// Declared ahead because put() and object() call each other.
boost::shared_ptr<sfs::SFSObject> object(FuzzInput& in, int depth);

void put(FuzzInput& in, sfs::SFSObject& to, int depth) {
    // The name is taken in its own statement, so its bytes come before the value's whatever order
    // the call arguments are evaluated in.
    const std::string name = key(in);
    switch (in.pick(12)) {
        case 0: to.PutInt(name, in.int32()); break;
        case 1: to.PutIntArray(name, ints(in)); break;
        case 2: {
            std::vector<float> floats(in.pick(6));
            for (auto& f : floats) f = static_cast<float>(in.int32()) / 1000.f;
            to.PutFloatArray(name, floats);
            break;
        }
        // Two of the twelve choices nest. At the deepest level they put nothing, which ends the
        // recursion; the bytes for the name and the choice are spent all the same.
        case 3:
        case 4:
            if (depth < kMaxDepth) to.PutSFSObject(name, object(in, depth + 1));
            break;
        case 5: to.PutShort(name, static_cast<int16_t>(in.int32())); break;
        case 6: to.PutLong(name, in.int32()); break;
        case 7: to.PutUtfString(name, in.text(16)); break;
        case 8: to.PutDouble(name, in.int32() / 7.0); break;
        case 9: to.PutBool(name, in.byte() & 1); break;
        case 10: to.PutNull(name); break;
        default: to.PutSFSArray(name, sfs::SFSArray::NewInstance()); break;
    }
}

boost::shared_ptr<sfs::SFSObject> object(FuzzInput& in, int depth) {
    auto out = sfs::SFSObject::NewInstance();
    // At most 7 entries: a byte of 10 asks for 2. Stopping at the end of the input keeps the
    // remaining rounds from putting a string of zero integers under "data".
    for (size_t n = in.pick(8); n > 0 && !in.empty(); --n) put(in, *out, depth);
    return out;
}

boost::shared_ptr<sfs::RoomVariable> roomVariable(FuzzInput& in) {
    // There is no free name here, unlike key(): a variable under some other name would not be
    // among those the test reads.
    const std::string name = kRoomVariables[in.pick(sizeof kRoomVariables / sizeof kRoomVariables[0])];
    switch (in.pick(5)) {
        case 0: return boost::make_shared<sfs::RoomVariable>(name, in.int32());
        case 1: return boost::make_shared<sfs::RoomVariable>(name, in.text(32));
        case 2: return boost::make_shared<sfs::RoomVariable>(name, in.int32() / 3.0);
        case 3: return boost::make_shared<sfs::RoomVariable>(name, static_cast<bool>(in.byte() & 1));
        // Starting one level short of the limit leaves room for a single nested level, so a room
        // variable stays small.
        default: return boost::make_shared<sfs::RoomVariable>(name, object(in, kMaxDepth - 1));
    }
}

// The server and the client are made once and serve every input of the process, so each input has
// to take away the room it made.
sfs::testing::TestServer* server = nullptr;
boost::shared_ptr<sfs::SmartFox> client;

// The server finishes its work before the client handles what arrived. The second round carries
// through whatever the client's handlers sent during the first.
void settle() {
    for (int round = 0; round < 2; ++round) {
        server->WaitIdle();
        client->ProcessEvents();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    server = new sfs::testing::TestServer(kHost, kPort);
    client = boost::make_shared<sfs::SmartFox>(false);
    client->Connect(kHost, kPort);
    // The connection has to be settled before the login is sent, and the login before MySelf() can
    // tell whether it succeeded.
    settle();
    client->Send(boost::make_shared<sfs::LoginRequest>("fuzz", "token", "Tolvane"));
    settle();
    return client->MySelf() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The configuration is static and outlives an input; without the reset a result could depend
    // on the inputs run before.
    GameplayConfig::resetForTesting();
    boost::shared_ptr<sfs::SFSObject> params = object(in, 0);
    GameplayConfig::ReadConfig(params->Clone().get());  // as it crosses the connection

    sfs::RoomSettings settings;
    settings.name = "fuzz";
    settings.groupId = "games";
    settings.isGame = true;
    // Unlike object(), this does not stop when the input runs out: the remaining variables become
    // "roomType" with the integer 0. Names may repeat within a room.
    for (size_t n = in.pick(8); n > 0; --n) settings.variables.push_back(roomVariable(in));
    const int32_t roomId = server->Server().CreateRoom(settings);
    settle();
    for (const auto& room : client->GetRoomListFromGroup("games")) {
        const int32_t type = RoomData::intVariable(*room, "roomType", -1);
        const int32_t mode = RoomData::intVariable(*room, "roomMode", -1);
        // The results of these reads are dropped; the conversion of a variable of any type is what
        // is exercised.
        RoomData::intVariable(*room, "dealerBalance", 0);
        RoomData::stringVariable(*room, "dealerDisplayName");
        RoomData::stringVariable(*room, "dealerAvatar");
        // Only mode 1 selects the second table; a missing mode, read as -1, falls to the first.
        const RoomConfigTable& table =
            mode == 1 ? GameplayConfig::ROOM_CONFIGS_ONE : GameplayConfig::ROOM_CONFIGS;
        // The type comes from the input and may have no entry, so it is looked up before at() is
        // used.
        if (table.contains(type)) (void)table.at(type)->minBalanceOfJoin;
        room->GetVariables();
    }
    // The next input creates a room of the same name, so this one has to be gone on both sides
    // first.
    server->Server().RemoveRoom(roomId);
    settle();
    return 0;
}
