/*
 * Checks the two rounding rules side by side. RoundNumber and RoundToCents send halves away from
 * zero, while ToWholeNumber and ToCurrency send them to the even neighbour. The two must not be
 * swapped: 2.5 gives 3 under the first and 2 under the second.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>

TEST(RoundNumber, HalvesGoAwayFromZeroAsTheDecimalsRead)
{
    struct Case { double value; int places; double expected; };
    // The decision follows the decimal digits, not the binary value: 1.005 is stored slightly
    // below the half, so multiplying by 100 and rounding would give 1.00 instead of 1.01.
    const Case cases[] = {
        {2.345, 2, 2.35},   {1.005, 2, 1.01},     {0.285, 2, 0.29},    {0.125, 2, 0.13},
        {-0.125, 2, -0.13}, {1234.5678, 2, 1234.57}, {0.004, 2, 0.0},  {-0.004, 2, 0.0},
        {2.5, 0, 3.0},      {-2.5, 0, -3.0},      {2.4999, 0, 2.0},    {1.0005, 3, 1.001},
        {-1.005, 2, -1.01}, {123456789.125, 2, 123456789.13}, {0.1234567895, 9, 0.12345679},
        {7.0, 2, 7.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundNumber(c.value, c.places), c.expected) << c.value << " to " << c.places;
    // Negative zero equals zero in a comparison, so the table cannot see a leftover sign; it would
    // show up as a minus in printed text.
    EXPECT_FALSE(std::signbit(RoundNumber(-0.004, 2)));
}

TEST(RoundNumber, ToCentsAsCurrency)
{
    // A double and a Money of the same value must reach the same cents: 1.005 and raw 10050 both
    // give 101.
    EXPECT_EQ(RoundToCents(2.345), Money::fromCents(235));
    EXPECT_EQ(RoundToCents(1.005), Money::fromCents(101));
    EXPECT_EQ(RoundToCents(-0.125), Money::fromCents(-13));
    EXPECT_EQ(RoundToCents(Money::fromRaw(10050)), Money::fromCents(101));
    EXPECT_EQ(RoundToCents(Money::fromRaw(-10050)), Money::fromCents(-101));
}

TEST(HalfToEven, WholeNumbersAndCurrency)
{
    struct Case { double value; std::int64_t expected; };
    // 2.5 and 1.5 both end at 2, and 3.5 goes to 4. Values off the half, such as 2.6 and 2.4,
    // simply go to the nearest number.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4}, {2.6, 3}, {2.4, 2}, {-0.4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToWholeNumber(c.value), c.expected) << c.value;
    EXPECT_EQ(ToCurrency(1234.5678), Money::fromRaw(12345678));
    EXPECT_EQ(ToCurrency(-0.1), Money::fromRaw(-1000));
    // Values whose ten-thousandths come out as exact halves go to the even neighbour.
    EXPECT_EQ(ToCurrency(0.00025), Money::fromRaw(2));
    // 0.00035 is 3.5 ten-thousandths and goes up to 4, while 0.12345 is 1234.5 and goes down to
    // 1234.
    EXPECT_EQ(ToCurrency(0.00035), Money::fromRaw(4));
    EXPECT_EQ(ToCurrency(0.12345), Money::fromRaw(1234));
    EXPECT_EQ(ToCurrency(-0.12345), Money::fromRaw(-1234));
}
