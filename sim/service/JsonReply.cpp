#include "service/JsonReply.h"

#include <rapidjson/writer.h>

#include <cstddef>

namespace sim {

namespace {

// Most replies' text fits this at once, without growing step by step.
constexpr size_t kTextGuess = 128;
// The writer's default depth of 32 levels, with the pool's own header.
constexpr size_t kLevelBytes = 1024;

// The writer's output appended straight to the reply's text, with no buffer of its own between.
struct TextOutput {
    using Ch = char;
    std::string& text;
    void Put(char c) { text.push_back(c); }
    void Flush() {}
};

}  // namespace

JsonReply::JsonReply() : pool_(own_, sizeof own_), doc_(&pool_) {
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
    std::string text;
    text.reserve(kTextGuess);
    TextOutput out{text};
    // The writer's stack of open objects and arrays, in bytes of its own rather than two
    // allocations (an allocator and its stack) per reply; a deeper reply grows it as before.
    alignas(std::max_align_t) char levels[kLevelBytes];
    rapidjson::MemoryPoolAllocator<> levelPool(levels, sizeof levels);
    rapidjson::Writer<TextOutput, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>
        writer(out, &levelPool);
    doc_.Accept(writer);
    return text;
}

}  // namespace sim
