/*
 * Fixes the exact text of money amounts in a full form, with dots between groups of three digits,
 * and a short form that from 10000 upwards counts in thousands (N), millions (T) or billions (Ty)
 * with up to two decimals after a comma. Negative amounts follow the same rules with a minus in
 * front. The parameterised test covers amounts that fit 32 bits, and the last test those that need
 * a 64-bit long.
 */
#include <gtest/gtest.h>

#include <climits>

#include "util/GUtils.h"

namespace {

// Grouped and ungrouped are the texts expected with the flag true and false. They differ just for
// sizes from 1000 to 9999, where the flag decides about the dot.
struct MoneyCase {
    long value;
    const char* fullGrouped;
    const char* fullUngrouped;
    const char* shortGrouped;
    const char* shortUngrouped;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of MoneyCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.value;
}

class MoneyFormatTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormatTest, FullAndShortForms) {
    const MoneyCase& c = GetParam();
    EXPECT_EQ(GUtils::ConvertMoneyToFormatString(c.value, true), c.fullGrouped);
    EXPECT_EQ(GUtils::ConvertMoneyToFormatString(c.value, false), c.fullUngrouped);
    // Leaving the flag out must mean the same as true, here and for the short form below.
    EXPECT_EQ(GUtils::ConvertMoneyToFormatString(c.value), c.fullGrouped);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(c.value, true), c.shortGrouped);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(c.value, false), c.shortUngrouped);
    EXPECT_EQ(GUtils::ConvertMoneyToShortString(c.value), c.shortGrouped);
}

// Decimals are cut, never rounded: 12345 gives 12,34N and 999999 stays 999,99N instead of becoming
// 1T. Trailing zeros of the remainder are dropped before the cut, so 10500 gives 10,5N, but 10001
// keeps the first two digits of 001 and gives 10,00N. The last amount is written as a subtraction
// because 2147483648 does not fit a 32-bit long.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyFormatTest,
    ::testing::Values(MoneyCase{0, "0", "0", "0", "0"}, MoneyCase{7, "7", "7", "7", "7"},
                      MoneyCase{-1, "-1", "-1", "-1", "-1"},
                      MoneyCase{999, "999", "999", "999", "999"},
                      MoneyCase{1000, "1.000", "1000", "1.000", "1000"},
                      MoneyCase{-1000, "-1.000", "-1000", "-1.000", "-1000"},
                      // Negative amounts keep their sign in the short form as well.
                      MoneyCase{-5000, "-5.000", "-5000", "-5.000", "-5000"},
                      MoneyCase{9999, "9.999", "9999", "9.999", "9999"},
                      MoneyCase{-9999, "-9.999", "-9999", "-9.999", "-9999"},
                      // Above 9999 grouping and the suffix apply whatever the flag.
                      MoneyCase{10000, "10.000", "10.000", "10N", "10N"},
                      MoneyCase{10001, "10.001", "10.001", "10,00N", "10,00N"},
                      MoneyCase{10500, "10.500", "10.500", "10,5N", "10,5N"},
                      MoneyCase{12345, "12.345", "12.345", "12,34N", "12,34N"},
                      MoneyCase{-25000, "-25.000", "-25.000", "-25N", "-25N"},
                      MoneyCase{999999, "999.999", "999.999", "999,99N", "999,99N"},
                      MoneyCase{1000000, "1.000.000", "1.000.000", "1T", "1T"},
                      MoneyCase{1005000, "1.005.000", "1.005.000", "1,00T", "1,00T"},
                      MoneyCase{1050000, "1.050.000", "1.050.000", "1,05T", "1,05T"},
                      MoneyCase{1500000, "1.500.000", "1.500.000", "1,5T", "1,5T"},
                      MoneyCase{1234567, "1.234.567", "1.234.567", "1,23T", "1,23T"},
                      MoneyCase{-1234567, "-1.234.567", "-1.234.567", "-1,23T", "-1,23T"},
                      MoneyCase{999999999, "999.999.999", "999.999.999", "999,99T", "999,99T"},
                      MoneyCase{1000000000, "1.000.000.000", "1.000.000.000", "1Ty", "1Ty"},
                      MoneyCase{2147483647, "2.147.483.647", "2.147.483.647", "2,14Ty", "2,14Ty"},
                      MoneyCase{-2147483647L - 1, "-2.147.483.648", "-2.147.483.648", "-2,14Ty",
                                "-2,14Ty"}));

// Billions are the largest unit, so the number in front of Ty grows and is itself grouped:
// 1234567890123 gives 1.234,56Ty. LONG_MIN is the edge case for the sign, as its size has no
// positive counterpart in a long.
TEST(MoneyFormatWideTest, AmountsPastTheBillionsStayInBillions) {
    // With a 32-bit long the first two amounts do not fit and LONG_MAX is a different number.
    if (sizeof(long) < 8) GTEST_SKIP() << "long is 32 bits here";
    const struct {
        long value;
        const char* full;
        const char* shortText;
    } cases[] = {
        {1000000000000L, "1.000.000.000.000", "1.000Ty"},
        {1234567890123L, "1.234.567.890.123", "1.234,56Ty"},
        {LONG_MAX, "9.223.372.036.854.775.807", "9.223.372.036,85Ty"},
        {LONG_MIN, "-9.223.372.036.854.775.808", "-9.223.372.036,85Ty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The flag is false on purpose of the check: at these sizes the dots must appear
        // regardless.
        EXPECT_EQ(GUtils::ConvertMoneyToFormatString(c.value, false), c.full);
        EXPECT_EQ(GUtils::ConvertMoneyToShortString(c.value, false), c.shortText);
    }
}

}  // namespace
