// The real-estate and per capita adjustment reports: selections and sums
// without a surface, the layouts on the recording surface (the per capita
// lines as strings), the page breaks, the two windows and the preview.
#include "core/Clock.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/AdjustmentReports.h"
#include "reports/frmPCPrintAdjustmentReport.h"
#include "reports/frmREPrintAdjustmentReport.h"
#include "shell/frmPrintPreview.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// The clock stands still on this day at 10:00 during each test. The drawing tests also pass it as
// the printed-on date, so the preview and paper headings can be compared text for text.
const QDate kToday(2024, 6, 14);
// Both ends count as inside the range: rows dated exactly on kMay1 and kMay31 are selected, and 30
// April serves as the nearest day outside it.
const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

// Builds a row in memory, so that the layout tests can make a bill or an address with just the
// columns they state and without writing to the tables.
db::Row row(const db::Fields& fields)
{
    db::Row r;
    for (const auto& [c, v] : fields)
        r.set(c, v);
    return r;
}

// Gives each test its own database, configuration and PDF folder, a fixed clock and an empty list
// of system printers. Selection tests write bills and adjustments through t and read back
// sections; layout tests draw those sections, or hand-made ones, on a RecordingSurface; window
// tests park the window in m_window and look at the message boxes and the PDF folder. Environment,
// clock, printer list and shared() flags are process-wide, so TearDown has to put them back for
// the next test.
class AdjustmentReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // This must come before settings::setValue, so that the PDF folder is stored with the
        // temporary configuration folder in force and not with the user's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
        t.addDistrict();
        // The two districts get different names for the same column, so a label taken from the
        // wrong Millfile row shows up: district 00 supplies the county's line, district 14 the
        // school debt line.
        db::exec("UPDATE Millfile SET S1TaxName = 'LIBRARY' WHERE District = '00'");
        db::exec("UPDATE Millfile SET S1TaxName = 'SCH DEBT' WHERE District = '14'");
    }
    void TearDown() override
    {
        // m_window is null when the window has already closed and destroyed itself; deleting a
        // null pointer does nothing, so tests need not say which case applies.
        delete m_window.data();
        // No event loop runs in these tests, so objects given to deleteLater stay alive until
        // their DeferredDelete events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared().gBatchPrint = false;
        shared().gLateBillingRun = false;
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    QStringList pdfFiles() const { return QDir(pdfFolder()).entryList(QDir::Files); }
    // Without an argument the reports can print to the built-in PDF printer. A null device gives a
    // row that exists but names no printer, which the windows report with a different message from
    // that for no row at all.
    void assignLetterPrinter(const QVariant& device = printing::kBuiltInPdfPrinter)
    {
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", device}});
    }
    // Writes only the entry that marks a bill as added after billing, in TCAdds or PCAdds. The
    // bill itself has to be put in separately with the same control and bill numbers.
    static void added(const QString& table, const QString& control, const QString& billNo, const QString& scBillNo, const QDate& d)
    {
        db::insert(table, {{"Control", control}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"AdjDate", db::dateParam(d)},
                           {"Reason", "ADDED AFTER BILLING"}});
    }
    REInstallation installation()
    {
        QString missing;
        auto in = readREInstallation(&missing);
        EXPECT_TRUE(in) << missing.toStdString();
        // EXPECT_TRUE does not stop the test, so an empty result is replaced by a default
        // installation; dereferencing the empty optional would be undefined behaviour.
        return in.value_or(REInstallation{});
    }
    // Selects the three sections in the order the report takes them, for the fixed May range. The
    // dates in a test's REHeading are only printed and do not affect what is selected here.
    std::vector<RESection> reSections(REAdjOrder order = REAdjOrder::Control)
    {
        std::vector<RESection> s;
        for (RESectionKind k : {RESectionKind::Added, RESectionKind::Adjusted, RESectionKind::Exonerated})
            s.push_back(selectRESection(k, kMay1, kMay31, order));
        return s;
    }
    // The text operations that end below the printable height.
    static int textsBelowFoot(const RecordingSurface& s)
    {
        int n = 0;
        for (const DrawOp& op : s.ops())
            if (op.kind == DrawOp::Kind::Text && op.y2 > s.scaleHeight() + 0.5)
                ++n;
        return n;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    // A QPointer turns null when its widget is destroyed, which is how the tests see that a window
    // has closed itself. The check means something only after the deferred deletes have been sent.
    QPointer<QWidget> m_window;
};

Money dollars(int d) { return Money::dollars(d); }

} // namespace

// ---------------------------------------------------------------- real estate

