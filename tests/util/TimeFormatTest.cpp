#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "util/GUtils.h"

namespace {

using ::testing::MatchesRegex;

// The formats read the device's local time, so each test pins the zone and puts it back.
class TimeFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct Moment {
    long long milliseconds;
    const char* date;
    const char* clock;
};

TEST_F(TimeFormatTest, UtcDatesAndClocksOnTheTwelveHourDial) {
    useZone("UTC");
    const Moment cases[] = {
        {1457186820000LL, "5/3/2016 - 02:07 PM", "02:07"},
        // Noon and midnight read 12 on the dial.
        {1457181000000LL, "5/3/2016 - 12:30 PM", "12:30"},
        {1457137800000LL, "5/3/2016 - 12:30 AM", "12:30"},
        {1457222399999LL, "5/3/2016 - 11:59 PM", "11:59"},
        {1735643100000LL, "31/12/2024 - 11:05 AM", "11:05"},
        {946684800000LL, "1/1/2000 - 12:00 AM", "12:00"},
        {0, "1/1/1970 - 12:00 AM", "12:00"},
        // Integer division of the milliseconds: -1 ms is still the epoch's second.
        {-1, "1/1/1970 - 12:00 AM", "12:00"},
        {-1000, "31/12/1969 - 11:59 PM", "11:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(GUtils::ConvertTimeToString(c.milliseconds), c.date);
        EXPECT_EQ(GUtils::ConvertUTCDatimeToString(static_cast<double>(c.milliseconds), 0),
                  c.clock);
    }
}

TEST_F(TimeFormatTest, LocalZoneMovesTheHourAndTheDate) {
    useZone("ICT-7");  // seven hours east of UTC, no daylight saving
    const Moment cases[] = {
        {1457186820000LL, "5/3/2016 - 09:07 PM", "09:07"},
        {1735643100000LL, "31/12/2024 - 06:05 PM", "06:05"},
        {1457222399000LL, "6/3/2016 - 06:59 AM", "06:59"},
        {1457181000000LL - 7 * 3600 * 1000LL, "5/3/2016 - 12:30 PM", "12:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(GUtils::ConvertTimeToString(c.milliseconds), c.date);
        EXPECT_EQ(GUtils::ConvertUTCDatimeToString(static_cast<double>(c.milliseconds), 0),
                  c.clock);
    }
}

TEST_F(TimeFormatTest, ClockIgnoresTheServerOffsetAndFractions) {
    useZone("UTC");
    for (int offset : {0, 7, -7, 420, 25200000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(GUtils::ConvertUTCDatimeToString(1457186820000.0, offset), "02:07");
        EXPECT_EQ(GUtils::ConvertUTCDatimeToString(1457186879999.9, offset), "02:07");
    }
}

TEST_F(TimeFormatTest, UnrepresentableMomentsReadAsTheEpoch) {
    useZone("UTC");
    const double clocks[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e20,
                             -1e20,
                             1e300};
    for (double ms : clocks) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(GUtils::ConvertUTCDatimeToString(ms, 0), "12:00");
    }
    // Every 64-bit millisecond count still has a calendar date.
    EXPECT_THAT(GUtils::ConvertTimeToString(LLONG_MAX), MatchesRegex("[0-9/-]+ - [0-9:]+ [AP]M"));
    EXPECT_THAT(GUtils::ConvertTimeToString(LLONG_MIN), MatchesRegex("[0-9/-]+ - [0-9:]+ [AP]M"));
}

}  // namespace
