// The distribution report pages on the recording surface: where pages start,
// what an empty or wholly paired section prints, and that no line ends below
// the printable height however long a section or summary is.
#include "platform/RecordingSurface.h"
#include "reports/DistributionReportFixture.h"
#include "reports/DistributionReportPages.h"

using namespace reports::distrep;
using printing::DrawOp;
using printing::RecordingSurface;
using reports::AccountSelection;

namespace {

// Each test states its rows first, prints both sections and the summary onto a recording surface,
// then asks the recorded texts for their page and position. The rows must be in the database
// before print() runs, because that is when the sections are selected.
class DistributionReportPagesTest : public test::DistReportTest {
protected:
    // A failed read becomes a test failure carrying the missing text. The default Installation
    // returned then lets the test run on instead of dereferencing an empty optional.
    Installation installation(const ReportSpec& s)
    {
        QString missing;
        auto in = readInstallation(s, &missing);
        EXPECT_TRUE(in) << missing.toStdString();
        return in.value_or(Installation{});
    }
    // Prints one copy of distribution n, padding the number to two digits (1 gives "01") and
    // passing a fixed period, so these tests need no register rows. The receipts and the voids are
    // selected separately under the same key.
    Totals print(RecordingSurface& surface, const ReportSpec& s, int n = 1)
    {
        const Installation in = installation(s);
        const CopyInput input{s, in, QString("%1").arg(n, 2, 10, QChar('0')), {"03/01/2024", "07/31/2024"}, QDate(2024, 7, 22)};
        const Totals totals = printCopy(surface, input, selectSection(s, key(n), AccountSelection::All, false),
                                        selectSection(s, key(n), AccountSelection::All, true));
        surface.endDoc();
        return totals;
    }
    // Every text's line ends above the printable height.
    static void expectNothingBelowTheBottom(RecordingSurface& s)
    {
        // y is the top of a line, so its height is added to find where it ends. The height depends
        // on the current font, so the font recorded with each text is set again before measuring.
        double lowest = 0;
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text)) {
            s.setFont(op->font);
            lowest = std::max(lowest, op->y + s.textHeight());
        }
        EXPECT_LE(lowest, s.scaleHeight());
        EXPECT_GT(lowest, s.scaleHeight() - 3000);   // the case did reach the bottom
    }
    // Pages count from 1, so the 0 for a text that was not drawn differs from any real page.
    static int pageOf(const RecordingSurface& s, const QString& text)
    {
        const DrawOp* op = s.findTextContaining(text);
        return op ? op->page : 0;
    }
};

// One receipt and no void still give three pages: receipts, voids with their "none found" line,
// and summary.
TEST_F(DistributionReportPagesTest, HeadingsStartTheVoidsAndSummaryPagesOnly)
{
    const ReportSpec& s = spec(Report::RECounty);
    row(s, false, 1, "202407150001", {{"County", "100"}, {"CPayFlag", "F"}});
    RecordingSurface surface;
    print(surface, s);
    EXPECT_EQ(surface.pageCount(), 3);
    EXPECT_EQ(pageOf(surface, "Tax Collector Real Estate Distribution Report - County"), 1);
    EXPECT_EQ(pageOf(surface, "Tax Collector Real Estate Voided Distribution Report - County"), 2);
    EXPECT_EQ(pageOf(surface, "Summary Totals:"), 3);
    EXPECT_EQ(surface.findText("***  NO VOIDED RECEIPTS FOUND  ***")->page, 2);
    EXPECT_EQ(surface.findText("Page:    1")->page, 1);
    const DrawOp* date = surface.findText("Date: 07/22/2024");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->y, 0);
}

// A receipt and a void with one Recnum in one distribution cancel each other, so both sections end
// up without rows. Because the query did find rows, the "none found" lines must stay away and a
// totals block with a count of 0 stands in their place.
TEST_F(DistributionReportPagesTest, ASectionOfOnlyPairedRowsPrintsAZeroTotalsBlock)
{
    for (Report r : {Report::RETwp, Report::PCTwp, Report::RESchool}) {
        const ReportSpec& s = spec(r);
        SCOPED_TRACE(s.formName.toStdString());
        // The three reports run against one database, so both tables are emptied to keep an
        // earlier pass's rows out of this one.
        db::exec("DELETE FROM " + s.receipts);
        db::exec("DELETE FROM " + s.voids);
        row(s, false, 1, "202407150001", {{s.taxes[0].face, "25"}});
        row(s, true, 1, "202407150001", {{s.taxes[0].face, "-25"}});
        RecordingSurface surface;
        const Totals totals = print(surface, s);
        EXPECT_EQ(totals.reportCount, 0);
        const QString all = surface.texts().join('\n');
        EXPECT_FALSE(all.contains("NO RECEIPTS FOUND"));
        EXPECT_FALSE(all.contains("NO VOIDED RECEIPTS FOUND"));
        EXPECT_TRUE(all.contains(s.courier ? "Number Of Receipts" : "Number Of Transactions:  0"));
        EXPECT_FALSE(all.contains("202407150001"));
    }
}

