// The certification window and the company window driven as the collector
// drives them: the bill looked up, the fields filled, Print pressed, the
// boxes answered, the records and the PDF read back; the query grid's
// hand-off through its public method.
#include "support/Keyboard.h"
#include "billing/frmRECertification.h"
#include "billing/frmRECertificationCompany.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "billing/BillingFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using billing::findCompany;
using billing::saveCompany;

namespace {

Money d(int whole) { return Money::dollars(whole); }

// Every test starts from the same small county: two bills, one open window at most and a clock
// fixed at 5 March 2024. The tests press and type through real focus and key events, since
// look-ups run when the bill box is left or filled, not when its text is set.
class CertificationWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY"});
        t.addDistrictMillfile({.columns = {{"Line1", "HILLSIDE TWP TAX COLLECTOR"}, {"Line2", "PAT COLLECTOR"},
                                           {"Line3", "1 MAIN ST, HILLSIDE PA 16999"}}});
        t.addDistrict({.twpboro = "HILLSIDE TOWNSHIP"});
        t.addCounty();
        // The two bills carry separate county and school numbers, 1/201 and 2/202, so a test can
        // tell which kind a look-up used: "1" finds the first owner under the county option,
        // "000202" the second under the school option.
        t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = test::billNo(201), .name = "FIRST OWNER",
                   .faces = {{"County", d(100)}, {"Twp", d(50)}}});
        t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = test::billNo(202), .name = "SECOND OWNER",
                   .faces = {{"County", d(200)}}});
        // Both printer types lead to the built-in PDF printer, so a letter can be read back from
        // the PDF folder whether or not the window's PDF box is ticked.
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        db::insert("tbl_Printers", {{"PrinterType", "PDF"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        // The guard is null when the test or the window itself has already deleted the window, and
        // deleting null does nothing. The window goes before the shared state is reset beneath it.
        delete m_window.data();
        // The hook is static and outlives the window; left set, it would enable the Query button
        // in the next test.
        frmRECertification::s_openQuery = nullptr;
        resetSharedState();
    }

    // Waits until the window is active, because focus checks and typed keys mean nothing before
    // that. The fixture keeps the pointer for TearDown, so a test need not delete the window.
    frmRECertification* open()
    {
        m_window = frmRECertification::create();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.data()));
        return m_window.data();
    }
    // Types a bill number and leaves the box with Tab.
    static void lookUp(frmRECertification* w, const QString& number)
    {
        // The window is active again once a box it opened has gone.
        w->activateWindow();
        // The wait fails the test but does not stop it, so the keys are sent even when activation
        // fails.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->txtBillNo->setFocus();
        // Selecting first makes the typed number replace the old one; otherwise it would join the
        // padded number left by the last look-up.
        w->txtBillNo->selectAll();
        QTest::keyClicks(w->txtBillNo, number);
        QTest::keyClick(w->txtBillNo, Qt::Key_Tab);
    }
    // Sets the texts directly, without keys or focus changes. The amount stays as given until
    // Print puts it in currency form. The company is set as edit text because it need not be in
    // the list.
    static void fill(frmRECertification* w, const QString& check, const QString& paid, const QString& company)
    {
        w->txtCheckNo->setText(check);
        w->txtAmountPaid->setText(paid);
        w->cboCompany->setEditText(company);
    }
    // Answers the company window that opens with the given address.
    static void whenCompanyOpens(const QString& addr1, bool accept = true)
    {
        // Call this before the click that opens the window: that click does not return until the
        // window closes, and the timer fires inside the window's own event loop. The lambda copies
        // its values because this helper has returned by then.
        QTimer::singleShot(0, [=] {
            auto* c = qobject_cast<frmRECertificationCompany*>(test::inFront());
            // A failed ASSERT here leaves just the lambda; the test itself goes on.
            ASSERT_TRUE(c);
            c->txtAddr1->setText(addr1);
            (accept ? c->cmdAccept : c->cmdCancel)->click();
        });
    }
    QString pdfFolder() const { return out.pdfFolder(); }
    QStringList pdfs() const { return out.pdfs(); }
    // A table name cannot be a bound parameter, so it is pasted into the SQL; pass literals from
    // the tests.
    static int count(const char* table) { return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }

    // The fixed time gives the certificate date, 03/05/2024, and the county bill as the month's
    // kind. Declared ahead of the database and the window guard, it is built first and destroyed
    // last.
    test::PdfOutput out{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
    test::TestDatabase t;
    // A guarded pointer, since closing the window deletes it.
    QPointer<frmRECertification> m_window;
};

} // namespace

