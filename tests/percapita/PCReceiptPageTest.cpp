// The printed per capita receipt: its tax lines, the credited line, where
// its parts stand on a recording surface, a full voided duplicate on one
// page, and the PDF the receipt printer writes, read back with the poppler
// tools and the barcode reader.
#include "core/Settings.h"
#include "percapita/PCFixture.h"
#include "percapita/PCReceiptPage.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "support/ReadBackTools.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TextOverlap.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// Negative cents make a negative amount: d(0, -10) is the discount of -$.10 used below.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }
// Adds a per capita receipt and returns its row. A test that adds several gives the later ones
// their own recnum, since the default number is the same each time.
db::Row pcReceipt(const test::Receipt& r) { return test::addReceipt(r, TaxKind::PerCapita); }

// Loads the municipality and the receipt settings once per test. The settings are a copy taken at
// that moment, so a test that changes Millfile afterwards has to load them again before drawing.
class PCReceiptPage : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        // Runs before the settings are loaded, so that they can pick up these collector lines.
        db::exec("UPDATE Millfile SET Line1 = 'TESTVILLE TAX COLLECTOR', Line2 = 'PAT COLLECTOR', Line3 = '1 MAIN ST' "
                 "WHERE District = ?", {test::kDistrict});
        municipality = *db::selectOne("SELECT * FROM tbl_Twpboro");
        settings = pc::PCReceiptSettings::load(municipality);
    }

    // The values typed on the payment window, with the payor apart from the owner. The second
    // payor address line and the duplicate mark are left at their defaults, and tests change only
    // what they are about.
    static taxbill::ReceiptForm form()
    {
        taxbill::ReceiptForm f;
        f.payor = "JANE PAYOR";
        f.pCity = "TESTVILLE";
        f.pState = "PA";
        f.pZipCode = "16999";
        f.name = "TEST RESIDENT";
        f.addr2 = "1 MAIN ST";
        f.city = "TESTVILLE";
        f.state = "PA";
        f.zipCode = "16999";
        f.checknum = "1234";
        f.control = "00002001";
        f.billNo = "200001";
        return f;
    }

    // Reduces the lines to plain text for comparison. The figures are trimmed because padding is a
    // matter of layout, while year and description are compared exactly as they come.
    static std::vector<QStringList> cells(const std::vector<taxbill::ReceiptAmountLine>& lines)
    {
        std::vector<QStringList> out;
        for (const auto& l : lines)
            out.push_back({l.year, l.description, l.rate.trimmed(), l.face.trimmed(), l.discount.trimmed(), l.penalty.trimmed(),
                           l.total.trimmed()});
        return out;
    }

    db::Row municipality;
    pc::PCReceiptSettings settings;
};

} // namespace

