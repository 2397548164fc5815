// The second-notice window driven as the collector drives it: boxes filled,
// Print pressed, message boxes answered, the PDF read back.
#include "support/Keyboard.h"
#include "billing/frmREPrintSecondNotices.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "billing/BillingFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

Money d(int whole) { return Money::dollars(whole); }

// Bill 1 has a County and a School face, bill 2 a Twp face alone. County and Twp money go on one
// kind of notice and School on another, so a full run makes three mailers: Twp = 2, School = 1.
class SecondNoticeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.addInstallation();
        t.addBill({.control = "1", .billNo = test::billNo(1), .name = "A BOTH", .faces = {{"County", d(10)}, {"School", d(30)}}});
        t.addBill({.control = "2", .billNo = test::billNo(2), .name = "B COUNTY", .faces = {{"Twp", d(20)}}});
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    // The pointer is null when a test or the window itself has already deleted it, and deleting
    // null does nothing. This runs before the members are destroyed, so the window goes while the
    // database still exists.
    void TearDown() override { delete m_window.data(); }

    // The wait matters because the tests read QApplication::focusWidget(), which needs an active
    // window. Each call overwrites m_window, so a test that opens a second window deletes the
    // first itself.
    frmREPrintSecondNotices* open()
    {
        m_window = new frmREPrintSecondNotices;
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.data()));
        return m_window.data();
    }
    QStringList pdfs() const { return out.pdfs(); }
    QString pdf(int i = 0) const { return out.pdf(i); }

    test::PdfOutput out{QDateTime(QDate(2024, 7, 22), QTime(10, 0))};
    test::TestDatabase t;
    QPointer<frmREPrintSecondNotices> m_window;
};

} // namespace

TEST_F(SecondNoticeWindow, OpensWithTheYearMarginsStoredCommentAndTheMonthsTimeFrame)
{
    // The stored CR LF becomes a plain line feed in the box; the printing test checks the way
    // back.
    db::exec("UPDATE tbl_NoticeComment SET Comment = ?", {"Line one\r\nLine two"});
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), "Print Second Notices");
    EXPECT_EQ(w->txtYear->text(), "2024");
    EXPECT_EQ(w->txtLeftMargin->text(), "0");
    EXPECT_EQ(w->txtTopMargin->text(), "0");
    EXPECT_TRUE(w->optBillBoth->isChecked());
    EXPECT_TRUE(w->optAllSchool->isChecked());
    EXPECT_TRUE(w->chkSaveComment->isChecked());
    EXPECT_EQ(w->txtComment->toPlainText(), "Line one\nLine two");
    EXPECT_FALSE(w->txtControl->isVisible());
    // Tab enters each set of options on its chosen option; the arrows choose.
    w->chkPrintAddr->setFocus();
    QTest::keyClick(w->chkPrintAddr, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->optBillBoth);
    QTest::keyClick(w->optBillBoth, Qt::Key_Up);
    EXPECT_TRUE(w->optBillLate->isChecked());
    // The arrow moved the focus along with the choice, so Tab is sent to whichever button now
    // holds it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->optAllSchool);
    delete w;

    // The same bills opened on 2 September start on optBillLate, where the first window started on
    // optBillBoth. The clock is set before open(), since the window picks the option as it opens.
    Clock::setFixed(QDateTime(QDate(2024, 9, 2), QTime(10, 0)));
    db::exec("UPDATE tbl_NoticeComment SET Comment = NULL");
    w = open();
    EXPECT_TRUE(w->optBillLate->isChecked());
    EXPECT_EQ(w->txtComment->toPlainText(), "");
}

