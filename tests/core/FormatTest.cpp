/*
 * Checks how amounts, counts and rates become text under a mask. FormatRight fills the text with
 * blanks on the left up to the mask's width, FormatNumber gives the bare text, and FormatRate
 * writes a fraction as a percentage. The expected texts spell out the blanks, so a lost or extra
 * column fails a test just as a wrong digit does. The first table is tied to mask::all, so a mask
 * added there needs a case here; the later tests take up other kinds of input: Money, texts,
 * database values and integers.
 */
#include "core/Format.h"
#include "core/Masks.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace {

// Keeps the fill apart from the visible text in the expected values, so the width can be checked
// by adding the two.
QString blanks(int n) { return QString(n, u' '); }

// expected is the full padded result, not just its digits, so its length also states how wide the
// column must be.
struct Case {
    const char* mask;
    double value;
    QString expected;
};

} // namespace

// Every mask in use, with the values that show its form: padding to the
// mask's width, blank zeros, grouping, rounding and values wider than the mask.
TEST(FormatRight, EveryMaskInUse)
{
    // The blanks and the text add up to the mask's width: 1234.5 under mask::Dollars is 6 + 9 = 15
    // characters, its negative 5 + 10. A value wider than the mask runs over instead of being cut,
    // as 123456789012.5 does with 19 characters. A negative that rounds to zero loses its minus,
    // so -0.004 under Amount14 is .00. Depending on the mask, a zero comes out as 0, 0.00, .00 or
    // as blanks alone.
    const Case cases[] = {
        {mask::Dollars, 1234.5, blanks(6) + "$1,234.50"},
        {mask::Dollars, -1234.5, blanks(5) + "-$1,234.50"},
        {mask::Dollars, 0, blanks(10) + "$0.00"},
        {mask::Dollars, 123456789012.5, "$123,456,789,012.50"},
        {mask::Count, 0, blanks(6) + "0"},
        {mask::Count, -5, blanks(5) + "-5"},
        {mask::Count, 1234, blanks(2) + "1,234"},
        {mask::Count, 1234567, "1,234,567"},
        {mask::Amount12, 0, blanks(9) + ".00"},
        {mask::Amount12, 0.5, blanks(9) + ".50"},
        {mask::Amount12, 1234567.891, "1,234,567.89"},
        {mask::Amount12, 12345678.9, "12,345,678.90"},
        {mask::PageNumber, 7, blanks(3) + "7"},
        {mask::PageNumber, 0, blanks(3) + "0"},
        {mask::PageNumber, 12345, "12345"},
        {mask::Dollars13, 1234.5, blanks(4) + "$1,234.50"},
        {mask::Dollars13, 0.004, blanks(8) + "$0.00"},
        {mask::Amount14, 1234.567, blanks(6) + "1,234.57"},
        {mask::Amount14, -0.004, blanks(11) + ".00"},
        {mask::ReceiptDollars, 0, blanks(9) + "$.00"},
        {mask::ReceiptDollars, 25, blanks(7) + "$25.00"},
        {mask::Amount10, 999999.995, "1,000,000.00"},
        {mask::Amount10, 12.3, blanks(5) + "12.30"},
        {mask::Amount13, -0.5, blanks(9) + "-.50"},
        {mask::Amount13, 1234567.8, blanks(1) + "1,234,567.80"},
        {mask::BillNumber, 12, blanks(4) + "12"},
        {mask::BillNumber, 0, blanks(5) + "0"},
        {mask::BillNumber, 123456, "123456"},
        {mask::CountInParens, 1234, blanks(2) + "(1,234)"},
        {mask::CountInParens, 0, blanks(6) + "(0)"},
        {mask::CountInParens, -5, blanks(5) + "-(5)"},
        {mask::TwoDigits, 5, "05"},
        {mask::TwoDigits, 123, "123"},
        {mask::Millage, 0, blanks(9)},
        {mask::Millage, 7.25, blanks(5) + "7.25"},
        {mask::Millage, 5, blanks(7) + "5."},
        {mask::Millage, 1.234567, blanks(2) + "1.23457"},
        {mask::PlainAmount9, 12.3, blanks(4) + "12.30"},
        {mask::PlainAmount9, 0, blanks(6) + ".00"},
        {mask::PlainAmount9, 1234567.5, "1234567.50"},
        {mask::Count15, 1234567, blanks(6) + "1,234,567"},
        {mask::PlainAmount7, 1.005, blanks(3) + "1.01"},
        {mask::PlainAmount7, -2.345, blanks(2) + "-2.35"},
        {mask::Number2, 0, blanks(2)},
        {mask::Number2, 7, blanks(1) + "7"},
        {mask::Number2, 42, "42"},
        {mask::SixDigits, 42, "000042"},
        {mask::SixDigits, 1234567, "1234567"},
        {mask::RefundDollars, 0, blanks(11) + "$.00"},
        {mask::RefundDollars, 1234.5, blanks(6) + "$1,234.50"},
        {mask::Number7, 0, blanks(6) + "0"},
        {mask::Number7, 123, blanks(4) + "123"},
        {mask::Fourteen, 123, blanks(8) + "000123"},
        {mask::Fourteen, 0, blanks(8) + "000000"},
        {mask::EightDigits, 42, "00000042"},
        {mask::QuestionDollars, 5.5, blanks(9) + "$5.50"},
        {mask::ToleranceDollars, 1, " $1.00"},
        {mask::ToleranceDollars, 0.25, "  $.25"},
        {mask::BillAmount, 0.5, blanks(9) + ".50"},
        {mask::BillAmount, 1234567.5, blanks(2) + "1234567.50"},
        {mask::BillTotal, 0, blanks(9) + "$.00"},
        {mask::Assessed, 50000, blanks(4) + "50000"},
        {mask::BillRate, 0.0125, blanks(4) + ".0125"},
        {mask::BillRate, 0, blanks(9)},
        {mask::SettingAmount, 5, "  5.00"},
        {mask::SettingAmount, 0.5, "   .50"},
        {mask::SettingAmount, 0, "   .00"},
        {mask::NoticeDollars, 1234567.8, blanks(4) + "$1,234,567.80"},
        {mask::NoticeDollars, 0, blanks(12) + "$0.00"},
        {mask::Fee, 1250, blanks(2) + "1,250.00"},
        {mask::Fee, 25, blanks(5) + "25.00"},
        {mask::FieldDollars, 25, blanks(5) + "$25.00"},
        {mask::FieldDollars, 1234.5, blanks(2) + "$1,234.50"},
        {mask::Act169Dollars, -12.34, blanks(12) + "-$12.34"},
        {mask::Act169Deduction, 0, blanks(14) + "-$0.00"},
        {mask::Act169Deduction, -5, blanks(13) + "--$5.00"},
        {mask::ExportAmount, -12.5, blanks(7) + "-12.50"},
        {mask::ExportAmount, 0, blanks(9) + "0.00"},
        {mask::Percent2, 0.125, blanks(3) + "12.50%"},
        {mask::Percent2, 0, blanks(4) + "0.00%"},
        {mask::Whole11, 1234, blanks(6) + "1,234"},
        {mask::Whole11, 0, blanks(11)},
    };
    // Holds the mask texts, not the constants' names or addresses, so two constants with the same
    // text count as one covered mask.
    std::set<QString> covered;
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRight(c.value, c.mask), c.expected) << c.mask << " " << c.value;
        covered.insert(c.mask);
    }
    // Ties the table to the list of masks: an entry of mask::all whose text has no case above
    // fails here and is named in the message.
    for (const char* m : mask::all)
        EXPECT_TRUE(covered.count(m)) << "no case for mask " << m;
}

