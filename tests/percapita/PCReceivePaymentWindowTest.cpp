// The per capita payment window: what it shows when it opens and after a
// lookup, the bills it refuses, the payment it stores, the tolerance
// questions, the copies prompt, and the faults mended: a date changed and
// accepted at once, and leaving a field after a button press released off
// the button.
#include "support/Keyboard.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCReceivePayment.h"
#include "refunds/frmPCRefund.h"
#include "core/Settings.h"
#include "platform/Printers.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using ui::Answer;

// Whole dollars and cents each carry their own sign: d(1, 1) is $1.01, d(-1) is -$1.00, and d(0,
// -10) is the ten cents off that a discount column holds.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Drives the window by calling its handlers and setting its boxes, mostly without showing it. No
// focus moves that way, so a check tied to leaving a box runs only where a test calls the
// LostFocus handler or really shows the window and moves the focus.
class PCWindow : public PCDb {
protected:
    // The window goes first, then any deletion still posted, and the base fixture last, so no
    // widget outlives the test's database. Where the window has already closed itself, w is null
    // and the delete does nothing.
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PCDb::TearDown();
    }
    // Hands back the window as well as keeping it in w, so a test can assert on the call itself.
    frmPCReceivePayment* open()
    {
        w = frmPCReceivePayment::create();
        return w;
    }
    // Types a bill number the way a scanner does: the sixth character looks it up.
    void type(const QString& billNo) { w->txtBillNo->setText(billNo); }
    // Call this after type(): a lookup writes the amount due into txtAmount and would overwrite
    // the tender. The boxes are set without leaving them, so a tender such as "21.00" is first
    // judged at Accept.
    void payor(const QString& name, const QString& check, const QString& amount)
    {
        w->txtPayor->setText(name);
        w->txtChecknum->setText(check);
        w->txtAmount->setText(amount);
    }
    // Follows the collector's order: the button opens the box, the text changes, and leaving the
    // box applies the new periods. The last step is called by hand because setText moves no focus.
    void date(const QString& text)
    {
        w->cmdDate_Click();
        w->txtDate->setText(text);
        w->txtDate_LostFocus();
    }

    // Answers are queued before the action that raises the messages, since the handler does not
    // return until its questions are answered.
    ScriptedMessages boxes;
    // A QPointer, because the window can delete itself, as it does on an integrity error; the
    // pointer then reads null instead of dangling.
    QPointer<frmPCReceivePayment> w;
};

} // namespace

// On 04/15/2024 all three bodies are in the discount period, 2% off face: a $5.00 tax shows as
// $4.90 and a $10.00 tax as $9.80.
TEST_F(PCWindow, OpensOnTheLeviedTaxesAndShowsABillLookedUp)
{
    addStandardBill();
    open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Receive Payment");
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_TRUE(w->txtDate->isEnabled());
    EXPECT_TRUE(w->optCountyBill->isChecked());   // the school bills go out on 07/01
    EXPECT_EQ(w->lblCPeriod->text(), "DISCOUNT");
    EXPECT_TRUE(w->txtTPerCapita2->isHidden());
    EXPECT_TRUE(w->txtCOccupation->isHidden());
    EXPECT_FALSE(w->txtTOccupation->isHidden());
    EXPECT_TRUE(w->chkCounty->isChecked());
    // With no bill on screen there is nothing to pay, so the payment controls start disabled. The
    // object name in the failure text tells which one was not.
    for (QWidget* x : std::initializer_list<QWidget*>{w->chkCounty, w->txtPayor, w->txtAmount, w->cmdAccept, w->cmdPaymentInfo,
                                                      w->cmdQuery})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();

    // The option decides which of a bill's two numbers is searched, so it must be set before the
    // sixth character starts the lookup.
    w->optSchoolBill->setChecked(true);
    type("200001");
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtName->text(), "TEST RESIDENT");
    EXPECT_EQ(w->txtControl->text(), "00002001");
    EXPECT_EQ(w->txtCPerCapita->text(), "$4.90");
    EXPECT_EQ(w->txtTOccupation->text(), "$9.80");
    EXPECT_EQ(w->txtTTotal->text(), "$19.60");
    EXPECT_EQ(w->txtSTotal->text(), "$4.90");
    // $4.90 for the county, $19.60 for the municipality and $4.90 for the school make $29.40,
    // which is also offered as the tender.
    EXPECT_EQ(w->txtTotal->text(), "$29.40");
    EXPECT_EQ(w->txtAmount->text(), "$29.40");
    // The number and its option are locked while a bill is shown, so they cannot drift away from
    // the bill being paid.
    EXPECT_FALSE(w->txtBillNo->isEnabled());
    EXPECT_FALSE(w->optCountyBill->isEnabled());
    EXPECT_TRUE(w->cmdAccept->isEnabled());
    EXPECT_TRUE(w->lblPaymentReceived->isHidden());

    // Unticking a body takes it out of the amount offered.
    w->chkTwp->setChecked(false);
    // $29.40 less the municipality's $19.60 leaves $9.80 for the county and the school.
    EXPECT_EQ(w->txtAmount->text(), "$9.80");
    EXPECT_FALSE(w->txtTPerCapita->isEnabled());

    // A number not on file stays in the open box, written as stored.
    w->cmdClearScreen_Click();
    w->optCountyBill->setChecked(true);
    boxes.then(Answer::Ok);
    // Three characters do not start a lookup. Leaving the box does, after padding the number on
    // the left to the six characters the table stores.
    type("999");
    w->txtBillNo_LostFocus();
    EXPECT_EQ(boxes.texts(), QStringList{"Bill Number Not On File"});
    EXPECT_EQ(boxes.last()->title, "Receive Payment");
    EXPECT_EQ(w->txtBillNo->text(), "   999");
    EXPECT_TRUE(w->txtBillNo->isEnabled());
    EXPECT_FALSE(w->billOnScreen());
    // The municipality stays unticked for the next bill, as the collector left it.
    EXPECT_FALSE(w->chkTwp->isChecked());
}

