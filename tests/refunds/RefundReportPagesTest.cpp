// The refund reports' selections and pages, drawn on the recording surface.
#include "platform/RecordingSurface.h"
#include "refunds/RefundReports.h"
#include "reports/ReportPages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace refunds;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The heading is filled in by hand, so most tests can draw a report without reading it from the
// database. Its fixed date makes the printed date predictable.
class RefundReportPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.addInstallation();
        heading.today = QDate(2025, 3, 14);
        heading.district = "14";
        heading.municipality = "TESTVILLE";
        heading.label = "Township";
    }
    // A refund row as the tables hold it.
    db::Row refund(const QString& table, std::map<QString, QVariant> values)
    {
        // Defaults for a complete row; a test names only the columns it cares about. Bill numbers
        // are six characters, right-aligned, and a missing one is six blanks.
        db::Fields f{{"Control", "00001234"}, {"BillNo", "  1234"}, {"SCBillNo", "      "}, {"AdjNo", 0}, {"RecNum", "202503030001"},
                     {"RecNumID", 1},         {"Name", "DOE JOHN"},  {"Addr1", "12 MAIN ST"}, {"City", "TESTVILLE"},
                     {"State", "PA"},         {"ZipCode", "16999"},  {"Desc1", "Overpaid"},   {"Refund", "1234.50"},
                     {"DisbNum", "202501"},   {"RDate", "2025-03-03"}};
        for (const auto& [k, v] : values)
            db::put(f, k, v);
        db::insert(table, f);
        QVariant recnum, id;
        // Looks the key up after the overrides are in, so the row read back is the one with the
        // caller's RecNum and RecNumID. Column names are compared without regard to case.
        for (const auto& [k, v] : f) {
            if (k.compare("RecNum", Qt::CaseInsensitive) == 0)
                recnum = v;
            if (k.compare("RecNumID", Qt::CaseInsensitive) == 0)
                id = v;
        }
        // Reads the row back, so the reports get values as the database returns them, not as the
        // test wrote them. Rows sharing both numbers are not told apart; a test that inserts such
        // rows must ignore this result, as the print options test does.
        return *db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE RecNum = ? AND RecNumID = ?").arg(table), {recnum, id});
    }
    // The text printed on the same line as a caption, to its right.
    static QString after(const RecordingSurface& s, const QString& caption, int occurrence = 1)
    {
        const DrawOp* c = s.findText(caption, occurrence);
        // Returns a description instead of an empty text, so a failed comparison says whether the
        // caption or the amount was absent.
        if (!c)
            return "(no " + caption + ")";
        // Takes the first text in drawing order that starts at the caption's right end, with one
        // twip of slack for rounding. Amounts end 1000 twips past the caption, so the 2000 limit
        // takes them in and leaves out texts farther along the line.
        for (const DrawOp& op : s.ops())
            if (op.kind == DrawOp::Kind::Text && op.page == c->page && op.y == c->y && op.x >= c->x2 - 1 && op.x < c->x2 + 2000 && &op != c)
                return op.text;
        return "(nothing after " + caption + ")";
    }
    // Every text ends within the printable height, and each block is on one page.
    static void expectWithinPages(const RecordingSurface& s)
    {
        for (const DrawOp& op : s.ops())
            if (op.kind == DrawOp::Kind::Text) {
                // Measures the bottom edge of a text, and ending exactly on the limit is allowed.
                // Whether a block stays on one page is compared by the caller.
                EXPECT_LE(op.y2, s.scaleHeight()) << op.text.toStdString() << " on page " << op.page;
            }
    }

    test::TestDatabase t;
    ReportHeading heading;
};

