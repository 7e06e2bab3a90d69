/*
 * Turns values into tagged bytes and back. Writing visits the variant, puts a type tag first and
 * recurses through objects and arrays. Reading takes the tag as an index into the alternatives of
 * Value::Data, so their order must match the numbers of SFSDataType or values would come back as
 * another type. Containers recurse through ReadInto with a growing depth. The reader carries the
 * only error state: a refusal at any level fails it, the loops stop, and the half-built containers
 * are dropped on the way out.
 */
#include "sfs/tcp/ValueCodec.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <optional>
#include <tuple>
#include <string_view>
#include <type_traits>
#include <unordered_set>

namespace sfs {

namespace {

// Keys of an object up to this many are checked for repeats one by one.
constexpr std::uint32_t kLinearKeyCheck = 16;

// The type is matched exactly, so the width on the wire is that of T and no implicit conversion
// picks another. A type without a branch stops the build at the assertion.
template <class T>
void WriteScalar(WireWriter& out, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(v);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        out.U8(v);
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        out.I16(v);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out.I32(v);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out.I64(v);
    } else if constexpr (std::is_same_v<T, float>) {
        out.F32(v);
    } else if constexpr (std::is_same_v<T, double>) {
        out.F64(v);
    } else {
        static_assert(std::is_same_v<T, std::string>);
        out.String(v);
    }
}

// Must mirror WriteScalar branch for branch. A failed reader yields zero, false or an empty string
// here, so the result counts only if the reader is still Ok.
template <class T>
T ReadScalar(WireReader& in) {
    if constexpr (std::is_same_v<T, bool>) {
        return in.Bool();
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return in.U8();
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return in.I16();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return in.I32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return in.I64();
    } else if constexpr (std::is_same_v<T, float>) {
        return in.F32();
    } else if constexpr (std::is_same_v<T, double>) {
        return in.F64();
    } else {
        static_assert(std::is_same_v<T, std::string>);
        return in.String();
    }
}

// The least an element can take on the wire: a string is at least its length.
template <class T>
constexpr std::size_t MinWireBytes() {
    // An empty string is exactly its four-byte length. Bool has its own case because the language
    // does not fix its size, while the wire uses one byte; the other scalars are written at full
    // width.
    if constexpr (std::is_same_v<T, std::string>) {
        return 4;
    } else if constexpr (std::is_same_v<T, bool>) {
        return 1;
    } else {
        return sizeof(T);
    }
}

// A string is not a vector here, so it takes the scalar path.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Reads the value of alternative T into `out`, which holds a null: each value is built in
// its place in the container rather than moved there.
template <class T>
void ReadAlternative(WireReader& in, int depth, Value::Data& out) {
    // `out` is null already and the tag was the whole value.
    if constexpr (std::is_same_v<T, std::monostate>) {
        return;
    } else if constexpr (std::is_same_v<T, boost::shared_ptr<SFSObject>>) {
        // The container being opened counts towards the depth of what is inside it. A null result
        // means the reader has failed, and `out` stays null.
        if (auto object = ValueCodec::ReadObject(in, depth + 1)) out.emplace<T>(std::move(object));
    } else if constexpr (std::is_same_v<T, boost::shared_ptr<SFSArray>>) {
        if (auto array = ValueCodec::ReadArray(in, depth + 1)) out.emplace<T>(std::move(array));
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        const std::uint32_t count = in.U32();
        // Both checks come before the reserve, so a count alone cannot claim memory. Elements are
        // charged here because ReadScalar charges nothing: a list of 10 ints costs 11 values, one
        // taken in ReadInto for the list and 10 here.
        if (!in.CanHold(count, MinWireBytes<E>()) || !in.TakeValues(count)) return;
        T& list = out.emplace<T>();
        list.reserve(count);
        for (std::uint32_t i = 0; i < count && in.Ok(); ++i) list.push_back(ReadScalar<E>(in));
    } else {
        out.emplace<T>(ReadScalar<T>(in));
    }
}

// The variant's alternatives by index, so a tag read from the wire picks its reader
// with one look-up.
template <std::size_t... I>
void ReadByTag(WireReader& in, std::size_t tag, int depth, Value::Data& out,
               std::index_sequence<I...>) {
    using Reader = void (*)(WireReader&, int, Value::Data&);
    static constexpr Reader kReaders[] = {
        &ReadAlternative<std::variant_alternative_t<I, Value::Data>>...};
    // The tag is a raw byte from the wire, so it must be checked before it indexes the table.
    if (tag >= sizeof...(I)) return in.Fail();
    kReaders[tag](in, depth, out);
}

// The same seven types that WriteVariable can produce; a type added there must be added here, or
// its variables are refused on reading.
bool VariableCanHold(SFSDataType type) {
    switch (type) {
        case SFSDataType::NULL_VALUE:
        case SFSDataType::BOOL:
        case SFSDataType::INT:
        case SFSDataType::DOUBLE:
        case SFSDataType::UTF_STRING:
        case SFSDataType::SFS_OBJECT:
        case SFSDataType::SFS_ARRAY:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ValueCodec::Write(WireWriter& out, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out.U8(static_cast<std::uint8_t>(SFSDataType::NULL_VALUE));
            } else if constexpr (std::is_same_v<T, boost::shared_ptr<SFSObject>>) {
                // A null pointer goes out as a plain null value, so it is read back as null and
                // not as an empty object.
                if (!v) return out.U8(static_cast<std::uint8_t>(SFSDataType::NULL_VALUE));
                out.U8(static_cast<std::uint8_t>(SFSDataType::SFS_OBJECT));
                WriteObject(out, *v);
            } else if constexpr (std::is_same_v<T, boost::shared_ptr<SFSArray>>) {
                if (!v) return out.U8(static_cast<std::uint8_t>(SFSDataType::NULL_VALUE));
                out.U8(static_cast<std::uint8_t>(SFSDataType::SFS_ARRAY));
                WriteArray(out, *v);
            } else if constexpr (IsVector<T>::value) {
                out.U8(static_cast<std::uint8_t>(value.Type()));
                out.U32(static_cast<std::uint32_t>(v.size()));
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // The copy matters for vector<bool>, whose operator[] gives a proxy:
                    // WriteScalar would deduce the proxy's type and not compile.
                    const typename T::value_type element = v[i];
                    WriteScalar(out, element);
                }
            } else {
                out.U8(static_cast<std::uint8_t>(value.Type()));
                WriteScalar(out, v);
            }
        },
        value.data_);
}

