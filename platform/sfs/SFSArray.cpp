/*
 * Stores typed values in order and reads them back by index and exact type. The adders wrap their
 * argument in a Value and append it; the getters go through At, then through GetCopy for plain
 * values and vectors or GetShared for nested containers. Adding a container first checks that it
 * does not lead back to this array, because Dump, Clone and Reaches recurse into nested containers
 * and would not end on a loop.
 */
#include "sfs/SFSArray.h"

#include <boost/make_shared.hpp>

#include "sfs/SFSObject.h"

namespace sfs {

boost::shared_ptr<SFSArray> SFSArray::NewInstance() {
    return boost::make_shared<SFSArray>();
}

// The bounds check behind every indexed read. The pointer aims into elements_, so it must be used
// before anything is added, as growth can move the elements.
const Value* SFSArray::At(std::size_t index) const {
    return index < elements_.size() ? &elements_[index] : nullptr;
}

// Gives the caller a copy of its own, so writing through the result leaves the array unchanged. A
// missing index and a wrong type both end as null: for an element added with AddInt(7), GetInt
// gives a new 7 and GetLong gives null.
template <class T>
boost::shared_ptr<T> SFSArray::GetCopy(std::size_t index) const {
    const Value* value = At(index);
    const T* held = value ? value->Get<T>() : nullptr;
    return held ? boost::make_shared<T>(*held) : boost::shared_ptr<T>();
}

// Hands out the stored pointer itself, so changes made to the nested container through the result
// show in this array. What the Value holds is the shared_ptr rather than T, so GetCopy<T> would
// not find it.
template <class T>
boost::shared_ptr<T> SFSArray::GetShared(std::size_t index) const {
    const Value* value = At(index);
    const boost::shared_ptr<T>* held = value ? value->Get<boost::shared_ptr<T>>() : nullptr;
    return held ? *held : boost::shared_ptr<T>();
}

// A null element takes up an index like any other, so the elements after it keep their positions.
void SFSArray::AddNull() {
    elements_.emplace_back();
}
// Value::Of works from the argument's type, so the parameter type of each adder decides which
// getter finds the element later. Changing one means changing its getter too.
void SFSArray::AddBool(bool value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddByte(std::uint8_t value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddShort(std::int16_t value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddInt(std::int32_t value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddLong(std::int64_t value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddFloat(float value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddDouble(double value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddUtfString(const std::string& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddBoolArray(const std::vector<bool>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddByteArray(const std::vector<std::uint8_t>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddShortArray(const std::vector<std::int16_t>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddIntArray(const std::vector<std::int32_t>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddLongArray(const std::vector<std::int64_t>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddFloatArray(const std::vector<float>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddDoubleArray(const std::vector<double>& value) {
    elements_.push_back(Value::Of(value));
}
void SFSArray::AddUtfStringArray(const std::vector<std::string>& value) {
    elements_.push_back(Value::Of(value));
}

bool SFSArray::AddSFSObject(boost::shared_ptr<SFSObject> value) {
    // Refuses an object that holds this array at some depth. Adding it would close a loop of
    // shared_ptrs, which would also never be freed.
    if (!value || value->Reaches(this)) return false;
    elements_.push_back(Value::Of(std::move(value)));
    return true;
}

bool SFSArray::AddSFSArray(boost::shared_ptr<SFSArray> value) {
    // Reaches looks at an array's elements and not at the array itself, so adding an array to
    // itself needs its own test. If outer already holds inner, inner.AddSFSArray(outer) finds
    // inner below outer and returns false.
    if (!value || value.get() == this || value->Reaches(this)) return false;
    elements_.push_back(Value::Of(std::move(value)));
    return true;
}

boost::shared_ptr<bool> SFSArray::GetBool(std::size_t index) const {
    return GetCopy<bool>(index);
}
boost::shared_ptr<std::uint8_t> SFSArray::GetByte(std::size_t index) const {
    return GetCopy<std::uint8_t>(index);
}
boost::shared_ptr<std::int16_t> SFSArray::GetShort(std::size_t index) const {
    return GetCopy<std::int16_t>(index);
}
boost::shared_ptr<std::int32_t> SFSArray::GetInt(std::size_t index) const {
    return GetCopy<std::int32_t>(index);
}
boost::shared_ptr<std::int64_t> SFSArray::GetLong(std::size_t index) const {
    return GetCopy<std::int64_t>(index);
}
boost::shared_ptr<float> SFSArray::GetFloat(std::size_t index) const {
    return GetCopy<float>(index);
}
boost::shared_ptr<double> SFSArray::GetDouble(std::size_t index) const {
    return GetCopy<double>(index);
}
boost::shared_ptr<std::string> SFSArray::GetUtfString(std::size_t index) const {
    return GetCopy<std::string>(index);
}
boost::shared_ptr<std::vector<bool>> SFSArray::GetBoolArray(std::size_t index) const {
    return GetCopy<std::vector<bool>>(index);
}
boost::shared_ptr<std::vector<std::uint8_t>> SFSArray::GetByteArray(std::size_t index) const {
    return GetCopy<std::vector<std::uint8_t>>(index);
}
boost::shared_ptr<std::vector<std::int16_t>> SFSArray::GetShortArray(std::size_t index) const {
    return GetCopy<std::vector<std::int16_t>>(index);
}
boost::shared_ptr<std::vector<std::int32_t>> SFSArray::GetIntArray(std::size_t index) const {
    return GetCopy<std::vector<std::int32_t>>(index);
}
boost::shared_ptr<std::vector<std::int64_t>> SFSArray::GetLongArray(std::size_t index) const {
    return GetCopy<std::vector<std::int64_t>>(index);
}
boost::shared_ptr<std::vector<float>> SFSArray::GetFloatArray(std::size_t index) const {
    return GetCopy<std::vector<float>>(index);
}
boost::shared_ptr<std::vector<double>> SFSArray::GetDoubleArray(std::size_t index) const {
    return GetCopy<std::vector<double>>(index);
}
boost::shared_ptr<std::vector<std::string>> SFSArray::GetUtfStringArray(std::size_t index) const {
    return GetCopy<std::vector<std::string>>(index);
}
boost::shared_ptr<SFSObject> SFSArray::GetSFSObject(std::size_t index) const {
    return GetShared<SFSObject>(index);
}
boost::shared_ptr<SFSArray> SFSArray::GetSFSArray(std::size_t index) const {
    return GetShared<SFSArray>(index);
}

// An element of another type is not null here, so this tells a mistyped read from an absent value
// after a getter returned null.
bool SFSArray::IsNull(std::size_t index) const {
    const Value* value = At(index);
    return value == nullptr || value->IsNull();
}

// Tells a null element, which has a type of its own, from an index past the end, a difference
// IsNull does not show.
std::optional<SFSDataType> SFSArray::GetDataType(std::size_t index) const {
    const Value* value = At(index);
    if (value == nullptr) return std::nullopt;
    return value->Type();
}

// Elements sit one level deeper than the closing bracket: indent 1 puts 4 spaces before each
// element and 2 before the "]". The opening bracket gets none, because a nested dump continues a
// line that is already padded. indent must be 0 or more, since a negative one would turn into a
// huge size.
std::string SFSArray::Dump(int indent) const {
    const std::string pad(static_cast<std::size_t>(indent + 1) * 2, ' ');
    std::string out = "[\n";
    for (const auto& element : elements_) out += pad + element.Dump(indent + 1) + "\n";
    out += std::string(static_cast<std::size_t>(indent) * 2, ' ') + "]";
    return out;
}

boost::shared_ptr<SFSArray> SFSArray::Clone() const {
    auto copy = NewInstance();
    // Appends directly, without the loop checks of the adders: the clones are new and cannot hold
    // the copy being built.
    for (const auto& element : elements_) copy->elements_.push_back(element.Clone());
    return copy;
}

// Searches by address, hence the untyped pointer, and stops at the first element that leads to the
// container. An empty array reaches nothing.
bool SFSArray::Reaches(const void* container) const {
    for (const auto& element : elements_) {
        if (element.Reaches(container)) return true;
    }
    return false;
}

}  // namespace sfs