// Adjustment 1 against the bill as billed, 2 against 1, an exoneration against
// the adjustment before it, an adjustment after an exoneration against that
// row; both ends of the range are included and the sums are those of the rows.
TEST_F(AdjustmentReports, RealEstateTransactionsMeetTheVersionTheyReplaced)
{
    // One bill's history: 100 as billed, then 90 on 30 April, 80 on 1 May, an exoneration row
    // holding 75 on 20 May, and 70 on 31 May. The rows are numbered 1 to 4 in the order they are
    // added. The range takes 2 to 4, and adjustment 1 still matters because its 90 is what number
    // 2 replaced.
    t.addBill({.billNo = test::billNo(1234), .faces = {{"County", dollars(100)}}});
    t.addAdjustment({.billNo = test::billNo(1234), .faces = {{"County", dollars(90)}}, .adjDate = QDate(2024, 4, 30)});
    t.addAdjustment({.billNo = test::billNo(1234), .faces = {{"County", dollars(80)}}, .adjDate = kMay1});
    t.addAdjustment({.billNo = test::billNo(1234), .faces = {{"County", dollars(75)}}, .adjDate = QDate(2024, 5, 20), .adjFlag = "X"});
    t.addAdjustment({.billNo = test::billNo(1234), .faces = {{"County", dollars(70)}}, .adjDate = kMay31});

    const RESection adjusted = selectRESection(RESectionKind::Adjusted, kMay1, kMay31, REAdjOrder::Control);
    // This has to be an ASSERT: the next lines index the rows, and a short vector would be read
    // past its end.
    ASSERT_EQ(adjusted.rows.size(), 2u);
    EXPECT_EQ(adjusted.rows[0].adjNo, 2);
    EXPECT_EQ(adjusted.rows[0].prev.tax[0], dollars(90));
    EXPECT_EQ(adjusted.rows[1].adjNo, 4);
    EXPECT_EQ(adjusted.rows[1].prev.tax[0], dollars(75));   // the exoneration row before it
    EXPECT_EQ(adjusted.rows[1].adj.tax[0], dollars(70));
    const RESums sums = reSums(adjusted);
    EXPECT_EQ(sums.count, 2);
    // Previous amounts are 90 + 75 = 165 and adjusted ones 80 + 70 = 150. The exoneration is not a
    // row of this section, yet its 75 enters as the previous amount of adjustment 4.
    EXPECT_EQ(sums.prev.tax[0], dollars(165));
    EXPECT_EQ(sums.adj.tax[0], dollars(150));

    const RESection exon = selectRESection(RESectionKind::Exonerated, kMay1, kMay31, REAdjOrder::Control);
    ASSERT_EQ(exon.rows.size(), 1u);
    EXPECT_EQ(exon.rows[0].prev.tax[0], dollars(80));
    // An exoneration leaves nothing owed, so its adjusted side is zero even though the row itself
    // stores 75. That stored 75 is used only as the previous amount of the adjustment after it.
    EXPECT_EQ(exon.rows[0].adj.total(), Money());
    EXPECT_EQ(exon.rows[0].prev.land, 10000);

    const RESection first = selectRESection(RESectionKind::Adjusted, QDate(2024, 4, 30), QDate(2024, 4, 30), REAdjOrder::Bill);
    ASSERT_EQ(first.rows.size(), 1u);
    EXPECT_EQ(first.rows[0].prev.tax[0], dollars(100));      // adjustment 1 against the master
    // A range whose start lies after its end selects nothing; the two dates are not swapped.
    EXPECT_TRUE(selectRESection(RESectionKind::Adjusted, kMay31, kMay1, REAdjOrder::Control).rows.empty());

    // An added bill: nothing before it, the master row after.
    t.addBill({.control = "00009999", .billNo = test::billNo(777), .scBillNo = test::kNoBill, .faces = {{"Twp", dollars(40)}}});
    added("TCAdds", "00009999", test::billNo(777), test::kNoBill, kMay31);
    const RESection add = selectRESection(RESectionKind::Added, kMay1, kMay31, REAdjOrder::Name);
    ASSERT_EQ(add.rows.size(), 1u);
    EXPECT_EQ(add.rows[0].prev.total(), Money());
    // The tax array runs County, C1Face, C2Face, Twp, S1Face to S5Face, School, Sch1Face, so index
    // 0 is the county, 3 the municipality and 10 the school debt.
    EXPECT_EQ(add.rows[0].adj.tax[3], dollars(40));
    // The last part of the label is the adjustment number, which is 0 for a bill that has not been
    // adjusted.
    EXPECT_EQ(reBillLabels(add.rows[0]).first, "CT-777-0");
}

// The names of the tax lines; the school debt line carries the district's own
// special-tax name, not the county's.
TEST_F(AdjustmentReports, RealEstateLabelsNameEachColumnsOwnTax)
{
    t.addSpecialTax({.district = "00", .ward = "0", .desc1 = "LIBRARY TAX"});
    t.addSpecialTax({.desc1 = "FIRE PROTECTION"});
    // Names from Millfile print as stored, while special-tax descriptions are recased and cut to
    // ten characters: LIBRARY TAX becomes "Library Ta:" and FIRE PROTECTION "Fire Prote:". A
    // column without a description keeps only its colon, as index 5 shows.
    const auto labels = reColumnLabels(installation());
    EXPECT_EQ(labels[1], "LIBRARY:");
    EXPECT_EQ(labels[2], "Library Ta:");
    EXPECT_EQ(labels[4], "Fire Prote:");
    EXPECT_EQ(labels[5], ":");
    EXPECT_EQ(labels[10], "SCH DEBT:");
    // An empty flag means a township, just as T does. The installation is read again in each round
    // because the kind is taken from the table at the time of the call.
    for (const auto& [flag, kind] : {std::pair{"C", "City"}, {"", "Township"}, {"B", "Borough"}, {"T", "Township"}}) {
        db::exec("UPDATE tbl_Twpboro SET BTFlag = ?", {QString(flag)});
        EXPECT_EQ(installation().municipalKind, kind) << flag;
    }
    db::exec("DELETE FROM Millfile WHERE District = '14'");
    QString missing;
    // A missing row makes the whole read fail instead of leaving blank labels, and the out
    // parameter names the table and key that were not found.
    EXPECT_FALSE(readREInstallation(&missing));
    EXPECT_EQ(missing, "Millfile row of district 14 ward 1");
}