// The wording depends on the three pay flags: X on all of them reads as exonerated, while a single
// D among them makes the bill one already paid.
TEST_F(PCWindow, BillsThatCannotTakeAPayment)
{
    t->addPCBill({.control = "00003001", .billNo = "     2", .faces = {{"SPerCapita", d(5)}}, .cPayFlag = "X", .tPayFlag = "X", .sPayFlag = "X"});
    t->addPCBill({.control = "00003002", .billNo = "     3", .faces = {{"SPerCapita", d(5)}}, .cPayFlag = "X", .tPayFlag = "D", .sPayFlag = "X"});
    t->addPCBill({.control = "00003003", .billNo = "     4", .adjFlag = "A"});
    open();
    struct Case { QString bill, text; };
    for (const Case& c : {Case{"     2", "This tax bill has been exonerated. You cannot receive a payment on this account."},
                          Case{"     3", "This Account has already been paid in full. You cannot receive a payment on this account."}}) {
        boxes.clear();
        boxes.then(Answer::Ok);
        type(c.bill);
        EXPECT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_EQ(boxes.last()->title, "Receive A Payment");
        // A refused bill leaves the box empty and ready, which is why the loop can type the next
        // number without clearing the screen.
        EXPECT_FALSE(w->billOnScreen());
        EXPECT_EQ(w->txtBillNo->text(), "");
        EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 0);
    }
    // An adjustment flag without its rows: the integrity message, and the window closes.
    boxes.clear();
    boxes.then(Answer::Ok);
    type("     4");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    // The window deletes itself through a posted event, and no event loop is running here to
    // deliver it. Without this line w would still point to the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// The county and the school owe nothing here, so their boxes are unticked by the bill and not by
// the collector. Clearing the screen therefore ticks them again, unlike the municipality unticked
// by hand in the first test.
TEST_F(PCWindow, ABodyTheBillOwesNothingIsLeftOutOfThatBillOnly)
{
    t->addPCBill({.faces = {{"TPerCapita", d(10)}, {"TOccupation", d(10)}}});
    open();
    type("     1");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_FALSE(w->chkCounty->isEnabled());
    EXPECT_FALSE(w->chkCounty->isChecked());
    // Two $10.00 taxes at 2% discount: $9.80 + $9.80.
    EXPECT_EQ(w->txtAmount->text(), "$19.60");
    w->cmdClearScreen_Click();
    EXPECT_TRUE(w->chkCounty->isChecked());
    EXPECT_TRUE(w->chkSchool->isChecked());
}