TEST_F(CertificationWindow, OpensWithNoBillAndTheMonthsBillKind)
{
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), "Print Real Estate Tax Certification");
    EXPECT_TRUE(w->optCountyBill->isChecked());
    // With no bill shown, everything that would act on one is off.
    for (QWidget* off : std::initializer_list<QWidget*>{w->txtCheckNo, w->txtAmountDue, w->txtAmountPaid, w->txtCertDate,
                                                        w->txtCertNo, w->cmdAddEdit, w->cmdPrint, w->cmdClearScreen})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(w->cmdQuery->isEnabled());   // the query grid is not there yet
    EXPECT_EQ(QApplication::focusWidget(), w->txtBillNo);
    // Bill kind and Query button are checked on a window opened after the clock and the hook have
    // changed, so the first one has to go. The guard turns null here, and TearDown does not delete
    // it twice.
    delete w;

    Clock::setFixed(QDateTime(QDate(2024, 8, 1), QTime(10, 0)));
    // An empty function is enough: the button depends on whether a hook is set, not on what it
    // does.
    frmRECertification::s_openQuery = [] {};
    w = open();
    EXPECT_TRUE(w->optSchoolBill->isChecked());
    EXPECT_TRUE(w->cmdQuery->isEnabled());
}

TEST_F(CertificationWindow, LookupShowsTheBillAndProposesNumberFeeAndDate)
{
    db::exec("UPDATE Millfile SET CertFee = 1250 WHERE District = ?", {test::kDistrict});
    db::insert("TCCertification", {{"CertNo", 7}});
    // The gap between 7 and 12 shows how the next number is found: highest plus one gives 13,
    // while counting the two rows would give 3.
    db::insert("TCCertification", {{"CertNo", 12}});
    auto* w = open();
    lookUp(w, "1");
    EXPECT_EQ(w->txtBillNo->text(), "     1");
    EXPECT_EQ(w->txtName->text(), "FIRST OWNER");
    EXPECT_EQ(w->txtControl->text(), "00001001");
    EXPECT_EQ(w->txtAssTotal->text(), "50000");
    EXPECT_EQ(w->txtCertNo->text(), "13");
    EXPECT_EQ(w->txtAmountDue->text(), "1,250.00");
    EXPECT_EQ(w->txtCertDate->text(), "03/05/2024");
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    EXPECT_FALSE(w->cmdQuery->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtCheckNo);

    ScriptedMessages boxes;
    // Answers are queued before the action that raises the box, here the look-up.
    boxes.then(ui::Answer::Ok);
    // No bill 9 exists. The failed look-up clears the bill shown before, turns Print off and pulls
    // the focus back to the box although Tab was leaving it.
    lookUp(w, "9");
    EXPECT_EQ(boxes.texts(), QStringList{"Bill Number Not On File"});
    EXPECT_EQ(boxes.last()->title, "Print Certification");
    EXPECT_EQ(w->txtName->text(), "");
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtBillNo);
}

