/*
 * Copies, searches and prints a value that may hold a scalar, a list or a nested container. Clone,
 * Reaches and Dump hand nested objects and arrays to the container's method of the same name, so
 * they work down through the nesting.
 */
#include "sfs/Value.h"

#include <sstream>

#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"

namespace sfs {

namespace {

template <class T>
void WriteScalar(std::ostringstream& out, const T& v) {
    out << v;
}

// Streamed directly, a byte would print as a character: 65 would come out as A. This overload wins
// over the template for bytes, alone or in a list.
void WriteScalar(std::ostringstream& out, const std::uint8_t& v) {
    out << static_cast<int>(v);
}
void WriteScalar(std::ostringstream& out, const bool& v) {
    out << (v ? "true" : "false");
}
void WriteScalar(std::ostringstream& out, const std::string& v) {
    out << '"' << v << '"';
}

template <class T>
void WriteList(std::ostringstream& out, const std::vector<T>& values) {
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out << ", ";
        // Copying into a T gives a plain bool even where vector<bool> hands out a proxy, so the
        // bool overload is chosen.
        T element = values[i];
        WriteScalar(out, element);
    }
    out << ']';
}

}  // namespace

Value Value::Clone() const {
    if (auto object = Get<boost::shared_ptr<SFSObject>>()) {
        // A null container pointer stays null in the copy.
        return Of(*object ? (*object)->Clone() : *object);
    }
    if (auto array = Get<boost::shared_ptr<SFSArray>>()) {
        return Of(*array ? (*array)->Clone() : *array);
    }
    return *this;
}

// Compares addresses, so an equal but separate container does not match. The container held
// directly by this value counts as reached.
bool Value::Reaches(const void* container) const {
    if (auto object = Get<boost::shared_ptr<SFSObject>>()) {
        return *object && (object->get() == container || (*object)->Reaches(container));
    }
    if (auto array = Get<boost::shared_ptr<SFSArray>>()) {
        return *array && (array->get() == container || (*array)->Reaches(container));
    }
    return false;
}

std::string Value::Dump(int indent) const {
    std::ostringstream out;
    out << '(' << SFSDataTypeName(Type()) << ") ";
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out << "null";
            } else if constexpr (std::is_same_v<T, boost::shared_ptr<SFSObject>> ||
                                 std::is_same_v<T, boost::shared_ptr<SFSArray>>) {
                // The list types below are named one by one because a vector has no stream
                // operator and would not compile in WriteScalar.
                out << (v ? v->Dump(indent) : std::string("null"));
            } else if constexpr (std::is_same_v<T, std::vector<bool>> ||
                                 std::is_same_v<T, std::vector<std::uint8_t>> ||
                                 std::is_same_v<T, std::vector<std::int16_t>> ||
                                 std::is_same_v<T, std::vector<std::int32_t>> ||
                                 std::is_same_v<T, std::vector<std::int64_t>> ||
                                 std::is_same_v<T, std::vector<float>> ||
                                 std::is_same_v<T, std::vector<double>> ||
                                 std::is_same_v<T, std::vector<std::string>>) {
                WriteList(out, v);
            } else {
                WriteScalar(out, v);
            }
        },
        data_);
    return out.str();
}

}  // namespace sfs