TEST_F(PCReceiptPage, ALineForEachTaxPaidWithItsRateAndPeriod)
{
    // Levies the second municipal per capita tax, which gives the 2.50 line below its rate. The
    // reload that follows is what makes the change count.
    db::exec("UPDATE Millfile SET TPC2 = 2.5 WHERE District = ?", {test::kDistrict});
    settings = pc::PCReceiptSettings::load(municipality);
    // One body for each period: county at discount, municipality at face, school at penalty. The
    // zero county discount still prints as "$.00" because the county was paid in that period,
    // while the zero school occupation tax gets no line at all.
    const db::Row r = pcReceipt(
        {.amounts = {{"CPerCapita", d(5)}, {"DCPerCapita", Money()},
                     {"TPerCapita", d(10)}, {"TPerCapita2", d(2, 50)}, {"TOccupation", d(10)},
                     {"SPerCapita", d(5)}, {"PSPerCapita", d(0, 50)}, {"SOccupation", Money()}},
         .flags = {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", "P"}}});
    EXPECT_EQ(cells(pc::receiptAmountLines(r, settings)),
              (std::vector<QStringList>{{"2024", "COUNTY", "5.00", "$5.00", "$.00", "", "$5.00"},
                                        {"2024", "TOWNSHIP", "10.00", "$10.00", "", "", "$10.00"},
                                        {"2024", "TOWNSHIP", "2.50", "$2.50", "", "", "$2.50"},
                                        {"2024", "TOWNSHIP", "10.00", "$10.00", "", "", "$10.00"},
                                        {"2024", "SCHOOL", "5.00", "$5.00", "", "$.50", "$5.50"}}));
    // 5.00 + 10.00 + 2.50 + 10.00 + 5.00 + .50 penalty = 33.00.
    EXPECT_EQ(pc::receiptGrandTotal(r), d(33));

    // A body not paid on the receipt prints nothing, whatever it holds; a discount prints negative.
    const db::Row school = pcReceipt({.recnum = "202404150002",
                                               .amounts = {{"TPerCapita", d(10)}, {"SPerCapita", d(5)}, {"DSPerCapita", d(0, -10)}},
                                               .flags = {{"SPayFlag", "D"}}});
    // The municipal 10.00 has no pay flag and so no line. The school line comes to 5.00 - .10 =
    // 4.90.
    EXPECT_EQ(cells(pc::receiptAmountLines(school, settings)),
              (std::vector<QStringList>{{"2024", "SCHOOL", "5.00", "$5.00", "-$.10", "", "$4.90"}}));
    EXPECT_EQ(pc::receiptBillNumber(school), "     1");   // the municipal face counts as a county-bill payment
    // With school amounts only, the receipt goes by the school bill number.
    EXPECT_EQ(pc::receiptBillNumber(pcReceipt({.recnum = "202404150003", .amounts = {{"SPerCapita", d(5)}}})), "200001");
}

TEST_F(PCReceiptPage, TheCreditedLineNamesThePeriodOfEachBodyPaid)
{
    // The date in the sentence must come from RDate: it is set to 2018 here, while the receipt
    // number keeps its default 2024 date. The school has no flag and is left out of the sentence.
    const db::Row r = pcReceipt({.rDate = QDate(2018, 3, 15), .flags = {{"CPayFlag", "D"}, {"TPayFlag", "D"}}});
    EXPECT_EQ(taxbill::receiptCreditedLine(r, "T"),
              "Your payment was credited on 03/15/18. (County paid at Discount. Township paid at Discount.)");
    const db::Row school = pcReceipt({.recnum = "202404150002", .rDate = QDate(2024, 4, 15), .flags = {{"SPayFlag", "P"}}});
    EXPECT_EQ(taxbill::receiptCreditedLine(school, "B"), "Your payment was credited on 04/15/24. (School paid at Penalty.)");
}

TEST_F(PCReceiptPage, ACopyCarriesThePerCapitaPartsInTheSharedLayout)
{
    const db::Row r = pcReceipt(
        {.recnum = "202404150007", .rDate = QDate(2024, 4, 15), .amounts = {{"TPerCapita", d(5)}, {"TOccupation", d(10)}, {"SPerCapita", d(5)}, {"DSPerCapita", d(0, -10)}},
         .flags = {{"TPayFlag", "F"}, {"SPayFlag", "D"}}});
    RecordingSurface s;
    // The print date, April 20, differs from the receipt date, April 15, so the checks below can
    // tell which of the two was drawn.
    pc::drawPCReceipt(s, r, settings, form(), QDate(2024, 4, 20));

    EXPECT_TRUE(s.findText("PER CAPITA TAX PAYMENT - TAX YEAR 2024"));
    EXPECT_TRUE(s.findText("RATE"));
    // The layout is shared with other tax receipts, and a per capita copy must head the column
    // with RATE instead.
    EXPECT_FALSE(s.findText("MILLS"));
    const auto barcodes = s.opsOfKind(DrawOp::Kind::Barcode);
    ASSERT_EQ(barcodes.size(), 1u);
    // The asterisks are the start and stop characters of Code 39. A reader does not return them as
    // data.
    EXPECT_EQ(barcodes[0]->text, "*(41202404150007*");
    EXPECT_EQ(barcodes[0]->x, 6150);
    // The number is split 4-2-2-4 for reading: 202404150007 becomes 2024-04-15-0007.
    EXPECT_TRUE(s.findText("Receipt #: 2024-04-15-0007"));
    EXPECT_TRUE(s.findText("04/20/2024"));

    // Beside the owner: control, bill and municipality, each at 6250 on its own line.
    const DrawOp* control = s.findText("Control #: 14-00002001");
    const DrawOp* bill = s.findText("Bill #: 200001");
    const DrawOp* town = s.findText("TESTVILLE");
    ASSERT_TRUE(control && bill && town);
    EXPECT_EQ(bill->x, 6250);
    // The height of one printed line serves as the unit, so the spacing checks do not depend on
    // the font size.
    const double line = control->y2 - control->y;
    EXPECT_NEAR(bill->y - control->y, line, 0.01);
    // Two line heights from the bill number to the municipality leave one blank line between them.
    EXPECT_NEAR(town->y - bill->y, 2 * line, 0.01);
    EXPECT_TRUE(s.findText("TESTVILLE, PA.  16999"));
    EXPECT_TRUE(s.findText("Check #/Cash: 1234"));

    // The total payment is the taxes paid; the bands are plain outlines.
    const DrawOp* payment = s.findTextContaining("$19.90");
    ASSERT_TRUE(payment);
    EXPECT_NEAR(payment->x2, 10900, 0.01);
    EXPECT_TRUE(s.opsOfKind(DrawOp::Kind::FilledBox).empty());
    EXPECT_TRUE(s.findText("Your payment was credited on 04/15/24. (Township paid at Face. School paid at Discount.)"));
    EXPECT_FALSE(s.findText("DUPLICATE RECEIPT"));
}

TEST_F(PCReceiptPage, ASevenLineVoidedDuplicateStaysOnOnePage)
{
    // Some taxes are levied only when their rate is set. These two updates and the reload put
    // every tax on the receipt, which makes it as long as it can get.
    db::exec("UPDATE Millfile SET SMO = 20 WHERE District = '00'");
    db::exec("UPDATE Millfile SET TPC2 = 2.5, SMO = 15 WHERE District = ?", {test::kDistrict});
    settings = pc::PCReceiptSettings::load(municipality);
    std::map<QString, Money> all;
    for (const auto& c : pc::kTaxColumns)
        all[c.face] = d(5);
    const db::Row r = pcReceipt({.amounts = all, .flags = {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}},
                                          .vDate = QDate(2024, 5, 2)});
    // Stops the test if a tax is missing, since a shorter receipt would fit the page without
    // proving anything.
    ASSERT_EQ(pc::receiptAmountLines(r, settings).size(), 7u);
    taxbill::ReceiptForm dup = form();
    dup.duplicate = true;
    RecordingSurface s;
    // The surface is printed on May 3 but the receipt was voided on May 2, so the stamp below must
    // take its date from the receipt.
    pc::printPCReceiptCopies(s, 1, r, settings, dup, QDate(2024, 5, 3));
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_TRUE(s.findText("DUPLICATE RECEIPT"));
    const DrawOp* stamp = s.findText("VOIDED 05/02/2024");
    ASSERT_TRUE(stamp);
    EXPECT_GE(stamp->font.size, 18);
    EXPECT_TRUE(s.findText("Thank you for your payment!"));
    // The last box drawn has to end above the bottom of the page. The page count alone would not
    // show a box running off the edge.
    EXPECT_LE(s.opsOfKind(DrawOp::Kind::Box).back()->y2, s.scaleHeight());

    RecordingSurface three;
    pc::printPCReceiptCopies(three, 3, r, settings, form(), QDate(2024, 5, 3));
    EXPECT_EQ(three.pageCount(), 3);
    // Three copies are three pages of a single print job, not three jobs.
    EXPECT_EQ(three.documentCount(), 1);
}

TEST_F(PCReceiptPage, ThePdfReadsBackAsPrintedAndTheBarcodeAs41AndTheNumber)
{
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Points the settings at the temporary folder before the first one is written, so the
    // configuration of whoever runs the test is left alone.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    settings::setValue("Folders/PdfFolder", dir.filePath("pdf"));
    printing::setCupsPrintersForTesting(QStringList{});
    // With no CUPS printers reported, the receipt type is assigned to the built-in PDF printer,
    // and the print run leaves a file to read back.
    db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    const db::Row r = pcReceipt(
        {.recnum = "202404150042", .amounts = {{"TPerCapita", d(5)}, {"TOccupation", d(10)}, {"SPerCapita", d(5)}, {"DSPerCapita", d(0, -10)}},
         .flags = {{"TPayFlag", "F"}, {"SPayFlag", "D"}}});
    // The number of copies is passed through shared state, so it is set just before printing and
    // put back to 0 right after.
    shared().gCopies = 1;
    const taxbill::ReceiptPrintResult printed = pc::PrintPCReceipt(form(), r, municipality);
    shared().gCopies = 0;
    // The printer list and the environment are restored before the first assertion, because a
    // failed ASSERT leaves the test at once and would carry them into later tests.
    printing::setCupsPrintersForTesting(std::nullopt);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    ASSERT_EQ(printed.outcome, taxbill::ReceiptPrintOutcome::Printed);

    REQUIRE_TOOLS("pdftotext", "pdftoppm", "zbarimg");
    // -layout keeps the columns of a row on one text line, which the patterns with runs of blanks
    // below rely on.
    const QString text = test::runTool("pdftotext", {"-layout", printed.pdfFile, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("PAYMENT: +\\$19\\.90"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("SCHOOL +5\\.00 +\\$5\\.00 +-\\$\\.10 +\\$4\\.90")));
    EXPECT_TRUE(text.contains("PER CAPITA TAX PAYMENT - TAX YEAR 2024"));
    const QString png = dir.filePath("receipt");
    // pdftoppm adds .png to the name it is given, and -singlefile keeps it from adding a page
    // number, so the file is receipt.png.
    test::runTool("pdftoppm", {"-r", "300", "-png", "-singlefile", printed.pdfFile, png});
    // Reads the rendered bars themselves, not the text drawn beside them: 41 followed by the
    // twelve digits of the receipt number.
    EXPECT_EQ(test::runTool("zbarimg", {"-q", "--raw", "-Scode39.enable", png + ".png"}).trimmed(), "41202404150042");
}

// A payor and address as long as their boxes allow are cut at the divider,
// short of the receipt number, the tax year, the date and the barcode.
TEST_F(PCReceiptPage, APayorAsLongAsItsBoxStopsAtTheDivider)
{
    const db::Row r = pcReceipt({.amounts = {{"TPerCapita", d(5)}}, .flags = {{"TPayFlag", "F"}}});
    taxbill::ReceiptForm f = form();
    f.payor = "CORELOGIC TAX SERVICES LLC ATTN: REFUND DEPARTMENT";
    // W is among the widest letters, so fifty of them take far more room than ordinary text of
    // that length.
    f.pAddr1 = QString(50, u'W');
    f.pAddr2 = "PO BOX 9999999 ATTENTION REFUND PROCESSING UNIT 12";
    f.checknum = QString(80, u'9');
    RecordingSurface s;
    pc::drawPCReceipt(s, r, settings, f, QDate(2024, 4, 20));
    // Compared as a joined string so that a failure prints the texts that collide.
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Text))
        if (op->x == 1200) {   // the payor's, the owner's and the check's lines
            // The lines starting at 1200 must end by 5745, even the check line with its eighty
            // digits and no blank to break at.
            EXPECT_LE(op->x2, 5745) << op->text.toStdString();
        }
    EXPECT_TRUE(s.findTextContaining("CORELOGIC TAX SERVICES"));
    // The default receipt number, drawn whole: the payor's lines are the ones to be cut, not what
    // stands across the divider.
    EXPECT_TRUE(s.findText("Receipt #: 2024-07-15-0001"));
}

// A long check text is cut before its number, never inside it.
TEST_F(PCReceiptPage, ACheckTextIsCutBeforeItsNumberNeverInsideIt)
{
    const db::Row r = pcReceipt({.amounts = {{"TPerCapita", d(5)}}, .flags = {{"TPayFlag", "F"}}});
    taxbill::ReceiptForm f = form();
    // Too long for its line, with the long number in the middle, where a plain cut by width could
    // fall among the digits.
    f.checknum = "CERTIFIED CHECK 000123456789 FIRST NATIONAL BANK OF WESTERN PENNSYLVANIA 0001";
    RecordingSurface s;
    pc::drawPCReceipt(s, r, settings, f, QDate(2024, 4, 20));
    const DrawOp* check = s.findTextContaining("Check #/Cash: ");
    ASSERT_TRUE(check);
    // The number goes as a whole, together with everything after it. Part of it, such as 000123,
    // would read as a different check number.
    EXPECT_EQ(check->text.toStdString(), "Check #/Cash: CERTIFIED CHECK");
}
