/*
 * Exercises the window that pays out an overpayment to one or more payees, in its real estate kind
 * and, through the base class pointer, its per capita kind. The window reads the receipt number
 * and amount from the shared state and the bill and addresses from a RefundSource. Each successful
 * apply writes one row and lowers what is left; at zero the dialog is accepted, and until then it
 * refuses to close. The tests set texts directly to reach the checks behind the button, and send
 * real keystrokes to reach the limits of the boxes.
 */
#include "core/SharedState.h"
#include "refunds/frmPCRefund.h"
#include "refunds/frmRERefund.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Prepares a 25.00 refund on a county bill. Tests change source or the shared amount before
// building a window, because the window takes them over when it is constructed.
class RERefundWindowTest : public PayDb {
protected:
    void SetUp() override
    {
        PayDb::SetUp();
        // Comes after the base setup and before the values below, which it would otherwise erase.
        resetSharedState();
        shared().gTaxYear = "2024";
        shared().gRefundRecnum = "202404150007";
        shared().gRefundAmount = Money::dollars(25);
        source.control = "00001234";
        source.map = "21-001-004";
        source.billNo = "   101";
        source.adjNo = "";
        source.payor = {"O'NEIL PAT", "1 ELM ST", "", "QUARNE", "PA", "17000", ""};
        source.owner = {"DOE JOHN", "12 MAIN ST", "APT 2", "QUARNE", "PA", "17000", "1234"};
    }
    std::vector<db::Row> rows() { return db::select("SELECT * FROM TCRefund ORDER BY RecNumID"); }
    // The refund window of a kind, shown and active, so that keys go where the collector's go.
    std::unique_ptr<frmRERefund> shown(bool perCapita)
    {
        std::unique_ptr<frmRERefund> w(perCapita ? new frmPCRefund(source) : new frmRERefund(source));
        w->show();
        QApplication::setActiveWindow(w.get());
        // Key events need an active window. The function returns a value, so the fatal ASSERT form
        // cannot be used here; callers assert isActiveWindow themselves.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    RefundSource source;
    ScriptedMessages messages;
};

TEST_F(RERefundWindowTest, WholeAmountToThePayorWithAReason)
{
    frmRERefund w(source);
    // The amount box starts with the whole refund, so a single payee needs just a reason.
    EXPECT_EQ(w.txtRefund->text(), "$25.00");
    EXPECT_EQ(w.txtRefundLeft->text(), "$25.00");
    EXPECT_EQ(w.txtAdjNo->text(), "0");
    EXPECT_EQ(w.txtName->text(), "O'NEIL PAT");
    EXPECT_EQ(w.cboState->currentText(), "PA");
    w.txtDesc1->setText("Overpaid");
    messages.then(ui::Answer::Ok);
    w.cmdApplyRefund_Click();
    EXPECT_EQ(messages.texts(), QStringList{"The total amount of the refund has been applied."});
    EXPECT_EQ(messages.last()->title, "Apply Refund");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text("RecNum"), "202404150007");
    EXPECT_EQ(r[0].integer("RecNumID"), 1);
    EXPECT_EQ(r[0].text("Name"), "O'NEIL PAT");
    EXPECT_EQ(r[0].money("Refund"), Money::dollars(25));
    EXPECT_EQ(r[0].text("DisbNum"), "202400");
    EXPECT_EQ(r[0].text("BillNo"), "   101");
    // A county bill leaves the school number as six blanks; an empty adjustment number is stored
    // as 0.
    EXPECT_EQ(r[0].text("SCBillNo"), "      ");
    EXPECT_EQ(r[0].integer("AdjNo"), 0);
    EXPECT_EQ(r[0].text("Map"), "21-001-004");
    EXPECT_EQ(r[0].date("RDate"), QDate(2024, 4, 15));
}