TEST_F(RefundReportPages, DistributionNumbersSelectTheTaxYearsKey)
{
    refund("TCRefund", {{"DisbNum", "202507"}});
    refund("TCRefund", {{"DisbNum", "202500"}, {"RecNumID", 2}});
    // The typed text, the number made from it, and how many rows the resulting key finds.
    struct Case { const char* typed; const char* number; size_t rows; };
    for (const Case& c : {Case{"7", "07", 1}, Case{"07", "07", 1}, Case{" 7 ", "07", 1}, Case{"0", "00", 1}, Case{"", "", 0},
                          Case{"123", "123", 0}, Case{"o'7", "o'7", 0}, Case{"8", "08", 0}}) {
        // Blanks are trimmed and a single digit gets a leading zero: " 7 " becomes "07". Empty
        // text stays empty, and "123" is neither cut nor padded.
        EXPECT_EQ(typedDistributionNumber(c.typed), c.number) << c.typed;
        // "0" becomes 202500 and so finds the waiting refund. Empty text leaves the bare "2025",
        // which matches no key, and the quote in "o'7" reaches the query as plain data.
        EXPECT_EQ(distributedRefunds(TaxKind::RealEstate, "2025" + typedDistributionNumber(c.typed)).size(), c.rows) << c.typed;
    }
}

TEST_F(RefundReportPages, PrintOptionsOfThePerCapitaPaidRefunds)
{
    refund("PCRefundPaid", {{"Name", "CDA Y"}, {"CDA", "Y"}, {"BillNo", "     3"}});
    refund("PCRefundPaid", {{"Name", "CDA N"}, {"CDA", "N"}, {"BillNo", "     1"}});
    // A blank flag counts as a refund, not as a CDA.
    refund("PCRefundPaid", {{"Name", "NO FLAG"}, {"CDA", " "}, {"BillNo", "     2"}});
    refund("PCRefundPaid", {{"Name", "TOO LATE"}, {"RDate", "2025-03-04"}});
    auto names = [](const std::vector<db::Row>& rows) {
        QStringList out;
        for (const db::Row& r : rows)
            out << r.text("Name");
        return out;
    };
    // A range of one day leaves out TOO LATE, dated 4 March. The two-day call below gives no
    // selection and still gets all four rows, so the default includes CDAs.
    const QDate day(2025, 3, 3);
    // The order is by bill number, 1, 2, 3, and not by name or insertion.
    EXPECT_EQ(names(paidRefunds(TaxKind::PerCapita, day, day, PaidSelection::All)), QStringList({"CDA N", "NO FLAG", "CDA Y"}));
    EXPECT_EQ(names(paidRefunds(TaxKind::PerCapita, day, day, PaidSelection::RefundsOnly)), QStringList({"CDA N", "NO FLAG"}));
    EXPECT_EQ(names(paidRefunds(TaxKind::PerCapita, day, day, PaidSelection::CDAsOnly)), QStringList({"CDA Y"}));
    // Both ends are included; a start after the end selects nothing.
    EXPECT_EQ(paidRefunds(TaxKind::PerCapita, day, day.addDays(1)).size(), 4u);
    EXPECT_TRUE(paidRefunds(TaxKind::PerCapita, day.addDays(1), day).empty());
}

