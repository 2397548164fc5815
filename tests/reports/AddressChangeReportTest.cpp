// The real-estate and per capita change-of-address reports: the selections
// and block texts without a surface, the layouts on the recording surface,
// and the two windows with their refusals.
#include "core/Clock.h"
#include "core/Parse.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "reports/AddressChangeReports.h"
#include "reports/ReportPages.h"
#include "reports/frmPCPrintAddressReport.h"
#include "reports/frmREPrintAddressReport.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TextOverlap.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace reports;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// The clock is fixed to this day at 10:00, so headings print 06/14/2024 and a range reaching 90
// days back starts on 03/16/2024.
const QDate kToday(2024, 6, 14);
// Both ends of the range that most tests select. Changes are dated exactly on these days so that a
// selection dropping either end would fail.
const QDate kMay1(2024, 5, 1), kMay31(2024, 5, 31);

// Gives each test its own temporary folder, settings, database with two real-estate bills, and
// fixed clock. A test that opens a window stores it in m_window, so TearDown can delete it even
// when an assertion has left the test early.
class AddressReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is kept before the variable is redirected into the temporary folder, and
        // the redirect comes before the first settings call, so that the PDF folder set below is
        // not written to the user's own configuration.
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        // An empty list stands for a machine with no printers, so results don't depend on the
        // machine running the tests. TearDown passes nullopt instead, which ends the override.
        printing::setCupsPrintersForTesting(QStringList{});
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
        // Bill 1 billed to SMITH; bill 2 billed to BROWN.
        t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = "200001", .map = "14-001-001",
                   .name = "SMITH JOHN", .addr1 = "1 MAIN ST", .city = "TESTVILLE", .state = "PA", .zipCode = "16999",
                   .columns = {{"ZipCode2", "1234"}}});
        t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .map = "14-001-002",
                   .name = "BROWN ALICE", .addr1 = "2 MAIN ST"});
    }
    void TearDown() override
    {
        // The pointer is null if the window has already closed and been destroyed, and deleting
        // null does nothing, so tests need not say whether their window survived.
        delete m_window.data();
        // Objects handed to deleteLater wait for an event loop, and no loop runs here, so their
        // deletion is forced before the clock, printers and environment are put back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    // Adds the Letter row that the print commands look for. Passing a null device still adds the
    // row, which is a different case from having no row: the first falls back on the current
    // printer, the second is refused as unassigned.
    void assignLetterPrinter(const QVariant& device = printing::kBuiltInPdfPrinter)
    {
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", device}});
    }
    // Two changes of bill 1 (to ADAMS, then to ZIMMER) and one of bill 2 (to CARTER), all in May.
    void threeChanges()
    {
        // The rows go in neither by name, by date nor by change number, so an expected order can't
        // come about from insertion order alone. ZIMMER is the one change marked not reportable.
        t.addAddress({.billNo = test::billNo(1), .name = "ZIMMER PAUL", .addr1 = "9 ELM ST", .aDate = QDate(2024, 5, 20),
                      .reason = "SECOND", .reportable = 0});
        // The extension of two blanks, unlike an empty one, checks that the address line trims it
        // before deciding on the hyphen.
        t.addAddress({.billNo = test::billNo(2), .name = "CARTER DAN", .addr1 = "3 OAK ST", .zipCode2 = "  ",
                      .aDate = kMay1, .reason = "SOLD", .reportable = 1});
        // Fixes ZIMMER as change 2 before ADAMS goes in as change 1, so the two changes of bill 1
        // have distinct numbers. ADAMS has the lower number but the later date, which lets a test
        // tell ordering by number from ordering by date.
        db::exec("UPDATE TCAddress SET AddrID = 2 WHERE Name = 'ZIMMER PAUL'");
        t.addAddress({.billNo = test::billNo(1), .addrId = 1, .name = "ADAMS RUTH", .addr1 = "4 PINE ST",
                      .aDate = kMay31, .reason = "FIRST", .reportable = 1});
    }
    // Reduces a selection to its new names in the order returned, so one comparison checks both
    // which changes were picked and how they were sorted.
    static QStringList names(const std::vector<REChange>& changes)
    {
        QStringList out;
        for (const REChange& c : changes)
            out << c.change.text("Name");
        return out;
    }

    // Declared first and so destroyed last: the database and anything else in the fixture are gone
    // before the folder is removed.
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    // Becomes null by itself when the window is destroyed, which is how the tests tell a window
    // that closed from one that stayed open.
    QPointer<QWidget> m_window;
};

} // namespace

