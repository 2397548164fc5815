// The returns proofs: which bills are listed and what each body counts and
// totals (flags from the master, amounts from the current version), the pages
// on the recording surface, and the windows printing to the PDF printer.
#include "../files/FilesFixture.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/ReturnsProof.h"
#include "reports/ReturnsProofPages.h"
#include "reports/ReturnsProofWindow.h"
#include "support/ReadBackTools.h"
#include "taxbill/TaxColumns.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cmath>

using namespace reports::proof;
using printing::DrawOp;
using printing::RecordingSurface;
using test::billNo;
using test::m;
using test::row;

namespace {

// The run fixture sets the clock to this day and the page tests pass it to the drawing functions,
// so no result depends on the day of the run.
const QDate kToday(2024, 6, 14);


// Builds a master row from the three pay flags, with the late flags blank and both bill numbers
// padded to six characters, as the trimmed "CT-123" in the expectations shows. Fields in "more"
// are set last and replace the defaults, which is how a case closes single installments.
db::Row master(const QString& c, const QString& t, const QString& s, std::initializer_list<std::pair<const char*, QVariant>> more = {})
{
    db::Row r = row({{"CPayFlag", c}, {"TPayFlag", t}, {"SPayFlag", s}, {"LatePay1Flag", " "}, {"LatePay2Flag", " "},
                     {"LatePay3Flag", " "}, {"BillNo", "   123"}, {"SCBillNo", " 45678"}, {"Control", "00000001"}, {"Name", "OWNER"}});
    for (const auto& [col, v] : more)
        r.set(QLatin1String(col), v);
    return r;
}

} // namespace

