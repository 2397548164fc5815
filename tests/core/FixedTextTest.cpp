/*
 * Checks the fixed-width text type, the bill number layout and the program-wide state built on
 * them. Fixed-width text always fills its width, padded or cut on the right, whereas bill numbers
 * are padded on the left and left whole when too long.
 */
#include "core/FixedText.h"
#include "core/SharedState.h"

#include <gtest/gtest.h>

TEST(FixedText, PadsAndCutsToItsWidth)
{
    FixedText<8> control;
    EXPECT_EQ(control.text(), QString(8, u' '));
    control = QString("123456");
    EXPECT_EQ(control.text(), "123456  ");
    EXPECT_EQ(control.trimmed(), "123456");
    // Excess characters are dropped from the right without an error.
    control = QString("1234567890");
    EXPECT_EQ(control.text(), "12345678");
    EXPECT_EQ(FixedText<2>(QString("PAX")), QString("PA"));
    EXPECT_TRUE(FixedText<4>(QString("")).isBlank());
    FixedText<1> flag(QString("D"));
    EXPECT_TRUE(flag == "D");
    EXPECT_TRUE(flag == QString("D"));
}

TEST(FixedText, BillNumberIsSixCharactersRightAligned)
{
    struct Case { QString typed; const char* stored; };
    const Case cases[] = {
        {"12", "    12"}, {" 12", "    12"}, {"123456", "123456"}, {"A12345", "A12345"}, {"0", "     0"},
        {"1234567", "1234567"}, // never cut: it must not find another bill
    };
    for (const Case& c : cases)
        EXPECT_EQ(BillNumberText(c.typed), c.stored) << c.typed.toStdString();
    EXPECT_EQ(BillNumberText(12), "    12");
}

TEST(SharedState, KeepsWidthsAndResetsToStartValues)
{
    // The state outlives a single test, so start values are set first instead of relying on what
    // ran earlier.
    resetSharedState();
    SharedState& s = shared();
    s.gSelectedControl = QString("123456");
    EXPECT_EQ(s.gSelectedControl.text(), "123456  ");
    s.gRefundPState = QString("PENNSYLVANIA");
    EXPECT_EQ(s.gRefundPState.text(), "PE");
    s.gREFromQuery = true;
    s.gCopies = 3;
    s.gRERefundAmounts.PSch1Face = Money::dollars(4);
    // There is one shared object, so the reference s and later calls to shared() see the same
    // values.
    EXPECT_EQ(&shared(), &s);
    EXPECT_EQ(shared().gSelectedControl.text(), "123456  ");

    resetSharedState();
    EXPECT_FALSE(shared().gREFromQuery);
    EXPECT_EQ(shared().gCopies, 0);
    EXPECT_EQ(shared().gScanCallerForm, "");
    EXPECT_TRUE(shared().gRERefundAmounts.PSch1Face.isZero());
    // A reset field is blank but still 50 characters long, so its text is never empty.
    EXPECT_EQ(shared().gRefundPayor.text().size(), 50);
}

TEST(SharedState, RefundAmountsFollowTheRefundColumns)
{
    // Each entry pairs a column name with a pointer to the member holding its amount. Position
    // matters: entry 3 must reach C1Face, as the write through it below proves.
    const auto& re = RERefundAmounts::columns();
    EXPECT_STREQ(re.front().first, "County");
    EXPECT_STREQ(re.back().first, "PSch1Face");
    RERefundAmounts a;
    a.*(re[3].second) = Money::dollars(12);
    EXPECT_EQ(a.C1Face, Money::dollars(12));
    a.clear();
    EXPECT_TRUE(a.C1Face.isZero());

    const auto& pc = PCRefundAmounts::columns();
    EXPECT_STREQ(pc.front().first, "CPerCapita");
    EXPECT_STREQ(pc[9].first, "TPerCapita2");
    EXPECT_STREQ(pc.back().first, "PSOccupation");
}
