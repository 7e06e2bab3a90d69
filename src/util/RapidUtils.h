#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // The named members found in one walk over the object: entry i is what
    // getMember(object, names[i]) gives (the first member of that name, else a null value). For
    // the rows of long lists, which a lookup per field would walk once per field.
    template <size_t N>
    static std::array<const rapidjson::Value*, N> getMembers(
        const rapidjson::Value& object, const std::array<std::string_view, N>& names);

private:
    static const rapidjson::Value& absent();
};

template <size_t N>
std::array<const rapidjson::Value*, N> RapidUtils::getMembers(
    const rapidjson::Value& object, const std::array<std::string_view, N>& names) {
    std::array<const rapidjson::Value*, N> found{};
    if (object.IsObject()) {
        for (const auto& member : object.GetObject()) {
            const std::string_view name(member.name.GetString(), member.name.GetStringLength());
            for (size_t i = 0; i < N; ++i) {
                if (!found[i] && name == names[i]) found[i] = &member.value;
            }
        }
    }
    for (const rapidjson::Value*& value : found) {
        if (!value) value = &absent();
    }
    return found;
}