TEST_F(RefundReportPages, RealEstateDistributedRefunds)
{
    heading.intNo = 2;
    // The elements of a braced list are evaluated from left to right, so the rows are inserted in
    // the order they print. The second Name is a typed null, to show that a missing name does not
    // stop the report.
    const std::vector<db::Row> rows{refund("TCRefund", {{"AdjNo", 2}}),
                                    refund("TCRefund", {{"RecNumID", 2}, {"Refund", "0.5"}, {"Name", QVariant(QMetaType::fromType<QString>())},
                                                        {"BillNo", "      "}, {"SCBillNo", "  5101"}})};
    RecordingSurface s;
    QStringList shown;
    // The callback gets each row in printing order. It is optional; the per capita test leaves it
    // out.
    const ReportTotals totals = printDistributedRefunds(s, TaxKind::RealEstate, heading, "07", rows,
                                                        [&](const db::Row& r) { shown << r.text("RecNumID"); });
    EXPECT_EQ(shown, QStringList({"1", "2"}));
    EXPECT_EQ(totals.count, 2);
    // 1234.50 + 0.50 = 1235.00.
    EXPECT_EQ(totals.total, d(1235));
    EXPECT_EQ(s.orientation(), printing::Orientation::Portrait);
    EXPECT_TRUE(s.findText("Tax Collector Distributed Refunds - County/Township Interim #2"));
    // This layout drops the leading zero of "07", while the per capita one prints "7" as "07".
    EXPECT_TRUE(s.findText("Distribution # 7"));
    EXPECT_TRUE(s.findText("Date: 03/14/2025"));
    EXPECT_TRUE(s.findText("Page:    1"));
    // The suffix is the row's AdjNo, not the heading's interim number, which also happens to be 2.
    // The second row has AdjNo 0 and gets no suffix.
    EXPECT_TRUE(s.findText("Bill #:   1234-2"));
    EXPECT_TRUE(s.findText("Bill #:       "));                 // a school bill's refund: its blank county number
    EXPECT_FALSE(s.findTextContaining("5101"));
    EXPECT_TRUE(s.findText("Refund: $1,234.50"));
    // Reports print amounts below one dollar without a zero before the point, unlike the refund
    // window with its "$0.05".
    EXPECT_TRUE(s.findText("Refund: $.50"));
    EXPECT_TRUE(s.findText("TESTVILLE, PA.  16999 "));
    EXPECT_TRUE(s.findText("Refund Date: 03/03/2025"));
    EXPECT_TRUE(s.findText("Total Refunds Printed: 2"));
    EXPECT_TRUE(s.findText("Total Refund Amount: $1,235.00"));
    // The title is centred, the page number ends at the right edge.
    const DrawOp* page = s.findText("Page:    1");
    EXPECT_NEAR(page->x2, s.scaleWidth(), 1);
    const DrawOp* middle = s.findText("Refund: $.50");
    EXPECT_NEAR(middle->x, s.scaleWidth() / 2 + 100, 1);
    EXPECT_NEAR(s.findText("Control #: 00001234")->x, s.scaleWidth() / 2 + 1600, 1);
}

TEST_F(RefundReportPages, PerCapitaDistributedRefunds)
{
    heading.intNo = 2;
    // The 60-letter name is longer than its 50-character column, so it has to be cut or it would
    // push the bill number out of line.
    const std::vector<db::Row> rows{refund("PCRefund", {{"Name", QString(60, 'N')}, {"AdjNo", 1}, {"Refund", "0"}}),
                                    refund("PCRefund", {{"RecNumID", 2}, {"Name", "SCHOOL"}, {"Refund", "0"}, {"BillNo", "      "}, {"SCBillNo", "200010"}})};
    RecordingSurface s;
    const ReportTotals totals = printDistributedRefunds(s, TaxKind::PerCapita, heading, "7", rows);
    EXPECT_EQ(totals.count, 2);
    // A school bill's refund: its blank county number, never the school's.
    EXPECT_TRUE(s.findText(QString("SCHOOL").leftJustified(50) + "Bill #: " + QString(9, ' ') + "     Control #: 00001234"));
    EXPECT_FALSE(s.findTextContaining("200010"));
    EXPECT_EQ(s.orientation(), printing::Orientation::Landscape);
    const QStringList texts = s.texts();
    EXPECT_EQ(texts.value(0), "Date: 03/14/2025            Tax Collector Per Capita Distributed Refunds                Page:    1");
    EXPECT_EQ(texts.value(1), "14 " + QString("TESTVILLE").leftJustified(30) + "         Distribution # 07");   // no interim note
    EXPECT_EQ(texts.value(2), QString(100, '-'));
    // The bill number and its suffix fill nine characters, followed by five blanks: "  1234-1" is
    // eight long, which leaves six blanks before the control number.
    EXPECT_EQ(texts.value(3), QString(50, 'N') + "Bill #:   1234-1      Control #: 00001234");
    // arg("", 50) gives 50 blanks, the width of the empty left column.
    EXPECT_EQ(texts.value(5), QString("%1").arg("", 50) + "Refund: $.00");
    EXPECT_EQ(texts.value(6), QString("TESTVILLE PA 16999 ").leftJustified(50) + "Reason: Overpaid");
    EXPECT_TRUE(s.findText("Total Refunds Printed:               2"));
    EXPECT_TRUE(s.findText("  Total Refund Amount:            $.00"));
    // The columns are made with blanks, so they line up only in a fixed-width font.
    EXPECT_EQ(s.findText("Refund Date: 03/03/2025")->font.name, "Courier New");
}

