/*
 * Stores typed values under string keys in a vector of pairs, searched from front to back. The
 * typed putters wrap their argument in a Value and go through Put, which keeps keys unique; the
 * typed getters go through Find and then either copy the held value or share the held container.
 * Nested containers are checked with Reaches before they are stored, which keeps the object graph
 * free of cycles. Dump, Clone and Reaches walk the same entries and rely on Value to descend into
 * nested ones.
 */
#include "sfs/SFSObject.h"

#include <boost/make_shared.hpp>
#include <cstddef>
#include <string>

#include "sfs/SFSArray.h"

namespace sfs {

namespace {

// Room reserved by an object's first entry.
constexpr std::size_t kFirstEntries = 4;

}  // namespace

// Allocates the object and its reference count together; the caller is the first owner.
boost::shared_ptr<SFSObject> SFSObject::NewInstance() {
    return boost::make_shared<SFSObject>();
}

// Linear search, cheap for the few entries an object usually holds. The pointer aims into the
// vector, so it is good only until the next Put, which may reallocate or overwrite the entry. That
// is why the public getters hand out copies or shared pointers instead.
const Value* SFSObject::Find(const std::string& key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// Inserts or overwrites. An existing key keeps its position and may change type: putting "a", "b",
// then "a" again leaves the keys as "a", "b", with the new value in the first slot. The duplicate
// scan is what lets Find stop at its first match.
void SFSObject::Put(const std::string& key, Value value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    // Most objects hold a few entries: room for them at once, rather than growing one
    // by one.
    if (entries_.capacity() == 0) entries_.reserve(kFirstEntries);
    // Reached only when no entry has this key, so appending cannot create a duplicate.
    entries_.emplace_back(key, std::move(value));
}

// Backs the scalar, string and vector getters. T must be exactly the held type: after
// PutShort("n", 5), GetCopy<std::int32_t>("n") finds the entry but gets no int from it, so the
// result is null. A missing key gives the same null; call GetDataType to tell the two apart.
template <class T>
boost::shared_ptr<T> SFSObject::GetCopy(const std::string& key) const {
    const Value* value = Find(key);
    const T* held = value ? value->Get<T>() : nullptr;
    return held ? boost::make_shared<T>(*held) : boost::shared_ptr<T>();
}

// Backs the nested container getters. The Value holds a shared pointer, and returning a copy of
// that pointer means changes made through the result show up in this object too. Use Clone for an
// independent one.
template <class T>
boost::shared_ptr<T> SFSObject::GetShared(const std::string& key) const {
    const Value* value = Find(key);
    const boost::shared_ptr<T>* held = value ? value->Get<boost::shared_ptr<T>>() : nullptr;
    return held ? *held : boost::shared_ptr<T>();
}

// Stores an entry holding a default Value, so the key exists: ContainsKey is true and Size counts
// it, while IsNull is true as well.
void SFSObject::PutNull(const std::string& key) {
    Put(key, Value());
}
void SFSObject::PutBool(const std::string& key, bool value) {
    Put(key, Value::Of(value));
}
// The parameter's C++ type is all that tells Value::Of which width to store, so the putters must
// pass it on without widening it to int.
void SFSObject::PutByte(const std::string& key, std::uint8_t value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutShort(const std::string& key, std::int16_t value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutInt(const std::string& key, std::int32_t value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutLong(const std::string& key, std::int64_t value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutFloat(const std::string& key, float value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutDouble(const std::string& key, double value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutUtfString(const std::string& key, const std::string& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutBoolArray(const std::string& key, const std::vector<bool>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutByteArray(const std::string& key, const std::vector<std::uint8_t>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutShortArray(const std::string& key, const std::vector<std::int16_t>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutIntArray(const std::string& key, const std::vector<std::int32_t>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutLongArray(const std::string& key, const std::vector<std::int64_t>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutFloatArray(const std::string& key, const std::vector<float>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutDoubleArray(const std::string& key, const std::vector<double>& value) {
    Put(key, Value::Of(value));
}
void SFSObject::PutUtfStringArray(const std::string& key, const std::vector<std::string>& value) {
    Put(key, Value::Of(value));
}

// The identity test is needed because Reaches looks only at what lies inside an object, never at
// the object itself. With b already stored in a, b->PutSFSObject("x", a) is refused since a
// reaches b. On success the child is shared, not copied, so later changes by the caller remain
// visible here.
bool SFSObject::PutSFSObject(const std::string& key, boost::shared_ptr<SFSObject> value) {
    if (!value || value.get() == this || value->Reaches(this)) return false;
    Put(key, Value::Of(std::move(value)));
    return true;
}

// No identity test here, since an array can't be this object; it can only contain it, directly or
// deeper down.
bool SFSObject::PutSFSArray(const std::string& key, boost::shared_ptr<SFSArray> value) {
    if (!value || value->Reaches(this)) return false;
    Put(key, Value::Of(std::move(value)));
    return true;
}

boost::shared_ptr<bool> SFSObject::GetBool(const std::string& key) const {
    return GetCopy<bool>(key);
}
boost::shared_ptr<std::uint8_t> SFSObject::GetByte(const std::string& key) const {
    return GetCopy<std::uint8_t>(key);
}
boost::shared_ptr<std::int16_t> SFSObject::GetShort(const std::string& key) const {
    return GetCopy<std::int16_t>(key);
}
boost::shared_ptr<std::int32_t> SFSObject::GetInt(const std::string& key) const {
    return GetCopy<std::int32_t>(key);
}
boost::shared_ptr<std::int64_t> SFSObject::GetLong(const std::string& key) const {
    return GetCopy<std::int64_t>(key);
}
boost::shared_ptr<float> SFSObject::GetFloat(const std::string& key) const {
    return GetCopy<float>(key);
}
boost::shared_ptr<double> SFSObject::GetDouble(const std::string& key) const {
    return GetCopy<double>(key);
}
boost::shared_ptr<std::string> SFSObject::GetUtfString(const std::string& key) const {
    return GetCopy<std::string>(key);
}
boost::shared_ptr<std::vector<bool>> SFSObject::GetBoolArray(const std::string& key) const {
    return GetCopy<std::vector<bool>>(key);
}
boost::shared_ptr<std::vector<std::uint8_t>> SFSObject::GetByteArray(const std::string& key) const {
    return GetCopy<std::vector<std::uint8_t>>(key);
}
boost::shared_ptr<std::vector<std::int16_t>> SFSObject::GetShortArray(
    const std::string& key) const {
    return GetCopy<std::vector<std::int16_t>>(key);
}
boost::shared_ptr<std::vector<std::int32_t>> SFSObject::GetIntArray(const std::string& key) const {
    return GetCopy<std::vector<std::int32_t>>(key);
}
boost::shared_ptr<std::vector<std::int64_t>> SFSObject::GetLongArray(const std::string& key) const {
    return GetCopy<std::vector<std::int64_t>>(key);
}
boost::shared_ptr<std::vector<float>> SFSObject::GetFloatArray(const std::string& key) const {
    return GetCopy<std::vector<float>>(key);
}
boost::shared_ptr<std::vector<double>> SFSObject::GetDoubleArray(const std::string& key) const {
    return GetCopy<std::vector<double>>(key);
}
boost::shared_ptr<std::vector<std::string>> SFSObject::GetUtfStringArray(
    const std::string& key) const {
    return GetCopy<std::vector<std::string>>(key);
}
// Returns the stored child itself, unlike the copying getters above.
boost::shared_ptr<SFSObject> SFSObject::GetSFSObject(const std::string& key) const {
    return GetShared<SFSObject>(key);
}
boost::shared_ptr<SFSArray> SFSObject::GetSFSArray(const std::string& key) const {
    return GetShared<SFSArray>(key);
}

bool SFSObject::ContainsKey(const std::string& key) const {
    return Find(key) != nullptr;
}

// Use ContainsKey first where a missing key must be told from a stored null.
bool SFSObject::IsNull(const std::string& key) const {
    const Value* value = Find(key);
    return value == nullptr || value->IsNull();
}

std::optional<SFSDataType> SFSObject::GetDataType(const std::string& key) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    return value->Type();
}

// Returns copies in entry order, so the caller may put new keys while looping over the result.
std::vector<std::string> SFSObject::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

// Keys are indented one level deeper than the closing brace: indent 0 puts keys after 2 spaces and
// the brace at column 0, indent 1 uses 4 and 2. The opening brace is not padded because it follows
// the parent's "key: ". The indent must not be negative, or the cast to size_t gives a huge
// length.
std::string SFSObject::Dump(int indent) const {
    const std::string pad(static_cast<std::size_t>(indent + 1) * 2, ' ');
    std::string out = "{\n";
    for (const auto& entry : entries_) {
        out += pad + entry.first + ": " + entry.second.Dump(indent + 1) + "\n";
    }
    out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + "}";
    return out;
}

// Appends directly instead of calling Put: the source keys are already unique, so searching for
// duplicates would only make the copy quadratic. Each value is cloned rather than copied, because
// a plain copy would still share nested containers.
boost::shared_ptr<SFSObject> SFSObject::Clone() const {
    auto copy = NewInstance();
    copy->entries_.reserve(entries_.size());
    for (const auto& entry : entries_)
        copy->entries_.emplace_back(entry.first, entry.second.Clone());
    return copy;
}

// Depth-first search that stops at the first hit. It compares addresses only, so the pointer is
// never dereferenced, and it ends because the putters refuse cycles.
bool SFSObject::Reaches(const void* container) const {
    for (const auto& entry : entries_) {
        if (entry.second.Reaches(container)) return true;
    }
    return false;
}

}  // namespace sfs
