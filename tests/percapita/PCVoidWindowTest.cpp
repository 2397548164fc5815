// The per capita void window: the boxes it shows by the per capita rates,
// the look-up with its messages and the tendered line, its Accept rule, and
// the void it asks for.
#include "percapita/PCFixture.h"
#include "percapita/frmPCVoidReceipt.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using ui::Answer;

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Drives the void window through its fields and slots, with the message boxes answered from a
// script. An answer has to be queued before the call that brings its box up, since the call does
// not return until the box is answered.
class PCVoidWindow : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        // The window offers this day, 04/22/2024, as the void date.
        Clock::setFixed(QDateTime(QDate(2024, 4, 22), QTime(10, 0)));
        test::PCBill b = standardBill();
        // The township and school flags match those of the receipts made below, so a void has
        // something to clear on the bill.
        b.tPayFlag = "D";
        b.sPayFlag = "D";
        t->addPCBill(b);
    }
    void TearDown() override
    {
        // The window goes before the database it works on is torn down. If it has already deleted
        // itself the QPointer is null, and deleting null does nothing.
        delete w.data();
        // No event loop runs here to carry out a deleteLater, so pending deletions are forced
        // while the database is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PCDb::TearDown();
    }
    // The nets are 10.00 - .20 = 9.80 for each of the two township taxes and 5.00 - .10 = 4.90 for
    // the school: 19.60 + 4.90 = 24.50 in all. An overage is added to the amount tendered, not to
    // that total.
    static db::Row receipt(const QString& recnum, Money overage = Money())
    {
        return test::addReceipt({.recnum = recnum, .control = "00002001", .rDate = QDate(2024, 4, 15),
                                 .amounts = {{"TPerCapita", d(10)}, {"DTPerCapita", d(0, -20)}, {"TOccupation", d(10)},
                                             {"DTOccupation", d(0, -20)}, {"SPerCapita", d(5)}, {"DSPerCapita", d(0, -10)},
                                             {"Overage", overage}},
                                 .flags = {{"TPayFlag", "D"}, {"SPayFlag", "D"}}},
                                TaxKind::PerCapita);
    }
    void open() { w = new frmPCVoidReceipt; }
    // Setting the text is enough: the window looks a full number up as it changes, without the box
    // being left.
    void lookUp(const QString& recnum) { w->txtRecnum->setText(recnum); }

    ScriptedMessages boxes;
    QPointer<frmPCVoidReceipt> w;
};

} // namespace

TEST_F(PCVoidWindow, TheCountyBoxesFollowItsPerCapitaAndOccupationRates)
{
    // The county's real-estate millages say nothing of its per capita taxes.
    db::exec("UPDATE Millfile SET SMR = 5.5, S1MR = 0.25, SPC = 5, SMO = 0 WHERE District = '00'");
    open();
    // isHidden tells whether the box itself was hidden, which can be read although the window is
    // never shown. isVisible would be false for every box here.
    EXPECT_FALSE(w->txtCPerCapita->isHidden());
    // The county's occupation rate is 0, so its box and label go, while the township's occupation
    // box stays: each body follows its own rates.
    EXPECT_TRUE(w->txtCOccupation->isHidden());
    EXPECT_TRUE(w->lblCOccuPation->isHidden());
    EXPECT_TRUE(w->txtTPerCapita2->isHidden());
    EXPECT_FALSE(w->txtTOccupation->isHidden());
    EXPECT_EQ(w->lblTDisbnum->text(), "Township Distribution #:");
    // With no receipt on the screen there is nothing to accept or query.
    EXPECT_FALSE(w->cmdAccept->isEnabled());
    EXPECT_FALSE(w->cmdQuery->isEnabled());
}

