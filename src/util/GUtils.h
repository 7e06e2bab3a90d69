#pragma once

#include <string>
#include <vector>

// Stateless helpers shared by every screen: money, time and string formatting, and the
// encodings of the HTTPS query. All members are static; nothing here reports an error, each
// call returns a value for every input.
class GUtils {
public:
    GUtils() = delete;

    // Money: "." between groups of three digits, "-" in front of a negative amount. Up to 9999
    // the digits are grouped only when alwaysGroup is true.
    static std::string ConvertMoneyToFormatString(long value, bool alwaysGroup);
    static std::string ConvertMoneyToFormatString(long value);
    // Short money: the leading group, up to two digits of the next one, then "N", "T" or "Ty".
    static std::string ConvertMoneyToShortString(long value, bool alwaysGroup);
    static std::string ConvertMoneyToShortString(long value);

    // "%d/%d/%d - %02d:%02d %s" in local time, on a 12-hour clock with "AM" or "PM".
    static std::string ConvertTimeToString(long long milliseconds);
    // "%02d:%02d" in local time on a 12-hour clock; the offset does not change the result.
    static std::string ConvertUTCDatimeToString(double milliseconds, int zoneOffset);

    // Whole seconds since the epoch.
    static long DateTimeNow();
    static long DateTimeRoot();
    // (later - earlier) seconds, in milliseconds.
    static double TimeDistance(long later, long earlier);

    // low <= r < high, drawn from lrand48 (never seeded, so every run starts alike).
    static int RandomRange(int low, int high);
    static float RandomRange(float low, float high);

    static std::string StringReplace(std::string text, std::string from, std::string to);
    static std::string ReplaceString(std::string text, std::string from, std::string to);
    // Empty pieces between delimiters are kept; an empty last piece is dropped.
    static std::vector<std::string> SplitString(std::string text, std::string delimiter);
    // The first `length` bytes (never splitting a UTF-8 character) and "..", when longer.
    static std::string ShortenString(std::string text, int length);
    static bool is_number(std::string text);

    // Percent-encoding of a query value: all but A-Z a-z 0-9 ! ' ( ) * ~ become "%xx".
    static std::string urlEncode(const std::string& text);
    static std::string char2hex(char c);
    static std::string FixURLHelper(std::string text);
};
