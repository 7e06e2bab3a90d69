/*
 * Keeps a list of purchase receipts in memory and mirrors it to a JSON file. load has to run
 * before the list reflects the disk; after that add and remove change the vector and call save,
 * which writes the whole list again. A file that does not parse is renamed by setAside, and if
 * that fails blocked_ makes every save refuse, so its contents survive. Owners decide which
 * receipt firstOf hands out.
 */
#include "shop/PendingReceipts.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FileUtils.h"
#include "util/JsonReader.h"
#include "util/RapidUtils.h"

namespace {

const char* const kFileName = "pending_receipts.json";
// Set-aside files beside it before new ones give up.
constexpr int kMaxSetAside = 100;

std::string textOf(const rapidjson::Value& entry, const char* name) {
    return RapidUtils::valueToString(RapidUtils::getMember(entry, name));
}

int64_t integerOf(const rapidjson::Value& entry, const char* name) {
    return RapidUtils::valueToInt64(RapidUtils::getMember(entry, name));
}

}  // namespace

PendingReceipts::PendingReceipts(std::string path)
    : path_(path.empty() ? defaultPath() : std::move(path)) {}

std::string PendingReceipts::defaultPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

void PendingReceipts::load() {
    receipts_.clear();
    setAside_.clear();
    // Each load judges the file anew, so an earlier block ends once the file can be read or moved.
    blocked_ = false;
    engine::AtomicFile::removeLeftovers(path_);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path_)) return;
    const std::string text = files->getStringFromFile(path_);
    rapidjson::Document document;
    // The top level has to be an array; valid JSON of another kind is set aside too.
    if (!JsonReader::parse(document, text) || !document.IsArray()) {
        setAside();
        return;
    }
    for (const rapidjson::Value& entry : document.GetArray()) {
        Receipt receipt;
        receipt.receipt = textOf(entry, "receipt");
        receipt.signature = textOf(entry, "signature");
        receipt.priceText = textOf(entry, "priceText");
        receipt.price = static_cast<long>(integerOf(entry, "price"));
        const int64_t owner = integerOf(entry, "owner");
        // The range is checked before narrowing: 4294967297 would otherwise typically turn into 1
        // and give the purchase to user 1. An owner out of range stays 0, so the receipt is kept
        // but firstOf does not return it.
        if (owner > 0 && owner <= INT32_MAX) receipt.owner = static_cast<int32_t>(owner);
        // An entry without a receipt text is skipped, and the next save leaves it out of the file.
        if (!receipt.receipt.empty()) receipts_.push_back(std::move(receipt));
    }
}

void PendingReceipts::setAside() {
    // The names tried are ".unreadable", then "-1" up to "-99" added to it; a taken name is passed
    // over so that earlier copies are not replaced.
    for (int n = 0; n < kMaxSetAside; ++n) {
        const std::string candidate =
            path_ + ".unreadable" + (n == 0 ? std::string() : "-" + std::to_string(n));
        if (engine::FileUtils::getInstance()->isFileExist(candidate)) continue;
        if (std::rename(path_.c_str(), candidate.c_str()) == 0) {
            setAside_ = candidate;
            engine::Log::write("PendingReceipts: " + path_ + " does not read; kept as " +
                               candidate);
            return;
        }
        // A rename that fails for a free name ends the search rather than going through the
        // remaining numbers.
        break;
    }
    blocked_ = true;
    engine::Log::write("PendingReceipts: " + path_ +
                       " does not read and cannot be set aside; it is left as it is");
}

// Owner 0 is turned away first, or a session without a user would match the receipts that belong
// to nobody. The pointer leads into receipts_, so it holds only until the next add, remove or
// load; copy the entry to keep it longer.
const PendingReceipts::Receipt* PendingReceipts::firstOf(int32_t owner) const {
    if (owner <= 0) return nullptr;
    auto it = std::find_if(receipts_.begin(), receipts_.end(),
                           [owner](const Receipt& r) { return r.owner == owner; });
    return it == receipts_.end() ? nullptr : &*it;
}

bool PendingReceipts::add(const Receipt& receipt) {
    // Duplicates are not looked for here; the caller has to do that.
    receipts_.push_back(receipt);
    return save();
}

bool PendingReceipts::remove(const std::string& receipt) {
    auto it = std::find_if(receipts_.begin(), receipts_.end(),
                           [&receipt](const Receipt& r) { return r.receipt == receipt; });
    // A receipt that is not in the list counts as removed, and nothing is written.
    if (it == receipts_.end()) return true;
    receipts_.erase(it);
    return save();
}

bool PendingReceipts::save() const {
    if (blocked_) return false;
    rapidjson::Document document(rapidjson::kArrayType);
    auto& alloc = document.GetAllocator();
    for (const Receipt& r : receipts_) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("receipt", rapidjson::Value(r.receipt.c_str(), alloc), alloc);
        entry.AddMember("signature", rapidjson::Value(r.signature.c_str(), alloc), alloc);
        entry.AddMember("priceText", rapidjson::Value(r.priceText.c_str(), alloc), alloc);
        // The width of long depends on the platform; the cast settles which number type rapidjson
        // stores.
        entry.AddMember("price", rapidjson::Value(static_cast<int64_t>(r.price)), alloc);
        entry.AddMember("owner", rapidjson::Value(r.owner), alloc);
        document.PushBack(entry, alloc);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return engine::AtomicFile::write(path_, buffer.GetString(), buffer.GetSize());
}
