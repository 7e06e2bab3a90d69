#include "engine/device/SettingsText.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {
namespace {

// Accepts exactly one flat object of strings; every other event stops the
// reader there, so nesting costs nothing.
class FlatObjectHandler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, FlatObjectHandler> {
public:
    explicit FlatObjectHandler(SettingsText::Values& values) : values_(values) {}

    bool Default() { return false; }
    bool StartObject() { return !started_ && (started_ = true); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        key_.assign(text, length);
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        values_[key_].assign(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return true; }

private:
    SettingsText::Values& values_;
    std::string key_;
    bool started_ = false;
};

}  // namespace

bool SettingsText::read(const char* data, size_t size, Values& out) {
    Values values;
    FlatObjectHandler handler(values);
    rapidjson::MemoryStream stream(data, size);
    rapidjson::Reader reader;
    // No check of UTF-8: a string set with any bytes reads back as it was.
    if (!reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler)) return false;
    out.swap(values);
    return true;
}

std::string SettingsText::write(const Values& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, text] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