// Bill labels, pay notes, net changes and the rule that a tax line prints
// only when its amount changed.
TEST_F(AdjustmentReports, RealEstateBlockShowsLabelsNotesAndChangedLinesOnly)
{
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    t.addBill({.billNo = test::billNo(1234), .faces = {{"County", dollars(500)}, {"Twp", dollars(60)}, {"School", dollars(300)},
                                                      {"Sch1Face", dollars(20)}},
               .tPayFlag = "F", .sPayFlag = "I"});
    // Columns not named here keep the bill's amounts, so School stays at 300 and prints no line.
    // County goes from 500 to 375, a change of -125.00. Raw 600001 is 60.0001, since Money holds
    // four decimals, so Twp differs by less than a cent.
    t.addAdjustment({.billNo = test::billNo(1234),
                     .faces = {{"County", dollars(375)}, {"Twp", Money::fromRaw(600001)}, {"Sch1Face", dollars(25)}},
                     .adjDate = kMay1});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .faces = {{"County", dollars(10)}}});
    // Only the land assessment changes, so this transaction has no tax line at all. It is still
    // listed, which leaves the closing line as the only place for its school bill label.
    t.addAdjustment({.billNo = test::billNo(2), .reason = "ASSESSMENT ONLY", .adjDate = kMay1, .columns = {{"AssLand", 12000}}});

    RecordingSurface s;
    // The heading prints its range texts exactly as given, here one padded and one not, and does
    // not compare them with the May dates of the sections.
    drawREAdjustmentReport(s, REHeading{kToday, "1/5/2024", "01/31/2024", REAdjOrder::Control}, installation(), reSections());
    const QStringList texts = s.texts();
    EXPECT_TRUE(texts.contains("Transactions From 1/5/2024 To 01/31/2024"));
    EXPECT_TRUE(texts.contains("Tax Collector Adjustment Report"));
    EXPECT_TRUE(texts.contains("CT-1234-1"));
    EXPECT_TRUE(texts.contains("-$125.00"));
    EXPECT_TRUE(texts.contains("Borough:"));                  // a change of 0.0001 prints its line
    // The wording of this note is fixed: it says Township although the tax line beside it is
    // labelled Borough.
    EXPECT_TRUE(texts.contains("***  Township Paid at Face  ***"));
    EXPECT_TRUE(texts.contains("SCH DEBT:"));
    // The note belongs to the school taxes as a group. With School unchanged it appears on the
    // school debt line, which went from 20 to 25, and it must not be printed twice.
    EXPECT_EQ(texts.count("***  School Installments Paid  ***"), 1);   // School itself is unchanged
    EXPECT_FALSE(texts.contains("School:"));
    // "SC-" stands on the first tax line of bill 1234, alone on the closing line of bill 2.
    const DrawOp* sc = s.findText("SC-200001-1");
    const DrawOp* county = s.findText("County:");
    ASSERT_TRUE(sc && county);
    EXPECT_EQ(sc->y, county->y);
    const DrawOp* sc2 = s.findText("SC-200001-1", 2);
    ASSERT_TRUE(sc2);
    EXPECT_TRUE(sc2->endsLine);
    // Page number ends at W.
    const DrawOp* page = s.findText("Page:    1");
    ASSERT_TRUE(page);
    // textWidth measures in the surface's current font, which by now is whatever was drawn last.
    // The font of the recorded text has to be set first, or the computed right edge would be
    // wrong.
    s.setFont(page->font);
    EXPECT_NEAR(page->x + s.textWidth("Page:    1"), s.scaleWidth(), 1);
}

TEST_F(AdjustmentReports, RealEstateHeadingTitlesInterimsAndPageNumbers)
{
    t.addBill({.billNo = test::billNo(1), .faces = {{"County", dollars(100)}}});
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", dollars(90)}}, .adjDate = kMay1});
    // Interim number 3 is added to the title, while 0 means no interim and leaves the title plain.
    for (const auto& [intNo, title] : {std::pair{QVariant(3), "Tax Collector Adjustment Report Interim #3"},
                                       {QVariant(0), "Tax Collector Adjustment Report"}}) {
        db::exec("UPDATE tbl_District SET IntNo = ?", {intNo});
        RecordingSurface s;
        drawREAdjustmentReport(s, REHeading{kToday, "05/01/2024", "05/31/2024"}, installation(), reSections());
        EXPECT_TRUE(s.texts().contains(title)) << title;
    }
}

