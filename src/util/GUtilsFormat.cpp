#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "util/GUtils.h"

namespace {

// Amounts up to this magnitude are written without groups unless grouping is forced.
constexpr unsigned long long kUngroupedMax = 9999;

unsigned long long magnitudeOf(long value) {
    // Through unsigned arithmetic so that the most negative long has a magnitude too.
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                     : static_cast<unsigned long long>(value);
}

std::string digitsOf(unsigned long long magnitude, bool grouped) {
    const std::string digits = std::to_string(magnitude);
    if (!grouped) return digits;
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    std::string out = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += '.';
        out.append(digits, i, 3);
    }
    return out;
}

std::string fullText(unsigned long long magnitude, bool alwaysGroup) {
    return digitsOf(magnitude, alwaysGroup || magnitude > kUngroupedMax);
}

// Local time of a moment; a moment the calendar cannot hold reads as the epoch, so every
// input still gives a text.
std::tm localTimeOf(long long seconds) {
    std::tm parts{};
    const std::time_t moment = static_cast<std::time_t>(seconds);
    if (localtime_r(&moment, &parts) == nullptr) {
        const std::time_t epoch = 0;
        if (localtime_r(&epoch, &parts) == nullptr) parts = std::tm{};
    }
    return parts;
}

// 12-hour dial: midnight and noon read 12, not 0.
int twelveHourOf(int hour) {
    const int dial = hour % 12;
    return dial == 0 ? 12 : dial;
}

}  // namespace

std::string GUtils::ConvertMoneyToFormatString(long value, bool alwaysGroup) {
    const std::string text = fullText(magnitudeOf(value), alwaysGroup);
    return value < 0 ? "-" + text : text;
}

std::string GUtils::ConvertMoneyToFormatString(long value) {
    return ConvertMoneyToFormatString(value, true);
}

std::string GUtils::ConvertMoneyToShortString(long value, bool alwaysGroup) {
    static const char* const kSuffixes[] = {"N", "T", "Ty"};
    const unsigned long long magnitude = magnitudeOf(value);
    const std::string sign = value < 0 ? "-" : "";
    if (magnitude <= kUngroupedMax) return sign + fullText(magnitude, alwaysGroup);

    // Thousands, millions or billions; amounts past the billions stay in billions.
    size_t groupCount = 1;
    for (unsigned long long rest = magnitude; rest >= 1000; rest /= 1000) ++groupCount;
    const size_t unitGroups = std::min<size_t>(groupCount, 4) - 1;
    unsigned long long unit = 1;
    for (size_t i = 0; i < unitGroups; ++i) unit *= 1000;

    std::string text = sign + digitsOf(magnitude / unit, true);
    const unsigned next = static_cast<unsigned>((magnitude / (unit / 1000)) % 1000);
    if (next != 0) {
        std::string fraction = std::to_string(next);
        fraction.insert(0, 3 - fraction.size(), '0');
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += ',';
        text += fraction.substr(0, 2);
    }
    return text + kSuffixes[unitGroups - 1];
}

std::string GUtils::ConvertMoneyToShortString(long value) {
    return ConvertMoneyToShortString(value, true);
}

std::string GUtils::ConvertTimeToString(long long milliseconds) {
    const std::tm parts = localTimeOf(milliseconds / 1000);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d - %02d:%02d %s", parts.tm_mday, parts.tm_mon + 1,
                  parts.tm_year + 1900, twelveHourOf(parts.tm_hour), parts.tm_min,
                  parts.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::string GUtils::ConvertUTCDatimeToString(double milliseconds, int /*zoneOffset*/) {
    // The server's offset has no fixed unit, so the clock shows the device's local time.
    double seconds = std::trunc(milliseconds / 1000.0);
    if (!(std::fabs(seconds) < 1e18)) seconds = 0;  // NaN, infinities and absurd moments
    const std::tm parts = localTimeOf(static_cast<long long>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", twelveHourOf(parts.tm_hour), parts.tm_min);
    return text;
}

long GUtils::DateTimeNow() {
    return static_cast<long>(std::time(nullptr));
}

long GUtils::DateTimeRoot() {
    return 0;
}

double GUtils::TimeDistance(long later, long earlier) {
    return (static_cast<double>(later) - static_cast<double>(earlier)) * 1000.0;
}

int GUtils::RandomRange(int low, int high) {
    if (high <= low) return low;
    const long long span = static_cast<long long>(high) - low;
    return static_cast<int>(low + lrand48() % span);
}

float GUtils::RandomRange(float low, float high) {
    if (!(low < high)) return low;
    const double unit = static_cast<double>(lrand48()) / 2147483648.0;
    const float r = static_cast<float>(low + unit * (static_cast<double>(high) - low));
    // Rounding to float may land on the upper bound, which the range excludes.
    return r < high ? r : std::nextafter(high, low);
}

std::string GUtils::StringReplace(std::string text, std::string from, std::string to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a `to` holding `from` cannot loop.
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

std::string GUtils::ReplaceString(std::string text, std::string from, std::string to) {
    return StringReplace(std::move(text), std::move(from), std::move(to));
}

std::vector<std::string> GUtils::SplitString(std::string text, std::string delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t pos = text.find(delimiter); pos != std::string::npos;
         pos = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + delimiter.size();
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::string GUtils::ShortenString(std::string text, int length) {
    const size_t limit = length > 0 ? static_cast<size_t>(length) : 0;
    if (text.size() <= limit) return text;
    return CutToBytes(std::move(text), limit) + "..";
}

std::string GUtils::CutToBytes(std::string text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Back up over continuation bytes so a multibyte character is dropped whole.
    size_t cut = bytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

bool GUtils::is_number(std::string text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