// ---------------------------------------------------------------- real estate

TEST_F(AddressReports, RealEstateSelectionTakesBothEndsAndTheChosenOrder)
{
    threeChanges();
    // Dated one day past the end of the range, so it must be missing from the lists below.
    t.addAddress({.billNo = test::billNo(2), .name = "LATER ONE", .aDate = QDate(2024, 6, 1)});
    EXPECT_EQ(names(selectREChanges(kMay1, kMay31, REChangeOrder::Name, false)),
              (QStringList{"ADAMS RUTH", "CARTER DAN", "ZIMMER PAUL"}));
    // By control, bill 1 comes first and its two changes follow their change numbers: ADAMS (1,
    // May 31) stands before ZIMMER (2, May 20) although it is dated later.
    EXPECT_EQ(names(selectREChanges(kMay1, kMay31, REChangeOrder::Control, false)),
              (QStringList{"ADAMS RUTH", "ZIMMER PAUL", "CARTER DAN"}));
    // The last argument keeps reportable changes, so ZIMMER, stored with reportable 0, drops out
    // while the order of the others stays the same.
    EXPECT_EQ(names(selectREChanges(kMay1, kMay31, REChangeOrder::Control, true)), (QStringList{"ADAMS RUTH", "CARTER DAN"}));
    // A range whose start lies after its end selects nothing and raises no error; the window test
    // relies on the same outcome for its message.
    EXPECT_TRUE(selectREChanges(kMay31, kMay1, REChangeOrder::Name, false).empty());
    EXPECT_EQ(reOrderTitle(REChangeOrder::Bill), "Bill Nummber Order");
}

// Two changes of one bill next to each other print the billed values once;
// apart, each prints them. "Before" is always the bill as billed.
TEST_F(AddressReports, RealEstateBlocksShowTheBilledValuesOnceAboveAControlsChanges)
{
    threeChanges();
    const auto byControl = reChangeBlocks(selectREChanges(kMay1, kMay31, REChangeOrder::Control, false));
    ASSERT_EQ(byControl.size(), 3u);
    const ChangeBlock& first = byControl[0];
    EXPECT_EQ(first.left[0], "Control #: 00001001     Map #: 14-001-001");
    EXPECT_EQ(first.left[1], "SMITH JOHN");
    EXPECT_EQ(first.left[2], "1 MAIN ST");
    // The extension 1234 comes from the bill's ZipCode2 and is joined with a hyphen; the change on
    // the right has none, so its line ends at 16999.
    EXPECT_EQ(first.left[4], "TESTVILLE, PA.  16999-1234");
    EXPECT_EQ(first.left[5], "Change Date: 05/31/2024");
    EXPECT_EQ(first.right[0], "Change #: 1");
    EXPECT_EQ(first.right[1], "ADAMS RUTH");
    EXPECT_EQ(first.right[4], "TESTVILLE, PA.  16999");
    EXPECT_EQ(first.right[5], "Reason: FIRST");
    const ChangeBlock& second = byControl[1];
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(second.left[i], "") << i;
    EXPECT_EQ(second.left[5], "Change Date: 05/20/2024");
    EXPECT_EQ(second.right[0], "Change #: 2");
    EXPECT_EQ(byControl[2].left[1], "BROWN ALICE");
    EXPECT_EQ(byControl[2].right[4], "TESTVILLE, PA.  16999");   // a blank extension prints no "-"

    // By name the order is ADAMS, CARTER, ZIMMER. CARTER's change of bill 2 separates the two
    // changes of bill 1, so blocks 0 and 2 both print SMITH JOHN again.
    const auto byName = reChangeBlocks(selectREChanges(kMay1, kMay31, REChangeOrder::Name, false));
    EXPECT_EQ(byName[0].left[1], "SMITH JOHN");
    EXPECT_EQ(byName[2].left[1], "SMITH JOHN");
}

