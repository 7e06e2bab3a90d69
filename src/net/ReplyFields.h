#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "util/RapidUtils.h"

// One field of a reply object, read the way every branch reads it: an absent
// or mistyped field gives its type's empty value (see RapidUtils).
namespace reply_fields {

inline const rapidjson::Value& member(const rapidjson::Value& object, const char* name) {
    return RapidUtils::getMember(object, name);
}

inline std::string text(const rapidjson::Value& object, const char* name) {
    return RapidUtils::valueToString(member(object, name));
}

inline int integer(const rapidjson::Value& object, const char* name) {
    return RapidUtils::valueToInt(member(object, name));
}

inline bool flag(const rapidjson::Value& object, const char* name) {
    return RapidUtils::valueToBool(member(object, name));
}

// The records' 32-bit fields (ids, coins) keep the low 32 bits of a 64-bit reply value.
inline int32_t low32(const rapidjson::Value& object, const char* name) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(RapidUtils::valueToInt64(member(object, name))));
}

}  // namespace reply_fields