TEST_F(SecondNoticeWindow, PrintsMailersAndLettersStoresTheCommentAndEmptiesTheRunsBoxes)
{
    ScriptedMessages boxes;
    auto* w = open();
    // Five is more than the data can fill: the count is an upper limit, and the run ends at three.
    w->txtNumberOfMailers->setText("5");
    w->chkPrintAddr->setChecked(true);
    w->txtComment->setPlainText("Office closed Friday\nPay at Joe's");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();

    ASSERT_EQ(boxes.texts(), QStringList{"There are 3 mailers: Twp = 2. School = 1."});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_EQ(db::scalar("SELECT Comment FROM tbl_NoticeComment").toString(), "Office closed Friday\r\nPay at Joe's");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM SecondNotices").toInt(), 3);
    EXPECT_EQ(w->txtSBillNo->text(), "");
    EXPECT_EQ(w->txtNumberOfMailers->text(), "");
    EXPECT_EQ(w->txtControl->text(), "");
    EXPECT_TRUE(w->txtControl->isVisible());
    EXPECT_EQ(w->txtYear->text(), "2024");
    EXPECT_EQ(QApplication::focusWidget(), w->txtSBillNo);

    ASSERT_EQ(pdfs().size(), 1);
    REQUIRE_TOOLS("pdfinfo", "pdftotext");
    // Three mailers of two pages each make six pages. pdftotext ends a page with a form feed, so
    // after the split below index 0 is the first page and index 1 the notice that follows it.
    EXPECT_TRUE(test::runTool("pdfinfo", {pdf()}).contains(QRegularExpression("Pages:\\s+6\\n")));
    const QString text = test::runTool("pdftotext", {"-layout", pdf(), "-"});
    const QStringList pages = text.split('\f');
    EXPECT_TRUE(pages.at(0).contains("14-1-1")) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(1).contains("REAL ESTATE TAX REMINDER NOTICE"));
    EXPECT_TRUE(pages.at(1).contains("Pay at Joe's"));
    EXPECT_TRUE(pages.at(1).contains("TOTAL DUE: $11.00")) << pages.at(1).toStdString();
}

TEST_F(SecondNoticeWindow, AnUntickedSaveCommentLeavesTheStoredComment)
{
    db::exec("UPDATE tbl_NoticeComment SET Comment = ?", {"Stored"});
    ScriptedMessages boxes;
    auto* w = open();
    w->txtNumberOfMailers->setText("1");
    w->txtComment->setPlainText("Only for this run");
    // The tick decides only about storing: the text still prints on this run.
    w->chkSaveComment->setChecked(false);
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.texts(), QStringList{"There are 1 mailers: Twp = 1. School = 0."});
    EXPECT_EQ(db::scalar("SELECT Comment FROM tbl_NoticeComment").toString(), "Stored");
    REQUIRE_TOOLS("pdftotext");
    EXPECT_TRUE(test::runTool("pdftotext", {pdf(), "-"}).contains("Only for this run"));
}

TEST_F(SecondNoticeWindow, DuringTheRunNothingTypedOrPressedTakesEffect)
{
    ScriptedMessages boxes;
    auto* w = open();
    // A count of -1 sets no limit, so the run makes all three mailers.
    w->txtNumberOfMailers->setText("-1");
    w->txtComment->setPlainText("As pressed");
    // What waits for the window when the run starts: a key for the comment,
    // and the buttons pressed again while the run goes on.
    QCoreApplication::postEvent(w->txtComment, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "X"));
    int pressedDuringRun = 0;
    // A zero timer fires only when events are processed. Fired inside the run, it finds running()
    // true and adds 1; fired by the processEvents() after the run, it would add 0. The count of 1
    // therefore proves that both presses came while the run was going on.
    QTimer::singleShot(0, w, [w, &pressedDuringRun] {
        pressedDuringRun += w->running();
        w->cmdCancel_Click();
        w->cmdPrint_Click();
    });
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    // Delivers whatever the run left queued, so that a late key or a postponed close would show in
    // the checks below.
    QCoreApplication::processEvents();

    EXPECT_EQ(pressedDuringRun, 1);
    EXPECT_EQ(boxes.texts(), QStringList{"There are 3 mailers: Twp = 2. School = 1."});   // one run
    ASSERT_FALSE(m_window.isNull());                                                   // not closed under it
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtComment->toPlainText(), "As pressed");
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_EQ(db::scalar("SELECT Comment FROM tbl_NoticeComment").toString(), "As pressed");
}

