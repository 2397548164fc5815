// The refund of a paid per capita bill that an adjustment lowered: the amounts
// per tax column from the bill's own receipts, and the PCRefundPaid row the
// refund window writes.

#include "taxbill/PaidRefund.h"
#include "refunds/frmRERefundPaid.h"

#include "core/Clock.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal such as "4.90".
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Each test starts with one bill, 10.00 county and 5.00 school per capita, and no receipt. Tests
// add the receipts they need, since the refund is worked out from those and not from the bill
// alone.
class PCPaidRefund : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the tax year is set, or it would wipe it.
        resetSharedState();
        shared().gTaxYear = "2024";
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
        t.addInstallation();
        t.addPCBill({.faces = {{"CPerCapita", m("10")}, {"SPerCapita", m("5")}}});
    }
    // The fixed clock is global, so it is released here and does not reach tests of other
    // fixtures.
    void TearDown() override { Clock::setFixed({}); }

    // One payment on a bill. A blank flag in c or s means the receipt paid nothing to that body.
    // The defaults for control and the two bill numbers match the fixture's bill, so a test passes
    // them only for another bill.
    static void receipt(const QString& recnum, const QString& c, const QString& s, const QString& payor,
                        const QString& control = "00002001", const QString& billNo = "     1", const QString& scBillNo = "200001")
    {
        db::insert("PCReceipt", {{"Recnum", recnum}, {"Control", control}, {"BillNo", billNo}, {"SCBillNo", scBillNo},
                                 {"RDate", db::dateParam(QDate(2024, 4, 1))}, {"CPayFlag", c}, {"TPayFlag", " "},
                                 {"SPayFlag", s}, {"Payor", payor}, {"PAddr1", payor + " ST"}, {"PCity", "PAYTOWN"}});
    }
    // The row must exist, because the result is dereferenced without a check. Where several bills
    // share a control number, select by school number instead.
    static db::Row master(const QString& control = "00002001")
    {
        return *db::selectOne("SELECT * FROM PCMaster WHERE Control = ?", {control});
    }
    // County per capita lowered from 10.00 (D 9.80) to 5.00 (D 4.90), the school from 5.00 to 1.00.
    static taxbill::NewAmounts lowered()
    {
        // Index 0 is the county per capita and index 5 the school's. Discount is 98% of face and
        // penalty 110%: 5.00 gives 4.90 and 5.50, 1.00 gives 0.98 and 1.10.
        taxbill::NewAmounts a;
        a.face[0] = m("5");
        a.disc[0] = m("4.90");
        a.pen[0] = m("5.50");
        a.face[5] = m("1");
        a.disc[5] = m("0.98");
        a.pen[5] = m("1.10");
        return a;
    }
    // The first entry of bodies stands for the county: with it false the county amounts come back
    // as zero while the school's remain.
    taxbill::PaidRefund compute(std::array<bool, 3> bodies = {true, true, true}, const QString& control = "00002001")
    {
        const db::Row b = master(control);
        return taxbill::computePaidRefund(b, b, bodies, lowered(), TaxKind::PerCapita);
    }

    test::TestDatabase t;
};

} // namespace

TEST_F(PCPaidRefund, EachPaidBodyGetsWhatItPaidLessWhatIsNowDue)
{
    // Three payments in different states: the county at discount, the school at face, then both at
    // penalty on a receipt that the PCVoidReceipt row cancels by its Recnum and Control.
    receipt("202404010001", "D", " ", "FIRST PAYOR");
    receipt("202404010002", " ", "F", "SECOND PAYOR");
    receipt("202404010003", "P", "P", "VOIDED PAYOR");
    db::insert("PCVoidReceipt", {{"Recnum", "202404010003"}, {"Control", "00002001"}});
    const taxbill::PaidRefund r = compute();
    // Face falls by 10.00 - 5.00 = 5.00. The discount falls from 0.20 to 0.10, and that 0.10 was
    // never paid in, so it is taken off as -0.10. With the school's 5.00 - 1.00 = 4.00 the total
    // is 8.90.
    EXPECT_EQ(r.pcAmounts.CPerCapita, m("5.00"));
    EXPECT_EQ(r.pcAmounts.DCPerCapita, m("-0.10"));   // 5.00 - 0.10: the 4.90 shown
    EXPECT_EQ(r.pcAmounts.PCPerCapita, m("0"));        // the voided penalty payment counts for nothing
    EXPECT_EQ(r.pcAmounts.SPerCapita, m("4.00"));      // paid at face: the face part only
    EXPECT_EQ(r.pcAmounts.DSPerCapita, m("0"));
    EXPECT_EQ(r.total, m("8.90"));
    // The last receipt that stands gives the payor, its number and its county flag.
    EXPECT_EQ(r.recnum, "202404010002");
    EXPECT_EQ(r.payor, "SECOND PAYOR");
    // The flag is blank although the county is refunded: it comes from the last standing receipt,
    // which paid the school alone.
    EXPECT_EQ(r.payFlag, " ");
    EXPECT_TRUE(r.worthOffering());

    const taxbill::PaidRefund schoolOnly = compute({false, true, true});
    EXPECT_EQ(schoolOnly.pcAmounts.CPerCapita, m("0"));
    EXPECT_EQ(schoolOnly.pcAmounts.DCPerCapita, m("0"));
    EXPECT_EQ(schoolOnly.total, m("4.00"));
}

