/*
 * Drives the Receive Payment window through its widgets and slots, then checks the widgets, the
 * message boxes and the database rows that result. A test usually stores bills first, opens the
 * window, types a bill number to load the bill, fills in payor, check number and amount, and calls
 * the accept slot. Answers to message boxes are queued in `boxes` before the call that raises
 * them, in the order the questions come. The fixture's bill number 101 totals $573.30 at discount
 * on 04/15/2024, and most amounts below are derived from that figure. Window, message script and
 * database state carry over between the steps of a test, so later steps rely on what earlier ones
 * left behind.
 */
#include "support/InterruptedWrites.h"
#include "core/SharedState.h"
#include "realestate/PaymentWindowFixture.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmRERefund.h"
#include "support/ScriptedMessages.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using ui::Answer;

TEST_F(ReceivePaymentWindow, LoadShowsTheInstallationAndWaitsForABill)
{
    // Needs no stored bill: what is checked here comes from the installation's settings and the
    // fixed date alone.
    open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Receive Payment");
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_FALSE(w->txtDate->isEnabled());
    EXPECT_TRUE(w->optCountyBill->isChecked());   // the school bills go out on 07/01
    EXPECT_EQ(w->lblCPeriod->text(), "DISCOUNT");
    EXPECT_EQ(w->lblSPeriod->text(), "DISCOUNT");
    EXPECT_EQ(w->amountLabels[1]->text(), "Library:");
    EXPECT_EQ(w->amountLabels[3]->text(), "Township:");
    EXPECT_EQ(w->amountLabels[4]->text(), "Fire:");
    EXPECT_TRUE(w->txtSpecFace[2]->isHidden());
    EXPECT_TRUE(w->txtSch1Face->isHidden());
    EXPECT_TRUE(w->chkCounty->isChecked());
    EXPECT_TRUE(w->chkSchool->isChecked());
    // With no bill loaded there is nothing to pay, so the payment fields and buttons stay
    // disabled. The object name in the failure text tells which widget broke the rule.
    for (QWidget* x : std::initializer_list<QWidget*>{w->chkCounty, w->txtPayor, w->txtChecknum, w->txtAmount, w->cmdAccept,
                                                      w->cmdPaymentInfo, w->cmdPrevPayor, w->cmdQuery, w->cmdComments})
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    EXPECT_EQ(w->cboPState->count(), 3);
    EXPECT_FALSE(w->chkPrintReceipt->isChecked());

    // The school bills are out: the school bill number is the one typed.
    delete w.data();
    // The mailing date is set to the same day as the date credited, so this pins the boundary: on
    // the mailing day itself the school bills already count as out. The first window is deleted
    // beforehand because the choice is checked on a freshly opened one.
    setMillfile({{"LateMailDate", "2024-04-15"}});
    open();
    EXPECT_TRUE(w->optSchoolBill->isChecked());
}

TEST_F(ReceivePaymentWindow, TheSixthCharacterLooksTheBillUp)
{
    // The body totals add up to the grand total: county 112.70 + municipality 68.60 + school
    // 392.00 = 573.30. The county face of 100.00 less 2% shows as 98.00, and the same discount
    // turns the other lines into the cents seen here.
    bill();
    open();
    // Bill numbers are stored right-aligned in six characters, so three blanks and three digits
    // fill the box and start the lookup without the box being left.
    type("   101");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtName->text(), "DOE JOHN");
    EXPECT_EQ(w->txtControl->text(), "00001234");
    EXPECT_EQ(w->txtCounty->text(), "$98.00");
    EXPECT_EQ(w->txtC1Face->text(), "$9.80");
    EXPECT_EQ(w->txtCTotal->text(), "$112.70");
    EXPECT_EQ(w->txtTTotal->text(), "$68.60");
    EXPECT_EQ(w->txtSTotal->text(), "$392.00");
    EXPECT_EQ(w->txtTotal->text(), "$573.30");
    EXPECT_EQ(w->txtAmount->text(), "$573.30");
    EXPECT_EQ(w->txtAssTotal->text(), "50000");
    // While a bill is on screen its number cannot be edited. A further lookup goes through
    // clearing the screen, as below.
    EXPECT_FALSE(w->txtBillNo->isEnabled());
    EXPECT_FALSE(w->cmdQuery->isEnabled());
    EXPECT_TRUE(w->cmdAccept->isEnabled());
    EXPECT_TRUE(w->lblPaymentReceived->isHidden());
    EXPECT_TRUE(w->fraInstallments->isHidden());

    // A shorter number is looked up when the box is left, written as stored.
    w->cmdClearScreen_Click();
    type("101");
    EXPECT_FALSE(w->billOnScreen());
    // The slot is called directly because the window is not shown here and focus does not really
    // move. The three digits are padded to the stored form before the search.
    w->txtBillNo_LostFocus();
    EXPECT_EQ(w->txtBillNo->text(), "   101");
    EXPECT_TRUE(w->billOnScreen());
}

