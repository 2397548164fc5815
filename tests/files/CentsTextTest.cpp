// The files' short form of their amount masks writes what the general mask
// reader writes, rounding, signs and wide amounts included.
#include "core/Format.h"
#include "core/Masks.h"
#include "files/CentsText.h"
#include "files/TaxExport.h"

#include <gtest/gtest.h>

// The general mask reader serves as the reference: no expected text is written out, so a change to
// a mask must be followed by the short form.
TEST(CentsText, WritesWhatTheMasksWrite)
{
    // Neighbours such as 49 and 50 are taken with both signs, so rounding is compared on either
    // side of zero.
    const Money amounts[] = {Money(),
                             Money::dollars(1234567, 89),
                             -Money::dollars(12, 50),
                             Money::fromRaw(5),
                             Money::fromRaw(49),
                             Money::fromRaw(50),
                             Money::fromRaw(-49),
                             Money::fromRaw(-50),
                             Money::fromRaw(9950),
                             Money::fromRaw(-9999),
                             Money::fromRaw(999999950),
                             Money::fromRaw(123456789012345678LL),
                             Money::fromRaw(-123456789012345678LL)};
    for (const Money& a : amounts) {
        EXPECT_EQ(files::exportdata::exportAmount(a), FormatNumber(a, QLatin1String(mask::ExportAmount))) << a.raw();
        // centsText does not pad, so the test does; rightJustified leaves text wider than nine
        // characters uncut.
        EXPECT_EQ(files::centsText(a, false).rightJustified(9, ' '), FormatRight(a, QLatin1String(mask::PlainAmount9))) << a.raw();
    }
}