TEST_F(CertificationWindow, BillBoxKeysEmptyBoxAndTheScanner)
{
    // The scanner opens as Scan > Scan Data does, once the keys a scanner
    // types behind the "*" have come.
    frmTaxCollector main;
    int scans = 0;
    // The counter stands in for the scan window, so the test sees how often the menu action runs
    // without opening anything.
    frmTaxCollector::setMenuAction("mnuScanData", [&scans] { ++scans; });
    auto* w = open();
    w->optSchoolBill->setChecked(true);
    w->txtBillNo->setFocus();
    w->txtBillNo->setFocus();
    QTest::keyClicks(w->txtBillNo, "*");
    // The scan does not start within the key press itself, so the test waits for the count.
    EXPECT_TRUE(QTest::qWaitFor([&scans] { return scans == 1; }));
    EXPECT_EQ(w->txtBillNo->text(), "");
    // Right behind the "*", the keys wait until no scan's run can follow.
    QTest::keyClicks(w->txtBillNo, "a2");
    // The held keys arrive late and in upper case: "a2" becomes "A2".
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->txtBillNo->text() == QLatin1String("A2"); }, 1000)) << w->txtBillNo->text().toStdString();
    w->txtBillNo->clear();
    // No Tab is sent. The leading zeros do not matter: "000202" finds the bill numbered 202.
    QTest::keyClicks(w->txtBillNo, "000202");   // the sixth character looks it up
    EXPECT_EQ(w->txtName->text(), "SECOND OWNER");
    // The action refers to the local counter, so it is removed before that goes out of scope.
    frmTaxCollector::clearMenuAction("mnuScanData");
}

TEST_F(CertificationWindow, TheKeyboardAloneMovesThroughTheBillBoxAndLeavesByCancelExit)
{
    ScriptedMessages boxes;
    auto* w = open();
    auto focus = [] { return QApplication::focusWidget(); };
    // Sends each key to whatever has the focus now, so a wrong stop also shows in the steps after
    // it. Backtab goes with Shift, as a real Shift+Tab does.
    auto key = [&](Qt::Key k) { QTest::keyClick(focus(), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier); };

    // An empty bill box lets the focus go either way, without a word.
    key(Qt::Key_Tab);
    EXPECT_FALSE(w->txtBillNo->hasFocus());
    w->txtBillNo->setFocus();
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), w->optCountyBill);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->txtBillNo);
    // Leaving an empty box is no failed look-up, so "Bill Number Not On File" must not appear.
    EXPECT_TRUE(boxes.boxes().empty());

    // A bill shown: passing back through its unchanged number keeps the
    // screen as typed and the focus where the keys send it.
    lookUp(w, "1");
    ASSERT_EQ(focus(), w->txtCheckNo);
    w->txtCheckNo->setText("555");
    // Serves as a trace: a second look-up would put its proposed fee over the 30.00.
    w->txtAmountDue->setText("30.00");
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), w->cmdClearScreen);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), w->txtBillNo);
    key(Qt::Key_Backtab);
    EXPECT_EQ(focus(), w->optCountyBill);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->cmdClearScreen);
    EXPECT_EQ(w->txtAmountDue->text(), "30.00");
    EXPECT_EQ(w->txtCheckNo->text(), "555");
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    // The number typed again as it stands needs no look-up either.
    w->txtBillNo->setFocus();
    w->txtBillNo->selectAll();
    // The first five characters, all blanks, are not the number shown; the sixth makes it so
    // again. Print must be on at the end and the 30.00 untouched.
    QTest::keyClicks(w->txtBillNo, "     1");
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    EXPECT_EQ(w->txtAmountDue->text(), "30.00");
    EXPECT_TRUE(boxes.boxes().empty());

    // Cancel / Exit has an access key of its own in the window.
    const QString caption = w->cmdCancel->text();
    const qsizetype amp = caption.indexOf(u'&');
    // Without this stop a caption with no ampersand would give index -1, and the letter read next
    // would be the caption's first, not an access key.
    ASSERT_GE(amp, 0);
    // Upper case is needed because Qt's key codes for letters equal the capital's character code.
    const QChar letter = caption.at(amp + 1).toUpper();
    for (QAbstractButton* other : w->findChildren<QAbstractButton*>())
        if (other != w->cmdCancel) {
            // Two buttons sharing a letter make the shortcut ambiguous, and Qt then moves the
            // focus between them instead of pressing one.
            EXPECT_FALSE(other->text().contains(QStringLiteral("&") + letter, Qt::CaseInsensitive)) << other->objectName().toStdString();
        }
    // Closing deletes the window, so it is watched through a guard.
    const QPointer<frmRECertification> window(w);
    QTest::keyClick(focus(), Qt::Key(letter.unicode()), Qt::AltModifier);
    // An access key presses its button with a short delay, so the close is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 2000));
}