TEST_F(RERefundWindowTest, SplitAmongPayeesAndRefusals)
{
    // A school bill under adjustment 2, set before the window is built, so that the rows at the
    // end show SCBillNo and AdjNo filled.
    source.countyBill = false;
    source.billNo = "  5101";
    source.adjNo = "2";
    frmRERefund w(source);
    struct Refusal { QString amount, reason, text, title; };
    // One broken rule per case. The last has a valid amount, so that the blank reason is what gets
    // refused.
    for (const Refusal& r : {Refusal{"", "x", "Invalid Refund Amount", "Enter Refund Amount"},
                             Refusal{"abc", "x", "Invalid Refund Amount", "Enter Refund Amount"},
                             Refusal{"30", "x", "Refund Amount Cannot Be Greater Than Amount Left To Refund", "Enter Refund Amount"},
                             Refusal{"0", "x", "Refund Amount Must Be Greater Than Zero", "Enter Refund Amount"},
                             Refusal{"-5", "x", "Refund Amount Must Be Greater Than Zero", "Enter Refund Amount"},
                             Refusal{"10", "   ", "Reason for refund must be specified", "Enter Reason For Refund"}}) {
        messages.clear();
        messages.then(ui::Answer::Ok);
        // setText goes past the keystroke limits, so texts like "abc" and "-5" do reach the check
        // behind the button.
        w.txtRefund->setText(r.amount);
        w.txtDesc1->setText(r.reason);
        w.cmdApplyRefund_Click();
        EXPECT_EQ(messages.texts(), QStringList{r.text}) << r.amount.toStdString();
        EXPECT_EQ(messages.last()->title, r.title);
        EXPECT_EQ(messages.last()->icon, ui::Icon::Warning);
    }
    // Six refusals in a row have stored nothing.
    EXPECT_TRUE(rows().empty());

    // 3.333 of 25.00 (whole cents are kept), then the owner's address for the rest.
    messages.clear();
    // 3.333 becomes 3.33, and 25.00 - 3.33 leaves 21.67.
    w.txtRefund->setText("3.333");
    w.txtDesc1->setText("Duplicate payment");
    w.cmdApplyRefund_Click();
    // The real estate kind says nothing after a partial refund, whereas the per capita kind
    // reports what is left.
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(w.txtRefundLeft->text(), "$21.67");
    ASSERT_EQ(rows().size(), 1u);   // each payee is written as it is applied
    EXPECT_EQ(rows()[0].money("Refund"), Money::dollars(3, 33));
    EXPECT_EQ(w.txtRefund->text(), "");
    EXPECT_EQ(w.txtName->text(), "");
    EXPECT_EQ(w.txtDesc1->text(), "");

    // Applying emptied the payee boxes, so the second payee is filled in here.
    w.cmdDisplayOwnersAddress_Click();
    EXPECT_EQ(w.txtName->text(), "DOE JOHN");
    EXPECT_EQ(w.txtZipCode2->text(), "1234");
    w.txtRefund->setText("$21.67");
    w.txtDesc1->setText("Rest to owner");
    messages.then(ui::Answer::Ok);
    w.cmdApplyRefund_Click();
    EXPECT_EQ(messages.texts(), QStringList{"The total amount of the refund has been applied."});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].money("Refund"), Money::dollars(3, 33));
    // 3.33 + 21.67: the fraction dropped from the first part is not lost but stays in what is
    // left.
    EXPECT_EQ(r[0].money("Refund") + r[1].money("Refund"), Money::dollars(25));
    EXPECT_EQ(r[1].integer("RecNumID"), 2);
    EXPECT_EQ(r[1].text("Name"), "DOE JOHN");
    EXPECT_EQ(r[1].text("BillNo"), "      ");
    EXPECT_EQ(r[1].text("SCBillNo"), "  5101");
    EXPECT_EQ(r[1].integer("AdjNo"), 2);
}

