// The servicer error report on the recording surface: heading, lines and
// totals as printed, page breaks, and everything inside the printable area.
#include "intake/MortgageReportPage.h"
#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>
#include <cmath>

using intake::MortgageOutcome;
using intake::MortgageReportHeading;
using intake::RejectedRecord;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }
const QDate kToday(2024, 4, 16);
// The third value is the interim collector's number; zero leaves the interim part off the second
// title line. The name is padded to thirty characters, and the report is expected to draw it with
// that padding.
const MortgageReportHeading kHeading{QString("TESTVILLE").leftJustified(30, ' '), "Township", 0};

// Fills the reject in the order map, bill number, amount, name, reason. Map and bill number are
// the same in every line, so tests tell lines apart by amount, name or reason.
RejectedRecord rejected(const char* reason, const char* amount = "10", const QString& name = "TEST OWNER")
{
    return {"14-001-001", "12", m(amount), name, QLatin1String(reason)};
}

// Every text stands inside the printable area.
void expectInside(RecordingSurface& s)
{
    for (const DrawOp& op : s.ops()) {
        if (op.kind != DrawOp::Kind::Text)
            continue;
        // Widths and heights are measured in the surface's current font, so the font each text was
        // drawn with has to be set again first. Without this, a bold heading would be measured in
        // whatever font came last. The half unit allows for rounding.
        s.setFont(op.font);
        EXPECT_LE(op.x + s.textWidth(op.text), s.scaleWidth() + 0.5) << op.text.toStdString();
        EXPECT_LE(op.y + s.textHeight(op.text), s.scaleHeight() + 0.5) << op.text.toStdString() << " page " << op.page;
    }
}

} // namespace

TEST(MortgageReportPage, HeadingLinesAndTotals)
{
    RecordingSurface s;
    MortgageOutcome out;
    // The amounts are chosen for their format: 1234.5 needs a thousands comma and a second
    // decimal, and 0.5 prints as $.50 without a leading zero. Together they make the total of
    // 1235.
    out.rejected = {rejected("Amounts do not match", "1234.5"), rejected("No such bill #", "0.5", "O'NEIL MORTGAGE CO")};
    out.errorTotal = m("1235");
    out.firstRecnum = "202404160001";
    out.lastRecnum = "202404160003";
    drawMortgageErrorReport(s, kHeading, out, kToday);

    EXPECT_EQ(s.documentCount(), 1);
    EXPECT_EQ(s.pageCount(), 1);
    const QStringList texts = s.texts();
    // The page number is right-aligned after the label, so page 1 has four blanks before it and
    // page 12 has three.
    for (const char* t : {"Date: 04/16/2024", "Page:    1", "Tax Collector Mortgage Company Error Report", "County/Township",
                          "Map #", "Bill #", "Amount", "Payor", "Reason", "$1,234.50", "$.50", "Total", "$1,235.00",
                          "First Receipt # 202404160001", "Last Receipt # 202404160003"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(texts.contains(kHeading.municipality));   // all thirty characters

    // The page number ends at the right edge; the title is centred.
    const DrawOp* page = s.findText("Page:    1");
    s.setFont(page->font);
    EXPECT_NEAR(page->x + s.textWidth(page->text), s.scaleWidth(), 0.5);
    const DrawOp* title = s.findText("Tax Collector Mortgage Company Error Report");
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 12);
    s.setFont(title->font);
    EXPECT_NEAR(title->x, (s.scaleWidth() - s.textWidth(title->text)) / 2, 0.5);

    // The bill number and the amount end where their bold headings end.
    const DrawOp* billHeading = s.findText("Bill #");
    s.setFont(billHeading->font);
    // The bill and amount columns are right-aligned to the end of their headings, which start at
    // 2500 and 4000. Both ends are worked out while the bold heading font is still set, and the
    // width is cut to whole units as the column position is.
    const double billEnd = 2500 + std::floor(s.textWidth("Bill #"));
    const double amountEnd = 4000 + std::floor(s.textWidth("Amount"));
    const DrawOp* bill = s.findText("12");
    // The values are in regular type and narrower than the bold headings, so the font is switched
    // before their ends are compared. The amount below is measured in this same font.
    s.setFont(bill->font);
    EXPECT_FALSE(bill->font.bold);
    EXPECT_NEAR(bill->x + s.textWidth("12"), billEnd, 0.5);
    const DrawOp* amount = s.findText("$.50");
    EXPECT_NEAR(amount->x + s.textWidth("$.50"), amountEnd, 0.5);
    EXPECT_EQ(s.findText("TEST OWNER")->x, 5500);
    EXPECT_EQ(s.findText("O'NEIL MORTGAGE CO")->x, 5500);
    expectInside(s);
}

TEST(MortgageReportPage, TheSecondTitleLineNamesKindAndInterimCollector)
{
    // Zero gives no interim text and 2 adds "Interim #2". The kind "Borough " comes with a
    // trailing blank that the expected line does not have.
    struct Case {
        MortgageReportHeading heading;
        const char* line;
    } cases[] = {
        {{"TESTVILLE", "Township", 0}, "County/Township"},
        {{"TESTVILLE", "Township", 2}, "County/Township Interim #2"},
        {{"TESTBORO", "Borough ", 0}, "County/Borough"},
    };
    for (const Case& c : cases) {
        // A fresh surface for each case, so a line drawn for an earlier heading cannot satisfy a
        // later check.
        RecordingSurface s;
        drawMortgageErrorReport(s, c.heading, {}, kToday);
        EXPECT_TRUE(s.findText(QLatin1String(c.line))) << c.line;
    }
}

TEST(MortgageReportPage, AnEmptyRunPrintsOnePageWithItsTotals)
{
    RecordingSurface s;
    // An empty outcome has no rejects, a zero total and no receipt numbers. The page is still
    // printed: zero shows as $.00, and the receipt labels end after their blank.
    drawMortgageErrorReport(s, kHeading, {}, kToday);
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.documentCount(), 1);
    EXPECT_TRUE(s.findText("Total"));
    EXPECT_TRUE(s.findText("$.00"));
    EXPECT_TRUE(s.findText("First Receipt # "));
    EXPECT_TRUE(s.findText("Last Receipt # "));
}

