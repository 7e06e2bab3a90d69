#include "service/JsonReply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace sim {

JsonReply::JsonReply() {
    doc_.SetObject();
}

void JsonReply::put(const char* key, rapidjson::Value&& value) {
    auto& alloc = doc_.GetAllocator();
    auto found = doc_.FindMember(key);
    if (found != doc_.MemberEnd()) {
        found->value = std::move(value);
        return;
    }
    doc_.AddMember(rapidjson::Value(key, alloc), std::move(value), alloc);
}

JsonReply& JsonReply::setInt(const char* key, int64_t value) {
    put(key, rapidjson::Value(value));
    return *this;
}

JsonReply& JsonReply::setText(const char* key, const std::string& value) {
    put(key, rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()),
                              doc_.GetAllocator()));
    return *this;
}

JsonReply& JsonReply::setBool(const char* key, bool value) {
    put(key, rapidjson::Value(value));
    return *this;
}

JsonReply& JsonReply::setObject(const char* key, const JsonReply& object) {
    put(key, rapidjson::Value(object.doc_, doc_.GetAllocator()));
    return *this;
}

JsonReply& JsonReply::setValue(const char* key, const rapidjson::Value& value) {
    put(key, rapidjson::Value(value, doc_.GetAllocator()));
    return *this;
}

JsonReply& JsonReply::setOwn(const char* key, rapidjson::Value&& value) {
    put(key, std::move(value));
    return *this;
}

std::string JsonReply::text() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace sim