// The change must still be selected and take its block when no bill matches it; a join that
// required the bill would lose it without notice.
TEST_F(AddressReports, AChangeWithoutItsBillOrWithNullColumnsPrintsBlanks)
{
    // Inserted directly rather than through the helper, so that no defaults fill the columns left
    // out, and no bill is added for this control.
    db::insert("TCAddress", {{"Control", "00009999"}, {"BillNo", test::billNo(9)}, {"SCBillNo", "      "}, {"AddrID", 1},
                             {"ADate", db::dateParam(kMay1)}});
    const auto blocks = reChangeBlocks(selectREChanges(kMay1, kMay31, REChangeOrder::Control, false));
    ASSERT_EQ(blocks.size(), 1u);
    // Blank although the change itself carries control 00009999: the identifying line is built
    // from the bill, so without a bill there is nothing to show.
    EXPECT_EQ(blocks[0].left[0], "");
    EXPECT_EQ(blocks[0].left[1], "");
    EXPECT_EQ(blocks[0].right[1], "");
    // With city, state and zip code missing, the line must be empty and not the bare punctuation
    // of the address pattern. The reason below keeps its label all the same.
    EXPECT_EQ(blocks[0].right[4], "");
    EXPECT_EQ(blocks[0].right[5], "Reason: ");
}

// Positions are checked against the surface's own width, so the test holds for whatever printable
// width the surface reports.
TEST_F(AddressReports, RealEstateHeadingCentresTitlesAndRightAlignsPageAndOrder)
{
    threeChanges();
    RecordingSurface s;
    // Municipality flag T with interim number 2 gives the line County/Township Interim #2; false
    // selects the title without the word Reportable.
    REReportHeading h{kToday, "TESTVILLE", "T", 2, false, "05/01/2024", "05/31/2024", REChangeOrder::Name};
    drawREChangeReport(s, h, selectREChanges(kMay1, kMay31, REChangeOrder::Name, false));
    s.endDoc();
    const double W = s.scaleWidth();
    EXPECT_NE(s.findText("Date: 06/14/2024"), nullptr);
    // The municipality is printed padded to 30 characters, so the search text needs the same
    // trailing blanks.
    EXPECT_NE(s.findText(QStringLiteral("TESTVILLE").leftJustified(30)), nullptr);
    // The page number is set right-aligned in five places after the label: four blanks, then 1.
    // Since x2 is the right end of the text, the check below holds it to the edge within one unit.
    const DrawOp* page = s.findText("Page:    1");
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->x2, W, 1);
    // The title is held in 21 characters, so it ends eleven blanks short of the edge.
    const DrawOp* order = s.findText("Name Order           ");
    ASSERT_NE(order, nullptr);
    EXPECT_NEAR(order->x2, W, 1);
    // The order title shares its line with the municipality; the literal here is the same name
    // padded to 30 characters.
    EXPECT_EQ(order->y, s.findText("TESTVILLE                     ")->y);
    const DrawOp* title = s.findText("Tax Collector Address Change Report");
    ASSERT_NE(title, nullptr);
    // The midpoint of the text must fall on the middle of the page, which holds whatever the width
    // of the title in the font used.
    EXPECT_NEAR((title->x + title->x2) / 2, W / 2, 1);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.size, 12);
    EXPECT_NE(s.findText("County/Township Interim #2"), nullptr);
    EXPECT_NE(s.findText("Transactions From 05/01/2024 To 05/31/2024"), nullptr);
    const DrawOp* after = s.findText("A F T E R    C H A N G E");
    ASSERT_NE(after, nullptr);
    // The after column starts 250 units right of the middle, and the before column 250 units from
    // the left edge. The change's own texts are checked against the same offset further down, so
    // headings and data stay in line.
    EXPECT_NEAR(after->x, W / 2 + 250, 0.5);
    EXPECT_EQ(after->y, s.findText("B E F O R E   C H A N G E")->y);
    EXPECT_EQ(s.findText("B E F O R E   C H A N G E")->x, 250);
    // Each change's left and right texts share a line.
    const DrawOp* adams = s.findText("ADAMS RUTH");
    ASSERT_NE(adams, nullptr);
    EXPECT_NEAR(adams->x, W / 2 + 250, 0.5);
    EXPECT_EQ(adams->y, s.findText("SMITH JOHN")->y);
    EXPECT_EQ(s.opsOfKind(DrawOp::Kind::Line).front()->drawWidth, 5);
}

// Flag B gives Borough, while C and T both give Township. With interim number 0 the line is the
// bare word, without the interim suffix.
TEST_F(AddressReports, RealEstateMunicipalityWordAndReportableTitle)
{
    for (const auto& [flag, intNo, word] : {std::tuple{"B", 0, "County/Borough"}, std::tuple{"C", 0, "County/Township"},
                                           std::tuple{"T", 0, "County/Township"}}) {
        RecordingSurface s;
        // With no changes to draw, the report still prints its heading, which is all this test
        // looks at.
        drawREChangeReport(s, {kToday, "X", flag, intNo, true, "a", "b", REChangeOrder::Bill}, {});
        EXPECT_NE(s.findText(word), nullptr) << word;
        EXPECT_NE(s.findText("Tax Collector Reportable Address Change Report"), nullptr);
        EXPECT_NE(s.findText("Bill Nummber Order   "), nullptr);
    }
}