// The counterpart of the test before: these bodies were charged and then brought to zero by an
// adjustment, and their boxes stay unticked through Clear Screen and into the next bill.
TEST_F(PCWindow, ABodyAnAdjustmentExoneratedStaysUntickedForTheNextBills)
{
    const test::Faces faces{{"TPerCapita", d(10)}, {"TOccupation", d(10)}, {"SPerCapita", d(5)}};
    t->addPCBill({.faces = faces});
    // The adjustment replaces all three faces with zero, so the bill still opens but has nothing
    // left to collect.
    t->addPCAdjustment({.faces = {{"TPerCapita", Money()}, {"TOccupation", Money()}, {"SPerCapita", Money()}},
                        .reason = "EXONERATED - LOW INCOME",
                        .columns = {{"ExonFlag", "E"}, {"TFlag", "A"}, {"SFlag", "A"}}});
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .faces = faces});
    open();
    type("     1");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_FALSE(w->chkTwp->isChecked());
    EXPECT_FALSE(w->chkSchool->isChecked());
    w->cmdClearScreen_Click();
    EXPECT_FALSE(w->chkTwp->isChecked());
    EXPECT_FALSE(w->chkSchool->isChecked());
    // As a paid body's would: the next bill opens with both left out until the collector ticks them.
    type("     2");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_TRUE(w->chkTwp->isEnabled());
    EXPECT_FALSE(w->chkTwp->isChecked());
    EXPECT_FALSE(w->chkSchool->isChecked());
    w->chkTwp->setChecked(true);
    // Only the municipality's $9.80 + $9.80 comes back. The school's tax on this bill stays out
    // because its box is still unticked.
    EXPECT_EQ(w->txtAmount->text(), "$19.60");
}