TEST_F(CertificationWindow, PrintsRecordsAndNumbersTheNextAfterANewCompanyIsAdded)
{
    ScriptedMessages boxes;
    auto* w = open();
    w->chkPDF->setChecked(true);
    lookUp(w, "1");
    fill(w, "1001", "25", "Abbey's Title");

    // The company is not on file: its window opens, and nothing prints.
    whenCompanyOpens("1 Main St");
    // No answer is scripted yet: this press must end at the company window without asking for a
    // number of copies. Print has to be pressed again once the company is saved.
    w->cmdPrint->click();
    EXPECT_EQ(count("TCCompany"), 1);
    EXPECT_EQ(count("TCCertification"), 0);
    // The amounts take currency form even on a press that prints nothing; the 25 typed now reads
    // $25.00.
    EXPECT_EQ(w->txtAmountDue->text(), "$25.00");
    EXPECT_EQ(w->txtAmountPaid->text(), "$25.00");

    // The input answers the copies prompt, the Ok closes the completion box.
    boxes.thenInput("1").then(ui::Answer::Ok);
    w->cmdPrint->click();
    ASSERT_EQ(boxes.texts(), (QStringList{"Enter the number of certifications to print:", "Printing Complete."}));
    EXPECT_EQ(boxes.last()->title, "Tax Certification");
    const auto certs = db::select("SELECT * FROM TCCertification");
    ASSERT_EQ(certs.size(), 1u);
    EXPECT_EQ(certs[0].integer("CertNo"), 1);
    EXPECT_EQ(certs[0].text("Company"), "Abbey's Title");
    EXPECT_EQ(certs[0].text("Name"), "FIRST OWNER");
    EXPECT_EQ(certs[0].text("BillNo"), "     1");
    EXPECT_EQ(certs[0].money("AmountPaid"), d(25));
    EXPECT_EQ(certs[0].date("CertDate"), QDate(2024, 3, 5));
    // An amount of 25 was paid by check, so a check row goes with the certification; with nothing
    // paid there is none.
    EXPECT_EQ(count("TCTaxCertChecks"), 1);
    EXPECT_EQ(w->txtBillNo->text(), "");
    EXPECT_FALSE(w->cmdPrint->isEnabled());

    ASSERT_EQ(pdfs().size(), 1);
    // The record checks stand above this line so that they do not depend on the tool being
    // installed.
    REQUIRE_TOOLS("pdftotext");
    // The final "-" sends the text to standard output, and -layout keeps a label and its value on
    // one line for the searches below.
    const QString text = test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(pdfs().first()), "-"});
    EXPECT_TRUE(text.contains("Certification #: 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Requested by: Abbey's Title"));
    EXPECT_TRUE(text.contains("Paid - Check #: 1001"));
    EXPECT_TRUE(text.contains("03/05/2024"));

    lookUp(w, "2");
    // Certification 1 is now on file, so the next look-up proposes 2.
    EXPECT_EQ(w->txtCertNo->text(), "2");
}

