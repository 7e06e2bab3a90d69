// The message encoding of the TCP transport: every field survives, and a body that is
// cut, padded or forged is refused rather than half read.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/tcp/MessageCodec.h"
#include "sfs/tcp/ValueCodec.h"
#include "sfs/tcp/WireWriter.h"

using sfs::ClientMessage;
using sfs::MessageCodec;
using sfs::RoomVariable;
using sfs::ServerMessage;
using sfs::UserVariable;
using sfs::WireWriter;

namespace {

// The overloads build on each other: a user's text contains its variables, a room's contains its
// users, and a message's contains both. One string comparison therefore reaches the nested values
// too.
std::string Dump(const std::vector<boost::shared_ptr<RoomVariable>>& variables) {
    std::string text;
    for (const auto& v : variables) text += v->GetDump() + ";";
    return text;
}
std::string Dump(const std::vector<boost::shared_ptr<UserVariable>>& variables) {
    std::string text;
    for (const auto& v : variables) text += v->GetDump() + ";";
    return text;
}
std::string Dump(const sfs::UserSnapshot& user) {
    return std::to_string(user.id) + " " + user.name + " {" + Dump(user.variables) + "}";
}
std::string Dump(const sfs::RoomSnapshot& room) {
    std::string text = std::to_string(room.id) + " " + room.name + " " + room.groupId + " " +
                       std::to_string(room.isGame) + " " + std::to_string(room.maxUsers) + " " +
                       std::to_string(room.userCount) + " {" + Dump(room.variables) + "} [";
    for (const auto& user : room.users) text += Dump(user) + ",";
    return text + "]";
}
// Every field, so two messages with the same text are the same message.
std::string Dump(const ServerMessage& m) {
    // `params` may be null and then prints as "no params", so an object lost or invented on the
    // way shows up as a difference.
    std::string text = std::string(ServerMessage::KindName(m.kind)) + "|" + m.text + "|" +
                       std::to_string(m.errorCode) + "|" + std::to_string(m.roomId) + "|" +
                       std::to_string(m.userCount) + "|" + std::to_string(m.invitationId) + "|" +
                       std::to_string(m.reply) + "|" + std::to_string(m.sequence) + "|" +
                       (m.params ? m.params->GetDump() : "no params") + "|" + Dump(m.user) + "|" +
                       Dump(m.room) + "|";
    for (const auto& room : m.rooms) text += Dump(room) + "/";
    return text + "|" + Dump(m.roomVariables) + "|" + Dump(m.userVariables);
}

// Values at the edges of their encodings: the smallest long, a negative short, an empty string
// beside one with multi-byte characters, a null inside a list, and the bytes 0 and 255.
boost::shared_ptr<sfs::SFSObject> Params() {
    auto params = sfs::SFSObject::NewInstance();
    params->PutLong("coin", LLONG_MIN);
    params->PutShort("seat", -7);
    params->PutUtfStringArray("names", {"", "Nhà cái"});
    auto nested = sfs::SFSArray::NewInstance();
    nested->AddNull();
    nested->AddByteArray({0, 255});
    params->PutSFSArray("rows", nested);
    return params;
}

// An int, a double, a bool, an object and, last, a variable built from its name alone. That one
// has to arrive without a value rather than be left out.
std::vector<boost::shared_ptr<UserVariable>> PlayerVariables() {
    auto badge = sfs::SFSObject::NewInstance();
    badge->PutBool("vip", true);
    return {boost::make_shared<UserVariable>("level", 12),
            boost::make_shared<UserVariable>("balance", 1234567.5),
            boost::make_shared<UserVariable>("away", false),
            boost::make_shared<UserVariable>("badge", badge),
            boost::make_shared<UserVariable>("gone")};
}

sfs::RoomSnapshot Table() {
    auto dice = sfs::SFSArray::NewInstance();
    for (int face : {2, 2, 5}) dice->AddInt(face);
    sfs::RoomSnapshot room;
    room.id = 4;
    room.name = "Bàn 1";
    room.groupId = "games";
    room.isGame = true;
    room.maxUsers = 30;
    room.userCount = 2;
    room.variables = {boost::make_shared<RoomVariable>("dealerId", "654321"),
                      boost::make_shared<RoomVariable>("rollDice", dice),
                      boost::make_shared<RoomVariable>("matchState", 5)};
    // One user carries variables and the other has none, so an empty list inside a nested record
    // is covered as well.
    room.users = {{7, "an", PlayerVariables()}, {8, "binh", {}}};
    return room;
}

TEST(WireCodec, EveryFieldOfAServerMessageSurvives) {
    // The factories fill different fields, so the messages cover together what no single one does.
    // Two rooms in the login make the decoder find where the first ends, and INT_MIN and INT_MAX
    // check that 32-bit fields keep their full signed range.
    std::vector<ServerMessage> messages = {
        ServerMessage::Login({7, "an", PlayerVariables()}, "Tolvane", {Table(), Table()}, Params()),
        ServerMessage::RoomJoin(Table()),
        ServerMessage::RoomVariablesUpdate(4, Table().variables),
        ServerMessage::UserVariablesUpdate(7, "an", PlayerVariables()),
        ServerMessage::Invitation(9, {8, "binh", {}}, Params()),
        ServerMessage::InvitationReply({8, "binh", {}}, 1, nullptr),
        ServerMessage::LoginError(INT_MIN, "Sai mật khẩu"),
        ServerMessage::Pong(INT_MAX),
    };
    // Clearing `params` by hand makes this the null case whatever the factory put there. A missing
    // object has to stay missing and not come back as an empty one.
    ServerMessage withoutParams = ServerMessage::Pong(1);
    withoutParams.params.reset();
    messages.push_back(withoutParams);

    for (const ServerMessage& sent : messages) {
        SCOPED_TRACE(ServerMessage::KindName(sent.kind));
        std::vector<std::uint8_t> body;
        MessageCodec::Encode(sent, body);
        auto received = MessageCodec::DecodeServer(body.data(), body.size());
        // A refused body gives an empty result, so the test stops here instead of dereferencing it
        // below.
        ASSERT_TRUE(received);
        EXPECT_EQ(Dump(*received), Dump(sent));
    }
}

// A sender keeps one frame buffer: whatever the frames before left in it, a frame is
// its header and its body alone.
TEST(WireCodec, AFrameBuiltInAReusedBufferIsItsHeaderAndBodyAlone) {
    // Long messages alternate with short ones. After the login, the buffer holds far more than a
    // pong needs, so a frame that was written without cutting the buffer to size would trail bytes
    // of the one before.
    const std::vector<ServerMessage> messages = {
        ServerMessage::Login({7, "an", PlayerVariables()}, "Tolvane", {Table(), Table()}, Params()),
        ServerMessage::Pong(1),
        ServerMessage::RoomJoin(Table()),
        ServerMessage::ExtensionResponse("bet", Params(), 4),
        ServerMessage::Logout(),
    };
    std::vector<std::uint8_t> kept;
    for (const ServerMessage& message : messages) {
        SCOPED_TRACE(ServerMessage::KindName(message.kind));
        std::vector<std::uint8_t> body;
        MessageCodec::Encode(message, body);
        // The header is the length of the body in four bytes, highest first, and leaves out the
        // header itself. A body of 300 bytes gives 0, 0, 1, 44, since 300 = 1 * 256 + 44.
        std::vector<std::uint8_t> expected = {
            static_cast<std::uint8_t>(body.size() >> 24), static_cast<std::uint8_t>(body.size() >> 16),
            static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size())};
        expected.insert(expected.end(), body.begin(), body.end());
        // `kept` is deliberately not cleared between rounds. Frame takes no buffer from the caller
        // and has to give the same bytes.
        MessageCodec::FrameInto(message, kept);
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(MessageCodec::Frame(message), expected);
    }
}