// Fault: the receipt, its refund row and its printed copy took the box's cut
// one-line copy of the bill's control number, so none named its bill.
TEST_F(PCWindow, TheReceiptItsRefundAndItsPrintedCopyKeepTheControlNumberAsTheBillHoldsIt)
{
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The settings are pointed at the temporary folder before the first write, so the PDF folder
    // set next does not land in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    settings::setValue("Folders/PdfFolder", dir.filePath("pdf"));
    printing::setCupsPrintersForTesting(QStringList{});
    // A guard, because a failing ASSERT leaves the test early. Declared after dir, it runs before
    // the folder is removed.
    const auto restore = qScopeGuard([&] {
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // Without an assigned receipt printer the window reports that none is assigned, and there
    // would be no PDF to read.
    db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    test::PCBill b = standardBill();
    // The line break sits inside the number, where a one-line edit box cannot show it as stored. A
    // value read back from the box would differ from the bill's.
    b.control = "0002\r\n001";
    t->addPCBill(b);
    open();
    type("     1");
    ASSERT_TRUE(w->billOnScreen());
    w->chkPrintReceipt->setChecked(true);
    payor("TEST PAYOR", "1001", "$35.00");
    // Queued before Accept because cmdAccept_Click does not return while the refund window is
    // open; the timer fires inside that wait. A failing ASSERT in the lambda leaves the lambda
    // alone, not the test.
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmPCRefund*>(test::inFront());
        ASSERT_TRUE(refund);
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    boxes.then(Answer::Yes).then(Answer::Yes).thenInput("1").then(Answer::Ok).then(Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.last()->text, "Payment Received") << boxes.texts().join(" / ").toStdString();
    // The database rows must keep the break exactly, while the printed copy checked below shows it
    // as one space: "0002 001".
    EXPECT_EQ(row("SELECT Control FROM PCReceipt").text("Control").toStdString(), "0002\r\n001");
    EXPECT_EQ(row("SELECT Control FROM PCRefund").text("Control").toStdString(), "0002\r\n001");
    REQUIRE_TOOLS("pdftotext");
    const QStringList pdfs = QDir(dir.filePath("pdf")).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = test::runTool("pdftotext", {"-layout", QDir(dir.filePath("pdf")).filePath(pdfs.first()), "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Control #: \\d\\d-0002 001(\\s|$)"))) << text.toStdString();
}

// Unticked bodies must stay payable: their flags on the bill remain blank and their amounts on the
// receipt are zero.
TEST_F(PCWindow, ASchoolOnlyPaymentStoresOnlyTheSchool)
{
    addStandardBill();
    open();
    w->optSchoolBill->setChecked(true);
    type("200001");
    w->chkCounty->setChecked(false);
    w->chkTwp->setChecked(false);
    EXPECT_EQ(w->txtAmount->text(), "$4.90");
    // Shorthand: on the stored receipt " o " has become the name on the bill and "c" has become
    // CASH. The spaces around the letter do not matter.
    w->txtPayor->setText(" o ");
    // Before the first payment there is no check number to bring back, and the box takes typing.
    w->cmdPrevComments_Click();
    EXPECT_EQ(w->txtChecknum->text(), "");
    QTest::keyClicks(w->txtChecknum, "c");
    EXPECT_EQ(w->txtChecknum->text(), "c");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment Received"}));

    const db::Row b = bill();
    EXPECT_EQ(b.text("SPayFlag"), "D");
    EXPECT_EQ(b.text("CPayFlag"), " ");
    EXPECT_EQ(b.text("TPayFlag"), " ");
    const db::Row r = row("SELECT * FROM PCReceipt");
    // Both numbers begin with the day, 20240415. Recnum adds a four-digit count and RecnumCombined
    // an eight-digit one, each starting at 1 here.
    EXPECT_EQ(r.text("Recnum"), "202404150001");
    EXPECT_EQ(r.text("RecnumCombined"), "2024041500000001");
    EXPECT_EQ(r.text("Payor"), "TEST RESIDENT");
    EXPECT_EQ(r.text("Checknum"), "CASH");
    EXPECT_EQ(r.value("RDate").toString(), "2024-04-15");
    // The receipt keeps the face and the discount apart: $5.00 and -$0.10 together give the $4.90
    // that was offered.
    EXPECT_EQ(r.money("SPerCapita"), d(5));
    EXPECT_EQ(r.money("DSPerCapita"), d(0, -10));
    EXPECT_EQ(r.money("CPerCapita") + r.money("TPerCapita") + r.money("TOccupation"), Money());
    // County, municipality, school in that order: two blanks and the D of the discount period.
    EXPECT_EQ(r.text("CPayFlag") + r.text("TPayFlag") + r.text("SPayFlag"), "  D");

    // The window waits for the next bill and remembers the payor.
    EXPECT_FALSE(w->billOnScreen());
    EXPECT_TRUE(w->txtBillNo->isEnabled());
    // A second bill is needed because the first one's school tax is now paid; the payor and check
    // number brought back come from that first payment.
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .faces = {{"SPerCapita", d(5)}}});
    type("200002");
    w->cmdPrevPayor_Click();
    EXPECT_EQ(w->txtPayor->text(), "TEST RESIDENT");
    w->cmdPrevComments_Click();
    // Shown without its padding, the caret after it for more typing.
    EXPECT_EQ(w->txtChecknum->text(), "CASH");
    EXPECT_EQ(w->txtChecknum->cursorPosition(), 4);
}