// The rule of the page break: a block starting below the printable height less
// the report's block room goes to a new page; one starting exactly there fits.
TEST(ReportPagesRule, BreaksAboveThePrintableHeightLessTheRoomNotAtIt)
{
    RecordingSurface s;
    int headings = 0;
    // The callback draws the heading and counts its calls, so the count shows both the heading of
    // the first page, drawn by start, and any page break.
    ReportPages pages(s, 2500, [&headings](printing::PageSurface& p) {
        ++headings;
        p.printLine(QStringLiteral("Page: %1").arg(p.page()));
    });
    pages.start();
    // Exactly at the limit: 2500 units are left, which is the room asked for, so the block stays
    // on page 1 and the count remains 1.
    s.setCurrentY(s.scaleHeight() - 2500);
    pages.beforeBlock();
    EXPECT_EQ(headings, 1);
    s.printLine("fits");
    // The line just printed has moved the position below the limit, so this call must break the
    // page and draw the heading before the next block.
    pages.beforeBlock();
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(s.page(), 2);
    // Page 2 holds the heading alone, so the line printed before the break stayed on page 1.
    EXPECT_EQ(s.texts(2), QStringList{"Page: 2"});
}

TEST_F(AddressReports, RealEstatePagesRepeatTheHeadingAndNeverSplitABlock)
{
    // One transaction around the 76 inserts saves a commit per row. It is committed before the
    // report selects its changes.
    db::Transaction fast;
    for (int n = 3; n <= 40; ++n) {
        t.addBill({.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                   .scBillNo = QStringLiteral("2%1").arg(n, 5, 10, QChar('0')), .name = QStringLiteral("OWNER %1").arg(n)});
        // The number is padded to two digits so that name order equals number order; unpadded, NEW
        // 10 would sort before NEW 3 and the pairing by position below would fail.
        t.addAddress({.billNo = test::billNo(n), .name = QStringLiteral("NEW %1").arg(n, 2, 10, QChar('0')), .aDate = kMay1});
    }
    fast.commit();
    RecordingSurface s;
    drawREChangeReport(s, {kToday, "TESTVILLE", "T", 0, false, "05/01/2024", "05/31/2024", REChangeOrder::Name},
                       selectREChanges(kMay1, kMay31, REChangeOrder::Name, false));
    ASSERT_GE(s.pageCount(), 3);
    EXPECT_NE(s.findText("Page:    2"), nullptr);
    EXPECT_NE(s.findText("Page:    3"), nullptr);
    for (int n = 3; n <= 40; ++n) {
        const DrawOp* change = s.findText(QStringLiteral("NEW %1").arg(n, 2, 10, QChar('0')));
        // The reasons have the same text, so the right one is found by its position: the change of
        // bill 3 is the first printed and takes occurrence 1, that of bill 40 takes occurrence 38.
        const DrawOp* reason = s.findText("Reason: TEST ADDRESS CHANGE", n - 2);
        ASSERT_NE(change, nullptr);
        ASSERT_NE(reason, nullptr);
        // The name stands near the top of a block and the reason on its last text line, so finding
        // both on one page shows that the block was not split between them.
        EXPECT_EQ(change->page, reason->page) << n;
    }
    for (const DrawOp& op : s.ops())
        EXPECT_LE(op.y2, s.scaleHeight());
}

