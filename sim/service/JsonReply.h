#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

// One JSON object of a reply, written compact on one line: the client rejects
// line breaks between tokens. Setters are named by type so that a literal 0
// can never be taken for a text. A small reply's values live in the object's own
// bytes, so answering a call costs no allocator of its own and no pool chunk; a
// larger one grows the pool as before. It is neither copied nor moved: its
// document points at those bytes.
class JsonReply {
public:
    JsonReply();
    JsonReply(const JsonReply&) = delete;
    JsonReply& operator=(const JsonReply&) = delete;

    JsonReply& setInt(const char* key, int64_t value);
    JsonReply& setText(const char* key, const std::string& value);
    JsonReply& setBool(const char* key, bool value);
    JsonReply& setObject(const char* key, const JsonReply& object);
    // Any JSON value (arrays of lobby data, say), copied.
    JsonReply& setValue(const char* key, const rapidjson::Value& value);
    // A value built with allocator(), taken as it is.
    JsonReply& setOwn(const char* key, rapidjson::Value&& value);

    // The reply's own memory: a list built for one reply is made here, never in
    // the store's document, whose allocator frees nothing until the seed is reloaded.
    rapidjson::Document::AllocatorType& allocator() { return doc_.GetAllocator(); }

    std::string text() const;

private:
    void put(const char* key, rapidjson::Value&& value);

    static constexpr size_t kOwnBytes = 1024;
    alignas(std::max_align_t) char own_[kOwnBytes];
    rapidjson::Document::AllocatorType pool_;
    rapidjson::Document doc_;
};

}  // namespace sim
