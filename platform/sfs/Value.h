#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "sfs/SFSDataType.h"

namespace sfs {

class SFSArray;
class SFSObject;

// One typed value of an SFSObject, an SFSArray or a variable. The alternatives
// follow the order of SFSDataType, so the index of the held alternative is its type.
class Value {
public:
    using Data = std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t,
                              std::int64_t, float, double, std::string, std::vector<bool>,
                              std::vector<std::uint8_t>, std::vector<std::int16_t>,
                              std::vector<std::int32_t>, std::vector<std::int64_t>,
                              std::vector<float>, std::vector<double>, std::vector<std::string>,
                              boost::shared_ptr<SFSArray>, boost::shared_ptr<SFSObject>>;

    Value() = default;  // null

    // Holds exactly T, never a converted neighbour (a const char* would otherwise become a bool).
    template <class T>
    static Value Of(T value) {
        Value v;
        v.data_.template emplace<T>(std::move(value));
        return v;
    }

    SFSDataType Type() const { return static_cast<SFSDataType>(data_.index()); }
    bool IsNull() const { return data_.index() == 0; }

    // The held value when it has exactly type T, else nullptr.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&data_);
    }

    // A copy that shares no container with this one, as a value that crossed the wire.
    Value Clone() const;

    // True when `container` (an SFSObject or SFSArray) is this value or lies inside it.
    bool Reaches(const void* container) const;

    // "(int) 5", "(utf_string) \"abc\"", nested containers indented by `indent` levels.
    std::string Dump(int indent) const;

private:
    friend class ValueCodec;  // writes the held alternative without a copy

    Data data_;
};

}  // namespace sfs
