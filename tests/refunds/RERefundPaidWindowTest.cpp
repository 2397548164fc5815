/*
 * Checks the window that refunds a paid real estate bill after an adjustment. The amounts, receipt
 * and payor come from the shared state, the bill, owner and column captions from a RefundPaidBill,
 * and both must be filled before the window is built. Applying with a reason closes the window and
 * leaves one row in refund(). The window does not write that row: the caller passes it to
 * insertRefundPaid, which stores it in TCRefundPaid.
 */
#include "refunds/frmRERefundPaid.h"

#include "core/Clock.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

class RERefundPaidWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Wipes the shared state first, so that the refund values below are the ones the window
        // finds.
        resetSharedState();
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
        t.addInstallation();
        // These two rows are what the state list offers, hence the count of 2 in the load test.
        db::insert("tbl_States", {{"State", "PA"}});
        db::insert("tbl_States", {{"State", "OH"}});
        SharedState& s = shared();
        s.gTaxYear = "2024";
        // The parts must add up to gRefundAmount: 20.00 - 0.40 + 3.00 = 22.60. The discount is
        // negative because it reduces the refund.
        s.gRERefundAmounts.County = m("20");
        s.gRERefundAmounts.DCounty = m("-0.40");
        s.gRERefundAmounts.S5Face = m("3");
        s.gRefundAmount = m("22.60");
        s.gRefundRecnum = "000000000007";
        s.gRefundPayFlag = "D";
        s.gRefundPayor = "PAT PAYOR";
        s.gRefundPAddr1 = "9 PAY ST";
        s.gRefundPCity = "PAYTOWN";
        s.gRefundPState = "PA";
        s.gRefundPZipCode = "16000";

        bill.control = "00001001";
        bill.map = "14-001-001";
        bill.billNo = "     1";
        // The owner differs from the payor in name, state and ZIP code, so each swap of the payee
        // is visible in the boxes.
        bill.name = "OWEN OWNER";
        bill.addr1 = "1 MAIN ST";
        bill.city = "TESTVILLE";
        bill.state = "OH";
        bill.zipCode = "44000";
        bill.columns[3].caption = "Township:";
        bill.columns[8].caption = "Sewer:";    // the fifth special tax
        // Label and box are switched off together. With columns 1, 2 and 4 to 7 hidden, the
        // county, the township and the fifth special tax remain.
        bill.columns[1].labelShown = bill.columns[1].boxShown = false;
        bill.columns[2].labelShown = bill.columns[2].boxShown = false;
        for (int k = 4; k <= 7; ++k)
            bill.columns[k].labelShown = bill.columns[k].boxShown = false;
    }
    void TearDown() override { Clock::setFixed({}); }

    // Finds the box by object name and dereferences it at once, so the name must exist in the
    // window.
    QString box(frmRERefundPaid& w, const char* name) { return w.findChild<QLineEdit*>(name)->text(); }

    test::TestDatabase t;
    taxbill::RefundPaidBill bill;
    ScriptedMessages boxes;
};

} // namespace

TEST_F(RERefundPaidWindowTest, LoadShowsTheBillTheRefundAndThePayor)
{
    frmRERefundPaid w(bill);
    EXPECT_EQ(w.windowTitle(), "Apply Refunds for Paid Reciepts");
    EXPECT_EQ(box(w, "txtControl"), "00001001");
    EXPECT_EQ(box(w, "txtBillNo"), "     1");
    EXPECT_EQ(box(w, "txtAdjNo"), "0");
    EXPECT_EQ(box(w, "txtRefund"), "$22.60");
    EXPECT_EQ(box(w, "txtName").trimmed(), "PAT PAYOR");
    EXPECT_EQ(w.cboState->currentText(), "PA");
    EXPECT_EQ(w.cboState->count(), 2);
    EXPECT_EQ(box(w, "txtCounty"), "$19.60");
    // A zero amount is shown without a digit before the point.
    EXPECT_EQ(box(w, "txtTwp"), "$.00");
    EXPECT_EQ(box(w, "txtSpecFace5"), "$3.00");
    // County 20.00 - 0.40 = 19.60; the special tax of 3.00 counts towards the other subtotal, and
    // both make 22.60.
    EXPECT_EQ(box(w, "txtCTotal"), "$19.60");
    EXPECT_EQ(box(w, "txtTTotal"), "$3.00");
    EXPECT_EQ(box(w, "txtTotal"), "$22.60");
    EXPECT_EQ(w.findChild<QLabel*>("lblTwp")->text(), "Township:");
    EXPECT_EQ(w.findChild<QLabel*>("lblSpecFace5")->text(), "Sewer:");
    // isVisibleTo answers as if the window were open, which it is not in this test.
    EXPECT_FALSE(w.findChild<QLabel*>("lblC1Face")->isVisibleTo(&w));
    EXPECT_TRUE(w.findChild<QLabel*>("lblSpecFace5")->isVisibleTo(&w));
    EXPECT_TRUE(w.findChild<QLineEdit*>("txtSpecFace5")->isVisibleTo(&w));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RERefundPaidWindowTest, OwnerAndPayorButtonsSwapThePayee)
{
    frmRERefundPaid w(bill);
    // The buttons overwrite whatever was typed in the payee boxes.
    w.txtName->setText("EDITED");
    w.cmdDisplayOwnersAddress_Click();
    EXPECT_EQ(w.txtName->text(), "OWEN OWNER");
    EXPECT_EQ(w.cboState->currentText(), "OH");
    EXPECT_EQ(w.txtZipCode->text(), "44000");
    w.cmdDisplayPayorsAddress_Click();
    EXPECT_EQ(w.txtName->text().trimmed(), "PAT PAYOR");
    EXPECT_EQ(w.cboState->currentText(), "PA");
}

