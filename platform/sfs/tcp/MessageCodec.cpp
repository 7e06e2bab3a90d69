/*
 * Turns messages into bytes and back as a flat run of fields without names or tags, so each write
 * function and its read partner must handle the same fields in the same order. No field depends on
 * the kind: even a PONG carries a user, a room and its lists. A list travels as a 32-bit count and
 * then its entries. Decoding checks the kind first and then reads straight through without testing
 * single fields; the closing AtEnd decides whether the whole body is accepted.
 */
#include "sfs/tcp/MessageCodec.h"

#include "sfs/tcp/ValueCodec.h"

namespace sfs {

namespace {

// The highest kind each decoder accepts. A kind with a larger value would still be encoded but
// refused on arrival until the matching bound is raised.
constexpr auto kLastClientKind = ClientMessage::Kind::PING;
constexpr auto kLastServerKind = ServerMessage::Kind::PONG;

// The leading flag keeps a null object apart from one that is present but empty.
void WriteParams(WireWriter& out, const boost::shared_ptr<SFSObject>& params) {
    out.Bool(params != nullptr);
    if (params) ValueCodec::WriteObject(out, *params);
}

boost::shared_ptr<SFSObject> ReadParams(WireReader& in) {
    return in.Bool() ? ValueCodec::ReadObject(in, 1) : nullptr;
}

template <class V>
void WriteVariables(WireWriter& out, const std::vector<boost::shared_ptr<V>>& variables) {
    // The count is known only once the nulls have been skipped, so its place is reserved here and
    // patched at the end: three entries with one null give 2. Writing variables.size() instead
    // would send the reader looking for an entry that is not there.
    const std::size_t at = out.Size();
    out.U32(0);
    std::uint32_t count = 0;
    for (const auto& v : variables) {
        if (!v) continue;  // as a clone drops them
        ValueCodec::WriteVariable(out, *v);
        ++count;
    }
    out.PatchU32(at, count);
}

// Into the caller's list, which is new, so nothing is built twice.
template <class V>
void ReadVariables(WireReader& in, std::vector<boost::shared_ptr<V>>& variables) {
    const std::uint32_t count = in.U32();
    // Tests the claimed count against the bytes left, at 5 or more for each variable, before the
    // loop trusts it.
    if (!in.CanHold(count, 5)) return;
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        if (auto v = ValueCodec::ReadVariable<V>(in)) variables.push_back(std::move(v));
    }
}

void WriteUser(WireWriter& out, const UserSnapshot& user) {
    out.I32(user.id);
    out.String(user.name);
    WriteVariables(out, user.variables);
}

// Read into the caller's snapshot, which is new, so nothing is built twice.
void ReadUser(WireReader& in, UserSnapshot& user) {
    user.id = in.I32();
    in.StringInto(user.name);
    ReadVariables(in, user.variables);
}

void WriteRoom(WireWriter& out, const RoomSnapshot& room) {
    out.I32(room.id);
    out.String(room.name);
    out.String(room.groupId);
    out.Bool(room.isGame);
    out.I32(room.maxUsers);
    // Sent as its own field, not derived from the list below, so the receiver gets the sender's
    // number even where the two differ.
    out.I32(room.userCount);
    WriteVariables(out, room.variables);
    out.U32(static_cast<std::uint32_t>(room.users.size()));
    for (const auto& user : room.users) WriteUser(out, user);
}

void ReadRoom(WireReader& in, RoomSnapshot& room) {
    room.id = in.I32();
    in.StringInto(room.name);
    in.StringInto(room.groupId);
    room.isGame = in.Bool();
    room.maxUsers = in.I32();
    room.userCount = in.I32();
    ReadVariables(in, room.variables);
    const std::uint32_t users = in.U32();
    // 12 bytes is the smallest user: 4 each for the id, the name's length and the variable count.
    if (!in.CanHold(users, 12)) return;
    // The entry is appended before it is read, so a failure midway leaves a partly filled user at
    // the end of the list.
    for (std::uint32_t i = 0; i < users && in.Ok(); ++i) ReadUser(in, room.users.emplace_back());
}

template <class Kind>
bool ReadKind(WireReader& in, Kind last, Kind& kind) {
    const std::uint8_t raw = in.U8();
    // The raw byte is checked before the cast, so `kind` is never set past `last`; on refusal it
    // keeps its earlier value.
    if (!in.Ok() || raw > static_cast<std::uint8_t>(last)) {
        in.Fail();
        return false;
    }
    kind = static_cast<Kind>(raw);
    return true;
}

}  // namespace

