// The distribution reports' logic: the number and its period, which rows a
// section lists, the totals, and the texts of the fixed-pitch blocks.
#include "reports/DistributionReport.h"
#include "reports/DistributionReportFixture.h"

using namespace reports::distrep;
using reports::AccountSelection;

namespace {

// Rows stated in the database are read back through selectSection or rowOf, added to Totals, and
// turned into text by the block and line functions, with no window or drawing surface involved.
// Expected texts are compared with their blanks, since in fixed pitch the blanks are what put an
// amount under its heading.
class DistributionReportTest : public test::DistReportTest {};

// Keeps the section's own order, so comparing the result checks the sorting as well as the choice
// of rows.
QStringList recnums(const Section& s)
{
    QStringList out;
    for (const db::Row& r : s.rows)
        out << r.text("Recnum");
    return out;
}

TEST_F(DistributionReportTest, NumberChecksTheRegisterAsItStandsWhenPrintRuns)
{
    registerUpTo(TaxKind::RealEstate, Body::Twp, 5);
    registerUpTo(TaxKind::PerCapita, Body::Twp, 5);
    const ReportSpec& re = spec(Report::RETwp);
    const ReportSpec& pc = spec(Report::PCTwp);
    // The text typed and what checkNumber must answer: whether it is a number at all, whether that
    // distribution can be printed, its padded form and the message.
    struct Case {
        const ReportSpec* s;
        QString typed;
        bool numeric, ok;
        QString two, message;
    };
    const QString pcRange = "Distribution Number Must Be A Valid Distribution Number between 1 and 5";
    // The real estate and per capita reports refuse a number differently: the first says that the
    // distribution has not been created, the second names the range 1 to 5 taken from its
    // register. Padding keeps the sign, so -1 becomes "-01".
    const Case cases[] = {
        {&re, "5", true, true, "05", ""},
        {&re, "2.5", true, true, "02", ""},   // half to even
        {&re, "0", true, false, "00", "Distribution #00 has not yet been created."},
        {&re, "7", true, false, "07", "Distribution #07 has not yet been created."},
        {&re, "", false, false, "", "Distribution Number Must Be Numeric"},
        {&re, "A", false, false, "", "Distribution Number Must Be Numeric"},
        {&pc, "3", true, true, "03", ""},
        {&pc, "0", true, false, "00", pcRange},
        {&pc, "-1", true, false, "-01", pcRange},
        {&pc, "6", true, false, "06", pcRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const NumberCheck n = checkNumber(*c.s, c.typed);
        EXPECT_EQ(n.numeric, c.numeric);
        EXPECT_EQ(n.ok, c.ok);
        // The padded form is compared just for numeric input; for the rest the table leaves it
        // blank without claiming anything about it.
        if (c.numeric) {
            EXPECT_EQ(n.twoDigits, c.two);
        }
        EXPECT_EQ(n.message, c.message);
    }
    // A distribution run after the window opened: its number is taken.
    distribution::recordDistribution(TaxKind::PerCapita, Body::Twp, 6, QDate(2024, 9, 30), false);
    // The same number was refused in the table above, when the register ended at 5. It passes now
    // because checkNumber looks at the register on each call.
    EXPECT_TRUE(checkNumber(pc, "6").ok);
    QString missing;
    const auto in = readInstallation(re, &missing);
    ASSERT_TRUE(in) << missing.toStdString();
    // The distribution key is the tax year followed by the two-digit number: 2024 and 5 give
    // "202405".
    EXPECT_EQ(distribution::distributionKey(in->taxYear, checkNumber(re, "5").number), "202405");
}

TEST_F(DistributionReportTest, PeriodRunsFromThePreviousDistributionsDate)
{
    // Counting months from 03/31 stops at the end of shorter months, so the five dates begin
    // 03/31, 04/30, 05/31.
    registerUpTo(TaxKind::PerCapita, Body::School, 5);
    // Distribution 3 starts on the date of distribution 2, 04/30, and ends on its own, 05/31.
    const auto third = readPeriod(spec(Report::PCSchool), 3, "2024");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->from, "04/30/2024");
    EXPECT_EQ(third->to, "05/31/2024");
    // The first distribution has no predecessor to start from, so its period opens on 03/01 of the
    // tax year.
    EXPECT_EQ(readPeriod(spec(Report::PCSchool), 1, "2024")->from, "03/01/2024");
    // Only the per capita school register was filled, so the real estate county report finds no
    // period and returns nothing.
    EXPECT_FALSE(readPeriod(spec(Report::RECounty), 1, "2024"));
    EXPECT_EQ(distributionLine("03", {"04/30/2018", "05/31/2018"}), "Distribution #03 from 04/30/2018 To 05/31/2018");
}

TEST_F(DistributionReportTest, AReceiptAndItsVoidInOneDistributionLeaveBothSections)
{
    const ReportSpec& s = spec(Report::RETwp);
    row(s, false, 2, "202407150001", {{"Twp", "100"}});
    row(s, true, 2, "202407150001", {{"Twp", "-100"}});
    row(s, true, 2, "202403150009", {{"Twp", "-40"}});   // its receipt went out in distribution 1
    row(s, false, 1, "202403150009", {{"Twp", "40"}});
    // In distribution 2, receipt 0001 and its void cancel out. Void 0009 stays listed because its
    // receipt belongs to distribution 1, outside this key.
    const Section receipts = selectSection(s, key(2), AccountSelection::All, false);
    const Section voids = selectSection(s, key(2), AccountSelection::All, true);
    // queryHadRows tells a section emptied by pairing from one that had no rows at all, such as
    // distribution 3 below. The printed pages differ between the two.
    EXPECT_TRUE(receipts.queryHadRows);
    EXPECT_TRUE(receipts.rows.empty());
    EXPECT_EQ(recnums(voids), QStringList{"202403150009"});
    EXPECT_FALSE(selectSection(s, key(3), AccountSelection::All, false).queryHadRows);
    // Another body's rows of the same receipt never pair.
    const ReportSpec& county = spec(Report::RECounty);
    // This county void has the Recnum and distribution number of the township receipt. If pairing
    // ignored the body, that receipt would vanish from the township section.
    row(county, true, 1, "202403150009", {{"County", "-40"}});
    EXPECT_EQ(recnums(selectSection(s, key(1), AccountSelection::All, false)), QStringList{"202403150009"});
}

TEST_F(DistributionReportTest, RegularAndInterimAccountsTogetherAreAll)
{
    // Bill 1 has no interim dates and counts as regular. Bill 2 has both the ctIntDate and the
    // scIntDate, so it is interim for the township and the school report alike.
    t.addBill({.control = "00000001", .billNo = "     1", .scBillNo = "000001"});
    t.addBill({.control = "00000002", .billNo = "     2", .scBillNo = "000002", .ctIntDate = QDate(2024, 6, 1), .scIntDate = QDate(2024, 6, 1)});
    for (Report r : {Report::RETwp, Report::RESchool}) {
        const ReportSpec& s = spec(r);
        SCOPED_TRACE(s.formName.toStdString());
        // Both bill numbers are stated on each row, so it leads to the same master row whichever
        // of the two a report looks up.
        row(s, false, 1, "202407150001", {{"BillNo", "     1"}, {"SCBillNo", "000001"}});
        row(s, false, 1, "202407150002", {{"BillNo", "     2"}, {"SCBillNo", "000002"}});
        row(s, false, 1, "202407150003", {{"BillNo", "     9"}, {"SCBillNo", "000009"}});   // no master row: regular
        EXPECT_EQ(recnums(selectSection(s, key(1), AccountSelection::Regular, false)), (QStringList{"202407150001", "202407150003"}));
        EXPECT_EQ(recnums(selectSection(s, key(1), AccountSelection::Interim, false)), QStringList{"202407150002"});
        // Two regular rows and one interim row make three. The township rows are still in the
        // database during the school pass, so the count also shows that a section keeps to its own
        // body.
        EXPECT_EQ(selectSection(s, key(1), AccountSelection::All, false).rows.size(), 3u);
    }
}

TEST_F(DistributionReportTest, PerCapitaRowsGoByNameWhateverItsCase)
{
    const ReportSpec& s = spec(Report::PCCounty);
    // The three rows are set up so that other orders would show: by Recnum they would come as 1,
    // 2, 3 and by bill number as 1, 3, 2, while by name they come as 2, 3, 1.
    row(s, false, 1, "202407150001", {{"Name", "zeta"}, {"BillNo", "     1"}});
    row(s, false, 1, "202407150002", {{"Name", "Alpha"}, {"BillNo", "     9"}});
    row(s, false, 1, "202407150003", {{"Name", "beta"}, {"BillNo", "     5"}});
    EXPECT_EQ(recnums(selectSection(s, key(1), AccountSelection::All, false)), (QStringList{"202407150002", "202407150003", "202407150001"}));
}

// Fetches one stored row by Recnum alone, without body or distribution, so a test must use a
// Recnum once per table. The row must exist, since the result is dereferenced unchecked. The table
// name is put into the text because SQL binds values, not names.
db::Row rowOf(const ReportSpec& s, bool isVoid, const QString& recnum)
{
    return *db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Recnum = ?").arg(isVoid ? s.voids : s.receipts), {recnum});
}

// Void amounts are stored with their signs already turned, so add() can sum receipts and voids
// alike: a face of 50 - 100 = -50 and a discount of 0 + 2 = 2.
TEST_F(DistributionReportTest, AVoidTakesItsReceiptOutUnderTheReceiptsPayFlag)
{
    const ReportSpec& s = spec(Report::RETwp);
    row(s, true, 1, "202403150009", {{"Twp", "-100"}, {"DTwp", "2"}, {"TPayFlag", "D"}});
    row(s, false, 1, "202407150001", {{"Twp", "50"}, {"TPayFlag", "I"}});
    Totals totals(s);
    totals.add(rowOf(s, false, "202407150001"));
    totals.add(rowOf(s, true, "202403150009"));
    // A void raises the count just as a receipt does, so one of each gives 2 and not 0.
    EXPECT_EQ(totals.reportCount, 2);
    EXPECT_EQ(Totals::face(totals.report, 0), m(-50));
    EXPECT_EQ(Totals::disc(totals.report, 0), m(2));
    // Flag "D" puts the void's -100 in period 1; the second index is the tax. The receipt's 50 is
    // missing here because its flag "I" belongs to no period.
    EXPECT_EQ(totals.periodFace[1][0], m(-100));
    EXPECT_EQ(totals.periodCount, (std::array<int, 3>{0, 1, 0}));   // "I" counts in no period
}

TEST_F(DistributionReportTest, SummaryBlocksOfTheCountyAndMunicipalReports)
{
    const ReportSpec& county = spec(Report::RECounty);
    row(county, false, 1, "202404150001", {{"County", "100"}, {"DCounty", "-2"}, {"CPayFlag", "D"}});
    QString missing;
    const auto in = readInstallation(county, &missing);
    ASSERT_TRUE(in) << missing.toStdString();
    Totals totals(county);
    totals.add(rowOf(county, false, "202404150001"));
    // The blocks come back as a list used by position, so their number is asserted before any is
    // indexed.
    const auto blocks = summaryBlocks(county, *in, totals);
    ASSERT_EQ(blocks.size(), 4u);
    // Block 0 puts the discount first: -2.00 + 100.00 + .00 = 98.00. Block 2 starts with the face,
    // giving 100.00 - 2.00 = 98.00 from the same row.
    EXPECT_TRUE(blocks[0].contains("          County:        -2.00       100.00          .00        98.00"));
    EXPECT_TRUE(blocks[2].contains("          County:       100.00        -2.00        98.00"));
    // The one receipt carries flag "D", so the face period must show no transactions.
    EXPECT_TRUE(blocks[1].contains("       Face Only:            0 Transactions"));

    // A borough with an interim collector.
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    // A nonzero interim number adds "Interim #2" to the title. Both updates come before
    // readInstallation because its result is a copy that does not follow later changes to the
    // tables.
    db::exec("UPDATE tbl_District SET IntNo = 2");
    const ReportSpec& twp = spec(Report::RETwp);
    const auto borough = readInstallation(twp, &missing);
    ASSERT_TRUE(borough);
    EXPECT_EQ(title(twp, *borough, true), "Tax Collector Real Estate Voided Distribution Report - Borough Interim #2");
    EXPECT_EQ(title(twp, *borough, false), "Tax Collector Real Estate Distribution Report - Borough Interim #2");
    // A fresh Totals holds zeros, so this checks labels and layout alone. Joining the lines with
    // line breaks lets the searches below pin a label to the very start of its line.
    const QString all = summaryBlocks(twp, *borough, Totals(twp))[0].join('\n');
    EXPECT_TRUE(all.contains("\n        Borough :          .00          .00          .00          .00\n"));
    EXPECT_TRUE(all.contains("\n  Total Borough :          .00"));
    // A flag that is none of T, B, C reads as a city in every title.
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'X'");
    // The installation is read again here, since the one held in borough still carries flag B.
    EXPECT_TRUE(title(spec(Report::PCTwp), *readInstallation(spec(Report::PCTwp), &missing), false).endsWith("- City Interim #2"));
}

TEST_F(DistributionReportTest, PerCapitaSummaryNetsAVoidOfAnEarlierReceipt)
{
    const ReportSpec& s = spec(Report::PCTwp);
    // The receipt pays 10 and the void takes 10 back, both under "F". The money nets to .00 while
    // each row still counts, giving 2 transactions.
    row(s, false, 2, "202407150001", {{"TPerCapita", "10"}, {"TPayFlag", "F"}});
    row(s, true, 2, "202403150009", {{"TPerCapita", "-10"}, {"TPayFlag", "F"}});
    Totals totals(s);
    for (const auto& [isVoid, recnum] : {std::pair{false, "202407150001"}, std::pair{true, "202403150009"}})
        totals.add(rowOf(s, isVoid, recnum));
    QString missing;
    // Flattens the blocks into one list, so that a line can be looked for without knowing which
    // block holds it.
    const QStringList lines = [&] {
        QStringList l;
        for (const QStringList& b : summaryBlocks(s, *readInstallation(s, &missing), totals))
            l += b;
        return l;
    }();
    EXPECT_TRUE(lines.contains("  Summary Totals:            2 Transactions"));
    EXPECT_TRUE(lines.contains("       Face Only:            2 Transactions"));
    EXPECT_TRUE(lines.contains("      Total Face:          .00"));
    // The blanks are written out to show the widths: the first amount fills 12 characters, each
    // later one 13.
    EXPECT_TRUE(lines.contains("  Total Township: " + QString(9, ' ') + ".00" + QString(10, ' ') + ".00" + QString(10, ' ') + ".00" +
                               QString(10, ' ') + ".00"));
    // The count covers the whole summary, so adding or dropping a line in any block fails here.
    EXPECT_EQ(lines.size(), 54);   // the summary block under its transactions line
}

TEST_F(DistributionReportTest, PerCapitaCountySummaryAmountsEndInTheirColumns)
{
    const ReportSpec& s = spec(Report::PCCounty);
    row(s, false, 1, "202407150001", {{"CPerCapita", "1234.5"}, {"DCPerCapita", "-0.5"}, {"CPayFlag", "D"}});
    Totals totals(s);
    totals.add(rowOf(s, false, "202407150001"));
    QString missing;
    // The face of 1,234.50 less a discount of .50 gives the closing 1,234.00. A length of 69 means
    // that the line ends with its last amount, with no blanks after it.
    const QString line = summaryBlocks(s, *readInstallation(s, &missing), totals)[0].filter("PerCapita:").first();
    EXPECT_EQ(line.size(), 69);
    // The columns are counted from 1 and lie 13 apart, hence column - 1 as the index. A digit
    // there shows that each amount ends in its column, whatever its length.
    for (int column : {30, 43, 56, 69})
        EXPECT_TRUE(line[column - 1].isDigit()) << column;
    EXPECT_TRUE(line.endsWith("1,234.00"));
}

TEST_F(DistributionReportTest, SchoolInstallmentPaidLateStandsInTheRightColumn)
{
    const ReportSpec& s = spec(Report::RESchool);
    // An installment payment whose second part was paid late: 300 face and 30 penalty stand both
    // as the row's school amounts and as payment 2.
    row(s, false, 1, "202411150001",
        {{"School", "300"}, {"PSchool", "30"}, {"SPayFlag", "I"}, {"LatePay2Flag", "P"}, {"LatePayment2", "300"}, {"LatePenPayment2", "30"}});
    Totals totals(s);
    totals.add(rowOf(s, false, "202411150001"));
    // Flag "I" belongs to none of the three periods, so this payment shows up under the
    // installments and nowhere in the period counts.
    EXPECT_EQ(totals.periodCount, (std::array<int, 3>{0, 0, 0}));
    QString missing;
    const auto in = readInstallation(s, &missing);
    ASSERT_TRUE(in);
    const SchoolColumns c = schoolColumns(*in, totals);
    // Payment 2 is 300 + 30 = 330 from one payer. The indexes are fixed places in the column, so a
    // line inserted higher up would shift them and fail these checks.
    EXPECT_EQ(c.right[6], "Payment #2 Distributed       330.00           1 Payments");
    EXPECT_EQ(c.right[40], "          School:       300.00        30.00       330.00");
    // The left column's penalty is the report's less the installment penalty.
    EXPECT_EQ(c.left[39], "          School:           .00            .00            .00");
    EXPECT_EQ(c.closingRow, 46);
    EXPECT_FALSE(c.rule[11]);
}

// A plain test without the fixture, as these functions turn values into text and need no database.
TEST(DistributionReportTexts, AmountsPagesAndFixedWidths)
{
    // An amount below one dollar has no zero before its point, thousands are parted by commas, and
    // a minus stands directly before the first digit.
    const std::pair<Money, QString> amounts[] = {{Money(), ".00"}, {Money::dollars(1234, 50), "1,234.50"}, {-Money::dollars(1, 20), "-1.20"},
                                                 {Money::dollars(12345678), "12,345,678.00"}};
    for (const auto& [v, text] : amounts)
        EXPECT_EQ(amountText(v), text);
    // Summary amounts are set to the right in 12 characters: six blanks before the six of
    // "-12.50".
    EXPECT_EQ(summaryAmount(-Money::dollars(12, 50)), "      -12.50");
    EXPECT_EQ(pageText(1), "Page:    1");
    // Adjustment 0 adds no suffix. Others take at least two digits, so 3 becomes "-03", while 123
    // widens the text.
    EXPECT_EQ(billText("  1234", 0), "  1234");
    EXPECT_EQ(billText("  1234", 3), "  1234-03");
    EXPECT_EQ(billText("  1234", 123), "  1234-123");   // never cut
    // An odd number of spare blanks is halved to the even neighbour for the left side: 7 give 4
    // left and 3 right, 5 give 2 and 3, 3 give 2 and 1, and 1 gives 0 and 1.
    const std::pair<QString, QString> centred[] = {{"ABC", "    ABC   "}, {"ABCDE", "  ABCDE   "}, {"ABCDEFG", "  ABCDEFG "}, {"ABCDEFGHI", "ABCDEFGHI "}, {"", "          "}};
    for (const auto& [name, text] : centred)
        EXPECT_EQ(centredInTen(name), text);
}

TEST_F(DistributionReportTest, SchoolLineKeepsEveryAmountUnderItsHead)
{
    const ReportSpec& s = spec(Report::RESchool);
    // The closing amount at index 137 is 1,500 - 30 + 10 = 1,480. The bill number 200001 comes
    // from the fixture's defaults and takes "-02" from AdjNo.
    row(s, false, 1, "202407150001", {{"Control", "001234"}, {"School", "1500"}, {"DSchool", "-30"}, {"Sch1Face", "10"}, {"AdjNo", 2}});
    const QString line = schoolLine(rowOf(s, false, "202407150001"));
    EXPECT_EQ(line.size(), 149);
    // mid() counts from 0, the columns named beside it from 1, so index 85 is column 86.
    EXPECT_EQ(line.mid(85, 12), "    1,500.00");   // 86-97, under "School"
    EXPECT_EQ(line.mid(98, 12), "      -30.00");   // 99-110, under "Disc/"
    EXPECT_EQ(line.mid(137, 12), "    1,480.00");
    EXPECT_EQ(line.mid(12, 8), "001234  ");
    EXPECT_TRUE(line.startsWith("200001-02  "));
}

// Numbers stored with a break keep their first part whole in their fields,
// never a part of the next, and every amount stays under its head.
TEST_F(DistributionReportTest, SchoolLineCutsABrokenNumberBeforeItsDigits)
{
    const ReportSpec& s = spec(Report::RESchool);
    // Recnum and Control each hold a line break in the middle, and Map has 20 characters for a
    // field of 14. Left as they are, they would split the line or push the amounts to the right.
    row(s, false, 1, "20240715\r\n0001", {{"Control", "0001\r\n0001"}, {"Map", "14-001-00123-0000-01"}, {"School", "1500"}});
    const QString line = schoolLine(rowOf(s, false, "20240715\r\n0001"));
    EXPECT_EQ(line.size(), 149);
    EXPECT_EQ(line.mid(12, 8), "0001    ");
    // Map keeps its first 13 characters and then a blank, which still parts it from the next
    // field.
    EXPECT_EQ(line.mid(21, 14), "14-001-00123- ");
    // The part before the break, 20240715, is kept and filled with blanks to 12, so the length
    // stays 149 and the school amount stays at index 85.
    EXPECT_EQ(line.mid(37, 12), "20240715    ");
    EXPECT_EQ(line.mid(85, 12), "    1,500.00");
}

} // namespace
