/*
 * Checks the check-digit and barcode text functions against fixed results. Both take a form number
 * that picks the shape of the result, and a form outside the known ones gives an invalid QVariant
 * or an empty string.
 */
#include "core/CheckDigits.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// Lists character codes as numbers, so a mismatch in unprintable barcode characters can be read.
std::vector<int> codes(const QString& s)
{
    std::vector<int> out;
    for (QChar c : s)
        out.push_back(c.unicode());
    return out;
}
} // namespace

TEST(Mod10CheckDigit, WeightsThreeAndOneFromTheRight)
{
    // For 12345 the sum is 5*3 + 4 + 3*3 + 2 + 1*3 = 33, and 7 more reaches 40. The hyphen is
    // skipped without shifting the weights.
    struct Case { const char* text; int digit; };
    const Case cases[] = {
        {"12345", 7}, {"123456789", 5}, {"1234-5678", 4}, {"12345678", 4}, {"", 0}, {"ABC", 0}, {"00000", 0},
        {"03600029145", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mod10Digit(c.text), c.digit) << c.text;
        const QVariant form2 = Mod10CheckDigit(c.text, 2);
        EXPECT_EQ(form2.typeId(), QMetaType::Int);
        EXPECT_EQ(form2.toInt(), c.digit) << c.text;
    }
}

TEST(Mod10CheckDigit, OtherForms)
{
    EXPECT_EQ(Mod10CheckDigit("12345", 1).toString(), "12345   7");
    // The last 0 is the check digit: the weighted sum is 190, already a multiple of ten.
    EXPECT_EQ(Mod10CheckDigit("1234567890123456789", 1).toString(), "12345 67890 12345 67890");
    EXPECT_EQ(Mod10CheckDigit("12345", 0).toString(), EncodeCode128C("123457", 0));
    EXPECT_FALSE(Mod10CheckDigit("12345", 3).isValid());
    EXPECT_FALSE(Mod10CheckDigit("12345", -1).isValid());
}

TEST(EncodeCode128C, SetCWithCheckSymbol)
{
    // For 1234 the pairs 12 and 34 give (105 + 12 + 2*34) mod 103 = 82. An odd count gets a
    // leading zero, so 123 is coded as 01 and 23. For 0000 the check value is 2, written without
    // padding.
    struct Case { const char* text; std::vector<int> form0; const char* form1; const char* form2; };
    const Case cases[] = {
        {"1234", {205, 44, 66, 114, 206, 32}, "123482", "82"},
        {" 1234 ", {205, 44, 66, 114, 206, 32}, "123482", "82"},
        {"123", {205, 33, 55, 81, 206, 32}, "012349", "49"},
        {"9999", {205, 199, 199, 125, 206, 32}, "999993", "93"},
        {"0000", {205, 194, 194, 34, 206, 32}, "00002", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes(EncodeCode128C(c.text, 0)), c.form0) << c.text;
        EXPECT_EQ(EncodeCode128C(c.text, 1), c.form1) << c.text;
        EXPECT_EQ(EncodeCode128C(c.text, 2), c.form2) << c.text;
    }
    EXPECT_EQ(EncodeCode128C("1234", 3), "");
}
