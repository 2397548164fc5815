// The per capita overpayment refund window: the refund window given the per
// capita kind, writing PCRefund rows and saying what is left after a payee.
#include "support/TestEngine.h"
#include "core/Twips.h"
#include "percapita/PCFixture.h"
#include "refunds/frmPCRefund.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets up a 25.00 refund on a school bill. The amount and receipt number reach the window through
// the shared state, the bill and both addresses through source, so a test must change either
// before it builds the window.
class PCRefundWindow : public PCDb {
protected:
    void SetUp() override
    {
        // The override hides the base SetUp, so it is called by hand, and first, before the refund
        // values are laid on top.
        PCDb::SetUp();
        shared().gRefundRecnum = "202404150007";
        shared().gRefundAmount = Money::dollars(25);
        source.control = "00002001";
        source.billNo = "200001";
        // Makes 200001 a school number: the rows carry it in SCBillNo and leave BillNo blank.
        source.countyBill = false;
        // The payor's street is in the first address line and the owner's in the second, so a
        // mix-up of the two lines or the two people shows in the stored rows.
        source.payor = {"O'NEIL PAT", "1 ELM ST", "", "TESTVILLE", "PA", "16999", ""};
        source.owner = {"TEST RESIDENT", "", "1 MAIN ST", "TESTVILLE", "PA", "16999", ""};
    }
    // RecNumID counts the payees of a receipt, so this order is the order in which they were
    // applied.
    static std::vector<db::Row> rows() { return db::select("SELECT * FROM PCRefund ORDER BY RecNumID"); }
    // Fills in amount and reason and presses the button, leaving the payee as the window has it.
    // Answers to expected messages must be queued before the call.
    void apply(frmPCRefund& w, const QString& amount, const QString& reason)
    {
        w.txtRefund->setText(amount);
        w.txtDesc1->setText(reason);
        w.cmdApplyRefund_Click();
    }
    RefundSource source;
    ScriptedMessages messages;
};

} // namespace

TEST_F(PCRefundWindow, TwentyFiveSplitTenAndFifteenSaysWhatIsLeftInBetween)
{
    frmPCRefund w(source);
    EXPECT_EQ(w.objectName(), "frmPCRefund");
    EXPECT_EQ(w.windowTitle(), "Apply Per Capita Refunds");
    EXPECT_EQ(w.txtAdjNo->text(), "0");
    EXPECT_EQ(w.txtRefundLeft->text(), "$25.00");

    messages.then(ui::Answer::Ok);
    // 25.00 - 10.00 leaves 15.00, so the window reports the rest and stays open.
    apply(w, "10", "Overpaid - payor's share");
    EXPECT_EQ(messages.texts(), QStringList{"There is still $15.00 left to refund. Please continue."});
    EXPECT_EQ(messages.last()->title, "Apply Refund");
    EXPECT_EQ(messages.last()->icon, ui::Icon::None);
    EXPECT_EQ(w.txtRefundLeft->text(), "$15.00");
    // The payee's boxes are emptied after each applied part, so the next payee has to be filled in
    // again.
    EXPECT_TRUE(w.txtRefund->text().isEmpty());
    EXPECT_TRUE(w.txtName->text().isEmpty());
    EXPECT_TRUE(w.txtDesc1->text().isEmpty());

    messages.clear();
    messages.then(ui::Answer::Ok);
    // Must come before apply, which does not touch the name.
    w.cmdDisplayOwnersAddress_Click();
    // An amount typed with its dollar sign is accepted. It takes the last 15.00, which ends the
    // dialog as accepted.
    apply(w, "$15.00", "Owner's share");
    EXPECT_EQ(messages.texts(), QStringList{"The total amount of the refund has been applied."});
    EXPECT_EQ(w.result(), QDialog::Accepted);

    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].integer("RecNumID"), 1);
    EXPECT_EQ(r[1].integer("RecNumID"), 2);
    EXPECT_EQ(r[0].text("Name"), "O'NEIL PAT");   // the payor, as typed
    EXPECT_EQ(r[1].text("Name"), "TEST RESIDENT");
    EXPECT_EQ(r[1].text("Addr2"), "1 MAIN ST");
    EXPECT_EQ(r[0].text("Desc1"), "Overpaid - payor's share");
    EXPECT_EQ(r[0].money("Refund"), Money::dollars(10));
    EXPECT_EQ(r[1].money("Refund"), Money::dollars(15));
    for (const db::Row& row : r) {
        EXPECT_EQ(row.text("RecNum"), "202404150007");
        EXPECT_EQ(row.text("BillNo"), "      ");   // found by the school bill number
        EXPECT_EQ(row.text("SCBillNo"), "200001");
        EXPECT_EQ(row.text("DisbNum"), "202400");
        EXPECT_EQ(row.value("RDate").toString(), "2024-04-15");
    }
    // The real estate kind writes to TCRefund; nothing of a per capita refund may land there.
    EXPECT_EQ(count("SELECT count(*) FROM TCRefund"), 0);
}