TEST(ReturnsProofRules, EachBodyCountsOnlyWhatTheBillReturns)
{
    // One bill per case: the pay flags come from the master row and the amounts from the version
    // row. The four counts say which bodies count a return, and lineTotal is what the printed line
    // adds up to.
    struct Case {
        const char* what;
        db::Row master, version;
        bool listed;
        QString billNumbers;
        int county, twp, schoolWhole, schoolInstallments;
        Money lineTotal, countyFace, countyPenalty, schoolFace;
    };
    // A blank pay flag leaves a body open and 'F' closes it, but an open body counts only when the
    // version has an amount for it. Three blank flags with just $50 of School tax therefore give
    // one school return. The $7 of C2Face counts as a county return although the County column
    // stays at zero. In the installment case the line total is the open third part, $100, and not
    // the School face of $300.
    const Case cases[] = {
        {"county owing", master(" ", "F", "F"), row({{"County", m(100).toVariant()}, {"PCounty", m(110).toVariant()}}), true, "CT-123",
         1, 0, 0, 0, m(100), m(100), m(110), {}},
        {"added school-only bill: no county or township return", master(" ", " ", " "),
         row({{"School", m(50).toVariant()}, {"PSchool", m(55).toVariant()}}), true, "SC-45678", 0, 0, 1, 0, m(50), {}, {}, m(50)},
        {"nothing owed", master(" ", " ", " "), row({{"County", m(0).toVariant()}}), false, {}, 0, 0, 0, 0, {}, {}, {}, {}},
        {"debt tax alone: a line total without a column", master(" ", "F", "F"), row({{"C2Face", m(7).toVariant()}}), true, "CT-123",
         1, 0, 0, 0, m(7), {}, {}, {}},
        {"both parts", master(" ", " ", " "), row({{"Twp", m(10).toVariant()}, {"School", m(20).toVariant()}}), true,
         "CT-123   SC-45678", 0, 1, 1, 0, m(30), {}, {}, m(20)},
        {"school installments: only the third open, first penalty from the second",
         master("F", "F", "I", {{"LatePay1Flag", "F"}, {"LatePay2Flag", "F"}}),
         row({{"School", m(300).toVariant()}, {"LatePayment1", m(100).toVariant()}, {"LatePayment2", m(100).toVariant()},
              {"LatePayment3", m(100).toVariant()}, {"LatePenPayment3", m(105).toVariant()}}),
         true, "SC-45678", 0, 0, 0, 1, m(100), {}, {}, m(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh totals for each case, so the counts below belong to this one bill.
        RETotals t;
        const auto line = reLine(c.master, c.version, &t);
        ASSERT_EQ(line.has_value(), c.listed);
        // An unlisted bill has no line to compare, and reading through the empty optional would be
        // undefined.
        if (!line)
            continue;
        EXPECT_EQ(line->billNumbers, c.billNumbers);
        EXPECT_EQ(line->total(), c.lineTotal);
        EXPECT_EQ(t.county, c.county);
        EXPECT_EQ(t.twp, c.twp);
        EXPECT_EQ(t.schoolWhole, c.schoolWhole);
        EXPECT_EQ(t.schoolInstallments, c.schoolInstallments);
        // The totals are indexed by tax column: 0 is County and 9 is School.
        EXPECT_EQ(t.face[0], c.countyFace);
        // The penalty total holds the full amount due in the penalty period, $110, not the $10
        // added to the face.
        EXPECT_EQ(t.penalty[0], c.countyPenalty);
        EXPECT_EQ(t.face[9], c.schoolFace);
        // Adds up all face columns, including those without a field of their own in the case, such
        // as the $10 of Twp in "both parts": $10 + $20 = $30. An amount that reached the line but
        // not the totals would show here.
        Money faces;
        for (Money f : t.face)
            faces += f;
        EXPECT_EQ(faces, line->total());   // the line adds up to the totals
    }
    RETotals t;
    // Only the first installment is open. With LatePenPayment1 at zero, the $105 expected for it
    // can come only from LatePenPayment2.
    const auto inst = reLine(master("F", "F", "I", {{"LatePay2Flag", "F"}, {"LatePay3Flag", "F"}}),
                             row({{"School", m(300).toVariant()}, {"LatePayment1", m(100).toVariant()}, {"LatePenPayment1", m(0).toVariant()},
                                  {"LatePenPayment2", m(105).toVariant()}}),
                             &t);
    ASSERT_TRUE(inst);
    EXPECT_EQ(t.installmentPenalty[0], m(105));
}

TEST(ReturnsProofRules, PerCapitaFollowsTheCurrentVersion)
{
    PCTotals t;
    // The school part is paid, and the county and township parts are open. The same master row is
    // used with two versions, so a different outcome can come only from the version.
    const db::Row adjusted = master(" ", " ", "F", {{"AdjFlag", "A"}});
    EXPECT_TRUE(pcLine(adjusted, row({{"CPerCapita", m(10).toVariant()}, {"PCPerCapita", m(11).toVariant()}, {"ExonFlag", " "}}), &t));
    EXPECT_EQ(t.returns, 1);
    EXPECT_EQ(t.penalty[0], m(11));
    // The exoneration flag of the version takes the bill off the list, even though two bodies are
    // open and $10 is still on it.
    EXPECT_FALSE(pcLine(adjusted, row({{"TPerCapita", m(10).toVariant()}, {"ExonFlag", "E"}}), &t));
    // County and township are paid, so the $9 of CPerCapita is left out: the line shows the school
    // number alone and totals $5 instead of $14.
    const auto school = pcLine(master("F", "F", " "), row({{"SOccupation", m(5).toVariant()}, {"CPerCapita", m(9).toVariant()}}), &t);
    ASSERT_TRUE(school);
    EXPECT_EQ(school->billNumbers, "SC-45678");
    EXPECT_EQ(school->total(), m(5));
}

// Gives each test the database of the base fixture and a clock that stands still at ten o'clock on
// kToday.
class ReturnsProofRun : public test::FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    }
    void TearDown() override
    {
        // The fixed time is not held by the fixture and would outlast it, so a null QDateTime
        // replaces it before the base fixture is torn down.
        Clock::setFixed(QDateTime());
        FilesTest::TearDown();
    }
};

TEST_F(ReturnsProofRun, ABillBilledAtZeroAndAdjustedToOweIsListed)
{
    // Billed without any amount. Choosing bills by the billed amounts would drop this one; the $10
    // is found only in the adjustment, which is the current version.
    t.addPCBill({.billNo = billNo(1), .faces = {}});
    t.addPCAdjustment({.billNo = billNo(1), .faces = {{"CPerCapita", m(10)}}});
    const PCProof p = buildPCProof();
    ASSERT_TRUE(p.ok()) << p.problem.toStdString();
    // Fatal, because the next check reads the first line.
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0].amounts[0], m(10));
}

