/*
 * Checks how a refund is worked out for a paid bill whose amounts change afterwards, handed to
 * shared state and stored. The calculating tests start from one seeded bill, add receipts, and
 * pass computePaidRefund the bill, three body ticks and a set of new amounts. The result is the
 * old amounts minus the new, limited to the bodies and periods that unvoided receipts paid.
 * handOverPaidRefund copies that result into shared(), which outlives a test, so the fixture
 * resets it first. The last test skips the calculation and reads a hand-built row back from
 * TCRefundPaid.
 */
#include "taxbill/PaidRefund.h"

#include "db/Schema.h"
#include "support/TestDatabase.h"
#include "taxbill/TaxColumns.h"

#include <gtest/gtest.h>

using namespace taxbill;

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// A blank flag means the receipt did not pay that body; D, F or P gives the period it was paid in.
// Tests set members by designated initializers, which must follow the declaration order here.
struct Receipt {
    QString recnum;
    QString c = " ", t = " ", s = " ";
    QString payor = "PAYOR";
    QString city = "PAYTOWN";
    bool voided = false;
};

void addReceipt(const Receipt& r)
{
    db::insert("TCReceipt", {{"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                             {"Recnum", r.recnum}, {"CPayFlag", r.c}, {"TPayFlag", r.t}, {"SPayFlag", r.s},
                             {"Payor", r.payor}, {"PAddr1", "9 PAY ST"}, {"PAddr2", ""}, {"PCity", r.city},
                             {"PState", "PA"}, {"PZipCode", "16000"}, {"PZipCode2", "1234"}});
    // A voided receipt keeps its TCReceipt row; the void is a second row with the same Control,
    // BillNo and Recnum.
    if (r.voided)
        db::insert("TCVoidReceipt", {{"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"Recnum", r.recnum}});
}

class PaidRefundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        t.addInstallation();
        // County 100.00 at 2 and 10 percent: 98.00 and 110.00.
        t.addBill({.faces = {{"County", m("100")}, {"Twp", m("50")}, {"School", m("200")}}, .cPayFlag = "D"});
        bill = *db::selectOne("SELECT * FROM TCMaster");
    }
    // The bill with County lowered to 80.00, whose twins are 78.40 and 88.00.
    NewAmounts lowered() const
    {
        NewAmounts a;
        // Starts as an exact copy of the bill, so a column left alone gives a difference of zero
        // and contributes nothing to the refund.
        for (int f = 0; f < taxbill::kTaxColumnCount; ++f) {
            const QString col = db::realEstateTaxColumns()[f];
            a.face[f] = bill.money(col);
            a.disc[f] = bill.money("D" + col);
            a.pen[f] = bill.money("P" + col);
        }
        a.face[0] = m("80");
        a.disc[0] = m("78.40");
        a.pen[0] = m("88");
        return a;
    }

    test::TestDatabase t;
    db::Row bill;
};

} // namespace

TEST_F(PaidRefundTest, LoweredCountyOnADiscountReceipt)
{
    addReceipt({.recnum = "000000000007", .c = "D"});
    const PaidRefund r = computePaidRefund(bill, bill, {true, true, true}, lowered());
    EXPECT_TRUE(r.hasReceipt);
    EXPECT_EQ(r.amounts.County, m("20"));
    // Discounts are compared as differences from face: (98 - 100) - (78.40 - 80) = -0.40, so 19.60
    // of the 20.00 is refunded.
    EXPECT_EQ(r.amounts.DCounty, m("-0.40"));
    EXPECT_EQ(r.amounts.PCounty, Money{});
    EXPECT_EQ(r.total, m("19.60"));
    EXPECT_EQ(r.recnum, "000000000007");
    EXPECT_EQ(r.payFlag, "D");
    EXPECT_TRUE(r.worthOffering());

    handOverPaidRefund(r);
    EXPECT_EQ(shared().gRefundAmount, m("19.60"));
    EXPECT_EQ(shared().gRERefundAmounts.DCounty, m("-0.40"));
    EXPECT_EQ(shared().gRefundRecnum.text(), "000000000007");
    // The shared texts have a fixed width: the payor is padded to 50 here, and the next test sees
    // a city cut to 25.
    EXPECT_EQ(shared().gRefundPayor.text(), QString("PAYOR").leftJustified(50));
}

TEST_F(PaidRefundTest, ReceiptsDecideWhichBodiesAndPartsAreRefunded)
{
    // A penalty receipt for the county, a face receipt for the school, a
    // voided one that paid the municipality.
    addReceipt({.recnum = "000000000001", .c = "P"});
    addReceipt({.recnum = "000000000002", .s = "F", .payor = "LAST PAYOR",
                .city = "A CITY NAME OF THIRTY CHARS XX"});
    addReceipt({.recnum = "000000000003", .t = "D", .payor = "VOIDED", .voided = true});
    NewAmounts a = lowered();
    a.face[3] = m("40");       // Twp lowered, but its only receipt was voided
    a.face[9] = m("210");      // School raised
    a.disc[9] = m("205.80");
    a.pen[9] = m("220.50");
    PaidRefund r = computePaidRefund(bill, bill, {true, true, true}, a);
    EXPECT_EQ(r.amounts.County, m("20"));
    EXPECT_EQ(r.amounts.DCounty, Money{});
    EXPECT_EQ(r.amounts.PCounty, m("2"));        // (110 - 100) - (88 - 80)
    EXPECT_EQ(r.amounts.Twp, Money{});
    EXPECT_EQ(r.amounts.School, m("-10"));       // face only on an 'F' receipt
    EXPECT_EQ(r.amounts.DSchool, Money{});
    EXPECT_EQ(r.total, m("12"));
    // Receipt 3 has the highest number but is voided, so number 2 supplies the recnum, payor and
    // flag.
    EXPECT_EQ(r.recnum, "000000000002");
    EXPECT_EQ(r.payFlag, " ");                   // the last receipt did not pay the county
    EXPECT_EQ(r.payor, "LAST PAYOR");
    handOverPaidRefund(r);
    EXPECT_EQ(shared().gRefundPCity.text(), "A CITY NAME OF THIRTY CHA");

    // An unticked body gets nothing, even though it was changed and paid.
    r = computePaidRefund(bill, bill, {false, true, true}, a);
    EXPECT_EQ(r.amounts.County, Money{});
    EXPECT_EQ(r.amounts.PCounty, Money{});
    // The total above was 20 + 2 - 10 = 12. Without the county just the school's raise is left,
    // and this negative total is not worth offering.
    EXPECT_EQ(r.total, m("-10"));
    EXPECT_FALSE(r.worthOffering());
}

TEST_F(PaidRefundTest, NoReceiptNoRefund)
{
    addReceipt({.recnum = "000000000004", .c = "D", .voided = true});
    const PaidRefund r = computePaidRefund(bill, bill, {true, true, true}, lowered());
    EXPECT_FALSE(r.hasReceipt);
    EXPECT_EQ(r.total, Money{});
    EXPECT_FALSE(r.worthOffering());
}

TEST_F(PaidRefundTest, RowIsWrittenAsHandedOver)
{
    RefundPaidRow row;
    row.control = "00001001";
    row.billNo = test::billNo(1);
    row.scBillNo = "      ";
    row.adjNo = 2;
    row.recnum = "000000000007";
    row.map = "14-001-001";
    row.name = "O'NEIL";
    row.reason = "BILL LOWERED";
    row.refund = m("19.60");
    row.amounts.County = m("20");
    row.amounts.DCounty = m("-0.40");
    row.amounts.PSch1Face = m("0.0125");
    row.disbNum = "202400";
    row.rdate = QDate(2024, 6, 14);
    row.dfp = "D";
    insertRefundPaid(row);
    const auto r = db::selectOne("SELECT * FROM TCRefundPaid");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text("Name"), "O'NEIL");
    EXPECT_EQ(r->integer("AdjNo"), 2);
    // RecNumID is not set on the row above; the stored row comes back with 1.
    EXPECT_EQ(r->integer("RecNumID"), 1);
    EXPECT_EQ(r->money("Refund"), m("19.60"));
    EXPECT_EQ(r->money("County"), m("20"));
    EXPECT_EQ(r->money("DCounty"), m("-0.40"));
    EXPECT_EQ(r->money("PSch1Face"), m("0.0125"));
    EXPECT_EQ(r->text("DisbNum"), "202400");
    EXPECT_EQ(r->date("RDate"), QDate(2024, 6, 14));
    EXPECT_EQ(r->text("DFP"), "D");
    EXPECT_EQ(r->text("SCBillNo"), "      ");
}