// A block of 4 + 11 lines, or totals of 14, never end below the printable
// height: they go to a new page under the full heading.
TEST_F(AdjustmentReports, RealEstateBlocksAndTotalsStayOnThePage)
{
    // The faces run from 100 to 110 and the lowered ones from 50 to 60, so all eleven columns drop
    // by 50. Each block then has its full height, which is the case where a page break is easiest
    // to get wrong.
    test::Faces all, lowered;
    int i = 0;
    for (const char* c : {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"}) {
        all[c] = dollars(100 + i);
        lowered[c] = dollars(50 + i++);
    }
    // Forty blocks of 15 lines make 600 lines, enough to cross several pages and so meet the foot
    // at different heights. The numbers are padded with zeros, giving control 00001001 and school
    // bill 200001 for the first.
    for (int b = 1; b <= 40; ++b) {
        t.addBill({.control = QStringLiteral("%1").arg(1000 + b, 8, 10, QChar('0')), .billNo = test::billNo(b),
                   .scBillNo = QStringLiteral("2%1").arg(b, 5, 10, QChar('0')), .faces = all});
        t.addAdjustment({.billNo = test::billNo(b), .faces = lowered, .adjDate = kMay1});
    }
    RecordingSurface s;
    drawREAdjustmentReport(s, REHeading{kToday, "05/01/2024", "05/31/2024"}, installation(), reSections());
    EXPECT_GT(s.page(), 2);
    EXPECT_EQ(textsBelowFoot(s), 0);
    // The title is drawn once on each page, so its count must equal the number of the last page.
    EXPECT_EQ(s.texts().count("Tax Collector Adjustment Report"), s.page());
    ASSERT_TRUE(s.findText("Total Transactions: 40"));
}

TEST_F(AdjustmentReports, RealEstateWindowChecksDatesPrinterAndEndsWithItsMessage)
{
    // The window is created with new because it destroys itself on closing. m_window keeps track
    // of it, and w must not be used after the deletes that follow a finished print run.
    auto* w = new frmREPrintAdjustmentReport;
    m_window = w;
    EXPECT_EQ(w->windowTitle(), "Print Adjustment Report");
    EXPECT_TRUE(w->optControl->isChecked());
    ScriptedMessages boxes;
    w->txtStartDate->setText("1/5/24");
    w->txtEndDate->setText("JUNK");
    // Answers are queued before the click, since the message box is asked and answered inside
    // cmdPrint_Click.
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // The start date is checked and rewritten first, so it already shows its full form although
    // the run then stops at the end date.
    EXPECT_EQ(w->txtStartDate->text(), "01/05/2024");
    EXPECT_EQ(boxes.texts(), QStringList{"End Date Must Be A Valid Date"});
    EXPECT_EQ(boxes.last()->title, "Enter End Date");

    boxes.clear();
    w->txtEndDate->setText("1/31/2024");
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // A typed null QVariant is bound as SQL NULL, so the Letter row exists but has no device. The
    // second click therefore gets past the first message and stops at the next.
    assignLetterPrinter(QVariant(QMetaType(QMetaType::QString)));
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"There is currently no LETTER size printer assigned.",
                                          "There is currently no report printer assigned."}));
    // If the failed attempts had asked for the window to be closed, sending the deferred deletes
    // would destroy it here. It must survive, so that the user can correct the settings and try
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(m_window.isNull());

    // Start after end: the message, no page, the window closes.
    db::exec("DELETE FROM tbl_Printers");
    assignLetterPrinter();
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    // Calling printAdjustments directly passes over the text boxes and their checks, which leaves
    // the empty range itself as the thing tested.
    w->printAdjustments(kMay31, kMay1);
    EXPECT_EQ(boxes.texts(), QStringList{"Printing complete."});
    EXPECT_EQ(boxes.last()->title, "Print Adjustment Report");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// ---------------------------------------------------------------- per capita

namespace {

PCHeading pcHeading(const QString& kind = "TOWNSHIP")
{
    return PCHeading{kToday, "14", "TESTVILLE", kind, "01/05/2024", "01/31/2024", PCAdjOrder::Name};
}

// Makes a transaction without the database. The blank Addr1, the padded city and the face payment
// flag are there for the layout tests to check. All amounts stay at zero until a test fills in
// prev or adj.
PCTransaction pcTransaction(const QString& billNo, const QString& scBillNo, int adjNo)
{
    PCTransaction t;
    t.bill = row({{"Control", "00002001"}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"TPayFlag", "F"}});
    t.hasMaster = true;
    t.address = row({{"Name", "SMITH JOHN"}, {"Addr1", ""}, {"Addr2", "1 MAIN ST"}, {"City", " TESTVILLE "}, {"State", "PA"},
                     {"ZipCode", "16999"}});
    t.adjNo = adjNo;
    t.reason = "APPEAL";
    t.dateText = "05/01/2024";
    return t;
}

} // namespace