// A difference of up to $1.00 either way is offered as an overage or underage. Beyond that, too
// much becomes a refund and too little is refused.
TEST_F(PCWindow, TheTenderIsJudgedAgainstTheDueWithTheTolerance)
{
    t->addPCBill({.faces = {{"TPerCapita", d(10)}, {"TOccupation", d(10)}}});
    // The clock stands five days after the date typed below, so an RDate of 2024-05-15 shows that
    // the receipt takes the date in the box and not today's.
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    open();
    date("05/15/2024");   // the municipality at face: $20.00 due
    EXPECT_EQ(w->lblTPeriod->text(), "FACE");
    // One tender with the answers it needs, the messages expected in order, and what the receipt
    // must hold. Overage and refund are not compared when stored is false.
    struct Case {
        QString tender;
        std::vector<Answer> answers;
        QStringList texts;
        Money overage, refund;
        bool stored;
    };
    const QString sure = "Are you sure you want to receive this payment?", received = "Payment Received";
    // With $20.00 due, $21.00 is exactly at the limit and is an overage. One cent more turns the
    // whole $1.01 into a refund, not just the cent. On the low side $19.00 passes and $18.99 does
    // not. The last row answers No to a permitted overage, which stores nothing.
    const Case cases[] = {
        {"20.00", {Answer::Yes, Answer::Ok}, {sure, received}, Money(), Money(), true},
        {"21.00", {Answer::Yes, Answer::Yes, Answer::Ok}, {sure, "Do you want to apply an overage of  $1.00 ?", received}, d(1), Money(), true},
        {"21.01", {Answer::Yes, Answer::Yes, Answer::Ok, Answer::Ok},
         {sure, "Do you want to apply a refund of $1.01 ?", "The total amount of the refund has been applied.", received}, Money(), d(1, 1), true},
        {"19.00", {Answer::Yes, Answer::Yes, Answer::Ok}, {sure, "Do you want to apply an underage of  -$1.00 ?", received}, d(-1), Money(), true},
        {"18.99", {Answer::Yes, Answer::Ok}, {sure, "Payment must be within $1.00 of total due."}, Money(), Money(), false},
        {"21.00", {Answer::Yes, Answer::No, Answer::Ok}, {sure, "Do you want to apply an overage of  $1.00 ?", "Payment NOT applied."}, Money(), Money(), false},
    };
    // The same bill is paid again and again, so its receipt and pay flag are reset before each
    // lookup. PCRefund is left alone on purpose for the count after the loop.
    for (const Case& c : cases) {
        db::exec("DELETE FROM PCReceipt");
        db::exec("UPDATE PCMaster SET TPayFlag = ' '");
        // Clearing the screen drops the bill but keeps the date set before the loop; the stored
        // rows all carry 05/15.
        w->cmdClearScreen_Click();
        type("     1");
        ASSERT_TRUE(w->billOnScreen());
        payor("PAYOR", "100", c.tender);
        boxes.clear();
        for (Answer a : c.answers)
            boxes.then(a);
        // Queued just for the tender that opens the refund window; in the other cases the lambda
        // would find no such window in front and fail.
        if (!c.refund.isZero())
            QTimer::singleShot(0, [] {
                auto* refund = qobject_cast<frmPCRefund*>(test::inFront());
                ASSERT_TRUE(refund);
                refund->txtDesc1->setText("Overpaid");
                refund->cmdApplyRefund_Click();
            });
        w->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), c.texts) << c.tender.toStdString();
        // An answer left over would mean that a question expected by the case was never asked.
        EXPECT_TRUE(boxes.planUsed());
        ASSERT_EQ(count("SELECT count(*) FROM PCReceipt"), c.stored ? 1 : 0) << c.tender.toStdString();
        if (!c.stored) {
            // A refused tender must leave the bill as unpaid as it was, besides writing no
            // receipt.
            EXPECT_EQ(bill().text("TPayFlag"), " ");
            continue;
        }
        const db::Row r = row("SELECT * FROM PCReceipt");
        EXPECT_EQ(r.money("Overage"), c.overage) << c.tender.toStdString();
        EXPECT_EQ(r.money("Refund"), c.refund);
        EXPECT_EQ(r.text("TPayFlag"), "F");
        EXPECT_EQ(r.value("RDate").toString(), "2024-05-15");
    }
    // Counted over the whole loop: the $21.01 tender is the one case that writes a refund row.
    EXPECT_EQ(count("SELECT count(*) FROM PCRefund"), 1);
}

