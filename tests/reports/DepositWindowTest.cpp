// The two receipts-for-deposit windows: opened from the menu with their
// order caption, the option table, the keyboard rules, the refusals and the
// printer's answers, and a run read back from the PDF printer.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "reports/DepositFixture.h"
#include "reports/DepositWindowFixture.h"
#include "reports/frmPCPrintReceiptReport.h"
#include "reports/frmREPrintReceiptReport.h"
#include "shell/ShellState.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using test::deposit::addReceipt;
using test::deposit::addVoid;
using reports::DepositReportWindow;

namespace {

const QDate kJan5(2024, 1, 5), kJan8(2024, 1, 8);

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The real-estate tests open their window in receipt-number order.
class DepositWindow : public test::deposit::WindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because it builds the settings, clock and rows. The order has to be
        // set before a test opens its window, since the caption is taken at opening and does not
        // follow later changes.
        WindowTest::SetUp();
        shell::setReportOrder("RECN");
    }
};

} // namespace

// ---------------------------------------------------------------- real estate

TEST_F(DepositWindow, RealEstateOpensFromTheMenuWithItsOrderAndOptions)
{
    {
        // The main window has a block of its own, so it is destroyed before the windows are
        // unregistered and before the second half opens a window without it.
        frmTaxCollector main;
        registerWindows(main);
        main.chooseMenuItem("mnuREReportsPrintReceiptsBill");
        auto* w = qobject_cast<frmREPrintReceiptReport*>(main.childForm("frmREPrintReceiptReport"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Print Receipt Report");
        // The captions are twenty characters wide, blanks included: "Bill Number Order" has 17 and
        // takes three after it, "Date Credited Order" has 19 and takes one before it, and "Receipt
        // Number Order" fills the width by itself.
        EXPECT_EQ(w->orderCaption(), "Bill Number Order   ");
        EXPECT_EQ(shell::reportOrder(), "BILL");
        // Another order chosen while it is open changes the order, not the caption.
        main.chooseMenuItem("mnuREReportsPrintReceiptsDate");
        // The same pointer shows that the second menu item came back to the open window and did
        // not make another.
        EXPECT_EQ(main.childForm("frmREPrintReceiptReport"), w);
        EXPECT_EQ(w->orderCaption(), "Bill Number Order   ");
        EXPECT_EQ(shell::reportOrder(), "DATE");
        // Closing the windows first means the per capita window is opened new, so its caption
        // comes from the item just chosen.
        main.closeOtherWindows();
        main.chooseMenuItem("mnuPCReportsPrintReceiptsDate");
        auto* pc = qobject_cast<frmPCPrintReceiptReport*>(main.childForm("frmPCPrintReceiptReport"));
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(pc->orderCaption(), " Date Credited Order");
        main.closeOtherWindows();
    }
    test::unregisterWindows();

    // The menu items above left the shared order at another value, so it is set again before the
    // window that is to read it.
    shell::setReportOrder("RECN");
    auto* w = open<frmREPrintReceiptReport>();
    EXPECT_EQ(w->orderCaption(), "Receipt Number Order");
    EXPECT_TRUE(w->optDateEntered->isChecked());
    EXPECT_TRUE(w->txtStartDateEntered->isEnabled());
    EXPECT_TRUE(w->txtChecknum->isEnabled());
    EXPECT_FALSE(w->txtStartDateCredited->isEnabled());
    EXPECT_FALSE(w->txtEndRecNum->isEnabled());
    EXPECT_FALSE(w->chkMortgageCo->isChecked());
    EXPECT_TRUE(w->chkPrintVoidPage->isChecked() && w->chkPrintCounty->isChecked() && w->chkPrintSchool->isChecked());
    EXPECT_EQ(w->chkPrintVoidPage->text(), "Do NOT print the \"No Voided Receipts Found\" page.");
    // These two boxes stay hidden until a run shows its progress in them. isVisibleTo asks about
    // the box relative to its window, so the answer does not depend on the window itself being
    // shown, which it is not here.
    EXPECT_FALSE(w->txtRecnum->isVisibleTo(w));
    EXPECT_FALSE(w->txtMap->isVisibleTo(w));

    // Date Credited: its boxes only; the check number keeps its text, disabled.
    w->txtChecknum->setText("1001");
    // The options exclude one another, so checking this one unchecks Date Entered. That has to
    // disable the old range and the check number as well as enable the new range.
    w->optDateCredited->setChecked(true);
    EXPECT_TRUE(w->txtEndDateCredited->isEnabled());
    EXPECT_FALSE(w->txtEndDateEntered->isEnabled());
    EXPECT_FALSE(w->txtChecknum->isEnabled());
    EXPECT_EQ(w->txtChecknum->text(), "1001");
    w->optRecNum->setChecked(true);
    EXPECT_TRUE(w->txtStartRecNum->isEnabled());
    EXPECT_FALSE(w->txtStartDateCredited->isEnabled());
    w->optDateEntered->setChecked(true);
    EXPECT_TRUE(w->txtChecknum->isEnabled());
}

// Capitals in the range boxes, the focus staying in a full box until Tab
// takes it to the next, Enter pressing Print from a box, and Esc pressing Exit.
TEST_F(DepositWindow, RealEstateKeyboard)
{
    auto* w = open<frmREPrintReceiptReport>();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    // Qt gives no widget the focus in a window that is not active, so on such a platform the focus
    // checks below would fail without saying anything about the window. The test is skipped there.
    if (!w->isActiveWindow())
        GTEST_SKIP() << "no active window on this platform";
    EXPECT_EQ(QApplication::focusWidget(), w->txtStartDateEntered);
    // An option chosen with the arrow keys puts the focus in its start box.
    QTest::keyClick(w->txtStartDateEntered, Qt::Key_Backtab);
    // In a group of radio buttons the Down key moves the check to the next button, so Date
    // Credited is chosen here as a user would do it and not through setChecked.
    QTest::keyClick(w->optDateEntered, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(w->optDateCredited->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->txtStartDateCredited);
    // Checking an option from code moves the focus too. Nothing else brings it back from the Date
    // Credited box before the focus check further down.
    w->optDateEntered->setChecked(true);
    QTest::keyClicks(w->txtStartDateEntered, "jan");
    EXPECT_EQ(w->txtStartDateEntered->text(), "JAN");
    w->txtStartDateEntered->clear();
    QTest::keyClicks(w->txtStartDateEntered, "01/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), w->txtStartDateEntered);
    QTest::keyClick(w->txtStartDateEntered, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEndDateEntered);
    QTest::keyClicks(w->txtEndDateEntered, "01/05/2024");
    EXPECT_EQ(QApplication::focusWidget(), w->txtEndDateEntered);
    // On past the options not chosen.
    QTest::keyClick(w->txtEndDateEntered, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->chkMortgageCo);
    w->optRecNum->setChecked(true);
    EXPECT_EQ(QApplication::focusWidget(), w->txtStartRecNum);
    // A receipt number has twelve digits: the date 20240105 and the counter 0001.
    QTest::keyClicks(w->txtStartRecNum, "202401050001");
    EXPECT_EQ(QApplication::focusWidget(), w->txtStartRecNum);
    QTest::keyClick(w->txtStartRecNum, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEndRecNum);

    ScriptedMessages boxes;
    // The answer is planned before the key is sent, because the message comes up while the key
    // press is being handled.
    boxes.then(ui::Answer::Ok);
    QTest::keyClick(w->txtEndRecNum, Qt::Key_Return);
    ASSERT_TRUE(test::pressesRun());
    // The start number was typed in full and the end box is still empty, so the start passes and
    // the refusal names the end.
    ASSERT_EQ(boxes.texts(), QStringList{"End Receipt Number Must Be A Valid Receipt Number"});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    QTest::keyClick(w->txtEndRecNum, Qt::Key_Escape);
    ASSERT_TRUE(test::pressesRun());
    EXPECT_TRUE(closed());
}

// Refusals leave the window open with nothing printed; a valid date is
// rewritten before the next box is refused.
TEST_F(DepositWindow, RealEstateRefusalsKeepTheWindowOpen)
{
    // With a printer assigned, the refusals come from the boxes and the missing row. Without one
    // the run would take the printer error path, which closes the window.
    assignLetterPrinter();
    auto* w = open<frmREPrintReceiptReport>();
    ScriptedMessages boxes;
    // One answer for each of the three presses of Print below.
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    // The start is a real date written short and the end is 32 January. The start becomes
    // 01/05/2024 although the run is then refused for the end, so the boxes are checked and
    // rewritten one after the other.
    enteredOn(w, "1/5/2024", "1/32/2024");
    w->cmdPrint_Click();
    EXPECT_EQ(w->txtStartDateEntered->text(), "01/05/2024");
    w->txtEndDateEntered->setText("1/5/2024");
    // The dates are both good now, so the run gets as far as the check boxes and is refused there.
    // The end date has been rewritten by then.
    w->chkPrintCounty->setChecked(false);
    w->chkPrintSchool->setChecked(false);
    w->cmdPrint_Click();
    EXPECT_EQ(w->txtEndDateEntered->text(), "01/05/2024");
    // No municipality for the installation: named, and nothing printed.
    w->chkPrintSchool->setChecked(true);
    // The row goes after the window was opened, so this refusal comes from a look-up made by the
    // print run and not by the opening.
    db::exec("DELETE FROM tbl_Twpboro");
    w->cmdPrint_Click();
    // The checks below index the list, so a smaller count has to stop the test here.
    ASSERT_EQ(boxes.boxes().size(), 3u);
    EXPECT_EQ(boxes.boxes()[0].text, "End Date Must Be A Valid Date");
    EXPECT_EQ(boxes.boxes()[0].title, "Enter End Date");
    EXPECT_EQ(boxes.boxes()[1].text, "Either Print County Amounts or Print School Amounts must be checked");
    EXPECT_EQ(boxes.boxes()[1].title, "Print Receipt Report");
    EXPECT_TRUE(boxes.boxes()[2].text.contains("tbl_Twpboro")) << boxes.boxes()[2].text.toStdString();
    // closed() carries out pending deletions before it answers, so a window that was merely
    // waiting to be deleted would count as closed.
    EXPECT_FALSE(closed());
    EXPECT_TRUE(pdfs().isEmpty());
}

// No row is added to tbl_Printers, and the dates are valid so that the run gets past them to the
// printer check. Unlike a refused box, which the user can correct, this error closes the window.
TEST_F(DepositWindow, RealEstateWithoutALetterPrinterCloses)
{
    auto* w = open<frmREPrintReceiptReport>();
    enteredOn(w, "01/05/2024", "01/05/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pdfs().isEmpty());
}

// Fault: "Printing Complete." showed although the printer refused the
// document. The refusal is told by the printer; the window stays open.
TEST_F(DepositWindow, ARefusedDocumentIsNotReportedComplete)
{
    assignLetterPrinter();
    // A plain file stands where the PDF folder's parent would be, so the folder "not-a-folder/pdf"
    // can neither exist nor be created. This fails for a user with full rights too, which a
    // write-protected folder might not.
    QFile blocker(m_dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the folder that SetUp stored, before the run reads it.
    settings::setValue("Folders/PdfFolder", blocker.fileName() + "/pdf");
    auto* w = open<frmREPrintReceiptReport>();
    enteredOn(w, "01/05/2024", "01/05/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.startsWith("The document could not be sent to the printer")) << boxes.last()->text.toStdString();
    EXPECT_FALSE(boxes.texts().contains("Printing Complete."));
    EXPECT_FALSE(closed());
}

// A database error part-way ends the document with what was printed, tells
// the error, and leaves the window open.
TEST_F(DepositWindow, ADatabaseErrorPartWayEndsTheDocumentAndKeepsTheWindow)
{
    assignLetterPrinter();
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .amounts = {{"County", dollars(10)}}, .cPayFlag = "F"});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050002", .amounts = {{"County", dollars(20)}}, .cPayFlag = "F"});
    // The void makes the second receipt need a look-up in TCVoidReceipt, which the renamed column
    // then breaks. The first receipt has no void and is printed before the error.
    addVoid(TaxKind::RealEstate, "202401050002", kJan5, kJan5);
    db::exec("ALTER TABLE TCVoidReceipt RENAME COLUMN Map TO OldMap");   // its look-up fails at the second receipt
    auto* w = open<frmREPrintReceiptReport>();
    enteredOn(w, "01/05/2024", "01/05/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.last()->title, "Print Receipt Report");
    EXPECT_FALSE(closed());
    // The progress boxes, hidden when the window opens, stay visible after the error and still
    // hold the first receipt, the last one that was printed.
    EXPECT_TRUE(w->txtRecnum->isVisibleTo(w));
    EXPECT_TRUE(w->txtMap->isVisibleTo(w) && w->lblMap->isVisibleTo(w));
    EXPECT_EQ(w->txtRecnum->text(), "202401050001");
    EXPECT_EQ(w->txtMap->text(), "14-001-001");
    // The tool is asked for after the checks on the window, so those are made even where pdftotext
    // is not installed.
    REQUIRE_TOOLS("pdftotext");
    EXPECT_TRUE(pdfText().contains("202401050001 / 1001"));
}

// A day's receipts on the built-in PDF printer: a check receipt, a cash
// receipt voided the same day, and a void of an earlier receipt.
TEST_F(DepositWindow, RealEstateReportOnThePdfPrinterReadsBack)
{
    assignLetterPrinter();
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .name = "O'HARA SEAN",
                                     .amounts = {{"County", dollars(100)}, {"DCounty", dollars(-2)}}, .checknum = "1001", .cPayFlag = "D"});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050002", .amounts = {{"School", dollars(40)}}, .checknum = "CASH",
                                     .sPayFlag = "F"});
    addVoid(TaxKind::RealEstate, "202401050002", kJan5, kJan5);
    // This receipt is dated 2 January, outside the range. Its void on 5 January is inside, so the
    // day's report takes the void alone and shows it as -25.00.
    addReceipt(TaxKind::RealEstate, {.recnum = "202401020001", .amounts = {{"Twp", dollars(25)}}, .checknum = "1002", .tPayFlag = "F"});
    addVoid(TaxKind::RealEstate, "202401020001", kJan5, kJan5);

    auto* w = open<frmREPrintReceiptReport>();
    enteredOn(w, "1/5/2024", "01/05/2024");
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete."});
    EXPECT_EQ(boxes.last()->title, "Print Receipt Report");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    // A completed run closes the window by itself, where a refused or broken one leaves it open.
    EXPECT_TRUE(closed());
    REQUIRE_TOOLS("pdftotext");
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("Tax Collector Real Estate Receipt Report - County/Township/School")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tax Collector Real Estate Voided Receipt Report - County/Township/School"));
    EXPECT_TRUE(text.contains("Transactions From 01/05/2024 To 01/05/2024"));
    EXPECT_TRUE(text.contains("Receipt Number Order"));
    EXPECT_TRUE(text.contains("O'HARA SEAN"));
    EXPECT_TRUE(text.contains("202401050002 / CASH"));
    EXPECT_TRUE(text.contains("-25.00"));
    // The three are the check receipt, the cash receipt voided the same day and the void of the
    // earlier receipt.
    EXPECT_TRUE(text.contains(QRegularExpression("Number Of Transactions: +3")));
    // The 40.00 in cash was voided the same day, so no cash remains. The check line is 100.00 with
    // the discount of -2.00, which gives 98.00; the void of the earlier receipt does not lower it.
    EXPECT_TRUE(text.contains(QRegularExpression("Cash Received: +\\.00")));
    EXPECT_TRUE(text.contains(QRegularExpression("Checks Received: +98\\.00")));
    // The summary's grand total: 98.00 received less the 25.00 voided.
    EXPECT_TRUE(text.contains(QRegularExpression("TOTAL: +-2\\.00 +75\\.00 +\\.00 +73\\.00")));
}

// Coming back to a window from another child window puts the focus in the
// first box of its chosen range (per capita: with the option table applied).
TEST_F(DepositWindow, ComingBackPutsTheFocusInTheChosenRange)
{
    {
        frmTaxCollector main;
        registerWindows(main);
        main.show();
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        if (!main.isActiveWindow()) {
            // GTEST_SKIP returns from the test at once and passes over the closing steps at its
            // end, so they are done here first.
            main.close();
            test::unregisterWindows();
            GTEST_SKIP() << "no active window on this platform";
        }
        main.chooseMenuItem("mnuPCReportsPrintReceiptsRecnum");
        auto* pc = qobject_cast<frmPCPrintReceiptReport*>(main.childForm("frmPCPrintReceiptReport"));
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), pc->txtStartDateEntered);
        // Choosing a range other than the opening one, and then moving the focus to a check box
        // outside it, makes sure that the focus found later was set on coming back and is not
        // simply where it was left.
        pc->optRecNum->setChecked(true);
        pc->chkPrintSchool->setFocus();
        main.chooseMenuItem("mnuREReportsPrintReceiptsRecnum");
        auto* re = qobject_cast<frmREPrintReceiptReport*>(main.childForm("frmREPrintReceiptReport"));
        ASSERT_NE(re, nullptr);
        re->optDateCredited->setChecked(true);
        EXPECT_EQ(QApplication::focusWidget(), re->txtStartDateCredited);
        re->chkPrintCounty->setFocus();
        // The per capita window is already open, so this item brings it to the front again. The
        // focus has to go to the receipt number range chosen before, not to the dates the window
        // opened with.
        main.chooseMenuItem("mnuPCReportsPrintReceiptsBill");
        EXPECT_EQ(QApplication::focusWidget(), pc->txtStartRecNum);
        // The enabled boxes have to match the chosen option after the return, so coming back must
        // not reset the range to Date Entered.
        EXPECT_TRUE(pc->txtEndRecNum->isEnabled());
        EXPECT_FALSE(pc->txtStartDateEntered->isEnabled());
        main.chooseMenuItem("mnuREReportsPrintReceiptsDate");
        // The real-estate window kept its own choice, Date Credited, while the other window was in
        // front.
        EXPECT_EQ(QApplication::focusWidget(), re->txtStartDateCredited);
        main.closeOtherWindows();
        main.close();
    }
    test::unregisterWindows();
}