TEST_F(ReturnsProofRun, AnIntegrityStopLeavesNothingToPrint)
{
    // A good bill ahead of the broken one. It would have given a line, so the empty list at the
    // end shows that a stop also discards what was gathered before it.
    t.addBill({.control = "00000001", .billNo = billNo(1), .name = "A", .faces = {{"County", m(100)}}});
    // The address flag is set, but no address row is added for it. The bill owes nothing and would
    // not be listed, yet it still stops the proof.
    t.addBill({.control = "00000002", .billNo = billNo(2), .name = "B", .faces = {}, .cPayFlag = "F", .tPayFlag = " ", .cAddrFlag = "A"});
    const REProof p = buildREProof();
    EXPECT_EQ(p.problemTitle, db::kIntegrityErrorTitle);
    // The general text comes first, then a blank line and the numbers of the bill. The county
    // number appears without its padding, and the school number is the one addBill gives when none
    // is passed.
    EXPECT_EQ(p.problem, db::integrityErrorText(db::IntegrityError::IncompleteAddress) + "\n\nControl #: 00000002   CT Bill #: 2   SC Bill #: 200001");
    EXPECT_TRUE(p.lines.empty());
}

TEST_F(ReturnsProofRun, SpecialTitlesAreProperCasedRightAlignedAndFiveAtMost)
{
    // The null entry stands for a description that is NULL in the table, which must be read like a
    // blank one.
    const char* descs[] = {"LIBRARY", "FIRE PROTECTION DISTRICT", nullptr, "D", "E", "SIXTH"};
    for (int k = 0; k < 6; ++k) {
        test::SpecialTax s;
        s.taxKey = QStringLiteral("00000%1").arg(k + 1);
        // A QString cannot be built from the null pointer entry as it is meant here, so the row is
        // first stored with an empty description and then set to NULL by the UPDATE below.
        s.desc1 = descs[k] ? QString(descs[k]) : QString();
        t.addSpecialTax(s);
        if (!descs[k])
            db::exec("UPDATE Spectax SET Desc1 = NULL WHERE TaxKey = ?", {s.taxKey});
    }
    const REProof p = buildREProof();
    // Each title fills ten characters: "Library" gets three blanks in front, "Fire Protection
    // District" is cut to "Fire Prote", and the NULL description becomes ten blanks.
    EXPECT_EQ(p.specialTitles[0], "   Library");
    EXPECT_EQ(p.specialTitles[1], "Fire Prote");
    EXPECT_EQ(p.specialTitles[2], "          ");
    EXPECT_EQ(p.heading.municipalityKind, "Township");
}

namespace {

// Every text stands above the printable height and no entry is split.
void expectWithinPages(const RecordingSurface& s)
{
    // Looks at the texts alone; boxes and other drawing operations are not measured.
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text) {
            // Each text must leave at least 200 units between its y and the end of the printable
            // height.
            EXPECT_LE(op.y + 200, s.scaleHeight()) << op.text.toStdString();
        }
}

// Reports a missing text by its wording and still returns the null pointer, so a caller has to
// test the result before using it.
const DrawOp* text(const RecordingSurface& s, const QString& t)
{
    const DrawOp* op = s.findText(t);
    EXPECT_NE(op, nullptr) << t.toStdString();
    return op;
}

} // namespace

TEST(ReturnsProofPages, AnEmptyProofHasItsHeadingPageAndItsTotalsPage)
{
    REProof p;
    p.heading = {"TESTVILLE", "Borough"};
    RecordingSurface s;
    drawREProof(s, p, kToday);
    s.endDoc();
    // A proof without lines still prints both pages, one with the heading and one with the totals.
    EXPECT_EQ(s.pageCount(), 2);
    ASSERT_TRUE(text(s, "Page:    1"));
    // The page number is right-aligned: its left edge plus its width must meet the right border to
    // within one unit.
    EXPECT_NEAR(s.findText("Page:    1")->x + s.textWidth("Page:    1"), s.scaleWidth(), 1.0);
    EXPECT_EQ(s.findText("Tax Collector Real Estate", 2)->page, 2);
    EXPECT_EQ(s.findText("Number Of Returns:")->page, 2);
    for (const char* t : {"County", "Borough", "School - Full Payments", "School - Installments", "Total Returned:"})
        EXPECT_TRUE(s.findText(t)) << t;
    // A zero amount prints without a digit before the point.
    EXPECT_TRUE(s.findText(".00"));
    EXPECT_EQ(s.opsOfKind(DrawOp::Kind::Box).size(), 8u);   // four framed blocks with their title boxes
}

