// A client and a zone in one process that meet only over TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/make_shared.hpp>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TcpZone.h"
#include "sfs/ClientDisconnectionReason.h"
#include "sfs/ExtensionRequest.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSEvent.h"
#include "sfs/SFSObject.h"
#include "sfs/testing/EventRecorder.h"

using sfs::RoomVariable;
using sfs::SFSEvent;
using sfs::SFSObject;
using sfs::UserVariable;
using sfs::testing::EventRecorder;

namespace {

// Real clients and a TcpZone exchange values, rooms, replies and endings over a socket, and the
// tests compare what arrives with what was sent. Most follow one path: record the client's events,
// log in with ConnectAndLogin, act through the client or zone.Server(), pump until the awaited
// event or state shows, then check the recorder. Clients that are to receive something must be in
// PumpUntil's list. The helpers build floating-point values from exact bits and compare them bit
// by bit, since == cannot tell one NaN or signed zero from another.
template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Copying the bytes keeps the pattern as it is, payload included, and is well defined where a
// pointer cast would break the aliasing rules.
double DoubleFromBits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float FloatFromBits(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(TcpSession, EveryTypedValueCrossesExactly) {
    TcpZone zone;
    sfs::SmartFox client(false);
    EventRecorder events;
    events.ListenToAll(client);
    ASSERT_TRUE(zone.ConnectAndLogin(client, "an"));

    // Whole phrases are appended until 200000 bytes are reached, so no UTF-8 character is cut, and
    // the length is past the 65535 that 16 bits can state.
    std::string longText;
    while (longText.size() < 200000) longText += "Nhà cái đổ xúc xắc 🎲 ";
    const double nan = DoubleFromBits(0x7ff8000000000123ull);  // a NaN with a payload
    const float floatNan = FloatFromBits(0x7fc00042u);

    using Put = std::function<void(SFSObject&, const std::string&)>;
    struct Case {
        const char* key;
        Put put;
    };
    // The key "depth" is an int here and a string one level down, so a mix-up between levels shows
    // as a wrong type.
    auto inner = SFSObject::NewInstance();
    inner->PutInt("depth", 2);
    auto deeper = SFSObject::NewInstance();
    deeper->PutUtfString("depth", "3");
    inner->PutSFSObject("next", deeper);
    auto mixed = sfs::SFSArray::NewInstance();
    mixed->AddNull();
    mixed->AddBool(false);
    mixed->AddLong(LLONG_MAX);
    // A clone, so the array has its own copy and the same content is also sent separately as
    // "nested object".
    mixed->AddSFSObject(inner->Clone());
    mixed->AddSFSArray(sfs::SFSArray::NewInstance());
    // The values sit at the edges of their types: 255 for a byte, the smallest short, int and
    // long, a denormal that flushing to zero would lose, and empty strings and arrays. Each key
    // also names its case in a failure.
    const std::vector<Case> cases = {
        {"null", [](SFSObject& o, const std::string& k) { o.PutNull(k); }},
        {"bool", [](SFSObject& o, const std::string& k) { o.PutBool(k, true); }},
        {"byte", [](SFSObject& o, const std::string& k) { o.PutByte(k, 255); }},
        {"short", [](SFSObject& o, const std::string& k) { o.PutShort(k, SHRT_MIN); }},
        {"int", [](SFSObject& o, const std::string& k) { o.PutInt(k, INT_MIN); }},
        {"long", [](SFSObject& o, const std::string& k) { o.PutLong(k, LLONG_MIN); }},
        {"float", [](SFSObject& o, const std::string& k) { o.PutFloat(k, FLT_MAX); }},
        {"float nan", [&](SFSObject& o, const std::string& k) { o.PutFloat(k, floatNan); }},
        {"double nan", [&](SFSObject& o, const std::string& k) { o.PutDouble(k, nan); }},
        {"double -inf",
         [](SFSObject& o, const std::string& k) {
             o.PutDouble(k, -std::numeric_limits<double>::infinity());
         }},
        {"double -0", [](SFSObject& o, const std::string& k) { o.PutDouble(k, -0.0); }},
        {"double denormal",
         [](SFSObject& o, const std::string& k) {
             o.PutDouble(k, std::numeric_limits<double>::denorm_min());
         }},
        {"empty string", [](SFSObject& o, const std::string& k) { o.PutUtfString(k, ""); }},
        {"long utf-8 string", [&](SFSObject& o, const std::string& k) { o.PutUtfString(k, longText); }},
        {"string with a nul",
         [](SFSObject& o, const std::string& k) { o.PutUtfString(k, std::string("a\0b", 3)); }},
        {"bool array", [](SFSObject& o, const std::string& k) { o.PutBoolArray(k, {true, false}); }},
        {"byte array", [](SFSObject& o, const std::string& k) { o.PutByteArray(k, {0, 128, 255}); }},
        {"short array",
         [](SFSObject& o, const std::string& k) { o.PutShortArray(k, {SHRT_MIN, 0, SHRT_MAX}); }},
        {"int array", [](SFSObject& o, const std::string& k) { o.PutIntArray(k, {INT_MIN, INT_MAX}); }},
        {"empty int array", [](SFSObject& o, const std::string& k) { o.PutIntArray(k, {}); }},
        {"long array",
         [](SFSObject& o, const std::string& k) { o.PutLongArray(k, {LLONG_MIN, LLONG_MAX}); }},
        {"float array", [](SFSObject& o, const std::string& k) { o.PutFloatArray(k, {FLT_MIN, -1.5f}); }},
        {"double array",
         [](SFSObject& o, const std::string& k) { o.PutDoubleArray(k, {DBL_MAX, -DBL_MIN}); }},
        {"string array",
         [](SFSObject& o, const std::string& k) { o.PutUtfStringArray(k, {"", "Tài", "Xỉu"}); }},
        {"mixed array", [&](SFSObject& o, const std::string& k) { o.PutSFSArray(k, mixed); }},
        {"nested object", [&](SFSObject& o, const std::string& k) { o.PutSFSObject(k, inner); }},
    };
    auto sent = SFSObject::NewInstance();
    // The keys go in by the order of the table, which gives the key comparison below a fixed order
    // to hold the reply to.
    for (const Case& c : cases) c.put(*sent, c.key);

    client.Send(boost::make_shared<sfs::ExtensionRequest>("echo", sent));
    ASSERT_TRUE(PumpUntil({&client}, [&] { return !events.Replies("echo").empty(); }));
    const auto got = events.Replies("echo").front();

    EXPECT_EQ(got->GetKeys(), sent->GetKeys());  // order kept
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Types are compared apart from values: an int that came back as a long of the same value
        // would still be a fault in the crossing.
        EXPECT_EQ(got->GetDataType(c.key), sent->GetDataType(c.key));
    }
    EXPECT_EQ(got->GetDump(), sent->GetDump());
    EXPECT_EQ(*got->GetUtfString("long utf-8 string"), longText);
    // A NaN is unequal even to itself, so EXPECT_EQ would fail on a perfect copy; the bits also
    // show whether the payload 0x123 survived.
    EXPECT_TRUE(SameBits(*got->GetDouble("double nan"), nan));
    EXPECT_TRUE(SameBits(*got->GetFloat("float nan"), floatNan));
    // -0.0 == 0.0 holds, so the sign bit is the one thing that tells them apart.
    EXPECT_TRUE(std::signbit(*got->GetDouble("double -0")));
    // The length 3 is given outright, as a string built from the bare literal would stop at the
    // nul and hold just "a".
    EXPECT_EQ(*got->GetUtfString("string with a nul"), std::string("a\0b", 3));
}

TEST(TcpSession, LoginAndJoinBringTheRoomAndItsPlayers) {
    TcpZone zone;
    sfs::SmartFox an(false), binh(false);
    EventRecorder anEvents, binhEvents;
    anEvents.ListenToAll(an);
    binhEvents.ListenToAll(binh);

    auto dice = sfs::SFSArray::NewInstance();
    for (int face : {2, 2, 5}) dice->AddInt(face);
    auto limits = SFSObject::NewInstance();
    // 5000000000 is past what 32 bits hold, signed or not, so a long cut short on the way would
    // show.
    limits->PutLong("max", 5000000000LL);
    // The room exists before either client logs in, so they can learn of it from the login alone,
    // which the check of the "games" list relies on.
    const std::int32_t table = zone.Server().CreateRoom(
        {"Bàn 1", "games", true, 30,
         {boost::make_shared<RoomVariable>("dealerId", "654321"),
          boost::make_shared<RoomVariable>("dealerBalance", 1234567.9),
          boost::make_shared<RoomVariable>("matchState", 5),
          boost::make_shared<RoomVariable>("open", true),
          boost::make_shared<RoomVariable>("rollDice", dice),
          boost::make_shared<RoomVariable>("limits", limits)}});

    ASSERT_TRUE(zone.ConnectAndLogin(an, "an"));
    ASSERT_TRUE(zone.ConnectAndLogin(binh, "binh"));
    ASSERT_EQ(an.GetRoomListFromGroup("games").size(), 1u);

    const std::int32_t anId = an.MySelf()->Id();
    // The seat is set before anyone joins, so binh must get it along with the player already at
    // the table.
    zone.Server().SetUserVariables(anId, {boost::make_shared<UserVariable>("seat", 3)});
    // The order matters to the checks below: an sits first and sees binh enter, one
    // USER_ENTER_ROOM, while binh finds an already in the room.
    zone.Server().JoinRoom(anId, table);
    zone.Server().JoinRoom(binh.MySelf()->Id(), table);
    // Both clients are pumped, and the null checks come first because LastJoinedRoom may still be
    // empty; a user list of 2 means an has also heard of binh.
    ASSERT_TRUE(PumpUntil({&an, &binh}, [&] {
        return an.LastJoinedRoom() && binh.LastJoinedRoom() &&
               an.LastJoinedRoom()->UserList().size() == 2;
    }));

    const auto room = binh.LastJoinedRoom();
    EXPECT_EQ(room->Name(), "Bàn 1");
    EXPECT_EQ(*room->GetVariable("dealerId")->GetStringValue(), "654321");
    // Exact equality is meant: a double that crosses as its own bits needs no tolerance.
    EXPECT_EQ(*room->GetVariable("dealerBalance")->GetDoubleValue(), 1234567.9);
    EXPECT_EQ(*room->GetVariable("matchState")->GetIntValue(), 5);
    EXPECT_TRUE(*room->GetVariable("open")->GetBoolValue());
    EXPECT_EQ(*room->GetVariable("rollDice")->GetSFSArrayValue()->GetInt(2), 5);
    EXPECT_EQ(*room->GetVariable("limits")->GetSFSObjectValue()->GetLong("max"), 5000000000LL);
    // binh met an at the table with the seat the server gave it.
    const auto seated = room->GetUserByName("an");
    ASSERT_TRUE(seated);
    EXPECT_EQ(*seated->GetVariable("seat")->GetIntValue(), 3);
    EXPECT_EQ(anEvents.Of(SFSEvent::USER_ENTER_ROOM).size(), 1u);

    // A room-level request goes to the room the client sits in.
    auto bet = SFSObject::NewInstance();
    bet->PutLong("amount", 100000);
    binh.Send(boost::make_shared<sfs::ExtensionRequest>("echo", bet, room));
    ASSERT_TRUE(PumpUntil({&binh}, [&] { return !binhEvents.Replies("echo").empty(); }));
    // The room id is read from the request as the zone recorded it, since the echo alone would not
    // show which room it was sent to.
    EXPECT_EQ(zone.Test().ExtensionRequests("echo").back().message.roomId, table);
}

// A reply the handler asks for first goes out while the handler runs; what the handler
// asks for after it, and a reply asked for after another operation, keep their places,
// and each reply carries its parameters as they were when it was asked for.
TEST(TcpSession, RepliesKeepTheirPlaceAmongTheHandlersOperations) {
    TcpZone zone;
    const std::int32_t table = zone.Server().CreateRoom({"Bàn 1", "games", true, 30, {}});
    zone.Test().SetExtensionScript(
        "sit", [table](sfs::ZoneServer& server, const sfs::ExtensionCall& call) {
            // One object serves all three replies and is changed between them; if a reply kept
            // hold of it rather than its content, "first" could arrive with a later step.
            auto params = SFSObject::NewInstance();
            params->PutInt("step", 1);
            server.SendExtensionResponse(call.userId, "first", params);
            params->PutInt("step", 2);  // after the reply was asked for: not in it
            server.JoinRoom(call.userId, table);
            // This reply follows a join, so it may not overtake it: the client has to see the room
            // before "second".
            server.SendExtensionResponse(call.userId, "second", params);
            params->PutInt("step", 3);
            server.SendExtensionResponseToRoom(table, "third", params);
        });
    sfs::SmartFox an(false);
    EventRecorder events;
    ASSERT_TRUE(zone.ConnectAndLogin(an, "an"));
    // Listening starts after the login, so the record holds what "sit" caused and not the events
    // of logging in.
    events.ListenToAll(an);

    an.Send(boost::make_shared<sfs::ExtensionRequest>("sit"));
    // "third" is asked for last, so once it is in, the others should be too, and the order can be
    // read from the record.
    ASSERT_TRUE(PumpUntil({&an}, [&] { return !events.Replies("third").empty(); }));

    std::vector<std::string> seen;
    // Joins and replies are put into one list because the test is about their order relative to
    // each other; other events are passed over.
    for (const auto& entry : events.Entries()) {
        if (entry.type == *SFSEvent::EXTENSION_RESPONSE)
            seen.push_back(*entry.params->Get<std::string>("cmd"));
        else if (entry.type == *SFSEvent::ROOM_JOIN)
            seen.push_back("join");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "join", "second", "third"}));
    EXPECT_EQ(*events.Replies("first")[0]->GetInt("step"), 1);
    EXPECT_EQ(*events.Replies("second")[0]->GetInt("step"), 2);
    EXPECT_EQ(*events.Replies("third")[0]->GetInt("step"), 3);
}

