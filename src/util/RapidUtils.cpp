/*
 * Tests a value's kind before calling the matching rapidjson getter, which asserts on a wrong
 * kind, and ends failed lookups in one shared null value that the typed readers turn into their
 * fallbacks, so a lookup and a read chain without a check between them.
 */
#include "util/RapidUtils.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

int RapidUtils::valueToInt(const rapidjson::Value& value, int fallback) {
    return value.IsInt() ? value.GetInt() : fallback;
}

int RapidUtils::valueToInt(const rapidjson::Value& value) {
    return valueToInt(value, 0);
}

int64_t RapidUtils::valueToInt64(const rapidjson::Value& value) {
    return value.IsInt64() ? value.GetInt64() : 0;
}

std::string RapidUtils::valueToString(const rapidjson::Value& value) {
    return value.IsString() ? std::string(value.GetString()) : std::string();
}

bool RapidUtils::valueToBool(const rapidjson::Value& value) {
    return value.IsTrue();
}

std::string RapidUtils::serializeValueToString(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer(nullptr, 256);
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

const rapidjson::Value& RapidUtils::absent() {
    // Static because callers receive a reference, which would dangle if the value were local to
    // the call.
    static const rapidjson::Value kAbsent;
    return kAbsent;
}

const rapidjson::Value& RapidUtils::getMember(const rapidjson::Value& object, const char* name) {
    if (name == nullptr || !object.IsObject()) return absent();
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() ? member->value : absent();
}
