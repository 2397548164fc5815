/*
 * Checks how typed text becomes amounts, plain numbers, rates and dates, and how a date is written
 * back. The parsers return an optional, so refused text is told apart from a real zero.
 * AmountEntryRefusal turns the same decision into a message and separates text that is no number
 * from a number that is too large. ParseNumber follows the amount's rules for signs, dollar signs
 * and commas, and ParseDate and FormatDate must agree on month, day and year.
 */
#include "core/Parse.h"

#include <gtest/gtest.h>

TEST(ParseAmount, AcceptsWhatTheOldNumericTestAccepted)
{
    struct Case { const char* in; std::int64_t raw; };
    // The sign may stand on either side of the dollar sign. Rounding to cents must be done in one
    // step: 1.0049999 taken first to four decimals would be 1.0050 and then 1.01, but the answer
    // is 1.00, raw 10000.
    const Case accepted[] = {
        {"$1,234.50", 12345000}, {" 1234.5 ", 12345000}, {"-5", -50000}, {"+5", 50000},
        {"$-5", -50000},        {"-$5", -50000},       {".5", 5000},    {"12.", 120000},
        {"1,234", 12340000},    {"0", 0},              {"$0.00", 0},    {"007", 70000},
        {"1,500", 15000000},    {"12,345.67", 123456700}, {"-$1,234,567.5", -12345675000},
        // Whole cents: past the second decimal, half away from zero.
        {"1.23456", 12300},     {"1.234", 12300},      {"1.235", 12400},   {"1.00499", 10000},
        {"1.005", 10100},       {"-1.005", -10100},    {"5.096", 51000},   {"114.005", 1140100},
        {"1.0049999", 10000},   {"-0.004", 0},
    };
    for (const Case& c : accepted) {
        const auto m = ParseAmount(c.in);
        // An empty optional must not be dereferenced, so a refused text ends the test here.
        ASSERT_TRUE(m) << c.in;
        EXPECT_EQ(m->raw(), c.raw) << c.in;
    }
    // The 18-digit text is well formed and refused for its size alone; the others fail on their
    // form, such as a missing digit, a second sign or point, an exponent or a blank inside.
    const char* refused[] = {
        "", "   ", "$", "-", "abc", "1,2,", "1,,2", ",5", "1.2.3", "5-", "1e3", "12 34",
        "$$5", "--5", "1.2,3", "999999999999999999",
        // A comma anywhere but between groups of three whole digits.
        "1,5", "1,50", "1,2", "1,5000", "1234,567", "1,234,56", "1,23,456", "1,5.25", "1.5,0", "1,500,", "12,345.6,7",
    };
    for (const char* in : refused)
        EXPECT_FALSE(ParseAmount(in)) << in;
}

TEST(ParseAmount, NothingLargerThanTheMoneyMasksShow)
{
    // The caller supplies the wording for text that is no number; the wording for a number that is
    // too large comes from AmountTooLargeText.
    const QString notNumber = QStringLiteral("Amounts must be numeric");
    struct Case { const char* in; bool accepted; bool number; };
    // The limit applies after rounding to cents: 999999999.99004 comes down to the largest amount
    // and passes, while 999999999.995 rounds up to a billion and is refused. A text with too many
    // digits for 64 bits is still a number, so number stays true and the message speaks of size.
    const Case cases[] = {
        {"$999,999,999.99", true, true},   {"-999999999.99", true, true},  {"999999999.99004", true, true},
        {"1,000,000,000", false, true},    {"999999999.995", false, true}, {"-1000000000", false, true},
        {"900,000,000,000,000", false, true}, {"000000001000000000", false, true},
        {"99999999999999999999999", false, true}, {"12x", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseAmount(c.in).has_value(), c.accepted) << c.in;
        // No value means the entry is accepted, so this must agree with ParseAmount for the same
        // text.
        const std::optional<QString> refused = AmountEntryRefusal(c.in, notNumber);
        EXPECT_EQ(refused, c.accepted ? std::nullopt
                           : std::optional<QString>(c.number ? AmountTooLargeText() : notNumber)) << c.in;
    }
    EXPECT_EQ(ParseAmount("$999,999,999.99"), kLargestTypedAmount);
    EXPECT_EQ(AmountTooLargeText(), "The amount is too large. An amount cannot be more than $999,999,999.99.");
}

TEST(ParseNumber, SameRulesAsAmounts)
{
    EXPECT_EQ(ParseNumber("12.5"), 12.5);
    // The comma is accepted because it stands before a full group of three digits.
    EXPECT_EQ(ParseNumber("$1,000"), 1000.0);
    EXPECT_EQ(ParseNumber("-0.25"), -0.25);
    EXPECT_FALSE(ParseNumber("x"));
    // Never the digits with the comma dropped: "1,5" is neither 15 nor 1.5.
    for (const char* misplaced : {"1,5", "1,50", "-1,5", "$1,5.00"}) {
        EXPECT_FALSE(ParseNumber(misplaced)) << misplaced;
        EXPECT_FALSE(ParseRate(misplaced)) << misplaced;
    }
}

TEST(ParseDate, MonthDayYear)
{
    struct Case { const char* in; QDate date; };
    // One or two digits are accepted for month and day, and blanks around the date are dropped.
    const Case accepted[] = {
        {"03/01/2018", QDate(2018, 3, 1)}, {"3/1/2018", QDate(2018, 3, 1)},
        {" 12/31/2018 ", QDate(2018, 12, 31)}, {"02/29/2020", QDate(2020, 2, 29)},
        // Two-digit years: 00 to 29 in this century, 30 to 99 in the last.
        {"1/1/27", QDate(2027, 1, 1)}, {"1/2/18", QDate(2018, 1, 2)}, {"12/31/00", QDate(2000, 12, 31)},
        {"6/30/29", QDate(2029, 6, 30)}, {"7/1/30", QDate(1930, 7, 1)}, {"02/29/96", QDate(1996, 2, 29)},
        {"12/31/99", QDate(1999, 12, 31)},
    };
    for (const Case& c : accepted)
        EXPECT_EQ(ParseDate(c.in), c.date) << c.in;
    // The year must have exactly two or four digits, so 7, 027 and 20180 fail. 02/29/19 has the
    // right form but means 2019, which has no such day.
    const char* refused[] = {
        "", "02/29/2019", "13/01/2018", "00/01/2018", "2018-03-01", "03-01-2018",
        "3/1/2018x", "3//2018", "003/01/2018", "03/01/20180",
        "02/29/19", "1/1/7", "1/1/027", "1/1/+27", "1/1/2 7",
    };
    for (const char* in : refused)
        EXPECT_FALSE(ParseDate(in)) << in;
}

TEST(FormatDate, TwoDigitMonthAndDay)
{
    EXPECT_EQ(FormatDate(QDate(2018, 3, 1)), "03/01/2018");
    EXPECT_EQ(FormatDate(QDate(2018, 12, 31)), "12/31/2018");
    // An invalid date is written as empty text, which ParseDate in turn refuses.
    EXPECT_EQ(FormatDate(QDate()), "");
    EXPECT_EQ(ParseDate(FormatDate(QDate(2019, 7, 4))), QDate(2019, 7, 4));
}