// A port no one listens on: bound once, then let go.
int FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(
        io, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    // The port is read while the acceptor is still open; its destructor closes it on return, and a
    // connect to that port is then refused.
    return acceptor.local_endpoint().port();
}

TEST(TcpSession, AConnectThatFailsOrIsTurnedDownIsAFailedConnection) {
    struct Case {
        const char* name;
        bool listening;
    };
    for (const Case& c : {Case{"nobody listens", false}, Case{"the server turns it down", true}}) {
        SCOPED_TRACE(c.name);
        TcpZone zone;
        // Set for both cases, though it decides just the second: in the first the client goes to a
        // port where this zone does not listen.
        zone.Test().SetAcceptConnections(false);
        sfs::SmartFox client(false);
        EventRecorder events;
        events.ListenToAll(client);

        client.Connect("127.0.0.1", c.listening ? zone.Port() : FreePort());
        // A failed attempt is also reported as CONNECTION, with "success" false, so the wait is
        // for the event and not for IsConnected.
        ASSERT_TRUE(PumpUntil({&client}, [&] { return !events.Of(SFSEvent::CONNECTION).empty(); }));
        auto params = events.Only(SFSEvent::CONNECTION);
        EXPECT_FALSE(*params->Get<bool>("success"));
        EXPECT_FALSE(params->Get<std::string>("error")->empty());
        EXPECT_FALSE(client.IsConnected());

        // The failed attempt left nothing behind.
        zone.Test().SetAcceptConnections(true);
        // The same client object tries again, so a socket or state left over from the failure
        // would show here.
        EXPECT_TRUE(zone.ConnectAndLogin(client, "an"));
    }
}