// Whatever reaches the refund box, the payees' rows are whole cents and add up
// to the receipt's refund exactly, in both kinds.
TEST_F(RERefundWindowTest, PayeeRowsAddUpToTheRefundInWholeCents)
{
    // One refund of 5.10, with the amounts typed in turn and the cents each stored row must hold.
    struct Case {
        bool perCapita;
        std::vector<const char*> amounts;   // one payee each, the last takes what is left
        std::vector<std::int64_t> cents;     // the rows stored
    };
    // Rounding comes before the comparison with what is left. 5.096 becomes 5.10 and is not short
    // of the whole. 1.005 becomes 1.01 and leaves 4.09, so 4.094 must become 4.09 first, or it
    // would be refused as too much.
    const Case cases[] = {
        {false, {"1.234", "3.87"}, {123, 387}},
        {false, {"5.096"}, {510}},
        {false, {"1.005", "4.094"}, {101, 409}},
        {true, {"1.23456", "3.87"}, {123, 387}},
        {true, {"5.096"}, {510}},
    };
    // The number of boxes differs by kind and by count of payees, so none is planned.
    messages.answerUnplannedWithDefault();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amounts.front());
        // Every case reuses the same receipt number, so rows of the case before would mix with the
        // new ones.
        db::exec("DELETE FROM TCRefund");
        db::exec("DELETE FROM PCRefund");
        // Set before the window is built, which starts from this amount.
        shared().gRefundAmount = Money::dollars(5, 10);
        std::unique_ptr<frmRERefund> w(c.perCapita ? new frmPCRefund(source) : new frmRERefund(source));
        for (const char* typed : c.amounts) {
            w->txtRefund->setText(QString::fromLatin1(typed));
            w->txtDesc1->setText("OVERPAID");
            w->cmdApplyRefund_Click();
        }
        // Accepted means that nothing was left over, not even a cent.
        EXPECT_EQ(w->result(), QDialog::Accepted);
        const auto stored = db::select(c.perCapita ? "SELECT Refund FROM PCRefund ORDER BY RecNumID"
                                                   : "SELECT Refund FROM TCRefund ORDER BY RecNumID");
        // Fatal on a mismatch, because the loop indexes both lists together.
        ASSERT_EQ(stored.size(), c.cents.size());
        Money sum;
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].money("Refund"), Money::fromCents(c.cents[i])) << i;
            sum += stored[i].money("Refund");
        }
        EXPECT_EQ(sum, Money::dollars(5, 10));
    }
}

TEST_F(RERefundWindowTest, TheCloseBoxWaitsUntilNothingIsLeft)
{
    frmRERefund w(source);
    w.show();
    messages.then(ui::Answer::Ok);
    // close returns false when the window rejects the close event, which it does while money is
    // left.
    EXPECT_FALSE(w.close());   // the close box, or Alt+F4
    EXPECT_EQ(messages.texts(), QStringList{"There is still $25.00 left to refund. Please continue."});
    EXPECT_EQ(messages.last()->title, "Apply Refund");
    EXPECT_EQ(messages.last()->icon, ui::Icon::None);
    EXPECT_TRUE(w.isVisible());

    w.txtRefund->setText("10");
    w.txtDesc1->setText("Overpaid");
    // Leaves 15.00 and shows no message, so no answer is planned for this step.
    w.cmdApplyRefund_Click();
    messages.clear();
    messages.then(ui::Answer::Ok);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messages.texts(), QStringList{"There is still $15.00 left to refund. Please continue."});
    // The refused close puts the focus in the amount box, ready for the next payee.
    EXPECT_EQ(w.focusWidget(), w.txtRefund);

    w.txtRefund->setText("15");
    w.txtDesc1->setText("Overpaid");
    messages.then(ui::Answer::Ok);
    // With nothing left the window can close itself; the guard tested above no longer stops it.
    w.cmdApplyRefund_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(RERefundWindowTest, AFailedWriteCanBeTriedAgain)
{
    frmRERefund w(source);
    w.show();
    w.txtDesc1->setText("Overpaid");
    // With the table renamed away the insert fails, as it would on a database error.
    db::exec("ALTER TABLE TCRefund RENAME TO TCRefundAway");
    messages.then(ui::Answer::Ok);
    w.cmdApplyRefund_Click();
    // One box only: a failed write must not also announce that the refund was applied.
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.last()->text, "The refund could not be recorded in the tax database, so nothing was written for this payee. "
                                     "Press APPLY REFUND to try again.");
    EXPECT_EQ(messages.last()->icon, ui::Icon::Critical);
    EXPECT_TRUE(w.isVisible());
    // Neither the amount left nor the typed boxes change, so pressing the button again repeats the
    // same payee.
    EXPECT_EQ(w.txtRefundLeft->text(), "$25.00");
    EXPECT_EQ(w.txtRefund->text(), "$25.00");
    EXPECT_EQ(w.txtDesc1->text(), "Overpaid");

    // The table returns under its old name before the retry, and the same window is used, nothing
    // typed anew.
    db::exec("ALTER TABLE TCRefundAway RENAME TO TCRefund");
    messages.clear();
    messages.then(ui::Answer::Ok);
    w.cmdApplyRefund_Click();
    EXPECT_EQ(messages.texts(), QStringList{"The total amount of the refund has been applied."});
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // The failed attempt left no gap: the payee is still number 1.
    EXPECT_EQ(r[0].integer("RecNumID"), 1);
    EXPECT_EQ(r[0].money("Refund"), Money::dollars(25));
}

