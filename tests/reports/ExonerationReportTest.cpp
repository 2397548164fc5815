// The per capita exoneration report: one entry per bill from its last
// exoneration row in the range, the bill-number text and the marks, the
// pages on the recording surface (heading, page breaks, totals), and the
// window from its menu item to the PDF printer.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/ExonerationReport.h"
#include "reports/ReportPages.h"
#include "reports/frmPCPrintExonerationReport.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// SetUp pins the clock to this day, the range tests use it as their last day, and kHeading repeats
// it as the text 06/14/2027. Moving it means changing that text and the printed dates the tests
// look for.
const QDate kToday(2027, 6, 14);
// Both days lie inside the range that runs from kJan5 to kToday, so an exoneration given either
// date is selected. A test that wants a row left out has to name its own date, as 12/31/2026
// below.
const QDate kJan5(2027, 1, 5), kJun1(2027, 6, 1);
Money dollars(int d) { return Money::dollars(d); }

// Builds a row in memory, without the database, so a test decides exactly which columns are
// present and can hand over a Null or a negative amount directly.
db::Row row(const db::Fields& fields)
{
    db::Row r;
    for (const auto& [c, v] : fields)
        r.set(c, v);
    return r;
}

class ExonerationReport : public ::testing::Test {
protected:
    // The config home is redirected before the settings write, so a lookup made from here on meets
    // the temporary directory and not the user's own configuration. The empty printer list keeps
    // the result independent of the printers installed on the machine.
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
    }
    // The clock, the printer list, the current printer and the environment belong to the whole
    // process, not to the fixture. Each has to be put back here or the next test in the same run
    // would inherit it.
    void TearDown() override
    {
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    // A folder that does not exist yet gives an empty list, so this also answers correctly before
    // the first print.
    QStringList pdfs() const { return QDir(m_dir.filePath("pdf")).entryList({"*.pdf"}, QDir::Files); }
    // The control number is 2000 + n padded to eight digits and the school bill number is 200000 +
    // n: bill 1 gets 00002001 and 200001. Unless faces are passed, all three bodies levy something
    // on the bill, the county 5 dollars.
    void bill(int n, const QString& name, const test::Faces& faces = {{"CPerCapita", dollars(5)}, {"TPerCapita", dollars(10)}, {"SPerCapita", dollars(10)}})
    {
        t.addPCBill({.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                     .scBillNo = QString::number(200000 + n), .name = name, .faces = faces});
    }
    // An exoneration of the bill's municipal and school taxes, named as given.
    void exonerate(int n, const QDate& d, const QString& name = {}, const QString& flag = "E")
    {
        // CFlag is left out on purpose: the default bill does levy a county tax, yet an
        // exoneration made here counts for the municipality and the school only. A flag other than
        // E turns the row into an ordinary adjustment.
        db::Fields c{{"ExonFlag", flag}, {"TFlag", "A"}, {"SFlag", "A"}};
        // With no name given the column is not passed at all, so the helper never overwrites a
        // name with an empty one.
        if (!name.isEmpty())
            c.push_back({"Name", name});
        t.addPCAdjustment({.billNo = test::billNo(n), .faces = {{"TPerCapita", Money()}, {"SPerCapita", Money()}}, .adjDate = d,
                           .columns = c});
    }

    // Members are destroyed in reverse order, so the directory, declared first, is removed only
    // after the database and the message script are gone.
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    ScriptedMessages boxes;
    test::TestDatabase t;
};

// The two range dates are ready-made text, separate from the dates passed to selectExonerations.
// The drawing tests check that this text reaches the page as it stands, so both have to be kept in
// step by hand.
const ExonerationHeading kHeading{kToday, "TESTVILLE", "Township", "01/05/2027", "06/14/2027", ExonOrder::Name};

} // namespace