// Added school bills have a blank BillNo and may share a control number;
// each reads only the receipts of its own school number.
TEST_F(PCPaidRefund, AddedSchoolBillsSharingAControlKeepTheirReceiptsApart)
{
    // Both bills have the same control and the same blank BillNo, so the school number is all that
    // tells them apart. Both are flagged as paid at discount.
    for (const char* sc : {"A00001", "A00002"})
        t.addPCBill({.control = "00000000", .billNo = "      ", .scBillNo = sc,
                     .faces = {{"CPerCapita", m("10")}}, .columns = {{"CPayFlag", "D"}}});
    // The receipt belongs to A00002. Matched by control and BillNo alone, it would also be found
    // for A00001 and give that bill a refund of 4.90.
    receipt("202404010007", "D", " ", "OTHER BILL PAYOR", "00000000", "      ", "A00002");
    const db::Row b = *db::selectOne("SELECT * FROM PCMaster WHERE SCBillNo = 'A00001'");
    const taxbill::PaidRefund r = taxbill::computePaidRefund(b, b, {true, true, true}, lowered(), TaxKind::PerCapita);
    EXPECT_FALSE(r.hasReceipt);
    EXPECT_EQ(r.total, m("0"));
    EXPECT_TRUE(r.recnum.isEmpty());
    // No receipt to refund: nothing is offered, whatever the flags say.
    EXPECT_FALSE(r.worthOffering());
}

TEST_F(PCPaidRefund, TheWindowTakesOnePCRefundPaidRow)
{
    receipt("202404010001", "D", " ", "FIRST O'PAYOR");
    // The window's constructor receives just the bill, so amounts, payor and receipt number must
    // be handed over before it is built.
    taxbill::handOverPaidRefund(compute());
    ScriptedMessages boxes;
    // Each pass below provokes a refusal without planning an answer for it.
    boxes.answerUnplannedWithDefault();
    struct Case {
        const char* adjNo;
        int stored;
        bool countyBill, cda;
    };
    // One pass for a county bill without an adjustment number, which is stored as 0, and one for a
    // school bill under adjustment 2 with the CDA box checked.
    for (const Case& c : {Case{"", 0, true, false}, Case{"2", 2, false, true}}) {
        taxbill::RefundPaidBill bill;
        bill.control = "00002001";
        // A bill carries a single number; countyBill decides whether it is stored as BillNo or
        // SCBillNo.
        bill.billNo = c.countyBill ? "     1" : "200001";
        bill.adjNo = c.adjNo;
        bill.countyBill = c.countyBill;
        bill.city = "OWNERTOWN";
        for (size_t k : {1u, 3u, 4u, 6u})
            bill.columns[k].labelShown = bill.columns[k].boxShown = false;
        frmPCRefundPaid w(bill);
        EXPECT_EQ(w.objectName(), "frmPCRefundPaid");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtAdjNo")->text(), c.stored == 0 ? "0" : "2");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtRefund")->text(), "$4.90");
        // The box shows face and discount together, 5.00 - 0.10, while the row keeps them in
        // separate columns.
        EXPECT_EQ(w.findChild<QLineEdit*>("txtCPerCapita")->text(), "$4.90");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtCTotal")->text(), "$4.90");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtTotal")->text(), "$4.90");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtName")->text(), "FIRST O'PAYOR");
        EXPECT_EQ(w.findChild<QLineEdit*>("txtMap"), nullptr);
        // The window is not shown in this test, so isVisible would be false for every child;
        // isHidden tells which ones were hidden on purpose.
        EXPECT_TRUE(w.findChild<QLineEdit*>("txtCOccupation")->isHidden());
        EXPECT_FALSE(w.findChild<QLabel*>("lblCounty")->isHidden());
        // To the owner and back again: the stored name checked below must be the payor's.
        w.cmdDisplayOwnersAddress_Click();
        EXPECT_EQ(w.findChild<QLineEdit*>("txtCity")->text(), "OWNERTOWN");
        w.cmdDisplayPayorsAddress_Click();
        w.chkCDA->setChecked(c.cda);
        // A lone blank counts as no reason.
        w.txtDesc1->setText(" ");
        w.cmdApplyRefund_Click();
        EXPECT_EQ(boxes.last()->text, "Reason for refund must be specified");
        w.txtDesc1->setText("LOWERED");
        w.cmdApplyRefund_Click();
        EXPECT_EQ(boxes.last()->text, "Reason for refund must be specified");   // the adjustment tells, once both are written
        // The window just holds the finished row; the caller inserts it.
        ASSERT_TRUE(w.refund());
        taxbill::insertRefundPaid(*w.refund());
    }
    // Ordering by AdjNo puts the county pass first and the school pass second.
    const auto rows = db::select("SELECT * FROM PCRefundPaid ORDER BY AdjNo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].integer("AdjNo"), 0);
    EXPECT_EQ(rows[0].text("CDA"), "N");
    EXPECT_EQ(rows[0].text("BillNo"), "     1");
    // The number that does not apply is stored as six blanks, not as an empty text.
    EXPECT_EQ(rows[0].text("SCBillNo"), "      ");
    EXPECT_EQ(rows[0].text("Name"), "FIRST O'PAYOR");
    EXPECT_EQ(rows[0].text("RecNum"), "202404010001");
    EXPECT_EQ(rows[0].money("CPerCapita"), m("5"));
    EXPECT_EQ(rows[0].money("DCPerCapita"), m("-0.10"));
    EXPECT_EQ(rows[0].money("Refund"), m("4.90"));
    EXPECT_EQ(rows[0].text("DFP"), "D");
    EXPECT_EQ(rows[0].text("DisbNum"), "202400");
    EXPECT_EQ(rows[1].integer("AdjNo"), 2);
    EXPECT_EQ(rows[1].text("CDA"), "Y");
    EXPECT_EQ(rows[1].text("BillNo"), "      ");
    EXPECT_EQ(rows[1].text("SCBillNo"), "200001");
}
