/*
 * Checks Money as an exact decimal amount: a 64-bit raw value counts ten-thousandths, so 12.5 is
 * held as 125000. The tests follow it from text and double to raw and back, then through rounding
 * to cents, and last to both ends of the range. Arithmetic and conversions that leave the range
 * throw MoneyOverflow, while text that cannot be held yields no value.
 */
#include "core/Money.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

TEST(Money, ReadsAndWritesDecimalTextExactly)
{
    struct Case { const char* in; std::int64_t raw; const char* out; };
    // Writing shows at least two decimals and up to four, so 12.5 comes back as 12.50 and 0.0001
    // keeps its last digit. A fifth decimal is rounded half away from zero on reading: 1.00005
    // becomes raw 10001.
    const Case cases[] = {
        {"12.5", 125000, "12.50"}, {"-0.25", -2500, "-0.25"}, {"1234", 12340000, "1234.00"},
        {"0.0001", 1, "0.0001"}, {"1.00005", 10001, "1.0001"}, {"-1.00005", -10001, "-1.0001"},
    };
    for (const Case& c : cases) {
        auto m = Money::fromDecimalText(c.in);
        // Stops the test before m is dereferenced, which is not allowed on an empty optional.
        ASSERT_TRUE(m) << c.in;
        EXPECT_EQ(m->raw(), c.raw) << c.in;
        EXPECT_EQ(m->toDecimalText(), c.out) << c.in;
    }
    EXPECT_FALSE(Money::fromDecimalText("1,2"));
    EXPECT_FALSE(Money::fromDecimalText(""));
}

TEST(Money, RoundsToCentsHalfAwayFromZero)
{
    // Raw 10050 is 1.0050, exactly half a cent above 1.00, and goes to 1.01; 10049 is just below
    // the half and goes to 1.00.
    EXPECT_EQ(Money::fromRaw(10050).roundedToCents(), Money::fromRaw(10100));
    EXPECT_EQ(Money::fromRaw(-10050).roundedToCents(), Money::fromRaw(-10100));
    EXPECT_EQ(Money::fromRaw(10049).roundedToCents(), Money::fromRaw(10000));
    // fromDouble keeps four decimals, so cents are not forced on the value until roundedToCents is
    // called.
    EXPECT_EQ(Money::fromDouble(1234.5678), Money::fromRaw(12345678));
    EXPECT_EQ(Money::fromDouble(-0.1), Money::fromRaw(-1000));
}

TEST(Money, ArithmeticBeyondTheRangeThrowsInsteadOfWrapping)
{
    const Money most = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money least = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
    // The adjustment that once stored garbage: County and LIBRARY of 900 trillion each.
    const Money nineHundredTrillion = Money::dollars(900'000'000'000'000);
    // The cases are stored as functions so that each throws inside EXPECT_THROW below, not while
    // this table is built.
    const std::function<Money()> overflowing[] = {
        [&] { return nineHundredTrillion + nineHundredTrillion; },
        [&] { return -nineHundredTrillion - nineHundredTrillion; },
        [&] { return most + Money::fromRaw(1); },
        [&] { return least - Money::fromRaw(1); },
        [&] { return -least; },
        [&] { Money m = most; m += Money::fromRaw(1); return m; },
        [&] { Money m = least; m -= Money::fromRaw(1); return m; },
        [&] { return most.roundedToCents(); },
        [] { return Money::dollars(1'000'000'000'000'000); },
        [] { return Money::fromCents(std::numeric_limits<std::int64_t>::max() / 10); },
        [] { return Money::fromDouble(1e15); },
        [] { return Money::fromDouble(-1e15); },
        [] { return Money::fromDouble(std::nan("")); },
        [] { return Money::fromVariant(QVariant(qlonglong(1'000'000'000'000'000))); },
        [] { return Money::fromVariant(QVariant(QStringLiteral("1e300"))); },
    };
    for (size_t i = 0; i < std::size(overflowing); ++i)
        EXPECT_THROW(overflowing[i](), MoneyOverflow) << "case " << i;

    // Right up to the edge the arithmetic stays exact.
    EXPECT_EQ((most - Money::fromRaw(1)) + Money::fromRaw(1), most);
    // The negative side reaches one raw unit further than the positive, so the two ends add up to
    // -1; that is also why -least throws.
    EXPECT_EQ(least + most, Money::fromRaw(-1));
    EXPECT_EQ(Money::fromDouble(900'000'000'000'000.0).raw(), 9'000'000'000'000'000'000);
    // Decimal text beyond the range is not an amount, never a wrapped one.
    EXPECT_FALSE(Money::fromDecimalText("922337203685477.5808"));
    EXPECT_FALSE(Money::fromDecimalText("99999999999999999999"));
    // The largest raw value itself is still accepted: the limit is inclusive, and one
    // ten-thousandth more is refused above.
    EXPECT_EQ(Money::fromDecimalText("922337203685477.5807"), most);
}
