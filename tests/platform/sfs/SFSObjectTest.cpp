/*
 * Checks how typed values are stored in and read from SFSObject, by key, and SFSArray, by index. A
 * table supplies one case per data type, each with a way to store the value in both containers and
 * a check of what comes back; one test runs them all and also tries every getter on each value.
 * The remaining tests cover absence and null, replacing a key, copies against shared containers,
 * and the refusal of cycles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"

using sfs::SFSArray;
using sfs::SFSDataType;
using sfs::SFSObject;

namespace {

// Every getter that gives a value for the key: a stored value must be readable by
// exactly the getter of its own type.
template <class Container, class Key>
std::set<SFSDataType> ReadableAs(const Container& c, Key key) {
    // A set and not the first hit, so a value that two getters accept shows up as two types. A
    // stored null has no getter here and gives an empty set, just like a missing key.
    std::set<SFSDataType> types;
    auto note = [&](bool present, SFSDataType type) {
        if (present) types.insert(type);
    };
    note(c.GetBool(key) != nullptr, SFSDataType::BOOL);
    note(c.GetByte(key) != nullptr, SFSDataType::BYTE);
    note(c.GetShort(key) != nullptr, SFSDataType::SHORT);
    note(c.GetInt(key) != nullptr, SFSDataType::INT);
    note(c.GetLong(key) != nullptr, SFSDataType::LONG);
    note(c.GetFloat(key) != nullptr, SFSDataType::FLOAT);
    note(c.GetDouble(key) != nullptr, SFSDataType::DOUBLE);
    note(c.GetUtfString(key) != nullptr, SFSDataType::UTF_STRING);
    note(c.GetBoolArray(key) != nullptr, SFSDataType::BOOL_ARRAY);
    note(c.GetByteArray(key) != nullptr, SFSDataType::BYTE_ARRAY);
    note(c.GetShortArray(key) != nullptr, SFSDataType::SHORT_ARRAY);
    note(c.GetIntArray(key) != nullptr, SFSDataType::INT_ARRAY);
    note(c.GetLongArray(key) != nullptr, SFSDataType::LONG_ARRAY);
    note(c.GetFloatArray(key) != nullptr, SFSDataType::FLOAT_ARRAY);
    note(c.GetDoubleArray(key) != nullptr, SFSDataType::DOUBLE_ARRAY);
    note(c.GetUtfStringArray(key) != nullptr, SFSDataType::UTF_STRING_ARRAY);
    note(c.GetSFSArray(key) != nullptr, SFSDataType::SFS_ARRAY);
    note(c.GetSFSObject(key) != nullptr, SFSDataType::SFS_OBJECT);
    return types;
}

// One row of the table. `put` and `add` store the same value, so a single `check` can compare both
// containers.
struct TypedCase {
    const char* name;
    SFSDataType type;
    std::function<void(SFSObject&)> put;
    std::function<void(SFSArray&)> add;
    // Checks the value read back from the object (key "k") and the array (index 0).
    std::function<void(const SFSObject&, const SFSArray&)> check;
};

// Every call builds new rows and new nested containers. The values are mostly limits or awkward
// ones, so that a store through a narrower or differently signed type would change them.
std::vector<TypedCase> TypedCases() {
    // The lambdas below capture these two pointers by value, so storing and checking refer to the
    // same objects, and the objects live as long as the table.
    auto nested = SFSObject::NewInstance();
    nested->PutInt("amount", 500);
    auto list = SFSArray::NewInstance();
    list->AddInt(4);
    return {
        {"bool", SFSDataType::BOOL, [](SFSObject& o) { o.PutBool("k", true); },
         [](SFSArray& a) { a.AddBool(true); },
         [](const SFSObject& o, const SFSArray& a) {
             // The dereference matters: without it the check would only prove that a value is
             // present, and a stored false would pass.
             EXPECT_TRUE(*o.GetBool("k"));
             EXPECT_TRUE(*a.GetBool(0));
         }},
        {"byte", SFSDataType::BYTE, [](SFSObject& o) { o.PutByte("k", 255); },
         [](SFSArray& a) { a.AddByte(255); },
         [](const SFSObject& o, const SFSArray& a) {
             // The largest unsigned byte; read back as a signed one it would be -1.
             EXPECT_EQ(*o.GetByte("k"), 255);
             EXPECT_EQ(*a.GetByte(0), 255);
         }},
        {"short", SFSDataType::SHORT, [](SFSObject& o) { o.PutShort("k", -32768); },
         [](SFSArray& a) { a.AddShort(-32768); },
         [](const SFSObject& o, const SFSArray& a) {
             // The lowest 16-bit value, which has no positive counterpart in that type.
             EXPECT_EQ(*o.GetShort("k"), -32768);
             EXPECT_EQ(*a.GetShort(0), -32768);
         }},
        {"int", SFSDataType::INT,
         [](SFSObject& o) { o.PutInt("k", std::numeric_limits<std::int32_t>::min()); },
         [](SFSArray& a) { a.AddInt(std::numeric_limits<std::int32_t>::min()); },
         [](const SFSObject& o, const SFSArray& a) {
             // The lowest 32-bit value, so the whole range down to its end must survive.
             EXPECT_EQ(*o.GetInt("k"), std::numeric_limits<std::int32_t>::min());
             EXPECT_EQ(*a.GetInt(0), std::numeric_limits<std::int32_t>::min());
         }},
        {"long", SFSDataType::LONG, [](SFSObject& o) { o.PutLong("k", 1712345678901LL); },
         [](SFSArray& a) { a.AddLong(1712345678901LL); },
         [](const SFSObject& o, const SFSArray& a) {
             // Far above the 32-bit maximum of 2147483647, so it survives only if all 64 bits are
             // kept.
             EXPECT_EQ(*o.GetLong("k"), 1712345678901LL);
             EXPECT_EQ(*a.GetLong(0), 1712345678901LL);
         }},
        {"float", SFSDataType::FLOAT, [](SFSObject& o) { o.PutFloat("k", 1.5f); },
         [](SFSArray& a) { a.AddFloat(1.5f); },
         [](const SFSObject& o, const SFSArray& a) {
             // 1.5 has an exact binary form, so plain equality is enough.
             EXPECT_EQ(*o.GetFloat("k"), 1.5f);
             EXPECT_EQ(*a.GetFloat(0), 1.5f);
         }},
        {"double", SFSDataType::DOUBLE, [](SFSObject& o) { o.PutDouble("k", 1234567.9); },
         [](SFSArray& a) { a.AddDouble(1234567.9); },
         [](const SFSObject& o, const SFSArray& a) {
             // Not exact in binary, but both sides are the same double. A detour through float
             // would give 1234567.875 and fail.
             EXPECT_EQ(*o.GetDouble("k"), 1234567.9);
             EXPECT_EQ(*a.GetDouble(0), 1234567.9);
         }},
        {"utf_string", SFSDataType::UTF_STRING,
         [](SFSObject& o) { o.PutUtfString("k", "Ẩn danh"); },
         [](SFSArray& a) { a.AddUtfString("Ẩn danh"); },
         [](const SFSObject& o, const SFSArray& a) {
             // The first letter lies outside ASCII and takes several bytes in UTF-8, so the text
             // must come back byte for byte.
             EXPECT_EQ(*o.GetUtfString("k"), "Ẩn danh");
             EXPECT_EQ(*a.GetUtfString(0), "Ẩn danh");
         }},
        {"bool_array", SFSDataType::BOOL_ARRAY,
         [](SFSObject& o) {
             o.PutBoolArray("k", {true, false});
         },
         [](SFSArray& a) {
             a.AddBoolArray({true, false});
         },
         [](const SFSObject& o, const SFSArray& a) {
             // The order of true and false is compared too, not only the length.
             EXPECT_EQ(*o.GetBoolArray("k"), (std::vector<bool>{true, false}));
             EXPECT_EQ(*a.GetBoolArray(0), (std::vector<bool>{true, false}));
         }},
        {"byte_array", SFSDataType::BYTE_ARRAY,
         [](SFSObject& o) {
             o.PutByteArray("k", {0, 7, 255});
         },
         [](SFSArray& a) {
             a.AddByteArray({0, 7, 255});
         },
         [](const SFSObject& o, const SFSArray& a) {
             // The leading 0 shows that the bytes are not treated as text that ends at a zero, and
             // 255 that they stay unsigned.
             EXPECT_EQ(*o.GetByteArray("k"), (std::vector<std::uint8_t>{0, 7, 255}));
             EXPECT_EQ(*a.GetByteArray(0), (std::vector<std::uint8_t>{0, 7, 255}));
         }},
        {"short_array", SFSDataType::SHORT_ARRAY,
         [](SFSObject& o) {
             o.PutShortArray("k", {-1, 2});
         },
         [](SFSArray& a) {
             a.AddShortArray({-1, 2});
         },
         [](const SFSObject& o, const SFSArray& a) {
             // A negative element beside a positive one shows that the sign is kept for each
             // element.
             EXPECT_EQ(*o.GetShortArray("k"), (std::vector<std::int16_t>{-1, 2}));
             EXPECT_EQ(*a.GetShortArray(0), (std::vector<std::int16_t>{-1, 2}));
         }},
        {"int_array", SFSDataType::INT_ARRAY,
         [](SFSObject& o) {
             o.PutIntArray("k", {1000, 5000, 10000});
         },
         [](SFSArray& a) {
             a.AddIntArray({1000, 5000, 10000});
         },
         [](const SFSObject& o, const SFSArray& a) {
             EXPECT_EQ(*o.GetIntArray("k"), (std::vector<std::int32_t>{1000, 5000, 10000}));
             EXPECT_EQ(*a.GetIntArray(0), (std::vector<std::int32_t>{1000, 5000, 10000}));
         }},
        {"long_array", SFSDataType::LONG_ARRAY,
         [](SFSObject& o) { o.PutLongArray("k", {-5000000000LL}); },
         [](SFSArray& a) { a.AddLongArray({-5000000000LL}); },
         [](const SFSObject& o, const SFSArray& a) {
             // Below the 32-bit minimum of -2147483648, so the elements must be stored in 64 bits.
             EXPECT_EQ(*o.GetLongArray("k"), (std::vector<std::int64_t>{-5000000000LL}));
             EXPECT_EQ(*a.GetLongArray(0), (std::vector<std::int64_t>{-5000000000LL}));
         }},
        {"float_array", SFSDataType::FLOAT_ARRAY,
         [](SFSObject& o) {
             o.PutFloatArray("k", {0.0f, 1.0f, 1.5f, 2.5f});
         },
         [](SFSArray& a) {
             a.AddFloatArray({0.0f, 1.0f, 1.5f, 2.5f});
         },
         [](const SFSObject& o, const SFSArray& a) {
             // Each of these has an exact binary form, so the vectors can be compared without a
             // tolerance.
             EXPECT_EQ(*o.GetFloatArray("k"), (std::vector<float>{0.0f, 1.0f, 1.5f, 2.5f}));
             EXPECT_EQ(*a.GetFloatArray(0), (std::vector<float>{0.0f, 1.0f, 1.5f, 2.5f}));
         }},
        {"double_array", SFSDataType::DOUBLE_ARRAY,
         [](SFSObject& o) { o.PutDoubleArray("k", {0.25}); },
         [](SFSArray& a) { a.AddDoubleArray({0.25}); },
         [](const SFSObject& o, const SFSArray& a) {
             EXPECT_EQ(*o.GetDoubleArray("k"), (std::vector<double>{0.25}));
             EXPECT_EQ(*a.GetDoubleArray(0), (std::vector<double>{0.25}));
         }},
        {"utf_string_array", SFSDataType::UTF_STRING_ARRAY,
         [](SFSObject& o) {
             o.PutUtfStringArray("k", {"a", ""});
         },
         [](SFSArray& a) {
             a.AddUtfStringArray({"a", ""});
         },
         [](const SFSObject& o, const SFSArray& a) {
             // The empty string is an element of its own: the array must come back with two
             // entries, not one.
             EXPECT_EQ(*o.GetUtfStringArray("k"), (std::vector<std::string>{"a", ""}));
             EXPECT_EQ(*a.GetUtfStringArray(0), (std::vector<std::string>{"a", ""}));
         }},
        {"sfs_array", SFSDataType::SFS_ARRAY, [list](SFSObject& o) { o.PutSFSArray("k", list); },
         [list](SFSArray& a) { a.AddSFSArray(list); },
         [list](const SFSObject& o, const SFSArray& a) {
             EXPECT_EQ(o.GetSFSArray("k"), list);  // nested containers are shared
             EXPECT_EQ(a.GetSFSArray(0), list);
         }},
        {"sfs_object", SFSDataType::SFS_OBJECT,
         [nested](SFSObject& o) { o.PutSFSObject("k", nested); },
         [nested](SFSArray& a) { a.AddSFSObject(nested); },
         [nested](const SFSObject& o, const SFSArray& a) {
             // Compares pointers, not contents: the getter must hand back the very object that was
             // stored, so a later change to it is visible through the container.
             EXPECT_EQ(o.GetSFSObject("k"), nested);
             EXPECT_EQ(a.GetSFSObject(0), nested);
         }},
    };
}

}  // namespace

// Runs each row on a new object and a new array, so no earlier value can satisfy a getter.
TEST(SFSValues, EachTypeRoundTripsAndIsReadableOnlyAsItself) {
    for (const auto& c : TypedCases()) {
        SCOPED_TRACE(c.name);
        SFSObject object;
        c.put(object);
        SFSArray array;
        c.add(array);

        c.check(object, array);
        // Exactly one getter may answer. An int that could also be read as a long would give two
        // entries and fail, so the containers do no widening.
        EXPECT_EQ(ReadableAs(object, "k"), std::set<SFSDataType>{c.type});
        // The index is spelled as size_t because the key type is deduced from the argument; a
        // plain 0 would make it int.
        EXPECT_EQ(ReadableAs(array, std::size_t{0}), std::set<SFSDataType>{c.type});
        EXPECT_EQ(object.GetDataType("k"), c.type);
        EXPECT_EQ(array.GetDataType(0), c.type);
        EXPECT_FALSE(object.IsNull("k"));
        EXPECT_FALSE(array.IsNull(0));
    }
}

// Two kinds of nothing are told apart here: a key or index that does not exist, and one that holds
// a null.
TEST(SFSValues, AbsentNullAndOutOfRangeReadAsAbsence) {
    SFSObject object;
    object.PutNull("empty");
    SFSArray array;
    array.AddNull();

    EXPECT_TRUE(ReadableAs(object, "missing").empty());
    EXPECT_TRUE(ReadableAs(object, "empty").empty());
    EXPECT_TRUE(ReadableAs(array, std::size_t{0}).empty());
    EXPECT_TRUE(ReadableAs(array, std::size_t{1}).empty());
    // -1 becomes the largest size_t. A bounds check that added one to the index would wrap to 0
    // and let it through.
    EXPECT_TRUE(ReadableAs(array, static_cast<std::size_t>(-1)).empty());

    // IsNull is true in both cases, so a caller who must tell them apart needs ContainsKey or
    // GetDataType.
    EXPECT_TRUE(object.IsNull("missing"));
    EXPECT_TRUE(object.IsNull("empty"));
    EXPECT_FALSE(object.ContainsKey("missing"));
    EXPECT_TRUE(object.ContainsKey("empty"));
    EXPECT_FALSE(object.GetDataType("missing").has_value());
    // A stored null has a type of its own, while a missing key has no type at all.
    EXPECT_EQ(object.GetDataType("empty"), SFSDataType::NULL_VALUE);
    // The array holds one element, so index 5 is past its end and reads as null instead of
    // failing.
    EXPECT_TRUE(array.IsNull(5));
    EXPECT_FALSE(array.GetDataType(5).has_value());
}

TEST(SFSValues, PuttingAKeyAgainReplacesValueAndTypeButKeepsItsPlace) {
    SFSObject object;
    object.PutInt("error", 0);
    object.PutUtfString("message", "");
    // The second put changes the type from int to long under the same key. "error" stays ahead of
    // "message", and the size stays 2.
    object.PutLong("error", 7);

    EXPECT_EQ(object.GetKeys(), (std::vector<std::string>{"error", "message"}));
    EXPECT_EQ(object.Size(), 2u);
    // The old int must be gone, not hidden behind the new long.
    EXPECT_FALSE(object.GetInt("error"));
    EXPECT_EQ(*object.GetLong("error"), 7);
}

TEST(SFSValues, ReadCopiesOfScalarsAndArraysDoNotChangeTheObject) {
    SFSObject object;
    object.PutIntArray("betIds", {1, 2});
    object.PutUtfString("playerId", "123456");

    // Both getters return a pointer to a copy, so these writes go into temporaries. To change a
    // stored value it has to be put again; nested containers differ, since those are shared.
    object.GetIntArray("betIds")->push_back(3);
    *object.GetUtfString("playerId") = "other";

    EXPECT_EQ(*object.GetIntArray("betIds"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(*object.GetUtfString("playerId"), "123456");
}

// Storing shares nested containers, so only Clone gives a caller a tree that later changes to the
// original cannot reach.
TEST(SFSValues, CloneSharesNothingWithTheOriginal) {
    // The shape of "sync_bets": player id -> array of bet objects.
    auto bet = SFSObject::NewInstance();
    bet->PutInt("amount", 1000);
    auto bets = SFSArray::NewInstance();
    bets->AddSFSObject(bet);
    auto byPlayer = SFSObject::NewInstance();
    byPlayer->PutSFSArray("123456", bets);
    SFSObject data;
    data.PutSFSObject("bets", byPlayer);

    // The copy is taken before the two changes below, one at the innermost object and one at the
    // array around it, so sharing at either level would show.
    auto copy = data.Clone();
    bet->PutInt("amount", 5);
    bets->AddInt(9);

    auto copiedBets = copy->GetSFSObject("bets")->GetSFSArray("123456");
    ASSERT_TRUE(copiedBets);
    // A shared array would now have 2 elements, and a shared bet would have the amount 5 instead
    // of 1000.
    EXPECT_EQ(copiedBets->Size(), 1u);
    EXPECT_EQ(*copiedBets->GetSFSObject(0)->GetInt("amount"), 1000);
    // Equal contents could still be the same object, so the pointers are compared as well.
    EXPECT_NE(copiedBets->GetSFSObject(0), bet);
}

// Containers hold each other by shared pointer, so a cycle would never be freed and a walk such as
// Clone would not end. The put and add calls report a refusal by returning false.
TEST(SFSValues, ContainersThatWouldHoldThemselvesAreRefused) {
    auto a = SFSObject::NewInstance();
    auto b = SFSObject::NewInstance();
    auto list = SFSArray::NewInstance();
    // Builds the chain a -> b -> list, on which the refused calls below try to close a loop.
    ASSERT_TRUE(a->PutSFSObject("b", b));
    ASSERT_TRUE(b->PutSFSArray("list", list));

    EXPECT_FALSE(a->PutSFSObject("self", a));
    EXPECT_FALSE(b->PutSFSObject("a", a));  // a -> b -> a
    EXPECT_FALSE(list->AddSFSObject(a));    // a -> b -> list -> a
    EXPECT_FALSE(list->AddSFSArray(list));
    // A null pointer is refused as well; a null value is stored with PutNull or AddNull.
    EXPECT_FALSE(a->PutSFSObject("none", nullptr));
    EXPECT_FALSE(list->AddSFSArray(nullptr));
    // A refused call leaves the container as it was: no key is added and the list stays empty.
    EXPECT_FALSE(b->ContainsKey("a"));
    EXPECT_EQ(list->Size(), 0u);

    // The same object may still appear twice where no cycle forms.
    auto shared = SFSObject::NewInstance();
    // Being reachable by two paths is allowed, so the check must look for a way back to the
    // container itself and not merely for an object seen before.
    EXPECT_TRUE(a->PutSFSObject("x", shared));
    EXPECT_TRUE(a->PutSFSObject("y", shared));
}
