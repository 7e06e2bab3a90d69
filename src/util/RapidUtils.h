#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

// Typed readers of parsed JSON values. None of them fails or changes the value: a value of
// another kind gives the fallback.
class RapidUtils {
public:
    RapidUtils() = delete;

    // The value when it is a JSON integer from -2^31 to 2^31-1; numbers written with a fraction
    // or an exponent (5.0, 1e3), strings of digits and every other kind give the fallback.
    static int valueToInt(const rapidjson::Value& value, int fallback);
    static int valueToInt(const rapidjson::Value& value);
    // The value when it is a JSON integer that fits a signed 64-bit integer, else 0.
    static int64_t valueToInt64(const rapidjson::Value& value);
    // The text of a JSON string up to its first zero character, else "".
    static std::string valueToString(const rapidjson::Value& value);
    // True only for JSON true.
    static bool valueToBool(const rapidjson::Value& value);
    // Compact JSON text of the value.
    static std::string serializeValueToString(const rapidjson::Value& value);

    // The named member of an object, or a null value when the member is absent or the value is
    // not an object. rapidjson's operator[] asserts on an absent member, and a reply may lack
    // any key, so lookups of reply keys go through here.
    static const rapidjson::Value& getMember(const rapidjson::Value& object, const char* name);
};