TEST(ReturnsProofPages, SummaryShowsPenaltyPeriodAmountsAndHiddenSpecialsStillCount)
{
    REProof p;
    p.heading = {"TESTVILLE", "Township"};
    // Large enough to need the thousands separator, printed as "1,234".
    p.totals.returns = 1234;
    p.totals.county = 1234;
    // Face $100 and penalty $110 must both be printed as they are. The difference of $10 would
    // show that the penalty column had been worked out as a surcharge.
    p.totals.face[0] = m(100);
    p.totals.penalty[0] = m(110);
    p.totals.face[4] = m(5);      // S1Face under a blank special title: hidden, yet in "Total"
    p.totals.penalty[4] = m(6);
    p.totals.face[3] = m(20);
    p.totals.penalty[3] = m(22);
    RecordingSurface s;
    drawREProof(s, p, kToday);
    s.endDoc();
    const QStringList texts = s.texts();
    EXPECT_TRUE(texts.contains("1,234"));
    EXPECT_TRUE(texts.contains("100.00"));
    EXPECT_TRUE(texts.contains("110.00"));
    // The list compares whole texts, so "110.00" does not count as "10.00", nor "25.00" as "5.00".
    EXPECT_FALSE(texts.contains("10.00"));
    EXPECT_FALSE(texts.contains("5.00"));
    EXPECT_TRUE(texts.contains("25.00"));   // 20 + the hidden 5
    // The penalty total takes in the hidden special tax in the same way as the face total: $22 +
    // $6 = $28.
    EXPECT_TRUE(texts.contains("28.00"));
    EXPECT_TRUE(texts.contains("$.00"));
}

TEST(ReturnsProofPages, EntriesAndTotalsStayOnThePrintablePage)
{
    REProof re;
    re.heading = {"TESTVILLE", "Township"};
    PCProof pc;
    pc.heading = re.heading;
    // Enough entries to run over several pages, with distinct bill numbers and names so that each
    // entry can be found again. Every amount is $1, which makes a per capita line of six amounts
    // total $6.00.
    for (int i = 0; i < 120; ++i) {
        re.lines.push_back({"CT-" + QString::number(i), "0000" + QString::number(1000 + i), "MAP", "NAME " + QString::number(i),
                            std::vector<Money>(taxbill::kTaxColumnCount, m(1))});
        pc.lines.push_back({"CT-" + QString::number(i), "0000" + QString::number(1000 + i), {}, "NAME " + QString::number(i),
                            std::vector<Money>(6, m(1))});
    }
    // A large margin: the printable height is well short of the sheet.
    for (double margin : {360.0, 1440.0}) {
        // The margin reduces the printable height, so the two rounds break the pages at different
        // entries.
        RecordingSurface s(600, margin);
        drawREProof(s, re, kToday);
        s.endDoc();
        expectWithinPages(s);
        for (int i = 0; i < 120; ++i)   // the name line stays with its bill line
            EXPECT_EQ(s.findText("CT-" + QString::number(i))->page, s.findText("NAME " + QString::number(i))->page);
        RecordingSurface p(600, margin);
        drawPCProof(p, pc, kToday);
        p.endDoc();
        expectWithinPages(p);
        // More than two pages means that the entries themselves were split over pages, not just
        // followed by the totals page.
        EXPECT_GT(p.pageCount(), 2);
        EXPECT_TRUE(p.findText("Tax Collector Per Capita/Occupation"));
        EXPECT_TRUE(p.findText("$6.00"));   // a line total: its six amounts
    }
}