// A control or bill number stored with a break keeps its first part whole
// in its column, never a part of the next.
TEST_F(AdjustmentReports, PerCapitaLinesCutABrokenNumberBeforeItsDigits)
{
    PCTransaction t = pcTransaction("  0050\r\n01", "200123", 1);
    t.bill.set("Control", "0000\r\n0050");
    const QStringList lines = pcTransactionLines(t, "TOWNSHIP");
    EXPECT_EQ(lines[0].size(), 146);
    // The text is cut at the line break and then padded to its column: "0000" and four blanks fill
    // eight characters, so what follows on the line does not shift.
    EXPECT_EQ(lines[0].mid(1, 8), "0000    ");
    EXPECT_EQ(lines[0].mid(44, 12), "CT-  0050   ");
    // On the SC line the adjustment number stands right-aligned in the last three of these twelve
    // characters. The number 0 prints as blanks.
    EXPECT_EQ(lines[1].mid(44, 12), "SC-200123  1");
}

TEST_F(AdjustmentReports, PerCapitaLinesKeepTheirColumns)
{
    const QStringList head = pcPageHeading(pcHeading(), 12);
    // The page number is right-aligned in five characters, so the line stays 146 long whether the
    // page is 2 or 12.
    EXPECT_TRUE(head[0].endsWith("Page:   12"));
    EXPECT_EQ(head[0].size(), 146);
    EXPECT_EQ(head[1].mid(52, 17), "Transactions From");
    EXPECT_TRUE(head[1].endsWith("           Name Order"));
    const QStringList cols = pcColumnHeadings("ADDED BILLS");
    EXPECT_EQ(cols[1].indexOf("Previous"), 86);
    // Change starts at 140 and is six letters long, so it ends at 146, the full width of the line.
    EXPECT_EQ(cols[2].indexOf("Change"), 140);

    PCTransaction t = pcTransaction("   123", "200123", 0);
    t.adj = {dollars(5), dollars(10), dollars(5), dollars(2), dollars(10), dollars(5), dollars(10)};
    // The kind is right-aligned so that it ends at column 42 whichever word is used: 34 + 8 for
    // TOWNSHIP, 35 + 7 for BOROUGH and 38 + 4 for CITY.
    for (const auto& [kind, first] : {std::pair{"TOWNSHIP", 34}, {"BOROUGH", 35}, {"CITY", 38}}) {
        const QStringList lines = pcTransactionLines(t, kind);
        EXPECT_EQ(lines[0].mid(44, 12), "CT-   123   ");
        EXPECT_EQ(lines[1].mid(44, 12), "SC-200123   ");
        EXPECT_EQ(lines[0].size(), 146);
        EXPECT_EQ(lines[1].mid(12, 9), "1 MAIN ST");   // a blank Addr1 moves Addr2 up
        EXPECT_EQ(lines[3], "            TESTVILLE, PA.  16999");
        // A city line longer than the report's line is cut in its city, never in its state or ZIP.
        PCTransaction longCity = t;
        longCity.address = row({{"Name", "SMITH JOHN"}, {"Addr1", "1 MAIN ST"}, {"City", QString(140, 'W')}, {"State", "PA"},
                                {"ZipCode", "16999"}});
        const QString cityLine = pcTransactionLines(longCity, kind)[3];
        // The indent takes 12 characters and ", PA.  16999" another 12, so 122 of the 140 letters
        // of the city remain in a line of 146.
        EXPECT_EQ(cityLine.size(), 146);
        EXPECT_TRUE(cityLine.startsWith("            WWW") && cityLine.endsWith("W, PA.  16999")) << cityLine.toStdString();
        ASSERT_EQ(lines.size(), 13);
        for (int l = 5; l < 12; ++l) {
            EXPECT_EQ(lines[l].size(), 146) << l;
            EXPECT_EQ(lines[l].indexOf(':'), 53) << l;
        }
        EXPECT_EQ(lines[7].indexOf(kind), first) << kind;
        EXPECT_TRUE(lines[7].startsWith(" * Township Paid at Face *"));
    }
    PCHeading city = pcHeading();
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'C', Twpboro = '  TESTVILLE  '");
    const auto h = readPCHeading(nullptr);
    ASSERT_TRUE(h);
    // Only the city flag adds "City Of" before the name, and the blanks around the stored name are
    // removed first.
    EXPECT_EQ(h->municipality, "City Of TESTVILLE");
    EXPECT_EQ(h->kind, "CITY");
}

// The municipality is the installation's own row, not the table's first.
TEST_F(AdjustmentReports, PerCapitaMunicipalityIsTheDistrictsRow)
{
    db::exec("DELETE FROM tbl_Twpboro");
    // The other district's row goes in first and has a different flag, so a query without the
    // district would get both the name and the kind wrong.
    db::insert("tbl_Twpboro", {{"District", "11"}, {"Ward", "1"}, {"Twpboro", "OTHERTON"}, {"BTFlag", "B"}});
    db::insert("tbl_Twpboro", {{"District", "14"}, {"Ward", "1"}, {"Twpboro", "TESTVILLE"}, {"BTFlag", "T"}});
    const auto h = readPCHeading(nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->municipality, "TESTVILLE");
    EXPECT_EQ(h->kind, "TOWNSHIP");
}