TEST(TcpSession, TheServersLastWordArrivesBeforeTheConnectionEnds) {
    struct Case {
        const char* name;
        std::function<void(TcpZone&, std::int32_t)> end;
        std::string reason;
    };
    // The reason tells whether the last message got through: a connection that merely ends is
    // reported as UNKNOWN, so KICK can only come from what the server sent before closing.
    const std::vector<Case> cases = {
        {"a kick",
         [](TcpZone& zone, std::int32_t id) {
             zone.Server().DisconnectUser(id, sfs::ClientDisconnectionReason::KICK);
         },
         sfs::ClientDisconnectionReason::KICK},
        {"the server closes", [](TcpZone& zone, std::int32_t) { zone.Server().Close(); },
         sfs::ClientDisconnectionReason::UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcpZone zone;
        sfs::SmartFox client(false);
        EventRecorder events;
        events.ListenToAll(client);
        ASSERT_TRUE(zone.ConnectAndLogin(client, "an"));

        // The id is fetched while the client is still logged in, as the call itself ends the
        // session.
        c.end(zone, client.MySelf()->Id());
        ASSERT_TRUE(PumpUntil({&client}, [&] { return !client.IsConnected(); }));
        EXPECT_EQ(*events.Only(SFSEvent::CONNECTION_LOST)->Get<std::string>("reason"), c.reason);
    }
}

TEST(TcpSession, AClientThatDisconnectsLeavesTheZone) {
    TcpZone zone;
    sfs::SmartFox client(false);
    ASSERT_TRUE(zone.ConnectAndLogin(client, "an"));
    client.Disconnect();
    // The client is not in the pump list, so Disconnect must reach the server with no further
    // pumping. "an" was the one user, so an empty list means it has left.
    ASSERT_TRUE(PumpUntil({}, [&] { return zone.Server().Users().empty(); }));
}

}  // namespace