// Writes no tag of its own: Write puts it in front of a nested object, and ReadObject expects to
// start at the count.
void ValueCodec::WriteObject(WireWriter& out, const SFSObject& object) {
    out.U32(static_cast<std::uint32_t>(object.entries_.size()));
    for (const auto& entry : object.entries_) {
        out.String(entry.first);
        Write(out, entry.second);
    }
}

void ValueCodec::WriteArray(WireWriter& out, const SFSArray& array) {
    out.U32(static_cast<std::uint32_t>(array.elements_.size()));
    for (const auto& element : array.elements_) Write(out, element);
}

// Each getter is dereferenced unchecked, relying on Type() to tell which one holds a value. Object
// and array pointers may be null, which Write turns into a null value.
void ValueCodec::WriteVariable(WireWriter& out, const Variable& variable) {
    out.String(variable.Name());
    switch (variable.Type()) {
        case VariableType::BOOL:
            return Write(out, Value::Of(*variable.GetBoolValue()));
        case VariableType::INT:
            return Write(out, Value::Of(*variable.GetIntValue()));
        case VariableType::DOUBLE:
            return Write(out, Value::Of(*variable.GetDoubleValue()));
        case VariableType::STRING:
            return Write(out, Value::Of(*variable.GetStringValue()));
        case VariableType::OBJECT:
            return Write(out, Value::Of(variable.GetSFSObjectValue()));
        case VariableType::ARRAY:
            return Write(out, Value::Of(variable.GetSFSArrayValue()));
        case VariableType::NULL_VALUE:
            return Write(out, Value());
    }
}

void ValueCodec::ReadInto(WireReader& in, int depth, Value& out) {
    const std::uint8_t tag = in.U8();
    // Charges the value itself, and also stops here if the tag could not be read, so the zero U8
    // returns then is never taken for a tag.
    if (!in.TakeValues(1)) return;
    ReadByTag(in, tag, depth, out.data_,
              std::make_index_sequence<std::variant_size_v<Value::Data>>());
}