// Only what prints is counted, but every row of the range is summed: an
// adjustment that changes no tax and a bill whose address rows are missing
// print no block and keep their amounts in the section's sums.
TEST_F(AdjustmentReports, PerCapitaSumsTakeEveryRowAndCountThePrintedBlocks)
{
    // Bill 1 goes from 15 to 5 and prints. Bill 2 goes from 5 to 0, but its flag A points to
    // address rows that were never added. Bill 3 stays at 5. The totals are 15 + 5 + 5 = 25 before
    // and 5 + 0 + 5 = 10 after, with a count of 1.
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "200001",
                 .faces = {{"CPerCapita", dollars(5)}, {"SPerCapita", dollars(10)}}});
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"CPerCapita", dollars(5)}},
                 .cAddrFlag = "A"});
    t.addPCBill({.control = "00002003", .billNo = test::billNo(3), .scBillNo = "200003", .faces = {{"CPerCapita", dollars(5)}}});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"SPerCapita", dollars(0)}}, .adjDate = kMay1});
    t.addPCAdjustment({.billNo = test::billNo(2), .faces = {{"CPerCapita", dollars(0)}}, .adjDate = kMay1});
    t.addPCAdjustment({.billNo = test::billNo(3), .reason = "NAME ONLY", .adjDate = kMay1});

    const PCSection s = selectPCAdjusted(kMay1, kMay31, PCAdjOrder::Control, false);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_TRUE(s.rows[0].prints());
    EXPECT_TRUE(s.rows[1].addressError);
    EXPECT_FALSE(s.rows[2].changed);
    const PCSums sums = pcSums(s);
    EXPECT_EQ(sums.count, 1);
    EXPECT_EQ(sums.prevTotal, dollars(25));
    EXPECT_EQ(sums.adjTotal, dollars(10));
    EXPECT_EQ(sums.prev[0], dollars(15)); // county per capita
    EXPECT_EQ(sums.adj[0], dollars(10));
    EXPECT_EQ(sums.prev[5], dollars(10)); // school per capita
    EXPECT_EQ(sums.adj[5], dollars(0));

    // The drawing tells the integrity error once and goes on.
    RecordingSurface r;
    int told = 0;
    // The callback runs for the transaction whose address is missing, not for the one that is
    // merely unchanged.
    drawPCAdjustmentReport(r, pcHeading(), {s}, {}, [&](const PCTransaction&) { ++told; });
    EXPECT_EQ(told, 1);
    const auto* totals = r.findTextContaining("Total Transactions:");
    ASSERT_TRUE(totals);
    // simplified() reduces runs of blanks to one, so this checks the figures and their order but
    // not their columns.
    EXPECT_EQ(totals->text.simplified(), "Total Transactions: 1 Total Tax: $25.00 $10.00 -$15.00");
}

// Name order: each adjustment once, under its own bill's current name (the
// highest AddrID), even when two bills of one control reach the same AddrID.
TEST_F(AdjustmentReports, PerCapitaNameOrderListsEachAdjustmentOnce)
{
    // Both bills share a control and each gets two addresses, so a join on control and AddrID
    // alone would list the adjustments twice. The names also reveal a wrong choice of address: by
    // their first ones, BAKER would come before ZED FIRST and the order of the bills would be
    // reversed.
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "200001", .name = "MMM",
                 .faces = {{"CPerCapita", dollars(5)}}});
    t.addPCBill({.control = "00002001", .billNo = test::billNo(2), .scBillNo = "200002", .name = "NNN",
                 .faces = {{"CPerCapita", dollars(5)}}});
    t.addPCAddress({.billNo = test::billNo(1), .name = "ZED FIRST", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(1), .name = "ADAMS NOW", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(2), .name = "BAKER", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(2), .name = "YOUNG", .aDate = kMay1});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"CPerCapita", dollars(0)}}, .adjDate = kMay1});
    t.addPCAdjustment({.billNo = test::billNo(2), .faces = {{"CPerCapita", dollars(1)}}, .adjDate = kMay1});
    const PCSection s = selectPCAdjusted(kMay1, kMay31, PCAdjOrder::Name, false);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].currentName, "ADAMS NOW");
    EXPECT_EQ(s.rows[1].currentName, "YOUNG");
    EXPECT_EQ(pcTransactionLines(s.rows[0], "TOWNSHIP")[0].mid(12, 9), "ADAMS NOW");
}