// Enter in this box suppresses the lookup that leaving it would otherwise do, and the suppression
// lasts until another key arrives there.
TEST_F(ReceivePaymentWindow, EnterInTheBillBoxKeepsItFromLookingUp)
{
    bill();
    open();
    w->txtBillNo->setText("101");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w->txtBillNo, &enter);
    w->txtBillNo_LostFocus();
    EXPECT_FALSE(w->billOnScreen());
    // Another key restores the lookup; letters arrive in capitals.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // It is this key event that lifts the suppression, since `setText` sends no key press. The
    // result has four characters, too short to trigger the six-character lookup by itself.
    QApplication::sendEvent(w->txtBillNo, &a);
    EXPECT_EQ(w->txtBillNo->text(), "101A");
    w->txtBillNo->setText("101");
    w->txtBillNo_LostFocus();
    EXPECT_TRUE(w->billOnScreen());
}

TEST_F(ReceivePaymentWindow, BillsThatCannotTakeAPayment)
{
    // Three different flags on the three bodies show that D, F and P all count as paid. Bill 102
    // carries X on all three, which gives the exoneration message instead.
    bill({{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", "P"}, {"TaxClaimFlag", "Y"}});
    bill({{"BillNo", "   102"}, {"Control", "00000102"}, {"CPayFlag", "X"}, {"TPayFlag", "X"}, {"SPayFlag", "X"}});
    receipt("202404100001", {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", "P"}, {"County", 100}});
    open();
    struct Case { QString bill, text, title; };
    for (const Case& c : {Case{"   999", "Bill Number Not On File", "Receive Payment"},
                          Case{"   101", "This Account has already been paid in full. You cannot receive a payment on this account.", "Receive A Payment"},
                          Case{"   102", "This tax bill has been exonerated. You cannot receive a payment on this account.", "Receive A Payment"}}) {
        boxes.clear();
        boxes.then(Answer::Ok);
        type(c.bill);
        // Comparing the whole list, not just the last text, also proves that no second message
        // came up.
        ASSERT_EQ(boxes.texts(), QStringList{c.text}) << c.bill.toStdString();   // the tax-claim warning is not shown for a paid bill
        EXPECT_EQ(boxes.last()->title, c.title);
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
        EXPECT_FALSE(w->billOnScreen());
        // A refused bill leaves the box empty and enabled, so the next number can be typed at
        // once. The loop itself depends on this, as it does not clear the screen between cases.
        EXPECT_EQ(w->txtBillNo->text(), "");
        EXPECT_TRUE(w->txtBillNo->isEnabled());
    }
}

TEST_F(ReceivePaymentWindow, TaxClaimWarningAndPartlyPaidBill)
{
    // Only the county is paid, so the bill can still be loaded. The tax-claim warning must be
    // acknowledged first but does not stop the lookup.
    bill({{"CPayFlag", "D"}, {"TaxClaimFlag", "Y"}});
    receipt("202404100001", {{"CPayFlag", "D"}, {"County", 100}, {"DCounty", -2}});
    open();
    boxes.then(Answer::Ok);
    type("   101");
    EXPECT_EQ(boxes.texts(), QStringList{"There may be outstanding delinquent taxes due on this account. Please contact the Tax Claim Bureau"});
    EXPECT_TRUE(w->billOnScreen());
    EXPECT_FALSE(w->lblPaymentReceived->isHidden());
    EXPECT_FALSE(w->chkCounty->isEnabled());
    EXPECT_FALSE(w->chkCounty->isChecked());
    EXPECT_TRUE(w->chkTwp->isEnabled());
    // 68.60 + 392.00 = 460.60. The paid county share of 112.70 is left out of the suggested
    // amount.
    EXPECT_EQ(w->txtAmount->text(), "$460.60");   // municipality and school only

    // The county stays unticked for the next bill.
    w->cmdClearScreen_Click();
    EXPECT_FALSE(w->chkCounty->isChecked());
}

TEST_F(ReceivePaymentWindow, AnIncompleteAdjustmentClosesTheWindow)
{
    // The bill is flagged as adjusted but has no adjustment row to go with it. The window refuses
    // to work on such a bill and closes after one critical message.
    bill({{"AdjFlag", "A"}});
    open();
    boxes.then(Answer::Ok);
    type("   101");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    // No event loop runs in the test, so a deletion posted by the window would stay pending.
    // Sending the deferred deletes by hand carries it out, and the guarded pointer `w` then
    // becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(ReceivePaymentWindow, AdjustedBillShowsItsLastVersion)
{
    bill({{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    adjustment(1, {{"County", "90"}, {"DCounty", "88.20"}});
    // Number 2 is left out on purpose: the version shown is the one numbered 3, not a count of the
    // rows, and its 78.40 must win over the 88.20 of number 1.
    adjustment(3, {{"County", "80"}, {"DCounty", "78.40"}});
    address(1, {{"Name", "NEW OWNER"}});
    open();
    type("   101");
    EXPECT_EQ(w->txtAdjNo->text(), "3");
    EXPECT_EQ(w->txtCounty->text(), "$78.40");
    // The name comes from the address change row, although the label for address changes stays
    // hidden.
    EXPECT_EQ(w->txtName->text(), "NEW OWNER");
    EXPECT_FALSE(w->lblAdjustment->isHidden());
    EXPECT_TRUE(w->lblAddressChange->isHidden());
}

TEST_F(ReceivePaymentWindow, AcceptStoresThePaymentAndClearsTheScreen)
{
    bill();
    // The first value becomes the end of the receipt number, the second the end of the combined
    // number: 41 gives 20240415 + 0041, and 1000 gives 20240415 + 00001000. After the payment the
    // first counter must stand at 42.
    setCounters(41, 1000);
    open();
    w->chkPrintReceipt->setChecked(true);
    type("   101");
    w->chkSchool->setChecked(false);
    // Without the school's 392.00 the amount falls from 573.30 to 112.70 + 68.60 = 181.30.
    EXPECT_EQ(w->txtAmount->text(), "$181.30");
    // Single letters are shortcuts that are expanded when the field is left. "o" fills in the
    // owner's name and address from the bill, and "c" with blanks around it becomes CASH.
    w->txtPayor->setText("o");
    w->txtPayor_LostFocus();
    EXPECT_EQ(w->txtPayor->text(), "DOE JOHN");
    EXPECT_EQ(w->txtPAddr1->text(), "12 MAIN ST");
    EXPECT_EQ(w->cboPState->currentText(), "PA");
    w->txtChecknum->setText(" c ");
    w->txtChecknum_LostFocus();
    EXPECT_EQ(w->txtChecknum->text(), "CASH");
    w->txtAmount->setText("181.3");
    w->txtAmount_LostFocus();
    EXPECT_EQ(w->txtAmount->text(), "$181.30");

    // The amount equals the total due, so only the confirmation and the closing message appear,
    // with no question about an overage, underage or refund between them.
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Payment Received"}));
    EXPECT_EQ(boxes.boxes()[0].title, "Receive Payment");
    EXPECT_EQ(boxes.boxes()[0].icon, ui::Icon::Question);
    EXPECT_EQ(boxes.boxes()[1].icon, ui::Icon::None);

    const db::Row r = onlyReceipt();
    EXPECT_EQ(r.text("Recnum"), "202404150041");
    EXPECT_EQ(r.text("RecnumCombined"), "2024041500001000");
    EXPECT_EQ(r.text("CPayFlag"), "D");
    EXPECT_EQ(r.text("TPayFlag"), "D");
    // The school was unticked, so its flag stays blank and its amount zero on the receipt, and the
    // bill's own school flag is untouched as well.
    EXPECT_EQ(r.text("SPayFlag"), " ");
    // Face and discount are stored apart: 100 and -2, which together make the 98.00 shown on
    // screen.
    EXPECT_EQ(r.money("County"), Money::dollars(100));
    EXPECT_EQ(r.money("DCounty"), Money::dollars(-2));
    EXPECT_EQ(r.money("School"), Money());
    EXPECT_EQ(r.text("Payor"), "DOE JOHN");
    EXPECT_EQ(r.text("Checknum"), "CASH");
    EXPECT_EQ(r.date("RDate"), QDate(2024, 4, 15));
    EXPECT_EQ(r.integer("AdjNo"), 0);
    const db::Row m = master();
    EXPECT_EQ(m.text("CPayFlag"), "D");
    EXPECT_EQ(m.text("TPayFlag"), "D");
    EXPECT_EQ(m.text("SPayFlag"), " ");
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("REReceiptNum"), 42);

    // Back to waiting for a bill, keeping the date, the print tick and the body ticks.
    EXPECT_FALSE(w->billOnScreen());
    EXPECT_EQ(w->txtBillNo->text(), "");
    EXPECT_EQ(w->txtPayor->text(), "");
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_TRUE(w->chkPrintReceipt->isChecked());
    EXPECT_FALSE(w->chkSchool->isChecked());
    EXPECT_TRUE(w->chkCounty->isChecked());

    // The previous payor and check number outlive the screen.
    bill({{"BillNo", "   102"}, {"Control", "00000102"}});
    // The ticks left from the last payment and the emptied fields carry into this bill. The two
    // buttons together must bring back the payor and the check number although the screen was
    // cleared after the payment.
    type("   102");
    w->cmdPrevPayor_Click();
    w->cmdPrevComments_Click();
    EXPECT_EQ(w->txtPayor->text(), "DOE JOHN");
    EXPECT_EQ(w->txtPCity->text(), "QUARNE");
    EXPECT_EQ(w->txtChecknum->text(), "CASH");
}

// One window serves the whole table. That works only because a refusal keeps the bill on screen,
// which the loop checks after each case before moving to the next.
TEST_F(ReceivePaymentWindow, RefusalsBeforeAnythingIsWritten)
{
    bill();
    open();
    type("   101");
    struct Case {
        std::function<void()> setUp;
        QStringList texts;
        QString title;
    };
    // Cases run in order of the checks. The first fills in no payor, so its message shows that the
    // ticks are judged before the payor. Amounts sit around the $1.00 tolerance on a total of
    // 573.30: 572.29 is short by 1.01 and refused, 572.30 and 574.30 are exactly 1.00 off and lead
    // to a question, and 574.31 is over by 1.01 and becomes a refund.
    const std::vector<Case> cases{
        {[&] { w->chkCounty->setChecked(false); w->chkTwp->setChecked(false); w->chkSchool->setChecked(false); },
         {"County, Twp/Boro/City and/or School Payment must be checked"}, "Receive Payment"},
        {[&] { payor("", "1", "$573.30"); }, {"Payor Must Be Specified"}, "Enter Payor"},
        {[&] { payor("ME", " ", "$573.30"); }, {"Check Number/Cash Must Be Specified"}, "Enter Check Number"},
        {[&] { payor("ME", "1", "abc"); }, {"Invalid Payment Amount"}, "Enter Payment Amount"},
        {[&] { payor("ME", "1", "0.00"); }, {"Payment Amount Must Be Greater Than Zero"}, "Enter Payment Amount"},
        {[&] { payor("ME", "1", "-5"); }, {"Payment Amount Must Be Greater Than Zero"}, "Enter Payment Amount"},
        {[&] { payor("ME", "1", "$573.30"); boxes.then(Answer::No); }, {"Are you sure you want to receive this payment?", "Payment NOT received."}, "Receive Payment"},
        {[&] { payor("ME", "1", "$572.29"); boxes.then(Answer::Yes); },
         {"Are you sure you want to receive this payment?", "Payment must be within $1.00 of total due."}, "Receive Payment"},
        {[&] { payor("ME", "1", "$574.30"); boxes.then(Answer::Yes).then(Answer::No); },
         {"Are you sure you want to receive this payment?", "Do you want to apply an overage of  $1.00 ?", "Payment NOT applied."}, "Receive Payment"},
        {[&] { payor("ME", "1", "$572.30"); boxes.then(Answer::Yes).then(Answer::No); },
         {"Are you sure you want to receive this payment?", "Do you want to apply an underage of  -$1.00 ?", "Payment NOT applied."}, "Receive Payment"},
        {[&] { payor("ME", "1", "$574.31"); boxes.then(Answer::Yes).then(Answer::No); },
         {"Are you sure you want to receive this payment?", "Do you want to apply a refund of $1.01 ?", "Payment NOT applied."}, "Receive Payment"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The first case unticks all three bodies, so the ticks are restored here; otherwise the
        // later cases would stop at the same first message.
        w->chkCounty->setChecked(true);
        w->chkTwp->setChecked(true);
        w->chkSchool->setChecked(true);
        c.setUp();
        // Queued after `setUp`, because answers are used in order: the case's own Yes or No must
        // come first and this Ok closes the final message.
        boxes.then(Answer::Ok);
        w->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(boxes.last()->title, c.title) << c.texts.last().toStdString();
        // Also fails when an answer is left over, that is, when fewer boxes appeared than the case
        // planned.
        EXPECT_TRUE(boxes.planUsed()) << c.texts.last().toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
        EXPECT_EQ(master().text("CPayFlag"), " ");
        EXPECT_TRUE(w->billOnScreen());
    }
}

TEST_F(ReceivePaymentWindow, OverageAndUnderageAreStoredOnTheReceipt)
{
    bill();
    open();
    type("   101");
    // 574.30 - 573.30 = 1.00, just within the tolerance, so the difference goes to the Overage
    // column and Refund stays zero.
    payor("ME", "77", "$574.30");
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.boxes()[1].title, "Apply Overage");
    EXPECT_EQ(onlyReceipt().money("Overage"), Money::dollars(1));
    EXPECT_EQ(onlyReceipt().money("Refund"), Money());
}

TEST_F(ReceivePaymentWindow, ARefundOpensTheRefundWindowBeforePaymentReceived)
{
    bill();
    open();
    type("   101");
    // 600.00 - 573.30 = 26.70, far beyond the tolerance, so the payment goes by way of the refund
    // window.
    payor("ME", "77", "$600.00");
    // The refund window is modal: fill it when it shows.
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmRERefund*>(test::inFront());
        ASSERT_TRUE(refund);
        EXPECT_EQ(refund->txtRefundLeft->text(), "$26.70");
        EXPECT_EQ(refund->txtName->text(), "ME");
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    // The third Ok is used up inside the refund window, when the whole refund has been applied;
    // the fourth closes "Payment Received". The timer must be set before the click, since the
    // click does not return until the refund window is done.
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Do you want to apply a refund of $26.70 ?",
                                          "The total amount of the refund has been applied.", "Payment Received"}));
    const db::Row r = onlyReceipt();
    EXPECT_EQ(r.money("Refund"), Money::dollars(26, 70));
    EXPECT_EQ(r.money("Overage"), Money());
    const db::Row refund = row("SELECT * FROM TCRefund");
    // The refund is tied to its payment by the receipt number, so both rows must carry the same
    // one.
    EXPECT_EQ(refund.text("RecNum"), r.text("Recnum"));
    EXPECT_EQ(refund.money("Refund"), Money::dollars(26, 70));
    EXPECT_EQ(refund.text("DisbNum"), "202400");
}

// Fault: the refund row took the refund window's eight-character box, a cut
// copy of the bill's control number, so the refund named no bill.
TEST_F(ReceivePaymentWindow, TheRefundRowNamesItsBillByTheControlNumberAsStored)
{
    // Nine characters with a tab in the middle: one more than the box holds. A value taken from
    // the box would lose the final 4, so only the stored control number can pass the comparison
    // below.
    const QString control = QStringLiteral("0000\t1234");
    bill({{"Control", control}});
    open();
    type("   101");
    ASSERT_TRUE(w->billOnScreen());
    payor("ME", "77", "$600.00");
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmRERefund*>(test::inFront());
        ASSERT_TRUE(refund);
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.last()->text, "Payment Received");
    EXPECT_EQ(row("SELECT Control FROM TCRefund").text("Control").toStdString(), control.toStdString());
}

TEST_F(ReceivePaymentWindow, AFailedWriteTellsTheUserAndLeavesTheBillAsItWas)
{
    bill();
    setCounters(5, 6);
    open();
    type("   101");
    payor("ME", "77", "$573.30");
    // With the table gone, storing the receipt must fail after the user has confirmed, which puts
    // the failure inside the writing itself and not in the checks before it.
    db::exec("DROP TABLE TCReceipt");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.last()->text.startsWith("The payment could not be stored and was NOT received; the bill is unchanged."));
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(master().text("CPayFlag"), " ");
    // The counter still reads 5: a failed payment uses up no receipt number. The bill also stays
    // on screen so that the collector can try again.
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("REReceiptNum"), 5);
    EXPECT_TRUE(w->billOnScreen());
}

// Adds a bill payable in three installments of 40, or 44 with penalty. Each split divides an
// installment between county and municipality: 30 + 10 = 40, and 33 + 11 = 44.
class InstallmentWindow : public ReceivePaymentWindow {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the rows below are stored in what it prepares.
        ReceivePaymentWindow::SetUp();
        bill({{"Payment1", "40"}, {"Payment2", "40"}, {"Payment3", "40"}, {"PenPayment1", "44"}, {"PenPayment2", "44"}, {"PenPayment3", "44"}});
        // Only installments 1 and 2 get a split. The test for a missing split depends on the third
        // having none, so extending this loop would defeat it.
        for (int n = 1; n <= 2; ++n)
            split("E", n, 0, {{"County", "30"}, {"PCounty", "33"}, {"Twp", "10"}, {"PTwp", "11"}, {"Payment", "40"}, {"PenPayment", "44"}});
    }
};

TEST_F(InstallmentWindow, TickingInstallmentsFollowsTheRules)
{
    open();
    type("   101");
    EXPECT_FALSE(w->fraInstallments->isHidden());
    EXPECT_TRUE(w->fraLateInstallments->isHidden());
    EXPECT_EQ(w->panels[0].period->text(), "FACE");
    EXPECT_EQ(w->txtAmount->text(), "$573.30");      // the bodies in full until an installment is ticked

    // Ticking an installment replaces the full county and municipality amounts by the
    // installment's own: 40.00 + 392.00 = 432.00. The second one adds another 40.00.
    w->chkPay1->setChecked(true);
    EXPECT_TRUE(w->chkPay1->isChecked());
    EXPECT_EQ(w->txtAmount->text(), "$432.00");      // installment 1 and the school
    w->chkPay3->setChecked(true);
    EXPECT_FALSE(w->chkPay3->isChecked());           // needs installment 2
    w->chkPay2->setChecked(true);
    EXPECT_EQ(w->txtAmount->text(), "$472.00");

    // Unticking the county unticks its installments, as for the other bodies.
    w->chkCounty->setChecked(false);
    EXPECT_FALSE(w->chkPay1->isChecked());
    EXPECT_FALSE(w->chkPay2->isChecked());
    // With the installments gone, the municipality is due in full again: 68.60 + 392.00 = 460.60.
    EXPECT_EQ(w->txtAmount->text(), "$460.60");
    w->chkPay1->setChecked(true);
    EXPECT_FALSE(w->chkPay1->isChecked());           // the county must be ticked with its panel
}

TEST_F(InstallmentWindow, InstallmentPaymentWritesTheSplitAndFlags)
{
    open();
    type("   101");
    w->chkSchool->setChecked(false);
    w->chkPay1->setChecked(true);
    w->chkPay2->setChecked(true);
    // Two installments of 40.00 match the amount due exactly, so no question about a difference
    // comes up.
    payor("ME", "12", "$80.00");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Payment Received");
    const db::Row r = onlyReceipt();
    EXPECT_EQ(r.text("CPayFlag"), "I");
    EXPECT_EQ(r.text("TPayFlag"), "I");
    EXPECT_EQ(r.text("Pay1Flag"), "F");
    EXPECT_EQ(r.text("Pay2Flag"), "F");
    EXPECT_EQ(r.money("County"), Money::dollars(60));
    EXPECT_EQ(r.money("Payment2"), Money::dollars(40));
    const db::Row m = master();
    EXPECT_EQ(m.text("CPayFlag"), "I");
    EXPECT_EQ(m.text("Pay2Flag"), "F");
    EXPECT_EQ(m.text("Pay3Flag"), " ");

    // The next lookup keeps the county due (its third installment is unpaid) and offers installment 3.
    type("   101");
    EXPECT_TRUE(w->billOnScreen());
    EXPECT_TRUE(w->chkCounty->isEnabled());
    EXPECT_TRUE(w->chkPay3->isChecked());
    EXPECT_FALSE(w->chkPay1->isEnabled());
    EXPECT_EQ(w->panels[0].paid[0]->text(), "F");
}

TEST_F(InstallmentWindow, AMissingSplitIsReportedAndNothingIsWritten)
{
    open();
    type("   101");
    w->chkSchool->setChecked(false);
    w->chkPay1->setChecked(true);
    w->chkPay2->setChecked(true);
    w->chkPay3->setChecked(true);
    // 3 x 40.00 = 120.00, so the amount passes and the missing split alone stops the payment.
    payor("ME", "12", "$120.00");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Installment #3 of the early billing has no installment split on file, so it cannot be paid by "
                                  "installment. Nothing was written.");
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
    // Installment 1 does have a split, yet its flag stays blank: one missing split holds back the
    // whole payment, not just its own installment.
    EXPECT_EQ(master().text("Pay1Flag"), " ");
}

