#include "core/Money.h"
#include <gtest/gtest.h>

TEST(Money, ReadsAndWritesDecimalTextExactly)
{
    struct Case { const char* in; std::int64_t raw; const char* out; };
    const Case cases[] = {
        {"12.5", 125000, "12.50"}, {"-0.25", -2500, "-0.25"}, {"1234", 12340000, "1234.00"},
        {"0.0001", 1, "0.0001"}, {"1.00005", 10001, "1.0001"}, {"-1.00005", -10001, "-1.0001"},
    };
    for (const Case& c : cases) {
        auto m = Money::fromDecimalText(c.in);
        ASSERT_TRUE(m) << c.in;
        EXPECT_EQ(m->raw(), c.raw) << c.in;
        EXPECT_EQ(m->toDecimalText(), c.out) << c.in;
    }
    EXPECT_FALSE(Money::fromDecimalText("1,2"));
    EXPECT_FALSE(Money::fromDecimalText(""));
}

TEST(Money, RoundsToCentsHalfAwayFromZero)
{
    EXPECT_EQ(Money::fromRaw(10050).roundedToCents(), Money::fromRaw(10100));
    EXPECT_EQ(Money::fromRaw(-10050).roundedToCents(), Money::fromRaw(-10100));
    EXPECT_EQ(Money::fromRaw(10049).roundedToCents(), Money::fromRaw(10000));
    EXPECT_EQ(Money::fromDouble(1234.5678), Money::fromRaw(12345678));
    EXPECT_EQ(Money::fromDouble(-0.1), Money::fromRaw(-1000));
}