// A bill whose rows in the range carry two names is one entry, printed from
// its highest-numbered row; rows outside the range and rows that are no
// exoneration play no part; the name order is that of the printed rows.
TEST_F(ExonerationReport, OneEntryPerBillFromItsLastExonerationInTheRange)
{
    bill(1, "ZULU ANNE");
    bill(2, "ADAMS BOB");
    bill(3, "MILLER CY");
    exonerate(1, kJan5, "ZULU ANNE");
    exonerate(1, kJun1, "BAKER ANNE");       // renamed in a later exoneration
    exonerate(2, QDate(2026, 12, 31));      // before the range
    exonerate(3, kJun1, {}, " ");            // an adjustment, no exoneration

    // One of the three bills is left: bill 2's row is dated before kJan5 and bill 3's flag is
    // blank. Bill 1 has two rows in the range and is printed from the second, which is why AdjNo
    // is 2 and the name is the new one.
    const auto rows = selectExonerations(kJan5, kToday, ExonOrder::Name);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("Name"), "BAKER ANNE");
    EXPECT_EQ(rows[0].integer("AdjNo"), 2);

    // Bill 2 now has a row on either side of the range start; the older one does not keep the
    // newer one out. By name it comes before bill 1, by bill number after it, so the two orders
    // can be told apart.
    exonerate(2, kJun1);
    const auto byName = selectExonerations(kJan5, kToday, ExonOrder::Name);
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0].text("Name"), "ADAMS BOB");
    EXPECT_EQ(byName[1].text("Name"), "BAKER ANNE");
    const auto byBill = selectExonerations(kJan5, kToday, ExonOrder::Bill);
    EXPECT_EQ(byBill[0].text("BillNo"), test::billNo(1));
    // A range that ends before it starts gives an empty list and no error. The window test below
    // relies on this for its message about nothing to print.
    EXPECT_TRUE(selectExonerations(kToday, kJan5, ExonOrder::Name).empty());

    RecordingSurface s;
    setUpArialLetterReport(s);
    // Both selected rows carry TFlag and SFlag with amounts of zero and still count, 2 and 2: an
    // exonerated tax is expected to be zero. CFlag was never set, hence no county count.
    const ExonerationCounts counts = drawExonerationReport(s, kHeading, byName);
    EXPECT_EQ(counts.municipal, 2);
    EXPECT_EQ(counts.school, 2);
    EXPECT_EQ(counts.county, 0);
}