TEST_F(DistributionReportPagesTest, AnEmptyPerCapitaSectionSaysSoFromTheLeft)
{
    const ReportSpec& s = spec(Report::PCSchool);
    RecordingSurface surface;
    print(surface, s);
    ASSERT_TRUE(surface.findText(QString(68, ' ') + "***  NO RECEIPTS FOUND  ***"));
    ASSERT_TRUE(surface.findText(QString(58, ' ') + "***  NO VOIDED RECEIPTS FOUND  ***"));
    // The message is placed by its leading blanks, 68 for receipts and 58 for voids, and not by
    // its x position, which stays 0.
    EXPECT_EQ(surface.findText(QString(68, ' ') + "***  NO RECEIPTS FOUND  ***")->x, 0);
    EXPECT_EQ(pageOf(surface, "Summary Totals:"), 3);
}

// A surface whose printable height puts the municipal report's limit exactly
// where a row starts.
class ShortSurface : public RecordingSurface {
public:
    // At 0 the base surface's own height applies. A test sets it before printing, since the page
    // breaks follow from it.
    double height = 0;
    double scaleHeight() const override { return height > 0 ? height : RecordingSurface::scaleHeight(); }
};

TEST_F(DistributionReportPagesTest, ARowStartingAtTheLimitStaysOnItsPage)
{
    const ReportSpec& s = spec(Report::RETwp);
    for (int i = 1; i <= 12; ++i)
        row(s, false, 1, QString("2024071500%1").arg(i, 2, 10, QChar('0')), {{"Name", QString("OWNER %1").arg(i)}});
    // A first print at the normal height measures where rows fall, so the short height follows the
    // real layout and not fixed figures.
    RecordingSurface probe;
    print(probe, s);
    const double first = probe.findText("202407150001")->y, second = probe.findText("202407150002")->y;
    // Row 5 starts exactly at the limit of 1000 twips above the bottom.
    ShortSurface surface;
    // With a first row at 3000 and rows 200 apart, the height is 3000 + 800 + 1000 = 4800 and the
    // limit 3800, just where row 5 starts. Row 6 at 4000 is past it and opens page 2.
    surface.height = first + 4 * (second - first) + 1000;
    print(surface, s);
    EXPECT_EQ(surface.findText("202407150005")->page, 1);
    EXPECT_EQ(surface.findText("202407150006")->page, 2);
    EXPECT_NE(surface.findText("Page:    2"), nullptr);
}

TEST_F(DistributionReportPagesTest, ALongSchoolSectionBreaksBeforeItsTotals)
{
    const ReportSpec& s = spec(Report::RESchool);
    for (int i = 1; i <= 53; ++i)
        row(s, false, 1, QString("20240715%1").arg(i, 4, 10, QChar('0')), {{"School", "10"}});
    RecordingSurface surface;
    print(surface, s);
    expectNothingBelowTheBottom(surface);
    const DrawOp* totals = surface.findTextContaining("***  Totals  ***");
    ASSERT_TRUE(totals);
    // The totals may share the last row's page or open a later one, but must not come before it.
    EXPECT_GE(totals->page, pageOf(surface, "202407150053"));
}

TEST_F(DistributionReportPagesTest, TheLeviedSchoolGrandTotalsMoveTheirColumnsWhole)
{
    // Gives the school a named extra tax, which adds the LIBRARY line. It must precede print(),
    // which reads the installation afresh.
    db::exec("UPDATE Millfile SET S1MR = 0.5, S1TaxName = 'LIBRARY' WHERE District = ?", {test::kDistrict});
    const ReportSpec& s = spec(Report::RESchool);
    row(s, false, 1, "202407150001", {{"School", "100"}, {"Sch1Face", "5"}, {"SPayFlag", "F"}});
    RecordingSurface surface;
    print(surface, s);
    expectNothingBelowTheBottom(surface);
    // The grand totals' page is the reference. The three summary texts below must share the page
    // after it; a column broken partway would leave one of them elsewhere.
    const int grand = pageOf(surface, "***  Grand Totals  ***");
    EXPECT_EQ(pageOf(surface, "Summary Totals:"), grand + 1);
    EXPECT_EQ(pageOf(surface, "Payment #1 Distributed"), grand + 1);
    EXPECT_EQ(pageOf(surface, "   Total Penalty:"), grand + 1);
    EXPECT_NE(surface.findTextContaining("   LIBRARY"), nullptr);
}

TEST_F(DistributionReportPagesTest, ThePerCapitaMunicipalSummaryBreaksBetweenBlocks)
{
    const ReportSpec& s = spec(Report::PCTwp);
    row(s, false, 1, "202407150001", {{"TPerCapita", "10"}, {"TPayFlag", "F"}});
    RecordingSurface surface;
    print(surface, s);
    expectNothingBelowTheBottom(surface);
    const int summary = pageOf(surface, "Summary Totals:");
    // The summary is too long for one page, so this later block is expected at the top of the next
    // page or below, together with the total penalty line.
    EXPECT_EQ(pageOf(surface, "    Penalty Only:"), summary + 1);
    EXPECT_EQ(surface.findText("   Total Penalty:          .00          .00          .00")->page, summary + 1);
}

} // namespace