TEST(WireCodec, EveryFieldOfAClientMessageSurvives) {
    // The fields are filled without regard to what a login needs, because the codec has to carry
    // them whatever the kind says.
    ClientMessage sent;
    sent.kind = ClientMessage::Kind::LOGIN;
    sent.zone = "Tolvane";
    sent.userName = "an";
    // The explicit length keeps the NUL in the middle: t, o, k, NUL, e, n. Built from the literal
    // alone the string would end after "tok", and a codec that took strings as NUL-terminated
    // would go unnoticed.
    sent.password = std::string("tok\0en", 6);
    sent.command = "bet";
    sent.text = "xin chào";
    sent.roomId = INT_MAX;
    sent.params = Params();
    sent.variables = PlayerVariables();
    sent.sequence = -3;

    std::vector<std::uint8_t> body;
    MessageCodec::Encode(sent, body);
    auto got = MessageCodec::DecodeClient(body.data(), body.size());
    ASSERT_TRUE(got);
    // Client messages have no Dump overload here, so the fields are compared one by one. A field
    // added to ClientMessage needs its own line in this list, or its loss would not be seen.
    EXPECT_EQ(got->kind, sent.kind);
    EXPECT_EQ(got->zone, sent.zone);
    EXPECT_EQ(got->userName, sent.userName);
    EXPECT_EQ(got->password, sent.password);
    EXPECT_EQ(got->command, sent.command);
    EXPECT_EQ(got->text, sent.text);
    EXPECT_EQ(got->roomId, sent.roomId);
    EXPECT_EQ(got->params->GetDump(), sent.params->GetDump());
    EXPECT_EQ(Dump(got->variables), Dump(sent.variables));
    EXPECT_EQ(got->sequence, sent.sequence);
}