void MessageCodec::EncodeInto(const ClientMessage& message, WireWriter& writer) {
    writer.U8(static_cast<std::uint8_t>(message.kind));
    writer.String(message.zone);
    writer.String(message.userName);
    writer.String(message.password);
    writer.String(message.command);
    writer.String(message.text);
    writer.I32(message.roomId);
    WriteParams(writer, message.params);
    WriteVariables(writer, message.variables);
    writer.I32(message.sequence);
}

void MessageCodec::EncodeInto(const ServerMessage& message, WireWriter& writer) {
    writer.U8(static_cast<std::uint8_t>(message.kind));
    writer.String(message.text);
    writer.I32(message.errorCode);
    writer.I32(message.roomId);
    writer.I32(message.userCount);
    writer.I32(message.invitationId);
    writer.I32(message.reply);
    writer.I32(message.sequence);
    WriteParams(writer, message.params);
    WriteUser(writer, message.user);
    WriteRoom(writer, message.room);
    writer.U32(static_cast<std::uint32_t>(message.rooms.size()));
    for (const auto& room : message.rooms) WriteRoom(writer, room);
    WriteVariables(writer, message.roomVariables);
    WriteVariables(writer, message.userVariables);
}

std::optional<ClientMessage> MessageCodec::DecodeClient(const std::uint8_t* data,
                                                        std::size_t size,
                                                        std::uint64_t maxValues) {
    // Built inside the optional, so a good message is returned without being copied; a refused one
    // is dropped with whatever it had taken in.
    std::optional<ClientMessage> message(std::in_place);
    if (!DecodeClientInto(data, size, maxValues, *message)) return std::nullopt;
    return message;
}

bool MessageCodec::DecodeClientInto(const std::uint8_t* data, std::size_t size,
                                    std::uint64_t maxValues, ClientMessage& message) {
    WireReader in(data, size);
    // Set before the first read, so it covers both the params and the variables. DecodeServerInto
    // sets no such limit.
    in.LimitValues(maxValues);
    if (!ReadKind(in, kLastClientKind, message.kind)) return false;
    in.StringInto(message.zone);
    in.StringInto(message.userName);
    in.StringInto(message.password);
    in.StringInto(message.command);
    in.StringInto(message.text);
    message.roomId = in.I32();
    message.params = ReadParams(in);
    ReadVariables(in, message.variables);
    message.sequence = in.I32();
    return in.AtEnd();
}

std::optional<ServerMessage> MessageCodec::DecodeServer(const std::uint8_t* data,
                                                        std::size_t size) {
    std::optional<ServerMessage> message(std::in_place);
    if (!DecodeServerInto(data, size, *message)) return std::nullopt;
    return message;
}

bool MessageCodec::DecodeServerInto(const std::uint8_t* data, std::size_t size,
                                    ServerMessage& message) {
    WireReader in(data, size);
    if (!ReadKind(in, kLastServerKind, message.kind)) return false;
    in.StringInto(message.text);
    message.errorCode = in.I32();
    message.roomId = in.I32();
    message.userCount = in.I32();
    message.invitationId = in.I32();
    message.reply = in.I32();
    message.sequence = in.I32();
    message.params = ReadParams(in);
    ReadUser(in, message.user);
    ReadRoom(in, message.room);
    const std::uint32_t rooms = in.U32();
    // 29 bytes is the smallest room: 4 for the id, 8 for the lengths of two strings, 1 for the
    // flag, 8 for the two user numbers and 8 for the counts of its two lists.
    if (in.CanHold(rooms, 29)) {
        for (std::uint32_t i = 0; i < rooms && in.Ok(); ++i) ReadRoom(in, message.rooms.emplace_back());
    }
    ReadVariables(in, message.roomVariables);
    ReadVariables(in, message.userVariables);
    return in.AtEnd();
}

}  // namespace sfs