TEST_F(ExonerationReport, BillNumberTextAndMarks)
{
    struct Case {
        const char* what;
        db::Fields fields;
        const char* text;
        bool c, t, s;
        // In the order county, municipal, school. It defaults to true for all three, so a case
        // names it only when a body levies nothing on the bill.
        std::array<bool, 3> levied{true, true, true};
    };
    // The starting point of each case: all amounts zero and no flag set. BillNo is padded with
    // blanks on the left, and the expected text shows it trimmed, "    12" becoming "CT - 12".
    const db::Fields zero{{"CPerCapita", 0}, {"COccupation", 0}, {"TPerCapita", 0}, {"TPerCapita2", 0}, {"TOccupation", 0},
                          {"SPerCapita", 0}, {"SOccupation", 0}, {"BillNo", "    12"}, {"SCBillNo", "200012"}};
    // Works on a copy of zero, so what one case changes does not leak into the next.
    auto with = [&](db::Fields more) {
        db::Fields f = zero;
        for (auto& [c, v] : more)
            db::put(f, c, v);
        return f;
    };
    // Text and marks follow different rules. A mark needs an upper-case A and a body that levies
    // on the bill; the amounts do not matter. The text needs amounts too: with TFlag A, a
    // TPerCapita of 5 gives the CT part, but a Null TOccupation beside it leaves the text empty
    // while the mark stays. A negative school sum still prints its part, a negative county sum
    // does not.
    const Case cases[] = {
        {"county flag, amounts zero", with({{"CFlag", "A"}}), "", true, false, false},
        {"both parts", with({{"TFlag", "A"}, {"SFlag", "A"}, {"TPerCapita", 5}, {"SPerCapita", 10}}), "CT - 12  SC - 200012", false, true, true},
        {"school only", with({{"SFlag", "A"}, {"SOccupation", 2}}), "SC - 200012", false, false, true},
        {"negative school sum", with({{"SFlag", "A"}, {"SPerCapita", -3}}), "SC - 200012", false, false, true},
        {"negative county sum", with({{"CFlag", "A"}, {"CPerCapita", -3}}), "", true, false, false},
        {"lower-case flag", with({{"CFlag", "a"}, {"CPerCapita", 5}}), "", false, false, false},
        {"a Null amount", with({{"TFlag", "A"}, {"TPerCapita", 5}, {"TOccupation", QVariant()}}), "", false, true, false},
        {"a county that levies nothing on the bill", with({{"CFlag", "A"}, {"TFlag", "A"}, {"TPerCapita", 5}}), "CT - 12  ", false, true,
         false, {false, true, true}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure inside the loop; without it a failed mark
        // would not show which row of the table it came from.
        SCOPED_TRACE(c.what);
        const db::Row r = row(c.fields);
        EXPECT_EQ(exonerationBillText(r), QString::fromLatin1(c.text));
        const ExonerationMarks m = exonerationMarks(r, c.levied);
        EXPECT_EQ(m.county, c.c);
        EXPECT_EQ(m.municipal, c.t);
        EXPECT_EQ(m.school, c.s);
    }
}

// An exoneration an earlier window flagged for the county where the county
// levies nothing on the bill is not counted as a county exoneration.
TEST_F(ExonerationReport, ABodyThatLeviesNothingOnTheBillIsNotMarked)
{
    // No CPerCapita is given, so the county levies nothing here although the adjustment below
    // flags all three bodies. The flag alone would make the county count 1.
    bill(1, "ADAMS BOB", {{"TPerCapita", dollars(10)}, {"SPerCapita", dollars(10)}});
    t.addPCAdjustment({.billNo = test::billNo(1), .faces = {}, .adjDate = kJan5,
                       .columns = {{"ExonFlag", "E"}, {"CFlag", "A"}, {"TFlag", "A"}, {"SFlag", "A"}}});
    RecordingSurface s;
    setUpArialLetterReport(s);
    const ExonerationCounts counts = drawExonerationReport(s, kHeading, selectExonerations(kJan5, kToday, ExonOrder::Name));
    EXPECT_EQ(counts.county, 0);
    EXPECT_EQ(counts.municipal, 1);
    EXPECT_EQ(counts.school, 1);
    // The lookup must match a whole text, as the report title and the county total contain a C
    // too. The second match would be the entry's county mark.
    EXPECT_EQ(s.findText("C", 2), nullptr);   // only the column title
}

// The heading as the page shows it; a city marks its column "C" too.
TEST_F(ExonerationReport, HeadingEntryAndTotalsOfACity)
{
    // A copy of the shared heading with another word: it changes the municipal column's title and
    // mark to C and the label of the total to City Exonerations.
    ExonerationHeading h = kHeading;
    h.word = "City";
    h.order = ExonOrder::Control;
    // The bill is stored as well as passed as a row. The row's own TPerCapita is zero, and the
    // municipal mark is still expected because the stored bill levies 10 dollars.
    bill(1, "ADAMS BOB", {{"CPerCapita", dollars(5)}, {"TPerCapita", dollars(10)}});
    RecordingSurface s;
    setUpArialLetterReport(s);
    const db::Row r = row({{"Control", "00002001"}, {"BillNo", "     1"}, {"SCBillNo", "200001"}, {"Name", "ADAMS BOB"},
                           {"CFlag", "A"}, {"TFlag", "A"}, {"SFlag", " "}, {"CPerCapita", 5}, {"COccupation", 0},
                           {"TPerCapita", 0}, {"TPerCapita2", 0}, {"TOccupation", 0}, {"SPerCapita", 0}, {"SOccupation", 0}});
    drawExonerationReport(s, h, {r});

    const double w = s.scaleWidth();
    const DrawOp* page = s.findText("Page:    1");
    ASSERT_NE(page, nullptr);
    // The page number ends at the right edge and the title below is centred. Both are compared
    // within one unit, since their position depends on the measured width of the text.
    EXPECT_NEAR(page->x2, w, 1);
    EXPECT_NE(s.findText("Control Nummber Order"), nullptr);
    const DrawOp* title = s.findText("Tax Collector Per Capita Exoneration Report");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR((title->x + title->x2) / 2, w / 2, 1);
    EXPECT_EQ(title->font.size, 12);
    EXPECT_NE(s.findText("Transactions From 01/05/2027 To 06/14/2027"), nullptr);
    EXPECT_NE(s.findText("Date: 06/14/2027"), nullptr);
    EXPECT_NE(s.findText("TESTVILLE"), nullptr);
    // Column titles and the entry's marks: "C" at 9000 and at 9500.
    const DrawOp* mark = s.findText("C", 3);   // titles' two, then the entry's first
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->x, 9000);
    ASSERT_NE(s.findText("C", 4), nullptr);
    EXPECT_EQ(s.findText("C", 4)->x, 9500);
    // The two blanks after the CT part are printed even when no SC part follows, so the search
    // text has to include them.
    EXPECT_EQ(s.findText("CT - 1  ")->x, 500);
    EXPECT_EQ(s.findText("ADAMS BOB")->x, 4000);
    EXPECT_FALSE(s.findText("ADAMS BOB")->font.bold);
    EXPECT_NE(s.findText("County Exonerations: 1"), nullptr);
    EXPECT_NE(s.findText("City Exonerations: 1"), nullptr);
    EXPECT_NE(s.findText("School Exonerations: 0"), nullptr);
    EXPECT_EQ(s.findText("School Exonerations: 0")->x, 1000);
}