TEST_F(CertificationWindow, CopiesZeroRecordsAndACancelRecordsNothing)
{
    // With the company already on file, Print goes straight to the copies prompt.
    saveCompany({"Abbey's Title"});
    ScriptedMessages boxes;
    auto* w = open();
    lookUp(w, "1");
    fill(w, "", "", "Abbey's Title");
    // Seven boxes in order: 9.5 is out of range, "x" is not a number, and each refusal asks again.
    // The cancelled prompt wants a confirmation, and Yes brings the notice that nothing was
    // printed.
    boxes.thenInput("9.5").then(ui::Answer::Ok).thenInput("x").then(ui::Answer::Ok).thenCancelInput().then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Enter the number of certifications to print:",
                                          "Invalid Number Of Certifications. Number must be between 0 and 9.",
                                          "Enter the number of certifications to print:", "Number Of Certifications Must Be Numeric.",
                                          "Enter the number of certifications to print:",
                                          "Are you sure you want to cancel the printing of this Certification?",
                                          "Certification NOT printed."}));
    EXPECT_EQ(count("TCCertification"), 0);
    // The blank amount was turned into zero by the press, and the cancel does not undo that.
    EXPECT_EQ(w->txtAmountPaid->text(), "$0.00");
    EXPECT_TRUE(w->cmdPrint->isEnabled());

    boxes.clear();
    // Zero copies is a valid answer: the certification is recorded, but no letter comes out.
    boxes.thenInput("0").then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.last()->text, "Printing Complete.");
    EXPECT_EQ(count("TCCertification"), 1);
    EXPECT_EQ(count("TCTaxCertChecks"), 0);   // nothing was paid
    EXPECT_TRUE(pdfs().isEmpty());

    lookUp(w, "1");
    fill(w, "", "", "Abbey's Title");
    // A fraction within the range is accepted; 2.5 gives two copies, both as pages of one PDF.
    boxes.thenInput("2.5").then(ui::Answer::Ok);
    w->cmdPrint->click();
    REQUIRE_TOOLS("pdfinfo");
    ASSERT_EQ(pdfs().size(), 1);
    // The newline in the pattern keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(test::runTool("pdfinfo", {QDir(pdfFolder()).filePath(pdfs().first())}).contains(QRegularExpression("Pages:\\s+2\\n")));
}

TEST_F(CertificationWindow, APrinterOrDatabaseFailureRecordsNothingAndKeepsTheFields)
{
    saveCompany({"Abbey's Title"});
    ScriptedMessages boxes;
    auto* w = open();
    lookUp(w, "1");
    fill(w, "1001", "25", "Abbey's Title");

    // A PDF folder that cannot be made: the letter does not come out.
    QFile blocker(out.path("file"));
    // A plain file now stands where the folder's parent would have to be, so "file/pdf" cannot be
    // created, whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::setValue("Folders/PdfFolder", out.path("file/pdf"));
    // The copies prompt is followed by two boxes, the last saying that nothing was recorded.
    boxes.thenInput("1").then(ui::Answer::Ok).then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.texts().size(), 3);
    EXPECT_EQ(boxes.texts().last(), "The certification did not print, so it was not recorded.");
    EXPECT_EQ(count("TCCertification"), 0);
    EXPECT_EQ(w->txtCheckNo->text(), "1001");

    // Printing works again from here, which leaves the database as the one cause of the next
    // failure.
    settings::setValue("Folders/PdfFolder", pdfFolder());
    // The 25 paid needs a row in this table. With the table gone that write fails, and the
    // certification row must not stay behind without it.
    db::exec("DROP TABLE TCTaxCertChecks");
    boxes.clear();
    boxes.thenInput("1").then(ui::Answer::Ok);
    w->cmdPrint->click();
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().last().endsWith("The certification was not recorded."));
    EXPECT_FALSE(boxes.texts().contains("Printing Complete."));
    EXPECT_EQ(count("TCCertification"), 0);
    // The number was not used up: a retry certifies under 1 again.
    EXPECT_EQ(w->txtCertNo->text(), "1");
    EXPECT_TRUE(w->cmdPrint->isEnabled());
}