TEST_F(RERefundPaidWindowTest, ApplyNeedsAReasonThenTakesOneRowAndCloses)
{
    // Set before the window is built, since the constructor takes the bill.
    bill.adjNo = "2";
    frmRERefundPaid w(bill);
    // Shown so that the visibility checks mean something: open after the refusal, closed after the
    // row is taken.
    w.show();
    w.txtDesc1->setText("   ");
    boxes.then(ui::Answer::Ok);
    w.cmdApplyRefund_Click();
    EXPECT_EQ(boxes.last()->text, "Reason for refund must be specified");
    EXPECT_EQ(boxes.last()->title, "Enter Reason For Refund");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    // A refused apply leaves refund() empty, so the caller has nothing to insert.
    EXPECT_FALSE(w.refund());
    EXPECT_TRUE(w.isVisible());

    // The row is the adjustment's to write, with its own rows.
    w.txtDesc1->setText("O'BRIEN ASKED");
    w.cmdApplyRefund_Click();
    // Still the one box from the refusal: success closes the window without a message.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(w.refund());
    // Pressing the button stored nothing; the row appears after the insert that follows.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCRefundPaid").toInt(), 0);
    taxbill::insertRefundPaid(*w.refund());
    const auto rows = db::select("SELECT * FROM TCRefundPaid");
    ASSERT_EQ(rows.size(), 1u);
    const db::Row& r = rows.front();
    EXPECT_EQ(r.text("BillNo"), "     1");
    EXPECT_EQ(r.text("SCBillNo"), "      ");
    EXPECT_EQ(r.integer("AdjNo"), 2);
    EXPECT_EQ(r.text("RecNum"), "000000000007");
    EXPECT_EQ(r.integer("RecNumID"), 1);
    EXPECT_EQ(r.text("Map"), "14-001-001");
    EXPECT_EQ(r.text("Name").trimmed(), "PAT PAYOR");
    EXPECT_EQ(r.text("Desc1"), "O'BRIEN ASKED");
    EXPECT_EQ(r.money("Refund"), m("22.60"));
    // Kept apart from the face here, although the county box showed the net 19.60.
    EXPECT_EQ(r.money("DCounty"), m("-0.40"));
    EXPECT_EQ(r.money("S5Face"), m("3"));
    EXPECT_EQ(r.text("DisbNum"), "202400");
    // The day of the fixed clock, not of the receipt.
    EXPECT_EQ(r.date("RDate"), QDate(2024, 6, 14));
    EXPECT_EQ(r.text("DFP"), "D");
}

TEST_F(RERefundPaidWindowTest, SchoolBillNumberGoesToSCBillNo)
{
    // The same field now holds a school number, and the row's unused billNo becomes six blanks.
    bill.countyBill = false;
    bill.billNo = "200001";
    frmRERefundPaid w(bill);
    w.txtDesc1->setText("R");
    w.cmdApplyRefund_Click();
    ASSERT_TRUE(w.refund());
    EXPECT_EQ(w.refund()->billNo, "      ");
    EXPECT_EQ(w.refund()->scBillNo, "200001");
}