// Entries continue under a full heading with the next page number; no text
// runs below the printable height, an entry never splits and the totals stay
// together, on a page of their own when they no longer fit.
TEST_F(ExonerationReport, PagesBreakInsideThePrintableHeight)
{
    // Built once and used by both halves of the test. Each bill is also stored, with a school tax
    // only, so the totals must read 0 for the county and the number of entries for the school.
    std::vector<db::Row> rows;
    for (int n = 1; n <= 200; ++n) {
        bill(n, QStringLiteral("NAME %1").arg(n), {{"SPerCapita", dollars(10)}});
        rows.push_back(row({{"Control", QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0'))}, {"BillNo", test::billNo(n)},
                            {"Name", QStringLiteral("NAME %1").arg(n)}, {"SFlag", "A"}, {"SPerCapita", 10}, {"SOccupation", 0}}));
    }
    {
        RecordingSurface s;
        setUpArialLetterReport(s);
        drawExonerationReport(s, kHeading, rows);
        for (const DrawOp& op : s.ops())
            if (op.kind == DrawOp::Kind::Text) {
                // Looks at the lower edge of each text, not its top, so a line that starts on the
                // page but is cut off at the bottom fails too. The half unit allows for rounding.
                EXPECT_LE(op.y2, s.scaleHeight() + 0.5) << op.text.toStdString() << " on page " << op.page;
            }
        EXPECT_GE(s.pageCount(), 3);
        const DrawOp* second = s.findText("Page:    2");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->page, 2);
        const DrawOp* county = s.findText("County Exonerations: 0");
        const DrawOp* school = s.findText("School Exonerations: 200");
        ASSERT_TRUE(county && school);
        EXPECT_EQ(county->page, school->page);
    }

    // The totals go to a page of their own when they would not fit under the last entry.
    for (int entries = 1; entries <= 60; ++entries) {
        // The number of entries grows by one on a fresh surface until the totals land on another
        // page than the last entry. That round is checked and ends the test, so no entry count per
        // page is written into it.
        RecordingSurface s;
        setUpArialLetterReport(s);
        std::vector<db::Row> some(rows.begin(), rows.begin() + entries);
        drawExonerationReport(s, kHeading, some);
        const DrawOp* last = s.findText(QStringLiteral("NAME %1").arg(entries));
        const DrawOp* school = s.findText(QStringLiteral("School Exonerations: %1").arg(entries));
        ASSERT_TRUE(last && school);
        if (school->page != last->page) {
            EXPECT_EQ(school->page, last->page + 1);
            EXPECT_NE(s.findText("Page:    2"), nullptr);
            EXPECT_EQ(s.findText("County Exonerations: 0")->page, school->page);
            return;
        }
    }
    // Reached only when the totals stayed with the last entry for all 60 lengths. It fails the
    // test then, which would otherwise pass without having seen the case it is for.
    ADD_FAILURE() << "the totals never needed a page of their own";
}

// ------------------------------------------------------------------ window