TEST(MortgageReportPage, ManyRejectsBreakPagesUnderTheirHeadingAndStayInside)
{
    RecordingSurface s;
    MortgageOutcome out;
    // Reasons alternate so that both appear throughout the list, and the name is far wider than
    // its column. 800 lines at 10 each give the total of 8000 set below.
    for (int i = 0; i < 800; ++i)
        out.rejected.push_back(rejected(i % 2 ? "Installment payment made" : "Database Integrity Error", "10",
                                        "A VERY LONG OWNER NAME THAT RUNS ON FAR PAST ITS COLUMN AND WOULD REACH THE REASON"));
    out.errorTotal = m("8000");
    out.firstRecnum = "202404160001";
    out.lastRecnum = "202404160009";
    drawMortgageErrorReport(s, kHeading, out, kToday);

    // Fewer than twelve pages would mean about 73 or more lines on a page. Page 12 also has to
    // exist for the check of a two-digit page number.
    ASSERT_GE(s.pageCount(), 12);
    EXPECT_TRUE(s.findText("Page:   12"));
    // Pages count from 1. Title and column headings must be repeated on each of them, not only on
    // the first.
    for (int page = 1; page <= s.pageCount(); ++page) {
        const QStringList texts = s.texts(page);
        EXPECT_TRUE(texts.contains("Tax Collector Mortgage Company Error Report")) << page;
        EXPECT_TRUE(texts.contains("Reason")) << page;
    }
    // The totals block is whole on the last page, and nothing falls off.
    const DrawOp* last = s.findText("Last Receipt # 202404160009");
    // Stops the test here if the line is missing, because the pointer is used right after.
    ASSERT_TRUE(last);
    EXPECT_EQ(s.findText("Total")->page, last->page);
    EXPECT_EQ(last->page, s.pageCount());
    expectInside(s);

    // The reason column stands so that the longest reason ends inside the
    // page; a name stops before it.
    const DrawOp* reasonHeading = s.findText("Reason");
    const DrawOp* reason = s.findText("Installment payment made");
    EXPECT_EQ(reason->x, reasonHeading->x);
    EXPECT_LT(reason->x, 10000);
    // Texts that start at exactly 5500 belong to the payor column. The long name must therefore be
    // cut short enough to end left of the reason column, measured in its own font.
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.x == 5500) {
            s.setFont(op.font);
            EXPECT_LT(op.x + s.textWidth(op.text), reason->x) << op.text.toStdString();
        }
}

TEST(MortgageReportPage, TheTotalsBlockNeverRunsPastTheBottom)
{
    // Wherever the last line of a page ends, the six lines of the totals fit below it or start a page.
    for (int n = 40; n <= 80; ++n) {
        RecordingSurface s;
        MortgageOutcome out;
        out.rejected.assign(n, rejected("Amounts do not match"));
        // Only the last receipt number is set, since it is the text looked up to find the bottom
        // line of the totals block.
        out.lastRecnum = "202404160009";
        drawMortgageErrorReport(s, kHeading, out, kToday);
        const DrawOp* last = s.findText("Last Receipt # 202404160009");
        ASSERT_TRUE(last);
        // Total and the last receipt line on one page show that the block was moved as a whole and
        // not split by a page break.
        EXPECT_EQ(s.findText("Total")->page, last->page) << n;
        s.setFont(last->font);
        // No half-unit allowance here: the bottom line has to end within the page height exactly.
        EXPECT_LE(last->y + s.textHeight(last->text), s.scaleHeight()) << n;
    }
}