TEST_F(SecondNoticeWindow, RefusedEntriesWriteNothingAndPutTheFocusOnTheirBox)
{
    ScriptedMessages boxes;
    auto* w = open();
    w->txtSBillNo->setText("12a");
    w->txtNumberOfMailers->setText("5");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    ASSERT_EQ(boxes.texts(), QStringList{"Invalid Start Bill Number."});
    EXPECT_EQ(boxes.last()->title, "Enter Start Bill Number");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    EXPECT_EQ(QApplication::focusWidget(), w->txtSBillNo);
    EXPECT_EQ(w->txtSBillNo->text(), "12a");

    // 7.6 is accepted, rounded to 8 and right-aligned in six characters. The box shows this
    // although the margin is then refused, so the start number is handled before the margin.
    w->txtSBillNo->setText("7.6");
    w->txtTopMargin->setText("abc");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_EQ(boxes.last()->text, "Top Margin Must Be Numeric");
    EXPECT_EQ(w->txtSBillNo->text(), "     8");
    EXPECT_EQ(QApplication::focusWidget(), w->txtTopMargin);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM SecondNotices").toInt(), 0);
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(SecondNoticeWindow, NoLetterPrinterOrATooLongCommentPrintsNothingAndStoresNoComment)
{
    // The missing printer stops the run after its rows are written, which is why three remain, but
    // before the comment is stored.
    db::exec("DELETE FROM tbl_Printers");
    ScriptedMessages boxes;
    auto* w = open();
    w->txtNumberOfMailers->setText("5");
    w->txtComment->setPlainText("Not stored");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    ASSERT_EQ(boxes.texts(), QStringList{"There is currently no letter size printer assigned."});
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM SecondNotices").toInt(), 3);   // the run's rows stay

    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("comment line %1").arg(i);
    w->txtComment->setPlainText(lines.join('\n'));
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    EXPECT_TRUE(boxes.last()->text.startsWith("The comment is too long"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtComment);
    EXPECT_TRUE(pdfs().isEmpty());
    // NULL shows that neither press stored its text.
    EXPECT_TRUE(db::scalar("SELECT Comment FROM tbl_NoticeComment").isNull());
}

TEST_F(SecondNoticeWindow, AnInterruptedAdjustmentStopsTheRunAndClosesTheWindow)
{
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE Control = '2'");
    // A row left by an earlier run. Finding it afterwards shows that the stopped run did not clear
    // the table.
    db::insert("SecondNotices", {{"Control", "OLD"}, {"EtuxID", 1}});
    ScriptedMessages boxes;
    auto* w = open();
    w->txtNumberOfMailers->setText("5");
    boxes.then(ui::Answer::Ok);
    w->cmdPrint->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(boxes.last()->text.contains("\n\nControl #: 2   CT Bill #: 2")) << boxes.last()->text.toStdString();
    // The window may be deleted or merely hidden by now; the null test comes first because a
    // deleted window cannot be asked.
    EXPECT_TRUE(m_window.isNull() || !m_window->isVisible());
    EXPECT_EQ(db::scalar("SELECT Control FROM SecondNotices").toString(), "OLD");
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(SecondNoticeWindow, AMessageBoxTheRunShowsTakesTheKeyboard)
{
    auto* w = open();
    w->txtNumberOfMailers->setText("1");
    // The real box, closed with Enter as the window system delivers it.
    QStringList said;
    int tries = 0;
    // No scripted messages here: cmdPrint_Click() does not return until the real box is closed, so
    // the answer has to come from a timer that is started beforehand and fires in the box's own
    // event loop.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = test::inFront();
        if (!box || !box->isVisible() || !box->windowHandle())
            return;
        // After 100 tries, about two seconds at 20 ms, the box is closed directly, so that the
        // test fails on the count below instead of hanging.
        if (++tries > 100) {   // the keyboard never reached it
            box->close();
            return;
        }
        if (auto* mb = qobject_cast<QMessageBox*>(box); mb && !said.contains(mb->text()))
            said << mb->text();
        // Sent to the native window and not to a button, so Enter works only if the box has the
        // keyboard focus.
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    closer.start();
    w->cmdPrint_Click();
    EXPECT_EQ(said, QStringList{"There are 1 mailers: Twp = 1. School = 0."});
    EXPECT_LE(tries, 100);
}