TEST_F(ExonerationReport, WindowChecksItsDatesAndPrintsToThePdfPrinter)
{
    bill(1, "ADAMS BOB");
    exonerate(1, kJan5);
    // The main window must be active before the focus is tested: Qt gives no widget the keyboard
    // focus while its window is inactive.
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.chooseMenuItem("mnuPCReportsPrintExonerations");
    auto* w = qobject_cast<frmPCPrintExonerationReport*>(main.childForm("frmPCPrintExonerationReport"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Print Exoneration Report");
    EXPECT_TRUE(w->optName->isChecked());
    EXPECT_FALSE(w->txtControl->isVisible());

    // A date typed, short or whole, leaves the focus where it is until Tab.
    w->txtStartDate->setFocus();
    // Typed key by key, since setText would not pass through the key handling. The short form has
    // 8 characters, the whole one 10, which fills the date.
    QTest::keyClicks(w->txtStartDate, "1/5/2027");
    EXPECT_TRUE(w->txtStartDate->hasFocus());
    w->txtStartDate->clear();
    QTest::keyClicks(w->txtStartDate, "01/05/2027");
    EXPECT_TRUE(w->txtStartDate->hasFocus());

    // The answer is queued before the click because the box opens and is answered inside
    // cmdPrint_Click. The start date passes first and is rewritten as 01/05/2027, then the end
    // date fails and takes the focus.
    boxes.then(ui::Answer::Ok);
    w->txtStartDate->setText("1/5/2027");
    w->txtEndDate->setText("13/45/2027");
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "End Date Must Be A Valid Date");
    EXPECT_EQ(boxes.last()->title, "Enter End Date");
    EXPECT_EQ(w->txtStartDate->text(), "01/05/2027");
    EXPECT_EQ(QApplication::focusWidget(), w->txtEndDate);
    boxes.then(ui::Answer::Ok);
    // The end date is still the invalid one from the step above, so the message about the start
    // date shows that the start is checked first.
    w->txtStartDate->setText("");
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "Start Date Must Be A Valid Date");
    EXPECT_EQ(boxes.last()->title, "Enter Start Date");

    // No letter printer: said, and the window closes.
    boxes.then(ui::Answer::Ok);
    w->txtStartDate->setText("1/5/2027");
    w->txtEndDate->setText("6/14/2027");
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.last()->text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    // An object given to deleteLater goes away only when its event is delivered, and no event loop
    // runs here. Without this call the closed form could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.childForm("frmPCPrintExonerationReport"), nullptr);

    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    // Opened from the menu, the dates typed, Print pressed (one box answered).
    auto run = [&](const char* start, const char* end) {
        main.chooseMenuItem("mnuPCReportsPrintExonerations");
        auto* f = qobject_cast<frmPCPrintExonerationReport*>(main.childForm("frmPCPrintExonerationReport"));
        EXPECT_NE(f, nullptr);
        boxes.then(ui::Answer::Ok);
        f->txtStartDate->setText(start);
        f->txtEndDate->setText(end);
        f->cmdPrint_Click();
        return QPointer<frmPCPrintExonerationReport>(f);
    };
    // A start after the end: nothing to print.
    run("06/14/2027", "01/05/2027");
    EXPECT_EQ(boxes.last()->text, "There are no exeonerations made in this date range.");
    EXPECT_EQ(boxes.last()->title, "Print Exoneration Report");
    EXPECT_TRUE(pdfs().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.childForm("frmPCPrintExonerationReport"), nullptr);

    const QPointer<frmPCPrintExonerationReport> printed = run("1/5/2027", "6/14/2027");
    EXPECT_EQ(boxes.last()->text, "Printing complete.");
    // Checked before any deferred deletes are sent from here, so the fields can be read. After
    // printing, txtName holds the name of the entry printed.
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->txtName->text(), "ADAMS BOB");
    ASSERT_EQ(pdfs().size(), 1);
    // The tool is optional: without it the test still checks the message, the name and the number
    // of files. The option -layout keeps the words of a printed line together and the final dash
    // sends the text to standard output.
    if (test::haveTools({"pdftotext"})) {
        const QString text = test::runTool("pdftotext", {"-layout", QDir(m_dir.filePath("pdf")).filePath(pdfs().first()), "-"});
        EXPECT_TRUE(text.contains("Transactions From 01/05/2027 To 06/14/2027"));
        EXPECT_TRUE(text.contains("CT - 1"));
        EXPECT_TRUE(text.contains("Township Exonerations: 1"));
    }

    // A missing municipality row: said, nothing printed.
    db::exec("DELETE FROM tbl_Twpboro");
    run("1/5/2027", "6/14/2027");
    EXPECT_TRUE(boxes.last()->text.contains("tbl_Twpboro"));
    // Still 1, the file from the run before: the message came before a second file was made.
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_TRUE(boxes.planUsed());
    main.closeOtherWindows();
    test::unregisterWindows();
}