TEST_F(RERefundWindowTest, KeysTypedInScreenOrderLandInTheirBoxesInBothTwins)
{
    for (const bool perCapita : {false, true}) {
        SCOPED_TRACE(perCapita ? "per capita" : "real estate");
        const std::unique_ptr<frmRERefund> w = shown(perCapita);
        // Without activation the keystrokes below would go nowhere and the failures would mislead.
        ASSERT_TRUE(w->isActiveWindow());
        w->txtZipCode2->setFocus(Qt::TabFocusReason);
        // The ZIP+4 takes digits only.
        QTest::keyClicks(w->txtZipCode2, "12a-34");
        EXPECT_EQ(w->txtZipCode2->text(), "1234");
        // The reason follows the address; the buttons come after it.
        QTest::keyClick(w->txtZipCode2, Qt::Key_Tab);
        // Sent to whichever widget has the focus, not to txtDesc1 by name, so the next check
        // proves the tab order.
        QTest::keyClicks(QApplication::focusWidget(), "Overpaid");
        EXPECT_EQ(w->txtDesc1->text(), "Overpaid");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdDisplayOwnersAddress);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->cmdApplyRefund);
        // From the last button the order starts over at the amount.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->txtRefund);
        EXPECT_TRUE(messages.boxes().empty());
        // Hidden so that the next kind's window can become the active one.
        w->hide();
    }
}

TEST_F(RERefundWindowTest, BoxesTakeOnlyWhatTheyCanHoldInBothTwins)
{
    for (const bool perCapita : {false, true}) {
        SCOPED_TRACE(perCapita ? "per capita" : "real estate");
        const std::unique_ptr<frmRERefund> w = shown(perCapita);
        ASSERT_TRUE(w->isActiveWindow());
        // The reason typed into the amount by mistake changes nothing there.
        w->txtRefund->setFocus(Qt::TabFocusReason);
        // Letters and blanks are refused one by one, so the amount already there survives.
        QTest::keyClicks(w->txtRefund, "OVERPAID BY CHECK");
        EXPECT_EQ(w->txtRefund->text(), "$25.00");
        EXPECT_EQ(QApplication::focusWidget(), w->txtRefund);
        w->txtRefund->clear();
        // The dollar sign, comma and point are allowed; x and q are dropped and the keys around
        // them still count.
        QTest::keyClicks(w->txtRefund, "$1,2x34.5q0");
        EXPECT_EQ(w->txtRefund->text(), "$1,234.50");
        // No sign, a refund is never negative; no more than the largest
        // amount: the tenth whole digit is refused.
        w->txtRefund->clear();
        // The minus is refused, then nine digits are taken and the final 0 is turned away.
        QTest::keyClicks(w->txtRefund, "-1234567890");
        EXPECT_EQ(w->txtRefund->text(), "123456789");
        // No fraction of a cent: the third decimal is refused.
        w->txtRefund->clear();
        QTest::keyClicks(w->txtRefund, "1.234");
        EXPECT_EQ(w->txtRefund->text(), "1.23");
        // The ZIP code takes digits only.
        w->txtZipCode->clear();
        w->txtZipCode->setFocus(Qt::TabFocusReason);
        // The a, the hyphen and the b are skipped, leaving 17000.
        QTest::keyClicks(w->txtZipCode, "1a7-00b0");
        EXPECT_EQ(w->txtZipCode->text(), "17000");
        // Two letters choose the state and the focus stays.
        w->cboState->addItems({"NJ", "PA"});
        // Emptied first, so that the state found afterwards comes from the keys.
        w->cboState->setEditText("");
        w->cboState->setFocus(Qt::TabFocusReason);
        // Typed in small letters, and the matching list entry must be selected, not just the text
        // shown.
        QTest::keyClicks(w->cboState, "nj");
        EXPECT_EQ(w->cboState->currentText(), "NJ");
        EXPECT_EQ(w->cboState->currentIndex(), w->cboState->findText("NJ"));
        EXPECT_EQ(QApplication::focusWidget(), w->cboState);
        // Refused keys are dropped silently; none of them may raise a message.
        EXPECT_TRUE(messages.boxes().empty());
        w->hide();
    }
}

} // namespace