// Accepting takes two clicks here. The first applies the new date and shows the changed amounts,
// the second stores them, so the collector never confirms figures not yet seen.
TEST_F(PCWindow, AcceptFromAChangedDateShowsItsAmountsBeforeStoringAnything)
{
    addStandardBill();
    open();
    type("     1");
    EXPECT_EQ(w->txtTTotal->text(), "$19.60");
    payor("PAYOR", "100", "$29.40");
    // The window stood open into the face period.
    Clock::setFixed(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    // The helper date() is not used because it also leaves the box; here the new date must still
    // be pending when Accept is clicked.
    w->cmdDate_Click();
    w->txtDate->setText("05/15/2024");
    // Accept straight from the date box: the new date's periods come first.
    w->cmdAccept_Click();
    // No answer was queued, and none was needed: the first click stops before the confirmation
    // question.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 0);
    EXPECT_EQ(w->lblTPeriod->text(), "FACE");
    EXPECT_EQ(w->txtTTotal->text(), "$20.00");
    // $5.00 + $20.00 + $4.90, replacing the $29.40 entered under the old date. Each body has its
    // own periods, so one date can mix face and discount.
    EXPECT_EQ(w->txtAmount->text(), "$29.90");   // county and municipality at face, the school still at discount
    EXPECT_FALSE(w->txtDate->isEnabled());

    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    const db::Row r = row("SELECT * FROM PCReceipt");
    EXPECT_EQ(r.value("RDate").toString(), "2024-05-15");
    EXPECT_EQ(r.text("TPayFlag"), "F");
    // At face there is no discount to record, while the school's flag below is still D.
    EXPECT_EQ(r.money("DTPerCapita"), Money());
    EXPECT_EQ(r.text("SPayFlag"), "D");
}

// A mouse press on Accept does not set off the check of the field being left; a move by the
// keyboard does, and so does a press on the previous check number button.
TEST_F(PCWindow, LeavingAFieldChecksItUnlessAButtonIsPressedWithTheMouse)
{
    addStandardBill();
    open();
    w->show();
    // Qt gives keyboard focus to a widget only in the active window, so the focus moves below need
    // the window shown and active.
    QApplication::setActiveWindow(w);
    type("     1");
    leave(w->txtAmount, Qt::TabFocusReason);
    w->txtAmount->setText("abc");
    // Pressed on Accept and released off it: no click, and no check on the way out.
    leave(w->cmdAccept, Qt::MouseFocusReason);
    EXPECT_TRUE(boxes.boxes().empty());
    // Nothing stays set: leaving by the keyboard checks again.
    leave(w->txtAmount, Qt::TabFocusReason);
    boxes.then(Answer::Ok);
    // The widget named is where the focus goes. The failed check then sends it back to the amount,
    // as the focus test below confirms.
    leave(w->chkCounty, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Payment Amount"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtAmount);
    // Previous Check # acts after the check of the field left.
    boxes.clear();
    boxes.then(Answer::Ok);
    leave(w->cmdPrevComments, Qt::MouseFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Payment Amount"});
}

// "1,5" is no amount: never $15.00 on a $9.90 bill with a $5.10 refund.
TEST_F(PCWindow, AnAmountWithACommaOutOfItsPlaceIsRefusedAtTabAndAtAcceptAndNothingIsStored)
{
    addStandardBill();
    open();
    w->show();
    QApplication::setActiveWindow(w);
    type("     1");
    w->txtPayor->setText("PAT PAYOR");
    w->txtChecknum->setText("CASH");
    leave(w->txtAmount, Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->txtAmount);
    w->txtAmount->clear();
    QTest::keyClicks(w->txtAmount, "1,5");
    // The box takes the comma as typed; it is the check on leaving that refuses the text, not the
    // typing.
    EXPECT_EQ(w->txtAmount->text(), "1,5");
    boxes.then(Answer::Ok);
    // A real key press, so the focus travels the same way as for the collector. The events are
    // then run so that the focus has settled before it is tested.
    QTest::keyClick(w->txtAmount, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Payment Amount"});
    EXPECT_EQ(QApplication::focusWidget(), w->txtAmount);
    EXPECT_EQ(w->txtAmount->text(), "1,5");

    boxes.clear();
    boxes.then(Answer::Ok);
    // Accept checks the amount for itself, without relying on the box having been left properly,
    // and does so before asking for confirmation.
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Payment Amount"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PCReceipt"), 0);
    EXPECT_EQ(w->txtAmount->text(), "1,5");
}

// A flat amount stored beyond what the program holds: the window opens and
// shows the bill, Accept refuses in words naming that amount, stores nothing
// and the window goes on. A real-estate millage beyond the bound is no rate a
// per capita receipt uses: the payment is received.
TEST_F(PCWindow, AFlatAmountStoredBeyondTheRangeIsRefusedInWordsAndARealEstateMillageIsNone)
{
    addStandardBill();
    // District 14 is the one whose rates the standard bill's receipt uses.
    db::exec("UPDATE Millfile SET TPC = 1e23 WHERE District = '14'");
    ASSERT_TRUE(open());
    type("     1");
    EXPECT_TRUE(w->billOnScreen());
    payor("PAT PAYOR", "CASH", "$29.40");
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    // One message means the refusal came before the confirmation question.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Per Capita Rate stored in the tax database (1e+23) is not an amount"))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].endsWith("Payment NOT received."));
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 0);
    EXPECT_TRUE(w->billOnScreen());

    // The bill is not looked up again, so the second Accept succeeds only because it reads the
    // rates afresh. TMR is now the value out of range, and it must not stop the payment.
    db::exec("UPDATE Millfile SET TPC = 10, TMR = 99999999 WHERE District = '14'");
    boxes.clear();
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment Received"}));
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 1);
}