// The two outcomes differ: an invalid date leaves the window open for correction, while an empty
// range reports itself and closes it.
TEST_F(AddressReports, RealEstateWindowRewritesTheDatesAndTellsAnEmptyRange)
{
    assignLetterPrinter();
    auto* w = new frmREPrintAddressReport;
    m_window = w;
    EXPECT_TRUE(w->optControl->isChecked());
    // The window has not been shown, so isVisible would be false for anything in it. isVisibleTo
    // asks whether the field would appear once the window did.
    EXPECT_FALSE(w->txtControl->isVisibleTo(w));
    ScriptedMessages boxes;

    // An empty start date: told, the window stays.
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Start Date Must Be A Valid Date"});
    EXPECT_EQ(boxes.last()->title, "Enter Start Date");
    ASSERT_FALSE(m_window.isNull());

    // Both dates are valid but in reverse order, so they pass the date check, are rewritten with
    // two-digit months and days, and then match no changes.
    w->txtStartDate->setText("1/2/2018");
    w->txtEndDate->setText("1/1/2018");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // The fields can still be read after the window has closed, because its deletion is only
    // queued; these checks must come before the queue is flushed below.
    EXPECT_EQ(w->txtStartDate->text(), "01/02/2018");
    EXPECT_EQ(w->txtEndDate->text(), "01/01/2018");
    EXPECT_EQ(boxes.texts().last(), "There are no address changes made in this date range.");
    EXPECT_EQ(boxes.last()->title, "Print Change Of Address Report");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
    // An empty range must end before the printer is started, so not even a blank PDF may be left
    // in the folder.
    EXPECT_TRUE(QDir(pdfFolder()).entryList(QDir::Files).isEmpty());
}

// By keyboard alone: a full date keeps the focus, Tab goes on to the end
// date, and Print prints the range typed, in both windows.
TEST_F(AddressReports, DatesTypedWithTabBetweenThemPrintTheirRange)
{
    threeChanges();
    assignLetterPrinter();
    const std::function<QWidget*()> windows[] = {[] { return new frmREPrintAddressReport; },
                                                 [] { return new frmPCPrintAddressReport; }};
    for (const auto& make : windows) {
        // The factories return plain widgets so that both fit one array. The cast goes to the base
        // class the two windows share, which holds the date fields and the Print button.
        auto* w = static_cast<AddressReportWindow*>(make());
        SCOPED_TRACE(w->objectName().toStdString());
        m_window = w;
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        // Keyboard focus needs an active window, which some platforms don't grant under test; the
        // test is then skipped instead of failing on focus checks that can't succeed.
        if (!w->isActiveWindow())
            GTEST_SKIP() << "no active window on this platform";
        w->txtStartDate->setFocus(Qt::TabFocusReason);
        // Letters typed in lower case appear as capitals. The field is then cleared, so the date
        // is typed into an empty one.
        QTest::keyClicks(w->txtStartDate, "may");
        EXPECT_EQ(w->txtStartDate->text(), "MAY");
        w->txtStartDate->clear();
        QTest::keyClicks(w->txtStartDate, "05/01/2024");
        // A complete date must not move the focus on by itself; if it did, the Tab that follows
        // would skip the end date.
        EXPECT_EQ(QApplication::focusWidget(), w->txtStartDate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "05/31/2024");
        EXPECT_EQ(QApplication::focusWidget(), w->txtEndDate);
        ScriptedMessages boxes;
        // The two windows end in different messages, since only real-estate changes were added, so
        // boxes are answered by default here rather than scripted one by one.
        boxes.answerUnplannedWithDefault();
        // On to Print by Tab, and Space.
        for (int i = 0; i < 5 && QApplication::focusWidget() != w->cmdPrint; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The loop above gives up after five Tabs, so this stops the test before Space is sent to
        // some other control.
        ASSERT_EQ(QApplication::focusWidget(), w->cmdPrint);
        // The window may close once it has printed: what Print left is read as it returns.
        const QString name = w->objectName();
        QString endDate;
        // Qt runs slots in the order they were connected, so this one reads the end date after the
        // handlers the window connected while it was being built.
        QObject::connect(w->cmdPrint, &QPushButton::clicked, [&endDate, w] { endDate = w->txtEndDate->text(); });
        QTest::keyClick(w->cmdPrint, Qt::Key_Space);
        ASSERT_TRUE(test::pressesRun());
        EXPECT_EQ(endDate, "05/31/2024");
        EXPECT_FALSE(boxes.texts().join(' ').contains("Date Must Be")) << boxes.texts().join(" / ").toStdString();
        const QStringList files = QDir(pdfFolder()).entryList(QDir::Files);
        // The file checks apply to the real-estate window alone. It comes first, so the folder
        // then holds exactly its one PDF, and that file is still there when the per capita window
        // runs without any changes to print.
        if (name == "frmREPrintAddressReport") {
            EXPECT_EQ(boxes.texts(), QStringList{"Printing complete."});
            ASSERT_EQ(files.size(), 1);
            if (test::haveTools({"pdftotext"})) {
                EXPECT_TRUE(test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"})
                                .contains("Transactions From 05/01/2024 To 05/31/2024"));
            }
        }
        // Closes this round's window before the next is created, so that the two don't compete for
        // activation and focus.
        delete m_window.data();
    }
}

// Here a missing printer is refused without closing, so the dates typed remain for another try.
// The per capita window closes in the same situation.
TEST_F(AddressReports, RealEstateWindowWithoutALetterPrinterStaysOpen)
{
    threeChanges();
    auto* w = new frmREPrintAddressReport;
    m_window = w;
    w->txtStartDate->setText("05/01/2024");
    w->txtEndDate->setText("05/31/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // Adds the Letter row with a null device. The row now exists, but neither it nor the current
    // printer names a device, so the second click gives a different message from the first.
    assignLetterPrinter(QVariant(QMetaType(QMetaType::QString)));
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"There is currently no LETTER size printer assigned.",
                                          "There is currently no report printer assigned."}));
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    // Had either click closed the window, its queued deletion would take effect here; without this
    // flush the check below could pass too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_window.isNull());
}

