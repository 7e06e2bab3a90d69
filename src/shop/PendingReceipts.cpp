#include "shop/PendingReceipts.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/device/AtomicFile.h"
#include "engine/device/FileUtils.h"

namespace {

const char* const kFileName = "pending_receipts.json";

std::string textOf(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return {};
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

}  // namespace

PendingReceipts::PendingReceipts(std::string path)
    : path_(path.empty() ? defaultPath() : std::move(path)) {}

std::string PendingReceipts::defaultPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

void PendingReceipts::load() {
    receipts_.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path_)) return;
    const std::string text = files->getStringFromFile(path_);
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsArray()) return;
    for (const rapidjson::Value& entry : document.GetArray()) {
        Receipt receipt;
        receipt.receipt = textOf(entry, "receipt");
        receipt.signature = textOf(entry, "signature");
        receipt.priceText = textOf(entry, "priceText");
        auto price = entry.IsObject() ? entry.FindMember("price") : entry.MemberEnd();
        if (entry.IsObject() && price != entry.MemberEnd() && price->value.IsInt64()) {
            receipt.price = static_cast<long>(price->value.GetInt64());
        }
        if (!receipt.receipt.empty()) receipts_.push_back(std::move(receipt));
    }
}

bool PendingReceipts::add(const Receipt& receipt) {
    receipts_.push_back(receipt);
    return save();
}

bool PendingReceipts::remove(const std::string& receipt) {
    auto it = std::find_if(receipts_.begin(), receipts_.end(),
                           [&receipt](const Receipt& r) { return r.receipt == receipt; });
    if (it == receipts_.end()) return true;
    receipts_.erase(it);
    return save();
}

bool PendingReceipts::save() const {
    rapidjson::Document document(rapidjson::kArrayType);
    auto& alloc = document.GetAllocator();
    for (const Receipt& r : receipts_) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("receipt", rapidjson::Value(r.receipt.c_str(), alloc), alloc);
        entry.AddMember("signature", rapidjson::Value(r.signature.c_str(), alloc), alloc);
        entry.AddMember("priceText", rapidjson::Value(r.priceText.c_str(), alloc), alloc);
        entry.AddMember("price", rapidjson::Value(static_cast<int64_t>(r.price)), alloc);
        document.PushBack(entry, alloc);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return engine::AtomicFile::write(path_, buffer.GetString(), buffer.GetSize());
}