TEST_F(ReceivePaymentWindow, ANewDateCreditedMovesThePeriodsAndTheSameOneKeepsTheTender)
{
    bill();
    open();
    type("   101");
    // The window stood open into May: a date credited up to today is taken.
    Clock::setFixed(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
    // Opened and left as it was (typed again the same day included): the tender typed stays.
    w->txtAmount->setText("$25.00");
    for (const char* same : {"04/15/2024", "4/15/2024"}) {
        w->cmdDate_Click();
        w->txtDate->setText(same);
        w->txtDate_LostFocus();
        EXPECT_FALSE(w->txtDate->isEnabled());
        EXPECT_EQ(w->txtDate->text(), "04/15/2024");
        EXPECT_EQ(w->txtAmount->text(), "$25.00");
    }

    w->cmdDate_Click();
    EXPECT_TRUE(w->txtDate->isEnabled());
    w->txtDate->setText("5/1/2024");
    w->txtDate_LostFocus();
    EXPECT_EQ(w->txtDate->text(), "05/01/2024");
    EXPECT_FALSE(w->txtDate->isEnabled());
    // On 05/01 the county and municipality have left the discount period while the school has not:
    // 115.00 + 70.00 + 392.00 = 577.00, against 112.70 + 68.60 + 392.00 before.
    EXPECT_EQ(w->lblCPeriod->text(), "FACE");
    EXPECT_EQ(w->lblSPeriod->text(), "DISCOUNT");
    EXPECT_EQ(w->txtCounty->text(), "$100.00");
    EXPECT_EQ(w->txtAmount->text(), "$577.00");

    w->cmdDate_Click();
    w->txtDate->setText("13/45/2024");
    boxes.then(Answer::Ok);
    w->txtDate_LostFocus();
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Date Received"});
    EXPECT_EQ(boxes.last()->title, "Enter Date Received");
    // An invalid date leaves the box open for correction, and the periods of the last valid date
    // stay in force.
    EXPECT_TRUE(w->txtDate->isEnabled());
    EXPECT_EQ(w->lblCPeriod->text(), "FACE");
}

TEST_F(ReceivePaymentWindow, PaymentInfoShowsTheHistory)
{
    bill();
    open();
    type("   101");
    boxes.then(Answer::Ok);
    w->cmdPaymentInfo_Click();
    EXPECT_EQ(boxes.last()->text, "There have been no payments made on this account");
    EXPECT_EQ(boxes.last()->title, "Receive Payments");

    payor("ME", "12", "$573.30");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    // A bill paid in full is refused at lookup, so one body must be made due again before the
    // history can be shown.
    db::exec("UPDATE TCMaster SET SPayFlag = ' '");   // the school still due
    type("   101");
    boxes.clear();
    boxes.then(Answer::Ok);
    w->cmdPaymentInfo_Click();
    EXPECT_EQ(boxes.last()->title, "Payment Information");
    EXPECT_TRUE(boxes.last()->text.startsWith("The COUNTY portion of this bill has been paid in full at DISCOUNT."));
    // 112.70 + 68.60 = 181.30. The receipt still holds the school's payment, but the total leaves
    // out a body that the bill no longer flags as paid.
    EXPECT_TRUE(boxes.last()->text.endsWith("TOTAL PAID: $181.30"));
    EXPECT_FALSE(w->lblPaymentReceived->isHidden());
}

TEST_F(ReceivePaymentWindow, AQueryHandOverLooksTheBillUpOnce)
{
    bill({{"TaxClaimFlag", "Y"}});
    bill({{"Control", "00000777"}, {"Name", "OTHER OWNER"}});   // same bill number, other parcel
    open();
    shared().gREFromQuery = true;
    // Two bills share the number, so the number alone cannot decide. While the query flag is set,
    // the selected control number picks the bill. The flag is lowered by hand after each
    // hand-over.
    shared().gSelectedControl = "00000777";
    w->handOverBill(false, "   101");
    shared().gREFromQuery = false;
    // The other bill with this number carries the tax-claim flag. No warning here means it was not
    // looked up on the way.
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->txtName->text(), "OTHER OWNER");

    boxes.clear();
    shared().gREFromQuery = true;
    shared().gSelectedControl = "00001234";
    boxes.then(Answer::Ok);
    w->handOverBill(std::nullopt, "   101");
    shared().gREFromQuery = false;
    // Exactly one warning: a second lookup of the same bill would show it twice. This hand-over
    // also replaces a bill already on screen, without clearing first.
    EXPECT_EQ(boxes.texts(), QStringList{"There may be outstanding delinquent taxes due on this account. Please contact the Tax Claim Bureau"});
    EXPECT_EQ(w->txtName->text(), "DOE JOHN");
}