TEST_F(CertificationWindow, AnEditedBillNumberIsLookedUpBeforeItCanBeCertified)
{
    saveCompany({"Abbey's Title"});
    ScriptedMessages boxes;
    auto* w = open();
    lookUp(w, "1");
    // Print pressed with the mouse and refused: the company box is empty.
    boxes.then(ui::Answer::Ok);
    // A real mouse press, unlike click(), can also move the focus, so the check that it ends in
    // the company box covers both.
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(boxes.last()->text, "Requested by (Company) must be specified");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), w->cboCompany);

    // Another number typed: Print waits for its lookup, which leaving the box runs.
    w->txtBillNo->setFocus();
    w->txtBillNo->selectAll();
    QTest::keyClicks(w->txtBillNo, "2");
    // Typing alone turns Print off, before any look-up, so the first owner's data cannot be
    // certified under the new number.
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    // A disabled button neither reacts nor takes the focus, so the bill box is not left and its
    // look-up waits for the Tab below.
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(count("TCCertification"), 0);
    QTest::keyClick(w->txtBillNo, Qt::Key_Tab);
    EXPECT_EQ(w->txtName->text(), "SECOND OWNER");
    ASSERT_TRUE(w->cmdPrint->isEnabled());

    fill(w, "", "", "Abbey's Title");
    boxes.thenInput("0").then(ui::Answer::Ok);
    w->cmdPrint->click();
    // The record must name the second bill, not the first one shown earlier.
    EXPECT_EQ(db::scalar("SELECT Control FROM TCCertification").toString(), "00001002");
}

TEST_F(CertificationWindow, QueryGridHandOverLooksTheRowsBillUpOnce)
{
    // Another bill shares the county number; the control number tells them apart.
    t.addBill({.control = "00009999", .billNo = test::billNo(1), .scBillNo = test::kNoBill, .name = "OTHER OWNER"});
    // The hand-over opens the window itself, so open() is not used and the window is given to the
    // fixture for TearDown.
    auto* w = frmRECertification::handOverBill("00001001", test::billNo(1), test::billNo(201));
    ASSERT_TRUE(w);
    m_window = w;
    // The flag must be down again when the call returns; otherwise a later look-up would still
    // count as coming from the grid.
    EXPECT_FALSE(shared().gREFromQuery);
    EXPECT_TRUE(w->optCountyBill->isChecked());   // both numbers: the window's own option
    EXPECT_EQ(w->txtName->text(), "FIRST OWNER");
    EXPECT_TRUE(w->cmdPrint->isEnabled());

    // The open window is reused. The county number is the same as before, so the change of owner
    // comes from the control number.
    EXPECT_EQ(frmRECertification::handOverBill("00009999", test::billNo(1), test::kNoBill), w);
    EXPECT_EQ(w->txtName->text(), "OTHER OWNER");
    // With no county number the school number decides, and the option switches to the school bill.
    EXPECT_EQ(frmRECertification::handOverBill("00001002", test::kNoBill, test::billNo(202)), w);
    EXPECT_TRUE(w->optSchoolBill->isChecked());
    EXPECT_EQ(w->txtName->text(), "SECOND OWNER");

    // A lookup that closes the window ends the hand-over.
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE Control = '00001001'");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    // The marked bill raises an integrity error and the window closes, so the caller gets null
    // instead of a pointer to it. The flag is lowered on this path too.
    EXPECT_EQ(frmRECertification::handOverBill("00001001", test::billNo(1), test::billNo(201)), nullptr);
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_FALSE(shared().gREFromQuery);
}

TEST_F(CertificationWindow, AddEditOpensTheCompanyAndReloadsTheList)
{
    saveCompany({"zeta abstract"});
    auto* w = open();
    lookUp(w, "1");
    w->cboCompany->setEditText("Abbey's Title");
    // Scheduled before the click, which blocks until the company window has closed.
    whenCompanyOpens("1 Main St");
    w->cmdAddEdit->click();
    EXPECT_EQ(w->cboCompany->currentText(), "");
    // One company was on file and one was added; the list shows both without the window being
    // reopened.
    ASSERT_EQ(w->cboCompany->count(), 2);
    EXPECT_EQ(w->cboCompany->itemText(0), "Abbey's Title");
    EXPECT_EQ(findCompany("ABBEY'S TITLE")->addr1, "1 Main St");

    // Opened on a company on file, the window shows it; Cancel writes nothing.
    w->cboCompany->setEditText("abbey's title");
    QTimer::singleShot(0, [] {
        auto* c = qobject_cast<frmRECertificationCompany*>(test::inFront());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->txtName->text(), "Abbey's Title");
        EXPECT_EQ(c->txtAddr1->text(), "1 Main St");
        c->txtAddr1->setText("changed");
        // The address was changed first, so an unchanged record afterwards proves that Cancel
        // discards edits.
        c->cmdCancel->click();
    });
    w->cmdAddEdit->click();
    EXPECT_EQ(findCompany("Abbey's Title")->addr1, "1 Main St");
}