// The late-billing run lists, in every order, only the adjustments whose
// county per capita and occupation are 0, exonerations included.
TEST_F(AdjustmentReports, PerCapitaLateBillingSelectsCountyExonerationsInEveryOrder)
{
    // Bill 1 is exonerated with its county tax at 0. Bill 2 loses only its municipal per capita
    // and keeps 5 of county tax, so it is not part of the late-billing run.
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .faces = {{"CPerCapita", dollars(5)}}});
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .faces = {{"CPerCapita", dollars(5)}, {"TPerCapita", dollars(5)}}});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"CPerCapita", dollars(0)}}, .adjDate = kMay1, .adjFlag = "X"});
    t.addPCAdjustment({.billNo = test::billNo(2), .faces = {{"TPerCapita", dollars(0)}}, .adjDate = kMay1});
    for (PCAdjOrder order : {PCAdjOrder::Control, PCAdjOrder::Name, PCAdjOrder::Bill}) {
        const PCSection s = selectPCAdjusted(kMay1, kMay31, order, true);
        ASSERT_EQ(s.rows.size(), 1u) << int(order);
        EXPECT_EQ(s.rows[0].row.text("BillNo"), test::billNo(1));
        // The normal run also finds one row, but not the same one: it leaves the exoneration to
        // its own section and keeps bill 2.
        EXPECT_EQ(selectPCAdjusted(kMay1, kMay31, order, false).rows.size(), 1u);
    }
    const PCSection exon = selectPCExonerated(kMay1, kMay31, PCAdjOrder::Bill);
    ASSERT_EQ(exon.rows.size(), 1u);
    // Unlike the real-estate report, which takes the version before the exoneration, this one
    // shows the amounts stored in the exoneration row, here 0.
    EXPECT_EQ(exon.rows[0].prevTotal(), Money());   // the exoneration row's own amounts
}

TEST_F(AdjustmentReports, PerCapitaEmptyReportIsOnePageSayingSo)
{
    RecordingSurface s;
    drawPCAdjustmentReport(s, pcHeading(), {PCSection{PCSectionKind::Added, {}}, PCSection{PCSectionKind::Adjusted, {}}});
    const QStringList texts = s.texts();
    ASSERT_GE(texts.size(), 5);
    // With nothing to list, the column headings are those of the adjusted section, although an
    // empty added section comes before it.
    EXPECT_TRUE(texts[3].startsWith("ADJUSTED BILLS  ")) << texts[3].toStdString();
    EXPECT_EQ(texts.last(), QString(67, ' ') + "***  NO ADJUSTMENTS FOUND  ***");
    EXPECT_EQ(s.page(), 1);
}

// The page test 1500 twips above the sheet's foot, and blocks or totals that
// would end below the printable height go to a new page with both headings.
TEST_F(AdjustmentReports, PerCapitaBreaksBeforeABlockWouldLeaveThePage)
{
    const double threshold = 12240 - 1500;   // 10,740 on landscape letter
    // An unchanged row prints no block but keeps the section from being empty, so the totals are
    // drawn directly at the height the test sets.
    PCTransaction unchanged = pcTransaction("     1", "      ", 1);
    unchanged.changed = false;
    PCTransaction full = pcTransaction("     2", "200002", 1);
    full.prev = {dollars(1), dollars(2), dollars(3), dollars(4), dollars(5), dollars(6), dollars(7)};
    ASSERT_EQ(pcTransactionLines(full, "TOWNSHIP").size(), 13);
    RecordingSurface probe;
    probe.setFontName("Courier New");
    probe.setFontSize(8);
    probe.setFontBold(true);
    // A line's height depends on the font, so the probe has to use the report's own font, size and
    // weight for the 13-line offset below to be exact.
    const double line = probe.textHeight();

    struct Case {
        const char* what;
        std::vector<PCTransaction> rows;
        double y;          // where the first row is moved to
        QString text;      // the text whose page is checked
        int page;
    };
    const QString totals = "            Total Transactions: ";
    const QString fullLine = pcTransactionLines(full, "TOWNSHIP")[0];
    // The page test is strict: at 10740 the totals stay on page 1, at 10741 they move. The last
    // two cases pass that test but would run over the foot. In the fourth the block starts 13
    // lines higher and ends exactly at the threshold, so it stays while its longer totals go to
    // page 2.
    for (const Case& c : {Case{"totals exactly at the threshold", {unchanged}, threshold, totals, 1},
                          Case{"totals one twip below it", {unchanged}, threshold + 1, totals, 2},
                          Case{"a 13-line block at the threshold", {full}, threshold, fullLine, 2},
                          Case{"11 lines of totals at the threshold", {full}, threshold - 13 * line, totals, 2}}) {
        RecordingSurface s;
        drawPCAdjustmentReport(s, pcHeading(), {PCSection{PCSectionKind::Adjusted, c.rows}},
                               [&](const db::Row&) { s.setCurrentY(c.y); });
        const DrawOp* op = s.findTextContaining(c.text);
        ASSERT_TRUE(op) << c.what;
        EXPECT_EQ(op->page, c.page) << c.what;
        EXPECT_EQ(textsBelowFoot(s), 0) << c.what;
        if (c.page == 2) {   // the new page carries both headings
            EXPECT_EQ(s.texts(2).mid(0, 2), pcPageHeading(pcHeading(), 2).mid(0, 2)) << c.what;
        }
    }
}

