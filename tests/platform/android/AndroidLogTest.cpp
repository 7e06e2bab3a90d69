/*
 * Checks that the platform log keeps formatted lines in call order, each with its priority and
 * tag, until it is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "android/AndroidLog.h"

using android::AndroidLog;
using android::LogPriority;

TEST(AndroidLog, RecordsFormattedLinesWithPriorityAndTagInOrder) {
    // Recorded lines are static state, so any earlier ones must go first.
    AndroidLog::clear();
    android::log(LogPriority::Debug, "main", "%s", "applicationInit");
    android::log(LogPriority::Error, "bridge", "code %d of %s", 7, "x");
    const std::string longText(5000, 'a');  // longer than any fixed buffer would hold
    // A null tag is recorded as an empty string, and all 5001 characters must arrive uncut.
    android::log(LogPriority::Info, nullptr, "%s!", longText.c_str());

    EXPECT_EQ(AndroidLog::lines(), (std::vector<AndroidLog::Line>{
                                       {LogPriority::Debug, "main", "applicationInit"},
                                       {LogPriority::Error, "bridge", "code 7 of x"},
                                       {LogPriority::Info, "", longText + "!"},
                                   }));
    AndroidLog::clear();
    EXPECT_TRUE(AndroidLog::lines().empty());
}