// Each type is read by a path of its own, straight into its place in the container: a
// value of every type arrives with its type and value as an object's entry and as an
// array's element, nested, and a body cut anywhere inside them is refused.
TEST(WireCodec, AValueOfEveryTypeSurvivesInObjectsAndArrays) {
    const std::string longText(40, 'x');  // past a short string's inline room
    auto every = sfs::SFSObject::NewInstance();
    every->PutNull("null");
    every->PutBool("bool", true);
    every->PutByte("byte", 255);
    every->PutShort("short", -32768);
    every->PutInt("int", INT_MIN);
    every->PutLong("long", LLONG_MAX);
    every->PutFloat("float", -1.5f);
    every->PutDouble("double", 1e300);
    every->PutUtfString("empty", "");
    every->PutUtfString("text", longText);
    every->PutBoolArray("bools", {true, false, true});
    // An empty list is a value too: its key has to arrive with the byte array type and no
    // elements.
    every->PutByteArray("bytes", {});
    every->PutShortArray("shorts", {-1, 2});
    every->PutIntArray("ints", {INT_MAX});
    every->PutLongArray("longs", {LLONG_MIN, 0});
    every->PutFloatArray("floats", {0.25f});
    every->PutDoubleArray("doubles", {-0.0, 2.5});
    every->PutUtfStringArray("texts", {"", longText, "Nhà cái"});
    auto elements = sfs::SFSArray::NewInstance();
    elements->AddNull();
    elements->AddBool(false);
    elements->AddByte(7);
    elements->AddShort(300);
    elements->AddInt(-5);
    // 2^40 has only zeros in its low 32 bits, so a long cut down to an int would arrive as 0.
    elements->AddLong(1LL << 40);
    elements->AddFloat(3.5f);
    elements->AddDouble(-2.25);
    elements->AddUtfString(longText);
    elements->AddIntArray({1, 2, 3});
    elements->AddUtfStringArray({"a"});
    auto inner = sfs::SFSObject::NewInstance();
    inner->PutUtfString("name", longText);
    inner->PutInt("seat", 3);
    elements->AddSFSObject(inner);
    every->PutSFSArray("array", elements);
    auto wrapped = sfs::SFSObject::NewInstance();
    // `inner` already sits in `elements`, so this second place gets a copy and the two containers
    // do not share one object.
    wrapped->PutSFSObject("inner", inner->Clone());
    wrapped->PutSFSArray("empty array", sfs::SFSArray::NewInstance());
    every->PutSFSObject("object", wrapped);

    ClientMessage sent;
    sent.kind = ClientMessage::Kind::EXTENSION;
    sent.command = "bet";
    sent.params = every;
    std::vector<std::uint8_t> body;
    MessageCodec::Encode(sent, body);
    auto got = MessageCodec::DecodeClient(body.data(), body.size());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->params->GetDump(), every->GetDump());
    // The key lists have to match before the loop runs, so that it asks the received object only
    // for keys it has.
    ASSERT_EQ(got->params->GetKeys(), every->GetKeys());
    // Types are checked apart from the dump, because a text need not tell an int from a long with
    // the same digits.
    for (const std::string& key : every->GetKeys()) {
        EXPECT_EQ(got->params->GetDataType(key), every->GetDataType(key)) << key;
    }
    EXPECT_EQ(*got->params->GetUtfString("text"), longText);
    // Runs through each proper prefix, from the empty body to one byte short. The bytes past the
    // cut are still in memory, so a decoder that read beyond `size` would find a whole message and
    // accept it.
    for (std::size_t size = 0; size < body.size(); ++size) {
        EXPECT_FALSE(MessageCodec::DecodeClient(body.data(), size)) << "cut to " << size;
    }
}