TEST_F(PCVoidWindow, ALookUpShowsTheReceiptAndItsOwnTenderedLine)
{
    receipt("202404150001", d(0, 50));
    receipt("202404150002");
    open();
    lookUp("202404150001");
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_TRUE(w->shownReceipt());
    EXPECT_EQ(w->txtControl->text(), "00002001");
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_EQ(w->txtTPerCapita->text(), "$9.80");
    EXPECT_EQ(w->txtTTotal->text(), "$19.60");
    EXPECT_EQ(w->txtSTotal->text(), "$4.90");
    EXPECT_EQ(w->txtTotal->text(), "$24.50");
    // 24.50 due and .50 over make the 25.00 tendered.
    EXPECT_EQ(w->txtAmount->text(), "$25.00");
    EXPECT_EQ(w->lblTendered->text(), "***  Overpayment of .50 tendered  ***");
    EXPECT_EQ(w->txtVDate->text(), "04/22/2024");
    // The void date was empty when the look-up ran: Accept waits for it to be left.
    EXPECT_FALSE(w->cmdAccept->isEnabled());
    // Leaving the void date runs its check, and with a valid date and a receipt shown Accept
    // becomes available.
    w->txtVDate_LostFocus();
    EXPECT_TRUE(w->cmdAccept->isEnabled());

    // The next receipt, without an over- or underpayment, shows no tendered line.
    lookUp("202404150002");
    // The overage of the receipt before must not linger: the amount is back to the total and the
    // line is empty.
    EXPECT_EQ(w->txtAmount->text(), "$24.50");
    EXPECT_EQ(w->lblTendered->text(), "");
    // This time the void date was already filled in when the look-up ran, so Accept needs no
    // further step.
    EXPECT_TRUE(w->cmdAccept->isEnabled());
}

TEST_F(PCVoidWindow, AcceptVoidsTheReceiptShownWithAReasonAndAVoidDate)
{
    receipt("202404150001");
    // Key 202400 marks the refund as not distributed, so the look-up warns that it will go with
    // the void.
    db::insert("PCRefund", {{"Control", "00002001"}, {"RecNum", "202404150001"}, {"RecNumID", 1}, {"DisbNum", "202400"},
                            {"Refund", d(1).toVariant()}});
    open();
    boxes.then(Answer::Ok);
    lookUp("202404150001");
    EXPECT_EQ(boxes.texts(), QStringList{"There are refunds with this receipt. Refunds will be removed."});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);

    boxes.clear();
    boxes.then(Answer::Ok);
    // Calling the slot directly passes over the button's state, so Accept has to check the reason
    // and the date by itself.
    w->cmdAccept_Click();   // enabled or not, the rules stand
    EXPECT_EQ(boxes.texts(), QStringList{"Reason must be specified"});
    EXPECT_EQ(boxes.last()->title, "Enter Reason");

    boxes.clear();
    boxes.then(Answer::Ok);
    w->txtReason->setText("CHECK RETURNED - PAYOR'S BANK");
    // April has 30 days, so this is well formed but no date. Setting the text does not run the
    // check made on leaving the box; Accept makes it again.
    w->txtVDate->setText("04/31/2024");
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Date Voided"});

    boxes.clear();
    boxes.then(Answer::Ok);
    // A day before the clock's 04/22, so the stored date below proves that the typed one is used.
    w->txtVDate->setText("04/20/2024");
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Voided"});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    // A successful void clears the screen, so a second Accept cannot act on the same receipt.
    EXPECT_FALSE(w->shownReceipt());
    EXPECT_EQ(w->txtRecnum->text(), "");

    const db::Row v = row("SELECT * FROM PCVoidReceipt");
    // The face is negated, not the net: -10.00, although the window shows 9.80.
    EXPECT_EQ(v.money("TPerCapita"), d(-10));
    EXPECT_EQ(v.text("Reason"), "CHECK RETURNED - PAYOR'S BANK");
    EXPECT_EQ(v.value("VDate").toString(), "2024-04-20");
    EXPECT_EQ(bill().text("TPayFlag"), " ");
    EXPECT_EQ(bill().text("SPayFlag"), " ");
    EXPECT_EQ(count("SELECT count(*) FROM PCRefund"), 0);

    // Looked up again: refused with the void date.
    boxes.clear();
    boxes.then(Answer::Ok);
    lookUp("202404150001");
    // The message gives the void date typed, 04/20, and not the 04/22 on which the void was made.
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Has Already Been Voided on 04/20/2024"});
    EXPECT_FALSE(w->shownReceipt());
}