TEST_F(PCWindow, APayorCityPastedOnTwoLinesIsStoredOnOne)
{
    addStandardBill();
    open();
    w->show();
    QApplication::setActiveWindow(w);
    type("     1");
    payor("PAYOR", "100", "$29.40");
    QApplication::clipboard()->setText("LINE1\nLINE2");
    // Pasted through the keyboard shortcut, and the next field filled by insert(), so both ways in
    // are seen to turn a line break or a tab into one space.
    QTest::keyClick(w->txtPCity, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtPCity->text(), "LINE1 LINE2");
    w->txtPAddr2->insert("BOX\t7");
    EXPECT_EQ(w->txtPAddr2->text(), "BOX 7");

    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    const db::Row r = row("SELECT * FROM PCReceipt");
    EXPECT_EQ(r.text("PCity").trimmed(), "LINE1 LINE2");
    EXPECT_EQ(r.text("PAddr2").trimmed(), "BOX 7");
}

TEST_F(PCWindow, TheCopiesPromptAndAMissingPrinterLeaveThePaymentStored)
{
    addStandardBill();
    open();
    w->chkPrintReceipt->setChecked(true);
    type("     1");
    payor("PAYOR", "100", "$29.40");
    // An empty entry asks whether to cancel, and No returns to the prompt. "x" is not numeric, 10
    // and -1 fall outside 0 to 9, and 2.5 is taken as 2. The last two answers close the missing
    // printer message and "Payment Received".
    boxes.then(Answer::Yes)
        .thenInput("").then(Answer::No)
        .thenInput("x").then(Answer::Ok)
        .thenInput("10").then(Answer::Ok)
        .thenInput("-1").then(Answer::Ok)
        .thenInput("2.5").then(Answer::Ok)
        .then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Enter the number of receipts to print:",
                                          "Are you sure you want to cancel the printing of this receipt?",
                                          "Enter the number of receipts to print:", "Number Of Receipts Must Be Numeric.",
                                          "Enter the number of receipts to print:",
                                          "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                          "Enter the number of receipts to print:",
                                          "Invalid Number Of Receipts. Number must be between 0 and 9.",
                                          "Enter the number of receipts to print:", "There is currently no receipt printer assigned.",
                                          "Payment Received"}));
    EXPECT_EQ(shared().gCopies, 2);
    // Printing is apart from storing: with no printer assigned, the receipt and the bill's flag
    // still stand.
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 1);
    EXPECT_EQ(bill().text("TPayFlag"), "D");
}

TEST_F(PCWindow, ACounterAtItsLimitWritesNothingAndKeepsTheBill)
{
    addStandardBill();
    // The largest signed 32-bit number, so no next receipt number can be taken.
    db::exec("UPDATE tbl_ReceiptNum SET ReceiptNumCombined = 2147483647");
    open();
    type("     1");
    payor("PAYOR", "100", "$29.40");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    // The failure comes after the collector has confirmed, yet neither the receipt nor the bill's
    // flag may be written, and the bill stays up.
    EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 0);
    EXPECT_EQ(bill().text("CPayFlag"), " ");
    EXPECT_TRUE(w->billOnScreen());
}

TEST_F(PCWindow, AHandOverLoadsTheBillPickedAmongThoseSharingANumber)
{
    addStandardBill();
    // No billNo is given, so this bill gets the same default number as the first; the control
    // number is what tells them apart.
    t->addPCBill({.control = "00002002", .scBillNo = "200002", .name = "SECOND RESIDENT", .faces = {{"SPerCapita", d(5)}}});
    open();
    // Both values must be set before the hand-over, which reads them to choose among the bills
    // sharing the number. The test takes the flag down again itself.
    shared().gPCFromQuery = true;
    shared().gSelectedControl = "00002002";
    w->handOverBill(false, "     1");
    shared().gPCFromQuery = false;
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtName->text(), "SECOND RESIDENT");
    // Passing false hands the number over as a county bill's.
    EXPECT_TRUE(w->optCountyBill->isChecked());
}