// The last 90 days on the built-in PDF printer, read back as printed.
TEST_F(AddressReports, RealEstateReportOnThePdfPrinterReadsBack)
{
    threeChanges();
    assignLetterPrinter();
    auto* w = new frmREPrintAddressReport;
    m_window = w;
    w->optName->setChecked(true);
    // 90 days before 06/14/2024 is 03/16/2024, the start date expected in the printed heading.
    w->txtStartDate->setText(FormatDate(kToday.addDays(-90)));
    w->txtEndDate->setText(FormatDate(kToday));
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing complete."});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    const QStringList files = QDir(pdfFolder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The message and file checks above run without outside programs; reading the PDF back needs
    // pdftotext, so the requirement stands here and not at the top.
    REQUIRE_TOOLS("pdftotext");
    // The layout option keeps columns side by side, so a before name and its after name come out
    // on one line, as the pattern below expects. The final dash sends the text to standard output.
    const QString text = test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"});
    EXPECT_TRUE(text.contains("Tax Collector Address Change Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Transactions From 03/16/2024 To 06/14/2024"));
    EXPECT_EQ(text.count("Change #:"), 3);
    EXPECT_TRUE(text.contains(QRegularExpression("SMITH JOHN +ADAMS RUTH")));
}

// ---------------------------------------------------------------- per capita

TEST_F(AddressReports, PerCapitaBlocksStandInTheirColumns)
{
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .name = "RESIDENT ONE", .addr2 = "1 MAIN ST"});
    t.addPCBill({.control = "00002002", .billNo = test::billNo(2), .scBillNo = "200002", .name = "ADDED LATER",
                 .addr2 = "8 NEW ST"});
    // A row in PCAdds with the same control and bill number makes the bill count as added, which
    // the selection reports as addedBill.
    db::insert("PCAdds", {{"Control", "00002002"}, {"BillNo", test::billNo(2)}, {"SCBillNo", "200002"}});
    t.addPCAddress({.billNo = test::billNo(1), .name = "RESIDENT ONE", .addr1 = "", .addr2 = "5 ELM ST", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(1), .name = "RESIDENT ONE", .addr1 = "", .addr2 = "6 ELM ST", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(2), .name = "ADDED LATER", .addr1 = "", .addr2 = "9 NEW ST", .aDate = kMay1});
    t.addPCAddress({.billNo = test::billNo(2), .name = "ADDED LATER", .addr1 = "", .addr2 = "10 NEW ST", .aDate = kMay31});

    // By control, entries 0 and 1 are the changes of 00002001, and entries 2 and 3 those of the
    // added bill 00002002.
    const std::vector<PCChange> changes = selectPCChanges(kMay1, kMay31, PCChangeOrder::Control, false);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_TRUE(changes[2].addedBill);
    const std::vector<QStringList> blocks = pcChangeBlocks(changes);

    const QStringList& first = blocks[0];
    // The left part is 4 blanks and a 30-character cell. The control text takes 19 characters of
    // it, leaving 11 blanks, and 22 more lead to the after side: 4 + 30 + 22 = 56.
    EXPECT_EQ(first[0], "    Control #: 00002001" + QString(11 + 22, ' ') + "Change #: 1");
    EXPECT_EQ(first[0].indexOf("Change #: "), 56);   // column 57
    // Name and address lines reach the same column by another split: 4 blanks, a 50-character cell
    // and 2 blanks again make 56.
    EXPECT_EQ(first[1], "    " + QStringLiteral("RESIDENT ONE").leftJustified(50) + "  RESIDENT ONE");
    // No first address line on either side: that line is left out.
    EXPECT_EQ(first[2], "    " + QStringLiteral("1 MAIN ST").leftJustified(50) + "  5 ELM ST");
    EXPECT_EQ(first[3], "    " + QStringLiteral("TESTVILLE, PA.  16999").leftJustified(50) + "  "
                            + QStringLiteral("TESTVILLE, PA.  16999").leftJustified(50));
    EXPECT_EQ(first[4], "    Change Date: 05/01/2024                             Reason: TEST ADDRESS CHANGE");
    EXPECT_EQ(first[6], QString(103, '-'));
    // Eight lines with the first address line left out; a block with that line filled is one
    // longer, so block heights vary and the page break has to allow for it.
    EXPECT_EQ(first.size(), 8);
    // The second change of the control: an empty left side.
    EXPECT_EQ(blocks[1][0], QString(4 + 30 + 22, ' ') + "Change #: 2");
    // An added bill's first change shows only its control; its second the billed address.
    EXPECT_EQ(blocks[2][0].left(34).trimmed(), "Control #: 00002002");
    EXPECT_EQ(blocks[2][1], QString(56, ' ') + "ADDED LATER");
    EXPECT_EQ(blocks[3][0], QString(56, ' ') + "Change #: 2");
}