TEST_F(RefundReportPages, RealEstatePaidRefunds)
{
    // District 00 holds the county's own titles; the test district's row holds the school title.
    db::exec("UPDATE Millfile SET S1TaxName = 'LIBRARY FUND 2' WHERE District = '00'");
    db::exec("UPDATE Millfile SET S1TaxName = 'School Debt Service' WHERE District = ?", {test::kDistrict});
    t.addSpecialTax({.district = "00", .ward = "0", .shortDesc1 = "COUNTY DEBT SERVICE"});
    t.addSpecialTax({.shortDesc1 = "fire protection"});
    t.addSpecialTax({.taxKey = "000002", .shortDesc1 = "Lights"});
    QString missing;
    const auto titles = readSpecialTitles(&missing);
    // Must be an ASSERT, because the titles are dereferenced right below.
    ASSERT_TRUE(titles) << missing.toStdString();
    // Titles are put in capitalized words and cut to ten characters: "LIBRARY FUND 2" becomes
    // "Library Fu". The school title is kept whole.
    EXPECT_EQ(titles->countySpecial, "Library Fu");
    EXPECT_EQ(titles->special[0], "County Deb");
    EXPECT_EQ(titles->special[1], "Fire Prote");
    EXPECT_EQ(titles->schoolSpecial, "School Debt Service");

    heading.label = municipalLabel("B");
    // Columns with a D or P in front are adjustments added to the column they are named after:
    // County 10 and DCounty -0.20 print as $9.80. The faces of 0 with an adjustment beside them
    // test amounts that get no line of their own.
    const db::Row r = refund("TCRefundPaid", {{"Refund", "100"},       {"County", "10"},  {"DCounty", "-0.20"}, {"C1Face", "1"},
                                              {"C2Face", "0"},         {"DC2Face", "0"},  {"PC2Face", "0.30"},  {"Twp", "5"},
                                              {"S1Face", "2"},         {"DS1Face", "-0.04"}, {"S2Face", "0"},   {"PS2Face", "0.10"},
                                              {"School", "40"},        {"Sch1Face", "3"}, {"AdjNo", 2}});
    RecordingSurface s;
    printPaidRefundsRE(s, heading, *titles, "01/02/2025", "03/14/2025", {r});
    EXPECT_TRUE(s.findText("Tax Collector Paid Real Estate Refunds"));
    EXPECT_TRUE(s.findText("Transactions From 01/02/2025 To 03/14/2025"));
    EXPECT_TRUE(s.findText("Page:    1"));
    EXPECT_TRUE(s.findText("Bill #:   1234-2"));
    EXPECT_EQ(after(s, "County: "), "$9.80");
    EXPECT_EQ(after(s, "Library Fu: "), "$1.00");
    EXPECT_FALSE(s.findText("County Deb: "));                  // its face is 0: no line, but it counts in the total
    // 5.00 + (2.00 - 0.04) + 0.10 = 7.06. The 1.96 is shown again on its own line below, and the
    // 0.10 appears only in this sum.
    EXPECT_EQ(after(s, "Borough: "), "$7.06");                 // Twp and every special, twins included
    EXPECT_EQ(after(s, "Fire Prote: "), "$1.96");
    EXPECT_FALSE(s.findText("Lights: "));
    EXPECT_EQ(after(s, "School: "), "$40.00");
    EXPECT_EQ(after(s, "School Debt Service: "), "$3.00");
    // 9.80 + 1.00 + 0.30 + 7.06 + 40.00 + 3.00 = 61.16. The Fire Prote line is already part of the
    // 7.06 and must not be added again. The refund of $100.00 comes from its own column and need
    // not equal this sum.
    EXPECT_EQ(after(s, "Total: "), "$61.16");                  // the 33 columns once each
    EXPECT_TRUE(s.findText("Refund: $100.00"));
    EXPECT_TRUE(s.findText("Total Refund Amount: $100.00"));
    // Captions end at two thirds of the width, amounts 1000 twips further.
    EXPECT_NEAR(s.findText("County: ")->x2, s.scaleWidth() * 2 / 3, 1);
    EXPECT_NEAR(s.findText("$40.00")->x2, s.scaleWidth() * 2 / 3 + 1000, 1);
    EXPECT_NEAR(s.findText("Bill #:   1234-2")->x, s.scaleWidth() / 3, 1);

    // Nulls print blank and do not break the run.
    db::exec("UPDATE TCRefundPaid SET Name = NULL, Addr1 = NULL, State = NULL");
    db::exec("UPDATE tbl_Twpboro SET Twpboro = NULL, BTFlag = ' '");
    QString missing2;
    const auto nulls = readReportHeading(QDate(2025, 3, 14), &missing2);
    ASSERT_TRUE(nulls);
    // With a blank flag the label falls back to Township.
    EXPECT_EQ(nulls->label, "Township");
    RecordingSurface blank;
    const ReportTotals totals = printPaidRefundsRE(blank, *nulls, SpecialTitles{}, "01/02/2025", "03/14/2025",
                                                   db::select("SELECT * FROM TCRefundPaid"));
    EXPECT_EQ(totals.count, 1);
    // The null state prints as nothing, but the punctuation around it stays.
    EXPECT_TRUE(blank.findText("TESTVILLE, .  16999 "));
}

