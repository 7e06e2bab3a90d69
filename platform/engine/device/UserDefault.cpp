/*
 * Holds every setting as text in a map and rewrites the whole file whenever one changes. Getters
 * and setters reach the map through find, which loads the file on first use; getters then parse
 * the text, while setters format a value and hand it to set. dirty_ is true while memory holds
 * something the file does not, and only a successful save clears it.
 */
#include "engine/device/UserDefault.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FileUtils.h"
#include "engine/device/SettingsText.h"

namespace engine {
namespace {

const char* const kFileName = "UserDefault.json";

// True when the parse used the whole text.
template <class T, class Parse>
bool parseWhole(const std::string& text, Parse parse, T& out) {
    // On empty text the parser stops where it began, which is also the end, so the test below
    // would accept it as a number.
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    out = parse(begin, &end);
    // "12px" stops after 2 of 4 characters and is refused.
    return end == begin + text.size();
}

// The longest result at 17 digits takes 24 characters (sign, point, digits and an exponent such as
// e-308), so 64 bytes hold it.
std::string formatNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();  // never destroyed: usable during exit
    return instance;
}

void UserDefault::resetForTesting() {
    UserDefault* store = getInstance();
    store->loaded_ = false;
    store->dirty_ = false;
    store->path_.clear();
    // load leaves the map as it is when the file is missing or corrupt, so old values would
    // survive without this.
    store->values_.clear();
}

std::string UserDefault::getFilePath() {
    load();
    return path_;
}

void UserDefault::load() {
    if (loaded_) return;
    // Set before the reading, so a missing or corrupt file is not tried again on each access.
    loaded_ = true;
    path_ = FileUtils::getInstance()->getWritablePath() + kFileName;

    // A write killed halfway left its temporary file; nothing will ever finish it.
    AtomicFile::removeLeftovers(path_);
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // a fresh install
    std::string text = FileUtils::getInstance()->getStringFromFile(path_);
    bool valid = std::filesystem::is_regular_file(path_, ec) &&
                 SettingsText::read(text.data(), text.size(), values_);
    if (!valid) {
        Log::once("UserDefault:corrupt:" + path_,
                  "UserDefault: " + path_ + " is unreadable or corrupt; starting with no settings");
    }
}

// The pointer refers into values_, so it must not be kept across resetForTesting.
const std::string* UserDefault::find(const std::string& key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    if (text && *text == "true") return true;
    if (text && *text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    long value = 0;
    auto parse = [](const char* s, char** end) { return std::strtol(s, end, 10); };
    // strtol reports overflow through errno and never resets it, so an older ERANGE would spoil a
    // good value.
    errno = 0;
    // For "3000000000" a 64-bit long parses and fails the INT_MAX test; a 32-bit long overflows
    // and gives ERANGE.
    if (!text || !parseWhole(*text, parse, value) || errno == ERANGE || value < INT_MIN ||
        value > INT_MAX) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* text = find(key);
    float value = 0;
    if (!text || !parseWhole(*text, std::strtof, value)) return defaultValue;
    return value;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* text = find(key);
    double value = 0;
    if (!text || !parseWhole(*text, std::strtod, value)) return defaultValue;
    return value;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

// 0.1f is stored as 0.100000001, which strtof turns back into the same float.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, formatNumber("%.9g", value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, formatNumber("%.17g", value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}

void UserDefault::set(const std::string& key, std::string text) {
    // find loads the file first; otherwise the save below would replace it with this key alone.
    const std::string* old = find(key);
    // An unchanged value costs no write, unless an earlier write failed: then even the same value
    // tries again.
    if (old && *old == text && !dirty_) return;
    values_[key] = std::move(text);
    dirty_ = true;
    save();
}

bool UserDefault::flush() {
    load();
    return !dirty_ || save();
}

// Callers must have loaded first, as path_ is empty until then.
bool UserDefault::save() {
    const std::string text = SettingsText::write(values_);
    if (!AtomicFile::write(path_, text.data(), text.size())) {
        Log::once("UserDefault:write:" + path_,
                  "UserDefault: cannot write " + path_ + "; settings kept in memory only");
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