TEST(WireCodec, ACutOrPaddedBodyIsRefused) {
    std::vector<std::uint8_t> body;
    MessageCodec::Encode(ServerMessage::RoomJoin(Table()), body);
    for (std::size_t size = 0; size < body.size(); ++size) {
        EXPECT_FALSE(MessageCodec::DecodeServer(body.data(), size)) << "cut to " << size;
    }
    // One zero byte after a complete message. The decoder has to use up the whole body, not just
    // find a valid message at its start.
    body.push_back(0);
    EXPECT_FALSE(MessageCodec::DecodeServer(body.data(), body.size()));
}

// A client body whose parameters object is written by hand.
std::vector<std::uint8_t> ExtensionBody(const std::function<void(WireWriter&)>& writeParams,
                                        std::uint8_t kind = 2) {
    // The order follows the codec's layout for a client message: kind, five strings, room id, a
    // flag for the parameters object, the object, then the variable count and the sequence.
    // `writeParams` has to begin with the object's entry count. This copy must be kept in step
    // with the codec by hand; if it drifted, every body from here would be refused, and the
    // accepted cases of the tables would fail and show it.
    WireWriter out;
    out.U8(kind);
    for (int i = 0; i < 5; ++i) out.String("");
    out.I32(-1);
    out.Bool(true);
    writeParams(out);
    out.U32(0);  // variables
    out.I32(0);  // sequence
    return out.Bytes();
}

// Builds a chain of objects in which the outermost counts as the first. Nested(3) runs the loop
// for i = 1 and 2 and gives parameters holding "n", which holds another "n". With 0 or 1 the loop
// does not run and the parameters are just empty.
std::vector<std::uint8_t> Nested(int objects) {
    auto params = sfs::SFSObject::NewInstance();
    auto inner = params;
    for (int i = 1; i < objects; ++i) {
        auto next = sfs::SFSObject::NewInstance();
        inner->PutSFSObject("n", next);
        inner = next;
    }
    ClientMessage message;
    message.kind = ClientMessage::Kind::EXTENSION;
    message.params = params;
    std::vector<std::uint8_t> body;
    MessageCodec::Encode(message, body);
    return body;
}