TEST_F(RefundReportPages, PerCapitaPaidRefunds)
{
    heading.label = municipalLabel("C");
    const db::Row r = refund("PCRefundPaid", {{"Refund", "25"}, {"TPerCapita2", "5"}, {"DTPerCapita2", "-0.10"}, {"SOccupation", "2"}});
    RecordingSurface s;
    printPaidRefundsPC(s, heading, "03/01/2025", "03/31/2025", {r});
    EXPECT_TRUE(s.findText("Tax Collector Per Capita/Occupation Paid Refunds"));
    // The main lines print even when they are zero, unlike the special taxes of the real estate
    // report.
    EXPECT_EQ(after(s, "County: "), "$.00");
    // 5.00 - 0.10 = 4.90; the second per capita tax is added into this line and gets no caption of
    // its own.
    EXPECT_EQ(after(s, "Township: "), "$4.90");                // a city is captioned Township
    EXPECT_EQ(after(s, "School: "), "$2.00");
    EXPECT_EQ(after(s, "Total: "), "$6.90");
    EXPECT_FALSE(s.findTextContaining("Per Capita 2"));
    EXPECT_TRUE(s.findText("Total Refund Amount: $25.00"));
}

TEST_F(RefundReportPages, ABlockStartingOnTheLimitStaysAndOneThatWouldEndBelowTheBottomMoves)
{
    RecordingSurface s;
    int headings = 0;
    // The 1000 is the room kept at the bottom: a block may start at most that far above the
    // printable height. The callback draws the heading of each page and is only counted here.
    reports::ReportPages pages(s, 1000, [&](printing::PageSurface&) { ++headings; });
    pages.start();
    s.printLine("first page");
    // Exactly on the limit, so only the height of the block decides: 1000 ends on the bottom edge
    // and stays, 1001 moves.
    s.setCurrentY(s.scaleHeight() - 1000);
    pages.beforeBlock(970);
    EXPECT_EQ(s.page(), 1);
    pages.beforeBlock(1000);
    EXPECT_EQ(s.page(), 1);
    pages.beforeBlock(1001);                                 // would end below the printable height
    EXPECT_EQ(s.page(), 2);
    // One heading from start() and one from the page turn.
    EXPECT_EQ(headings, 2);
    s.printLine("second page");
    // One twip past the limit, so even a block of 10 moves, although it would fit.
    s.setCurrentY(s.scaleHeight() - 999);
    pages.beforeBlock(10);                                  // below the limit
    EXPECT_EQ(s.page(), 3);
    s.printLine("third page");
    s.setCurrentY(s.scaleHeight() - 300);
    pages.beforeClosingLines(300);                          // closing lines have no room kept: they fit
    EXPECT_EQ(s.page(), 3);
    // For closing lines only their own height counts: 300 fills the page exactly, 301 turns it.
    pages.beforeClosingLines(301);
    EXPECT_EQ(s.page(), 4);
}