TEST_F(PCVoidWindow, RefusalsOfTheLookUpAndOfAReceiptVoidedSinceIt)
{
    receipt("202404150001");
    // Key 202401 marks the refund as distributed. That is a warning with a Critical icon, not a
    // refusal: the receipt stays on the screen and can still be voided.
    db::insert("PCRefund", {{"Control", "00002001"}, {"RecNum", "202404150001"}, {"RecNumID", 1}, {"DisbNum", "202401"},
                            {"Refund", d(1).toVariant()}});
    open();
    boxes.then(Answer::Ok);
    lookUp("202404159999");
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Number Not On File"});

    boxes.clear();
    boxes.then(Answer::Ok);
    lookUp("202404150001");
    EXPECT_EQ(boxes.texts(), QStringList{"There are DISTRIBUTED REFUNDS with this receipt. Refunds will NOT be removed."});
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);

    // Voided from elsewhere after the look-up: the void refuses it.
    db::insert("PCVoidReceipt", {{"Recnum", "202404150001"}, {"VDate", db::dateParam(QDate(2024, 4, 21))}});
    boxes.clear();
    boxes.then(Answer::Ok);
    // The look-up has already filled in the void date, so the reason is all Accept still needs to
    // get as far as the void itself.
    w->txtReason->setText("X");
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Receipt Has Already Been Voided on 04/21/2024"});
    // The one row is the one inserted above; the refused void added none and left the bill's flag
    // alone.
    EXPECT_EQ(count("SELECT count(*) FROM PCVoidReceipt"), 1);
    EXPECT_EQ(bill().text("TPayFlag"), "D");
}

TEST_F(PCVoidWindow, AReceiptWhoseBillIsGoneOrBrokenSaysSo)
{
    // No bill has this control number. The receipt is shown all the same, since it can be voided
    // without a bill to change.
    test::addReceipt({.recnum = "202404150003", .control = "99999999", .amounts = {{"SPerCapita", d(5)}},
                      .flags = {{"SPayFlag", "F"}}},
                     TaxKind::PerCapita);
    open();
    boxes.then(Answer::Ok);
    lookUp("202404150003");
    EXPECT_EQ(boxes.texts(), QStringList{"The bill of this receipt is not on file. Voiding the receipt will change no bill."});
    EXPECT_TRUE(w->shownReceipt());

    // The flag promises an adjustment row that is not there. Unlike a missing bill, this closes
    // the window.
    db::exec("UPDATE PCMaster SET AdjFlag = 'A'");
    receipt("202404150004");
    boxes.clear();
    boxes.then(Answer::Ok);
    lookUp("202404150004");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    // The window may close through a queued call, which processEvents runs. That does not carry
    // out deferred deletions here, so they are sent separately before the pointer is checked.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(PCVoidWindow, APressReleasedOffAButtonLeavesTheChecksWorking)
{
    receipt("202404150001");
    open();
    w->show();
    // Focus changes reach the boxes only in an active window.
    QApplication::setActiveWindow(w);
    lookUp("202404150001");
    // leave() moves the focus to the widget named, away from the one that had it. Here the void
    // date receives it.
    leave(w->txtVDate, Qt::TabFocusReason);
    w->txtVDate->setText("13/45/2024");
    // Pressed on Exit and released off it: no click, and no date check on the way out.
    leave(w->cmdExit, Qt::MouseFocusReason);
    EXPECT_TRUE(boxes.boxes().empty());
    // Nothing stays set: leaving the void date by the keyboard checks it.
    leave(w->txtVDate, Qt::MouseFocusReason);
    // Queued only now: until this point no box may come up, and the next step must bring up
    // exactly one.
    boxes.then(Answer::Ok);
    leave(w->txtReason, Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid Date Voided"});
}