boost::shared_ptr<SFSObject> ValueCodec::ReadObject(WireReader& in, int depth) {
    // A value read at depth 0 opens its first container at depth 1, so 32 nested containers pass
    // and the 33rd is refused. This also bounds the recursion on the stack.
    if (depth > kMaxDepth) {
        in.Fail();
        return nullptr;
    }
    const std::uint32_t count = in.U32();
    // A key is at least its length and an entry at least its tag.
    if (!in.CanHold(count, 5) || !in.CanTakeValues(count)) return nullptr;
    auto object = SFSObject::NewInstance();
    auto& entries = object->entries_;
    // Reserved in full, so the keys the set below views never move.
    entries.reserve(count);
    // A request's few keys are checked against those before them; a large object's
    // through a set, so a forged one costs no quadratic scan.
    std::optional<std::unordered_set<std::string_view>> keys;
    // 16 keys are still compared one by one; 17 use the set.
    if (count > kLinearKeyCheck) keys.emplace().reserve(count);
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i) {
        // Read in place: the entry is dropped with the object if the body is refused.
        auto& entry =
            entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(in.String()),
                                 std::forward_as_tuple());
        // The depth is passed on unchanged, because ReadAlternative adds one when the entry is
        // itself a container.
        ReadInto(in, depth, entry.second);
        if (!in.Ok()) break;
        // The new entry is already in the list, so the scan leaves out the last element, or every
        // key would match itself.
        const bool repeated =
            keys ? !keys->insert(entry.first).second
                 : std::any_of(entries.begin(), entries.end() - 1,
                               [&](const auto& other) { return other.first == entry.first; });
        if (repeated) {
            in.Fail();
            break;
        }
    }
    return in.Ok() ? object : nullptr;
}

// Works as ReadObject does but without keys, so the smallest element is one byte, the tag of a
// null.
boost::shared_ptr<SFSArray> ValueCodec::ReadArray(WireReader& in, int depth) {
    if (depth > kMaxDepth) {
        in.Fail();
        return nullptr;
    }
    const std::uint32_t count = in.U32();
    if (!in.CanHold(count, 1) || !in.CanTakeValues(count)) return nullptr;
    auto array = SFSArray::NewInstance();
    array->elements_.reserve(count);
    // The elements are charged one by one in ReadInto, and the first that fails ends the loop.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i)
        ReadInto(in, depth, array->elements_.emplace_back());
    return in.Ok() ? array : nullptr;
}

bool ValueCodec::ReadVariableParts(WireReader& in, std::string& name, Value& value) {
    in.StringInto(name);
    ReadInto(in, 0, value);
    // The type is checked only after the whole value was read, so a list that decodes well still
    // fails the reader here.
    if (in.Ok() && !VariableCanHold(value.Type())) in.Fail();
    return in.Ok();
}

template <class V>
boost::shared_ptr<V> ValueCodec::ReadVariable(WireReader& in) {
    std::string name;
    Value value;
    // Past this point the value is one of the types VariableCanHold admits, which the chain below
    // relies on.
    if (!ReadVariableParts(in, name, value)) return nullptr;
    if (auto v = value.Get<bool>()) return boost::make_shared<V>(name, *v);
    if (auto v = value.Get<std::int32_t>()) return boost::make_shared<V>(name, *v);
    if (auto v = value.Get<double>()) return boost::make_shared<V>(name, *v);
    if (auto v = value.Get<std::string>()) return boost::make_shared<V>(name, *v);
    if (auto v = value.Get<boost::shared_ptr<SFSObject>>()) return boost::make_shared<V>(name, *v);
    if (auto v = value.Get<boost::shared_ptr<SFSArray>>()) return boost::make_shared<V>(name, *v);
    // Only a null is left here, and it becomes a variable with a name and no value.
    return boost::make_shared<V>(name);
}

// The template's body is in this file, so another variable type needs its own line here to link.
template boost::shared_ptr<RoomVariable> ValueCodec::ReadVariable<RoomVariable>(WireReader& in);
template boost::shared_ptr<UserVariable> ValueCodec::ReadVariable<UserVariable>(WireReader& in);

}  // namespace sfs