TEST_F(ReceivePaymentWindow, EnterAcceptsFromAnyField)
{
    bill();
    open();
    type("   101");
    payor("ME", "12", "$573.30");
    boxes.then(Answer::Yes).then(Answer::Ok);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // The key goes to the check number field, not to the button, so the payment is accepted only
    // if Enter takes effect from there.
    QApplication::sendEvent(w->txtChecknum, &enter);
    ASSERT_TRUE(test::pressesRun());
    ASSERT_FALSE(boxes.texts().isEmpty()) << "Enter in Check # pressed nothing";
    EXPECT_EQ(boxes.texts().last(), "Payment Received");
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 1);
}

TEST_F(StreetLightWindow, PartsPaidOneAfterTheOther)
{
    open();
    type("   101");
    ASSERT_FALSE(w->fraStLt->isHidden());
    w->chkCounty->setChecked(false);
    w->chkSchool->setChecked(false);
    // 68.60 for the municipality plus 6.86 for the street light, which is its face of 7.00 less
    // 2%.
    EXPECT_EQ(w->txtAmount->text(), "$75.46");
    w->optTwpOnly->setChecked(true);
    EXPECT_EQ(w->txtSpecFace[3]->text(), "$.00");
    EXPECT_EQ(w->txtTTotal->text(), "$68.60");
    EXPECT_EQ(w->txtAmount->text(), "$68.60");
    payor("ME", "12", "$68.60");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(onlyReceipt().money("S3Face"), Money());
    // T records that the municipality is paid without its street light. The next lookup reads it
    // to offer the street light alone, and paying that part blanks the flag again.
    EXPECT_EQ(master().text("StLtFlag"), "T");

    // The street light is still due, and only it.
    boxes.clear();
    type("   101");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_TRUE(w->optStLtOnly->isChecked());
    EXPECT_FALSE(w->optAll->isEnabled());
    EXPECT_FALSE(w->optTwpOnly->isEnabled());
    w->chkTwp->setChecked(true);
    // County and school are still unticked from the first payment, so the street light is the
    // whole amount.
    EXPECT_EQ(w->txtAmount->text(), "$6.86");
    payor("ME", "13", "$6.86");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Payment Received");
    EXPECT_EQ(master().text("StLtFlag"), " ");
    // The second receipt holds the street light at its face of 7, not the 6.86 paid, and nothing
    // for the municipality, which the first receipt already covers.
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt WHERE S3Face = 7 AND Twp = 0"), 1);

    // Now the municipality is settled.
    w->chkCounty->setChecked(true);
    type("   101");
    EXPECT_FALSE(w->chkTwp->isEnabled());
}