TEST_F(CertificationWindow, CompanyWindowRefusesABlankName)
{
    ScriptedMessages boxes;
    // Three blanks count as no name. The refusal leaves the window open for another try.
    frmRECertificationCompany c("   ");
    c.show();
    boxes.then(ui::Answer::Ok);
    c.cmdAccept->click();
    EXPECT_EQ(boxes.last()->text, "Name must be specified");
    EXPECT_EQ(boxes.last()->title, "Enter Name");
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(count("TCCompany"), 0);
}

// After a look-up the box holds the number padded to six ("     1"); a digit
// typed after a click at its end joins the number, and leaving the box looks
// that number up, never the bill still shown.
TEST_F(CertificationWindow, ADigitClickedIntoThePaddedBillNumberIsLookedUp)
{
    // Bill 12 exists beside bill 1, so a look-up of the wrong number would show FIRST OWNER
    // instead of failing.
    t.addBill({.control = "00001012", .billNo = test::billNo(12), .scBillNo = test::billNo(212), .name = "TWELFTH OWNER",
               .faces = {{"County", d(120)}}});
    ScriptedMessages boxes;
    auto* w = open();
    lookUp(w, "1");
    ASSERT_EQ(w->txtBillNo->text(), "     1");
    ASSERT_TRUE(w->cmdPrint->isEnabled());
    // A click just inside the right edge puts the cursor behind the last digit and, unlike
    // selectAll, leaves the padded text in place.
    QTest::mouseClick(w->txtBillNo, Qt::LeftButton, {}, QPoint(w->txtBillNo->width() - 4, w->txtBillNo->height() / 2));
    QTest::keyClick(w->txtBillNo, Qt::Key_2);
    // Simply appended, the digit would make seven characters, "     12". The padding is dropped
    // while typing, and the look-up pads the number to six again, "    12".
    EXPECT_EQ(w->txtBillNo->text(), "12");
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    QTest::keyClick(w->txtBillNo, Qt::Key_Tab);
    EXPECT_EQ(w->txtBillNo->text(), "    12");
    EXPECT_EQ(w->txtName->text(), "TWELFTH OWNER");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" / ").toStdString();
}

// Fault: the certification stored the box's one-line copy of the bill's
// control number ('0000 100' for "0000" LF "1001"), which names no bill.
TEST_F(CertificationWindow, TheControlNumberIsStoredAsTheBillHoldsIt)
{
    // Puts a line feed inside the control number, which a one-line edit box cannot show as stored.
    // The look-up still works because it goes by the bill number.
    db::exec("UPDATE TCMaster SET Control = ? WHERE Control = '00001001'", {"0000\n1001"});
    saveCompany({"Abbey's Title"});
    ScriptedMessages boxes;
    auto* w = open();
    lookUp(w, "1");
    ASSERT_EQ(w->txtName->text(), "FIRST OWNER");
    fill(w, "", "", "Abbey's Title");
    boxes.thenInput("0").then(ui::Answer::Ok);
    w->cmdPrint->click();
    ASSERT_EQ(boxes.last()->text, "Printing Complete.");
    // Compares with the line feed in place: the record has to take the value from the bill, not
    // from the text on screen.
    EXPECT_EQ(db::scalar("SELECT Control FROM TCCertification").toString().toStdString(), "0000\n1001");
}