TEST_F(AdjustmentReports, PerCapitaWindowLateBillingAndBatchRunsSayNothing)
{
    assignLetterPrinter();
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .faces = {{"CPerCapita", dollars(5)}}});
    added("PCAdds", "00002001", test::billNo(1), "200001", kMay1);
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {{"CPerCapita", dollars(0)}}, .adjDate = kMay1});
    auto* w = new frmPCPrintAdjustmentReport;
    m_window = w;
    EXPECT_TRUE(w->optName->isChecked());
    // The flag has to be set before printAdjustments runs. It is shared state that outlives the
    // window, and TearDown clears it.
    shared().gLateBillingRun = true;
    ScriptedMessages boxes;
    w->printAdjustments(kMay1, kMay31);
    // No answer is queued, because a late-billing run must not stop for a box; even the closing
    // message of a normal run is left out.
    EXPECT_TRUE(boxes.texts().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    ASSERT_EQ(pdfFiles().size(), 1);
}

TEST_F(AdjustmentReports, PerCapitaWindowNamesAMissingRowAndCloses)
{
    // With a working printer assigned, the missing municipality row is the only thing that can
    // stop the run.
    assignLetterPrinter();
    db::exec("DELETE FROM tbl_Twpboro");
    auto* w = new frmPCPrintAdjustmentReport;
    m_window = w;
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->printAdjustments(kMay1, kMay31);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("tbl_Twpboro"));
    EXPECT_TRUE(pdfFiles().isEmpty());
}

// The preview draws exactly what Print draws, page after page.
TEST_F(AdjustmentReports, PerCapitaPreviewDrawsWhatPrintPrints)
{
    // All seven taxes change on each bill, so twelve blocks of 13 lines make 156 lines, more than
    // one page holds.
    for (int b = 1; b <= 12; ++b) {
        t.addPCBill({.control = QStringLiteral("%1").arg(2000 + b, 8, 10, QChar('0')), .billNo = test::billNo(b),
                     .scBillNo = QStringLiteral("2%1").arg(b, 5, 10, QChar('0')),
                     .faces = {{"CPerCapita", dollars(5)}, {"COccupation", dollars(10)}, {"TPerCapita", dollars(5)},
                               {"TPerCapita2", dollars(5)}, {"TOccupation", dollars(10)}, {"SPerCapita", dollars(5)},
                               {"SOccupation", dollars(10)}},
                     .tPayFlag = "D"});
        t.addPCAdjustment({.billNo = test::billNo(b),
                           .faces = {{"CPerCapita", dollars(0)}, {"COccupation", dollars(0)}, {"TPerCapita", dollars(0)},
                                     {"TPerCapita2", dollars(0)}, {"TOccupation", dollars(0)}, {"SPerCapita", dollars(0)},
                                     {"SOccupation", dollars(0)}},
                           .adjDate = kMay1});
    }
    auto* w = new frmPCPrintAdjustmentReport;
    m_window = w;
    // The dates are typed without leading zeros, while the expected heading below has them. The
    // comparison therefore also shows that the preview puts the dates into full form first.
    w->txtStartDate->setText("5/1/2024");
    w->txtEndDate->setText("5/31/2024");
    ScriptedMessages boxes;
    // No printer is assigned in this test, and none is needed for a preview.
    w->PreviewReport();
    EXPECT_TRUE(boxes.texts().isEmpty());
    frmPrintPreview* preview = frmPrintPreview::instance();
    const printing::PreviewSurface& surface = preview->surface();
    EXPECT_EQ(preview->caller(), w);

    auto heading = readPCHeading(nullptr);
    ASSERT_TRUE(heading);
    // The printed date, the range and the order are not part of the installation's data and must
    // be filled in by hand. Name is the order the window starts with.
    heading->printedOn = kToday;
    heading->startText = "05/01/2024";
    heading->endText = "05/31/2024";
    heading->order = PCAdjOrder::Name;
    RecordingSurface paper;
    drawPCAdjustmentReport(paper, *heading, {selectPCAdded(kMay1, kMay31, PCAdjOrder::Name),
                                             selectPCAdjusted(kMay1, kMay31, PCAdjOrder::Name, false)},
                           {}, {}, 11520);
    QStringList previewTexts;
    const DrawOp* pageTwo = nullptr;
    for (const DrawOp& op : surface.ops())
        if (op.kind == DrawOp::Kind::Text) {
            previewTexts << op.text;
            if (!pageTwo && op.text.endsWith("Page:    2"))
                pageTwo = &op;
        }
    // Comparing the whole lists checks the order of the texts as well as their content, page
    // headings included.
    EXPECT_EQ(previewTexts, paper.texts());
    EXPECT_GT(paper.page(), 1);
    ASSERT_TRUE(pageTwo);
    // The preview keeps its pages one below the other on a single surface, so the first line of
    // page 2 lies one page height down.
    EXPECT_NEAR(pageTwo->y, surface.pageHeight(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unlike a finished print run, a preview must leave the report window open.
    EXPECT_FALSE(m_window.isNull());
    // The preview still refers to the report window as its caller, so it is closed here, before
    // TearDown deletes that window.
    preview->cmdClose_Click();
}
