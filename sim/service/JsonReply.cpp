#include "service/JsonReply.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>

namespace sim {

namespace {

// Most replies' text fits this at once, without growing step by step.
constexpr size_t kTextGuess = 256;
// The text's first buffer and the writer's stack at its default depth of 32 levels (512
// bytes), with the pool's own headers.
constexpr size_t kScratchBytes = 1024;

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
    // The writer's text and its stack of open objects and arrays in bytes of its own, rather
    // than three allocations (an allocator, the stack, the text) and a copy per reply; a larger
    // reply grows into the pool's chunks as before.
    alignas(std::max_align_t) char scratch[kScratchBytes];
    rapidjson::MemoryPoolAllocator<> pool(scratch, sizeof scratch);
    using Buffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>;
    Buffer buffer(&pool, kTextGuess);
    rapidjson::Writer<Buffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>
        writer(buffer, &pool);
    doc_.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace sim