TEST_F(ReceivePaymentWindow, LeavingAFieldChecksItUnlessAButtonIsPressedWithTheMouse)
{
    bill();
    open();
    // Real focus changes are tested here, so the window must be shown and active for focus events
    // to reach its fields.
    w->show();
    QApplication::setActiveWindow(w);
    type("   101");
    auto leave = [](QWidget* to, Qt::FocusReason reason) {
        to->setFocus(reason);
        // Lets anything the focus change has posted run before the result is checked.
        QCoreApplication::processEvents();
    };
    leave(w->txtChecknum, Qt::TabFocusReason);
    w->txtChecknum->setText("ch");
    leave(w->txtAmount, Qt::TabFocusReason);
    EXPECT_EQ(w->txtChecknum->text(), "CHECK # ");

    // A button pressed with the mouse: the amount is not checked on the way out.
    w->txtAmount->setText("abc");
    // The reason passed with the focus decides: a mouse press on a button skips the check, so the
    // unreadable amount stays in the field without a message.
    leave(w->cmdPrevComments, Qt::MouseFocusReason);
    EXPECT_TRUE(boxes.boxes().empty());

    // Nothing stays set: leaving by the keyboard checks again.
    leave(w->txtAmount, Qt::TabFocusReason);
    boxes.then(Answer::Ok);
    leave(w->chkCounty, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Payment Amount"});
    // After the refusal the focus returns to the faulty field, although the Tab had already moved
    // it to the check box.
    EXPECT_EQ(QApplication::focusWidget(), w->txtAmount);
}

// A stored negative tolerance is judged as none, and its refusal says so; a
// stored rate beyond the rate bound stops the payment in words before
// anything is asked or stored.
TEST_F(ReceivePaymentWindow, ANegativeToleranceIsToldAsNoneAndAnUnheldRateStoresNothing)
{
    bill();
    db::exec("UPDATE Millfile SET Tolerance = -1.5 WHERE District = '21'");
    open();
    type("   101");
    // 1.00 under the total, which a tolerance of 1.00 would let through after a question. With a
    // stored -1.5 the limit counts as zero, so the payment is refused outright.
    payor("ME", "1", "$572.30");
    boxes.then(Answer::Yes).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Are you sure you want to receive this payment?", "Payment must be within $.00 of total due."}));

    // Changed while the bill is already on screen, so the accept step has to notice the rate
    // itself and cannot rely on what was checked at lookup.
    db::exec("UPDATE Millfile SET TMR = 99999999 WHERE District = '21'");
    payor("ME", "1", "$573.30");
    boxes.clear();
    boxes.then(Answer::Ok);
    w->cmdAccept_Click();
    // A single message means that the rate is judged even before the confirmation question.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database (99999999)"));
    EXPECT_TRUE(boxes.texts()[0].endsWith("Payment NOT received."));
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
    EXPECT_EQ(master().text("CPayFlag"), " ");
    EXPECT_TRUE(w->billOnScreen());
}

} // namespace


TEST_F(ReceivePaymentWindow, AcceptInterruptedAtAnyWriteTellsTheCollectorAndWritesNothing)
{
    bill();
    // The whole sequence, from opening the window to accepting, is handed over as one function so
    // that it can be repeated from the start. It returns the texts shown to the collector for
    // judging.
    test::everyWriteFailing([&] {
        boxes.clear();
        // Which messages appear depends on where the writing was interrupted, so the answers
        // cannot be queued in advance.
        boxes.answerUnplannedWithDefault();
        open();
        type("   101");
        payor("ME", "12", "$573.30");
        w->cmdAccept_Click();
        const QStringList told = boxes.texts();
        // The window is removed at the end so that the next run opens a fresh one, with nothing
        // left over from the interrupted payment.
        delete w.data();
        return told;
    });
}