TEST_F(RefundReportPages, NoLinePrintsBelowThePageAndNoBlockIsSplit)
{
    // Blocks of five lines, and of thirteen where every special tax has a face.
    std::map<QString, QVariant> all{{"Refund", "1"}};
    for (const char* face : {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"})
        all[face] = "1";
    std::vector<db::Row> re, pcPaid, reDist, pcDist;
    // Puts the 96 inserts into one commit instead of one each.
    db::Transaction tx;
    for (int i = 0; i < 24; ++i) {
        // Every third row is a short block and the others are tall, so page breaks fall at uneven
        // heights.
        std::map<QString, QVariant> v = i % 3 == 0 ? std::map<QString, QVariant>{} : all;
        v["RecNumID"] = i + 1;
        re.push_back(refund("TCRefundPaid", v));
        pcPaid.push_back(refund("PCRefundPaid", {{"RecNumID", i + 1}}));
        reDist.push_back(refund("TCRefund", {{"RecNumID", i + 1}}));
        pcDist.push_back(refund("PCRefund", {{"RecNumID", i + 1}}));
    }
    tx.commit();
    SpecialTitles titles;
    titles.countySpecial = "Library";
    for (QString& tt : titles.special)
        tt = "Special";
    titles.schoolSpecial = "School Debt";
    using Rows = std::vector<db::Row>;
    // Holds the rows by reference, so the four vectors must outlive the table of layouts.
    struct Layout { const char* name; const Rows& rows; std::function<ReportTotals(RecordingSurface&, const Rows&)> draw; };
    const Layout layouts[] = {
        {"12.106", re, [&](RecordingSurface& s, const Rows& r) { return printPaidRefundsRE(s, heading, titles, "a", "b", r); }},
        {"12.107", pcPaid, [&](RecordingSurface& s, const Rows& r) { return printPaidRefundsPC(s, heading, "a", "b", r); }},
        {"RE 12.105", reDist, [&](RecordingSurface& s, const Rows& r) { return printDistributedRefunds(s, TaxKind::RealEstate, heading, "1", r); }},
        {"PC 12.105", pcDist, [&](RecordingSurface& s, const Rows& r) { return printDistributedRefunds(s, TaxKind::PerCapita, heading, "1", r); }},
    };
    for (const Layout& l : layouts) {
        // Every count of rows, so that blocks and the closing totals reach every place on a page.
        for (size_t n = 1; n <= l.rows.size(); ++n) {
            SCOPED_TRACE(std::string(l.name) + " with " + std::to_string(n) + " rows");
            RecordingSurface s;
            // Draws the first n rows only. Over the four layouts this makes 4 * 24 = 96 reports.
            EXPECT_EQ(l.draw(s, Rows(l.rows.begin(), l.rows.begin() + long(n))).count, int(n));
            expectWithinPages(s);
            // Each block's first and last line (name and refund date) share a page.
            std::vector<int> namePages, datePages;
            for (const DrawOp& op : s.ops()) {
                // Compares the start only, because the per capita layout prints the bill and
                // control numbers in the same text as the name.
                if (op.text.startsWith("DOE JOHN"))
                    namePages.push_back(op.page);
                if (op.text == "Refund Date: 03/03/2025")
                    datePages.push_back(op.page);
            }
            // Without this count, two empty lists would pass the comparison below.
            EXPECT_EQ(namePages.size(), n);
            // Texts are recorded in drawing order, so the same position in both lists belongs to
            // the same block.
            EXPECT_EQ(namePages, datePages);
            // Every page begins with the full heading.
            for (int p = 1; p <= s.pageCount(); ++p)
                EXPECT_TRUE(s.texts(p).value(0).startsWith("Date: ")) << p;
        }
    }
}

} // namespace