// The whole heading is built as plain strings, so alignment is a matter of counting characters and
// needs no surface.
TEST_F(AddressReports, PerCapitaHeadingRightAlignsTheOrderTitle)
{
    // The start date is passed with blanks around it, which must not appear in the printed range.
    const QStringList lines = pcPageHeading({kToday, "14", "TESTVILLE", " 05/01/2024 ", "05/31/2024", PCChangeOrder::Name}, 3);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Date: 06/14/2024                Tax Collector Per Capita Address Change Report              Page:    3");
    // The order title is right-aligned in 21 characters: 11 blanks and the 10 of Name Order.
    EXPECT_EQ(lines[1], "14 " + QStringLiteral("TESTVILLE").leftJustified(30) + "    Transactions From 05/01/2024 To 05/31/2024    "
                            + QString(11, ' ') + "Name Order");
    // Offset 56 is where the after side of the blocks starts, so the column heading stands
    // directly over its data.
    EXPECT_EQ(lines[3].indexOf("A F T E R    C H A N G E"), 56);
    EXPECT_EQ(lines[2], QString(103, '-'));
    EXPECT_EQ(pcOrderTitle(PCChangeOrder::Control), "Control Nummber Order");
}

// The break is measured from the printable area, as the position is: no block
// runs past its bottom, however low the last one starts.
TEST_F(AddressReports, PerCapitaBlocksStayInsideThePrintableArea)
{
    db::Transaction fast;
    for (int n = 1; n <= 60; ++n) {
        const QString control = QStringLiteral("%1").arg(3000 + n, 8, 10, QChar('0'));
        t.addPCBill({.control = control, .billNo = test::billNo(n), .scBillNo = QStringLiteral("3%1").arg(n, 5, 10, QChar('0')),
                     .name = QStringLiteral("RESIDENT %1").arg(n)});
        // Blocks of seven, eight and nine lines, so that one starts low on a page.
        if (n % 3 == 0)
            db::exec("UPDATE PCMaster SET Addr1 = 'APT 1' WHERE Control = ?", {control});
        // A second address line left empty on some changes varies the block height further, so
        // that page ends are met at different positions.
        t.addPCAddress({.billNo = test::billNo(n), .name = QStringLiteral("RESIDENT %1").arg(n), .addr1 = "",
                        .addr2 = n % 3 == 2 ? "" : "5 ELM ST", .aDate = kMay1});
    }
    fast.commit();
    RecordingSurface s(600, 720);   // a wide unprintable margin
    drawPCChangeReport(s, {kToday, "14", "TESTVILLE", "05/01/2024", "05/31/2024", PCChangeOrder::Control},
                       selectPCChanges(kMay1, kMay31, PCChangeOrder::Control, false));
    ASSERT_GE(s.pageCount(), 2);
    EXPECT_NE(s.findTextContaining("Page:    2"), nullptr);
    for (const DrawOp& op : s.ops())
        EXPECT_LE(op.y2, s.scaleHeight()) << op.text.toStdString();
    // The columns are made by counting blanks, which lines up only in a fixed-width font.
    EXPECT_EQ(s.ops().front().font.name, "Courier New");
    EXPECT_EQ(s.orientation(), printing::Orientation::Landscape);
}