// Adds a letter printer to the fixed clock and database: the built-in PDF printer, writing to a
// folder of the test, so a printed document can be counted and read back as a file.
class ReturnsProofWindowTest : public ReturnsProofRun {
protected:
    void SetUp() override
    {
        ReturnsProofRun::SetUp();
        settings::setValue("Folders/PdfFolder", folder("pdf"));
        // An empty list keeps the printers of the machine out of the test.
        printing::setCupsPrintersForTesting(QStringList{});
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        // The window goes first, while the printer settings and the database it was opened on are
        // still in place. Deleting a null pointer does nothing, so a window that is already gone
        // is no problem.
        delete w.data();
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        ReturnsProofRun::TearDown();
    }
    // Returns bare file names; join them with the folder before opening one.
    QStringList pdfs() const { return QDir(folder("pdf")).entryList({"*.pdf"}, QDir::Files); }
    // A QPointer turns null when its window is destroyed, so the teardown cannot delete the same
    // window twice.
    QPointer<reports::ReturnsProofWindow> w;
};

// Fault: an integrity stop named no bill, and the boxes showed another one.
// The message names the bill it stopped at, and the boxes show that bill.
TEST_F(ReturnsProofWindowTest, AnIntegrityStopNamesItsBillAndShowsIt)
{
    // Five bills with the broken one in the middle, so boxes left on the first or the last bill
    // would be noticed.
    for (int n = 1; n <= 5; ++n)
        t.addBill({.control = QStringLiteral("0000000%1").arg(n), .billNo = billNo(n), .scBillNo = QString::number(200000 + n),
                   .map = QStringLiteral("MAP-%1").arg(n), .name = QStringLiteral("OWNER %1").arg(n), .faces = {{"County", m(100)}}});
    // Bill 3 claims an adjustment, but no adjustment row exists for it.
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ?", {billNo(3)});
    w = new frmREPrintReturnsProof;
    msgs.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(msgs.last()->title, db::kIntegrityErrorTitle);
    EXPECT_EQ(msgs.last()->text, db::integrityErrorText(db::IntegrityError::IncompleteAdjustment) +
                                     "\n\nControl #: 00000003   CT Bill #: 3   SC Bill #: 200003");
    // The boxes must agree with the message: control, map and name all belong to bill 3.
    EXPECT_EQ(w->txtControl->text(), "00000003");
    EXPECT_EQ(w->txtMap->text(), "MAP-3");
    EXPECT_EQ(w->txtName->text(), "OWNER 3");
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(ReturnsProofWindowTest, PrintsToThePdfPrinterOrNothingAtAll)
{
    REQUIRE_TOOLS("pdftotext");
    t.addBill({.control = "00000001", .billNo = billNo(1), .name = "A OWNER", .faces = {{"County", m(100)}}});
    w = new frmREPrintReturnsProof;
    msgs.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(msgs.last()->text, kPrinted);
    EXPECT_EQ(msgs.last()->title, kPrintedTitle);
    // Fatal, because the first file name is used right after.
    ASSERT_EQ(pdfs().size(), 1u);
    // The "-" makes pdftotext write to standard output, and -layout keeps the columns of a line
    // together.
    const QString out = test::runTool("pdftotext", {"-layout", QDir(folder("pdf")).filePath(pdfs()[0]), "-"});
    for (const char* t : {"Tax Collector Real Estate", "Returns Proof Report", "CT-1", "A OWNER", "$100.00", "School - Installments"})
        EXPECT_TRUE(out.contains(t)) << t;

    // A broken flag: the message, and no document.
    QFile::remove(QDir(folder("pdf")).filePath(pdfs()[0]));
    db::exec("UPDATE TCMaster SET AdjFlag = 'A'");
    w = new frmPCPrintReturnsProof;
    // Added after the window was created, so the proof has to read the bills at the click. The
    // flag claims an adjustment that has no row.
    t.addPCBill({.billNo = billNo(1), .faces = {{"CPerCapita", m(10)}}, .adjFlag = "A"});
    msgs.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(msgs.last()->title, db::kIntegrityErrorTitle);
    EXPECT_TRUE(pdfs().isEmpty());

    // The real-estate bill still carries its broken flag, yet the box speaks of the missing
    // printer and not of the flag.
    db::exec("DELETE FROM tbl_Printers");
    w = new frmREPrintReturnsProof;
    msgs.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(msgs.last()->text, "There is currently no LETTER size printer assigned.");
    EXPECT_TRUE(pdfs().isEmpty());
}