TEST(WireCodec, ForgedBodiesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        bool accepted;
    };
    // Parameters with a single entry "k": the count 1, the key, the tag, then whatever `value`
    // writes. The tag and the bytes after it can thus disagree, which the container classes would
    // not produce.
    auto oneEntry = [](std::uint8_t tag, const std::function<void(WireWriter&)>& value) {
        return ExtensionBody([=](WireWriter& out) {
            out.U32(1);
            out.String("k");
            out.U8(tag);
            value(out);
        });
    };
    // The accepted cases prove the hand-written layout, so that a refusal comes from the fault the
    // case names. Lengths and counts are mere claims: after the string length 1000 or the count
    // 0x10000000 only 8 bytes are left, the variable count and the sequence, and so the claim
    // cannot be met. The two depth cases pin the limit from both sides.
    const std::vector<Case> cases = {
        {"a well-formed int", oneEntry(4, [](WireWriter& out) { out.I32(5); }), true},
        {"an unknown message kind", ExtensionBody([](WireWriter& out) { out.U32(0); }, 7), false},
        {"an unknown value tag", oneEntry(19, [](WireWriter&) {}), false},
        {"a boolean byte of 2", oneEntry(1, [](WireWriter& out) { out.U8(2); }), false},
        {"a string longer than the body", oneEntry(8, [](WireWriter& out) { out.U32(1000); }),
         false},
        {"an array count the body cannot hold",
         oneEntry(13, [](WireWriter& out) { out.U32(0x10000000); }), false},
        {"an object count the body cannot hold",
         ExtensionBody([](WireWriter& out) { out.U32(0xFFFFFFFF); }), false},
        {"a repeated key", ExtensionBody([](WireWriter& out) {
             // Tag 0 is a null and has no value bytes, so each entry is only its key and tag, and
             // the repeat is the one thing wrong with this body.
             out.U32(2);
             for (int i = 0; i < 2; ++i) {
                 out.String("k");
                 out.U8(0);
             }
         }),
         false},
        {"containers nested as deep as allowed", Nested(sfs::ValueCodec::kMaxDepth), true},
        {"containers nested deeper", Nested(sfs::ValueCodec::kMaxDepth + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageCodec::DecodeClient(c.body.data(), c.body.size()).has_value(), c.accepted);
    }
}

// A few keys are compared one by one and many through a set: both refuse a key seen
// before, wherever it repeats, and neither refuses distinct keys.
TEST(WireCodec, ARepeatedKeyIsRefusedInObjectsOfAnySize) {
    // `count` keys "k0", "k1"..., except that key `repeat` is a copy of key `of`.
    auto object = [](std::uint32_t count, int repeat, int of) {
        return ExtensionBody([=](WireWriter& out) {
            out.U32(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                // object(3, 2, 0) writes k0, k1, k0, because position 2 takes the name of position
                // 0. A `repeat` of -1 equals no position and leaves the names distinct.
                const int name = static_cast<int>(i) == repeat ? of : static_cast<int>(i);
                out.String("k" + std::to_string(name));
                out.U8(4);
                out.I32(static_cast<std::int32_t>(i));
            }
        });
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        bool accepted;
    };
    // The copy is placed both next to its original and far from it, in small and large objects:
    // with 16 keys it follows directly, with 17 it is 16 places away. The accepted sizes show that
    // a large object is not refused for its size alone.
    const std::vector<Case> cases = {
        {"3 distinct keys", object(3, -1, 0), true},
        {"3 keys, the last a copy of the first", object(3, 2, 0), false},
        {"16 keys, the last a copy of the one before", object(16, 15, 14), false},
        {"17 keys, the last a copy of the first", object(17, 16, 0), false},
        {"17 distinct keys", object(17, -1, 0), true},
        {"200 distinct keys", object(200, -1, 0), true},
        {"200 keys, one in the middle a copy of the one before", object(200, 100, 99), false},
        {"200 keys, the last a copy of the first", object(200, 199, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = MessageCodec::DecodeClient(c.body.data(), c.body.size());
        // This has to stop the test on a mismatch, since an accepted case dereferences the result
        // below. A refused body has no entries to look at and ends its round here.
        ASSERT_EQ(decoded.has_value(), c.accepted);
        if (!c.accepted) continue;
        // Every entry arrives, in its order.
        const auto keys = decoded->params->GetKeys();
        // With distinct names, the entry at position i is "k" plus i with the value i, so one
        // index checks name, order and value together.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i], "k" + std::to_string(i));
            EXPECT_EQ(*decoded->params->GetInt(keys[i]), static_cast<std::int32_t>(i));
        }
    }
}

// The bound counts every value, list elements included, whatever the bytes: a body of
// a thousand one-byte nulls costs as much to decode as a thousand values of any kind.
TEST(WireCodec, ABodyOfMoreValuesThanTheBoundIsRefused) {
    // Parameters with one list under "k", whose elements are each `elementBytes` copies of
    // `elementByte`. Four zero bytes make the int 0 in an int list; in an array a single zero byte
    // is the tag of a null, which is a complete element.
    auto oneList = [](std::uint8_t tag, std::uint32_t count, std::uint8_t elementByte,
                      std::size_t elementBytes) {
        return ExtensionBody([=](WireWriter& out) {
            out.U32(1);
            out.String("k");
            out.U8(tag);
            out.U32(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                for (std::size_t b = 0; b < elementBytes; ++b) out.U8(elementByte);
            }
        });
    };
    // The tags are written out as numbers, so a change of the wire format makes the accepted cases
    // fail instead of moving along with it.
    constexpr std::uint8_t kIntArray = 12;
    constexpr std::uint8_t kArray = 17;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        std::uint64_t bound;
        bool accepted;
    };
    // The list counts as a value itself: 7 elements and the list make 8 and pass a bound of 8,
    // while 8 elements make 9 and do not. The parameters object around the list is not counted, or
    // the first case would already be refused. A bound of 0 means no limit.
    const std::vector<Case> cases = {
        {"an int list at the bound (the list and its 7)", oneList(kIntArray, 7, 0, 4), 8, true},
        {"an int list one past it", oneList(kIntArray, 8, 0, 4), 8, false},
        {"an array of nulls at the bound", oneList(kArray, 7, 0, 1), 8, true},
        {"an array of nulls one past it", oneList(kArray, 8, 0, 1), 8, false},
        {"a thousand nulls", oneList(kArray, 1000, 0, 1), 8, false},
        {"a thousand nulls, no bound", oneList(kArray, 1000, 0, 1), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageCodec::DecodeClient(c.body.data(), c.body.size(), c.bound).has_value(),
                  c.accepted);
    }
}