// There are no per capita changes in the database either, yet the printer message is the one
// shown: the printer is checked before the range is searched.
TEST_F(AddressReports, PerCapitaWindowWithoutALetterPrinterCloses)
{
    auto* w = new frmPCPrintAddressReport;
    m_window = w;
    EXPECT_TRUE(w->optName->isChecked());
    w->txtStartDate->setText("5/1/2024");
    w->txtEndDate->setText("5/31/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    // Carries out the queued deletion, so a window that closed itself is gone by the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull());
}

TEST_F(AddressReports, PerCapitaReportOnThePdfPrinterReadsBack)
{
    assignLetterPrinter(QVariant(QMetaType(QMetaType::QString)));   // no device: the current printer serves
    // Makes the PDF printer current, which is what a Letter row without a device falls back on.
    // TearDown resets it, so later tests start without one.
    printing::setCurrentPrinter(printing::kBuiltInPdfPrinter);
    // The apostrophe would end a quoted SQL string early, so the name also shows that it passes
    // through storage, selection and printing unchanged.
    t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .name = "O'HARA SEAN"});
    t.addPCAddress({.billNo = test::billNo(1), .name = "O'HARA SEAN", .addr2 = "77 HILL RD", .aDate = kMay1});
    auto* w = new frmPCPrintAddressReport;
    m_window = w;
    w->txtStartDate->setText("05/01/2024");
    w->txtEndDate->setText("05/31/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing complete."});
    const QStringList files = QDir(pdfFolder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    REQUIRE_TOOLS("pdftotext");
    const QString text = test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"});
    EXPECT_TRUE(text.contains("Tax Collector Per Capita Address Change Report")) << text.toStdString();
    EXPECT_EQ(text.count("Change #:"), 1);
    EXPECT_TRUE(text.contains(QRegularExpression("O'HARA SEAN +O'HARA SEAN")));
    EXPECT_TRUE(text.contains("77 HILL RD"));
}

// A name, an address or a reason as long as its box allows is cut to its
// column: the before column short of the after one, the after one short of
// the margin, on both reports.
TEST_F(AddressReports, LongNamesAddressesAndReasonsStayInsideTheirColumns)
{
    // Fifty characters, as are the address and the reason. W and M are among the widest letters of
    // a proportional font, so those texts need far more room than an average one of that length.
    const QString longName = "CORELOGIC TAX SERVICES LLC ATTN: REFUND DEPARTMENT";
    const QString longReason = QString(50, u'W');
    // The bill itself gets the long name and address, so the before column is as full as the after
    // column beside it.
    db::exec("UPDATE TCMaster SET Name = ?, Addr1 = ? WHERE BillNo = ?", {longName, QString(50, u'M'), test::billNo(1)});
    t.addAddress({.name = longName, .addr1 = QString(50, u'M'), .aDate = kMay1, .reason = longReason});
    RecordingSurface re;
    drawREChangeReport(re, {kToday, "TESTVILLE", "T", 0, false, "05/01/2024", "05/31/2024", REChangeOrder::Name},
                       selectREChanges(kMay1, kMay31, REChangeOrder::Name, false));
    // Joined into one string so that a failure prints the texts that overlap, not just their
    // number.
    EXPECT_EQ(test::overlappingTexts(re).join("\n").toStdString(), "");
    for (const DrawOp* op : re.opsOfKind(DrawOp::Kind::Text))
        EXPECT_LE(op->x2, re.scaleWidth()) << op->text.toStdString();
    // Makes sure the reason was shortened and not dropped: an empty text would pass the width
    // checks above.
    EXPECT_TRUE(re.findTextContaining("Reason: WWWW"));

    t.addPCBill({.control = "00003001", .billNo = test::billNo(1), .scBillNo = "300001", .name = longName});
    t.addPCAddress({.name = longName, .addr1 = QString(50, u'M'), .aDate = kMay1, .reason = longReason});
    RecordingSurface pc;
    drawPCChangeReport(pc, {kToday, "14", "TESTVILLE", "05/01/2024", "05/31/2024", PCChangeOrder::Control},
                       selectPCChanges(kMay1, kMay31, PCChangeOrder::Control, false));
    // A per capita line holds both sides in one string, so its right end shows whether the after
    // text runs past the margin.
    for (const DrawOp* op : pc.opsOfKind(DrawOp::Kind::Text))
        EXPECT_LE(op->x2, pc.scaleWidth()) << op->text.toStdString();
    EXPECT_TRUE(pc.findTextContaining("Reason: WWWW"));
}