TEST(FormatRight, MaskEndingInPointHashShowsTwoDecimalsAndBlankZero)
{
    // The mask is eight characters long, and so are the three padded forms below: 4 + 4 for 5.00,
    // 5 + 3 for .50 and eight blanks for zero. The second decimal is written even when it is 0,
    // unlike FormatNumber, which turns 12.5 under .## into 12.5.
    const QString m = "#,###.##";
    EXPECT_EQ(FormatRight(5.0, m), blanks(4) + "5.00");
    EXPECT_EQ(FormatRight(0.5, m), blanks(5) + ".50");
    EXPECT_EQ(FormatRight(0.0, m), blanks(8));
    // A zero Money must be blank just as a zero double is, since both kinds can stand in the same
    // column.
    EXPECT_EQ(FormatRight(Money(), m), blanks(8));
}

TEST(FormatRight, AtMostTwentyBlanks)
{
    // The mask has 25 places, but the fill stops at twenty blanks, so the result is 21 characters
    // long instead of 25. Code that counts on the mask's full width must stay within that limit.
    const QString wide(25, u'#');
    EXPECT_EQ(FormatRight(1.0, wide), blanks(20) + "1");
}

TEST(FormatRight, MoneyIsFormattedFromItsExactDigits)
{
    // Takes a Money where Case takes a double, so no value here passes through binary floating
    // point before it reaches FormatRight.
    struct MoneyCase { Money value; const char* mask; QString expected; };
    // Raw values count ten-thousandths: 10050 is 1.0050 and rounds up to 1.01, while 12345 is
    // 1.2345 and stays at 1.23. The pair -50 and -49 lies on either side of half a cent: the first
    // gives -.01, the second .00 without a sign. In the last case 99,999,999,999.9999 carries
    // through all its digits and gains a place.
    const MoneyCase cases[] = {
        {Money::dollars(1234, 50), mask::Dollars, blanks(6) + "$1,234.50"},
        {Money::fromRaw(12345), mask::PlainAmount7, blanks(3) + "1.23"},
        {Money::fromRaw(10050), mask::PlainAmount7, blanks(3) + "1.01"},
        {Money::fromRaw(-50), mask::PlainAmount7, blanks(3) + "-.01"},
        {Money::fromRaw(-49), mask::PlainAmount7, blanks(4) + ".00"},
        {Money::dollars(-7), mask::CountInParens, blanks(5) + "-(7)"},
        {Money::fromRaw(999999999999999), mask::Dollars, "$100,000,000,000.00"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(FormatRight(c.value, c.mask), c.expected) << c.value.toDecimalText().toStdString();
}

TEST(FormatRight, TextsAndDatabaseValues)
{
    // A text that reads as a number is formatted as one, blanks around it dropped. Other text such
    // as A12345 or b7 keeps its letters and is only set to the right, and a lone point counts as
    // nothing to show.
    EXPECT_EQ(FormatRight(QString("12"), mask::BillNumber), blanks(4) + "12");
    EXPECT_EQ(FormatRight(QString(" 12 "), mask::BillNumber), blanks(4) + "12");
    EXPECT_EQ(FormatRight(QString("A12345"), mask::BillNumber), "A12345");
    EXPECT_EQ(FormatRight(QString("b7"), mask::BillNumber), blanks(4) + "b7");
    EXPECT_EQ(FormatRight(QString("."), mask::BillNumber), blanks(6));
    // The dollar sign and comma of an already formatted amount are read, not copied, so formatting
    // it again gives the same text.
    EXPECT_EQ(FormatRight(QString("$1,234.50"), mask::Dollars), blanks(6) + "$1,234.50");
    // An invalid QVariant is shown as zero under this mask, not as an empty column.
    EXPECT_EQ(FormatRight(QVariant(), mask::PageNumber), blanks(3) + "0");
    EXPECT_EQ(FormatRight(QVariant(42), mask::SixDigits), "000042");
    // The value does not fit in 32 bits, so a detour through int would change it.
    EXPECT_EQ(FormatRight(QVariant(qint64(9000000000LL)), mask::Count15), blanks(2) + "9,000,000,000");
    EXPECT_EQ(FormatRight(QVariant(2.345), mask::PlainAmount7), blanks(3) + "2.35");
    EXPECT_EQ(FormatRight(QVariant(QString("12.5")), mask::PlainAmount7), blanks(2) + "12.50");
    EXPECT_EQ(FormatRight(12, mask::BillNumber), blanks(4) + "12");
}

TEST(FormatRight, StoredDigitTextsAsTheNumbersTheyHold)
{
    // Bill and control numbers take a shorter way than other texts; it must
    // land where the number itself does.
    const char* masks[] = {mask::Number7, mask::Fourteen, mask::BillNumber, mask::SixDigits, "#########################"};
    // Blanks before and after, leading zeros and a text of zeros alone are the forms that could
    // make a text path differ from the number: "000123  " must give what 123 gives, and "0000"
    // what 0 gives.
    const char* texts[] = {"7", "  123", "000123  ", "0", "0000", "12345678901234", "123456789012345678"};
    for (const char* m : masks)
        for (const char* t : texts)
            EXPECT_EQ(FormatRight(QString(t), m), FormatRight(QString(t).trimmed().toLongLong(), m)) << m << " '" << t << "'";
}

TEST(FormatNumber, BareMasksKeepTheLonePointAndLiterals)
{
    // FormatNumber does not tidy up: with no digit to show, the mask's point is still written.
    // Callers that want a blank or a closed-up text must see to it themselves.
    EXPECT_EQ(FormatNumber(0.0, ".########"), ".");
    EXPECT_EQ(FormatNumber(12.5 / 1000, ".########"), ".0125");
    EXPECT_EQ(FormatNumber(0.0, "#########.00"), ".00");
    EXPECT_EQ(FormatNumber(-0.5, "#########.00"), "-.50");
    // The minus in this mask is a literal, written whatever the value's sign. A negative amount
    // adds its own in front, hence the two in the next line.
    EXPECT_EQ(FormatNumber(Money::dollars(5), "-$###,###,###,##0.00"), "-$5.00");
    EXPECT_EQ(FormatNumber(Money::dollars(-5), "-$###,###,###,##0.00"), "--$5.00");
    // Whole digits are written although the mask has no place for them, and the unused second
    // decimal is left out.
    EXPECT_EQ(FormatNumber(12.5, ".##"), "12.5");
    EXPECT_EQ(FormatNumber(3.14159, "0.###"), "3.142");
    // An optional decimal that is not needed disappears, but the point before it stays.
    EXPECT_EQ(FormatNumber(2.0, "0.###"), "2.");
    // Digits fill the places from the right, and the dash is written even when none is left for
    // the places before it. The leading dash in -1234 is therefore the mask's literal, not a sign.
    EXPECT_EQ(FormatNumber(1234, "###-####"), "-1234");
    EXPECT_EQ(FormatNumber(5551234, "###-####"), "555-1234");
    EXPECT_EQ(FormatNumber(2.5, ""), "2.5");
}

// Amounts and counts under masks of plain places, the report columns' kind,
// are written from their integer: rounding, carries, signs and fill as the
// general formatting gives them.
TEST(FormatNumber, AmountsAndCountsUnderMasksOfPlaces)
{
    struct MoneyCase { Money value; const char* mask; const char* expected; };
    // Carries are the risk here: raw 999950 is 99.995 and becomes 100.00, and 999,999,999.995
    // gains both a digit and a comma. Raw 4999 is 0.4999 and rounds to 0, since it is rounded once
    // from the full value. In the last mask the backslashes make the blank, C and R literals.
    const MoneyCase money[] = {
        {Money(), mask::Amount14, ".00"},
        {Money::fromRaw(999950), mask::Amount14, "100.00"},
        {Money::fromRaw(9999999999950), mask::ReceiptDollars, "$1,000,000,000.00"},
        {Money::fromRaw(-49), mask::Amount14, ".00"},
        {Money::fromRaw(-50), mask::ReceiptDollars, "-$.01"},
        {Money::fromRaw(12345678), mask::Count, "1,235"},
        {Money::fromRaw(4999), "0", "0"},
        {Money::dollars(1234567, 89), "0000000000.0", "0001234567.9"},
        {Money::dollars(12, 5), "#,##0.00\\ \\C\\R", "12.05 CR"},
    };
    for (const MoneyCase& c : money)
        EXPECT_EQ(FormatNumber(c.value, c.mask), c.expected) << c.value.toDecimalText().toStdString() << " " << c.mask;
    EXPECT_EQ(FormatNumber(0, mask::Count), "0");
    EXPECT_EQ(FormatNumber(-1234567, mask::Count), "-1,234,567");
    // A plain integer counts whole units, unlike a Money's raw value, so 5 is 5.00.
    EXPECT_EQ(FormatNumber(5, mask::Amount12), "5.00");
    // The smallest 64-bit integer has no positive counterpart in its type, so negating it before
    // writing the digits would overflow.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), mask::Count), "-9,223,372,036,854,775,808");
}

TEST(FormatRate, ClosesUpTheDanglingPoint)
{
    struct RateCase { double value; const char* expected; };
    // The rate is a fraction, multiplied by 100 and rounded to two decimals: 0.12345 becomes
    // 12.345 and then 12.35%. For 0.02 no decimals remain, and the point goes with them.
    const RateCase cases[] = {
        {0.02, "2%"}, {0.025, "2.5%"}, {0.1, "10%"}, {0.0, "0%"}, {0.12345, "12.35%"}, {1.5, "150%"},
    };
    for (const RateCase& c : cases)
        EXPECT_EQ(FormatRate(c.value, mask::Rate), c.expected) << c.value;
    // Raw 250 is 0.0250, so a rate held as Money gives the same text as the double 0.025.
    EXPECT_EQ(FormatRate(Money::fromRaw(250), mask::Rate), "2.5%");
}