TEST(WireCodec, AVariableOfATypeVariablesCannotHoldIsRefused) {
    // A room variable holding a Short: no variable constructor makes one.
    std::vector<std::uint8_t> good;
    MessageCodec::Encode(ServerMessage::RoomVariablesUpdate(1, {}), good);
    // Everything up to the room-variable count is the same as a message without variables.
    auto withSeat = [&good](sfs::SFSDataType type, const std::function<void(WireWriter&)>& value) {
        // `good` ends in two 4-byte counts, for room variables and user variables, both zero.
        // Cutting 8 bytes leaves the shared beginning, and the tail writes both counts again with
        // one room variable in between. A field added to the encoding after these counts would
        // change the 8.
        std::vector<std::uint8_t> body(good.begin(), good.end() - 8);
        WireWriter tail;
        tail.U32(1);
        tail.String("seat");
        tail.U8(static_cast<std::uint8_t>(type));
        value(tail);
        tail.U32(0);  // user variables
        body.insert(body.end(), tail.Bytes().begin(), tail.Bytes().end());
        return body;
    };
    const auto forged = withSeat(sfs::SFSDataType::SHORT, [](WireWriter& out) { out.I16(3); });
    EXPECT_FALSE(MessageCodec::DecodeServer(forged.data(), forged.size()));

    // The same bytes with an Int are the message it claims to be.
    const auto fixed = withSeat(sfs::SFSDataType::INT, [](WireWriter& out) { out.I32(3); });
    // Only the tag and the value differ from the refused body. If the layout built by `withSeat`
    // were wrong, this one would be refused too, so its success ties the refusal above to the
    // type.
    auto decoded = MessageCodec::DecodeServer(fixed.data(), fixed.size());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->roomVariables.size(), 1u);
    EXPECT_EQ(*decoded->roomVariables[0]->GetIntValue(), 3);
}

}  // namespace