TEST_F(PCRefundWindow, ThePerCapitaTwinDiffersOnlyAsItsTableSays)
{
    frmPCRefund w(source);
    // The map box exists in this window but is hidden. The window itself is not shown, so isHidden
    // is asked rather than isVisible.
    EXPECT_TRUE(w.txtMap->isHidden());
    EXPECT_TRUE(w.lblMap->isHidden());
    EXPECT_EQ(w.cmdDisplayOwnersAddress->text(), "Display Account Address");
    for (QLineEdit* e : {w.txtName, w.txtAddr1, w.txtAddr2, w.txtDesc1})
        EXPECT_EQ(e->maxLength(), 30) << e->objectName().toStdString();
    EXPECT_EQ(w.txtCity->maxLength(), 25);
    EXPECT_EQ(w.txtBillNo->maxLength(), 20);
    EXPECT_EQ(w.txtBillNo->geometry(), twips::rect(6840, 240, 855, 285));
    EXPECT_EQ(w.txtAdjNo->geometry(), twips::rect(8520, 240, 375, 285));
    const QColor cyan(192, 255, 255);
    EXPECT_EQ(w.palette().color(QPalette::Window), cyan);
    // The group box and the label are checked on their own, since either could carry a palette
    // different from the window's.
    EXPECT_EQ(w.fraRefundInfo->palette().color(QPalette::Window), cyan);
    EXPECT_EQ(w.lblRefundLeft->palette().color(QPalette::Window), cyan);
}

TEST_F(PCRefundWindow, RefusalsWriteNothingAndAFailedWriteOnlyLosesItsOwnPayee)
{
    frmPCRefund w(source);
    struct Refusal { QString amount, reason, text; };
    // Each case breaks one rule against the 25.00 left: not a number, more than is left, zero,
    // negative, and a good amount with a blank reason.
    for (const Refusal& r : {Refusal{"x", "a", "Invalid Refund Amount"},
                             Refusal{"30", "a", "Refund Amount Cannot Be Greater Than Amount Left To Refund"},
                             Refusal{"0", "a", "Refund Amount Must Be Greater Than Zero"},
                             Refusal{"-1", "a", "Refund Amount Must Be Greater Than Zero"},
                             Refusal{"5", "  ", "Reason for refund must be specified"}}) {
        messages.clear();
        messages.then(ui::Answer::Ok);
        apply(w, r.amount, r.reason);
        EXPECT_EQ(messages.texts(), QStringList{r.text}) << r.amount.toStdString();
    }
    // No refusal may reduce what is left or store a row.
    EXPECT_EQ(w.txtRefundLeft->text(), "$25.00");
    EXPECT_TRUE(rows().empty());

    // The first payee is written as it is applied; the second row fails, and the first stays.
    messages.clear();
    messages.then(ui::Answer::Ok);
    apply(w, "5", "Overpaid");
    EXPECT_EQ(rows().size(), 1u);
    // The trigger fires for payee number 2 alone, so the row already stored is untouched and the
    // failure strikes the insert itself.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON PCRefund WHEN NEW.RecNumID = 2 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    messages.clear();
    messages.then(ui::Answer::Ok);
    apply(w, "20", "Rest");
    // Exactly one box: the error appears without any message about the remaining amount.
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.last()->icon, ui::Icon::Critical);
    // What is left drops only after a successful write: 25.00 - 5.00 = 20.00 still stands, and the
    // typed reason is kept for another try.
    EXPECT_EQ(w.txtRefundLeft->text(), "$20.00");
    EXPECT_EQ(w.txtDesc1->text(), "Rest");
    EXPECT_NE(w.result(), QDialog::Accepted);
    // The trigger has to go before the retry, or the same insert would fail again.
    test::dropRefusingTrigger("refuse");
    EXPECT_EQ(rows().size(), 1u);
    // Tried again, the second payee is written, numbered as it was taken.
    messages.clear();
    messages.then(ui::Answer::Ok);
    apply(w, "20", "Rest");
    EXPECT_EQ(messages.texts(), QStringList{"The total amount of the refund has been applied."});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].integer("RecNumID"), 1);
    EXPECT_EQ(r[0].money("Refund"), Money::dollars(5));
    // The failed attempt used up no number, so the retry is 2 and not 3.
    EXPECT_EQ(r[1].integer("RecNumID"), 2);
    EXPECT_EQ(r[1].money("Refund"), Money::dollars(20));
}
