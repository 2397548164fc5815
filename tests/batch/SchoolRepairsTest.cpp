// The installment payment fixes, the adjustment installment split and the
// servicer payment list.

#include "batch/SchoolFixture.h"

using namespace test;
using batch::Counter;

namespace {

// Runs four repair jobs on small hand-made sets of receipts, installments, adjustments and
// servicer rows, and compares the stored rows afterwards. The helpers insert the input, the job
// gets sink() and messages, and the rows are then read again from the database. Receipts,
// installments and bills are tied together by billNo(n) for the municipal side and billNo(5000 +
// n) for the school side, so one small n identifies a case. The tests of a stopped job include
// receipts that would have passed, which shows that nothing is kept when a single one fails.
class SchoolRepairsTest : public SchoolFixture {
protected:
    static void addReceipt(const QString& recnum, const QString& billNo, const QString& scBillNo, db::Fields more)
    {
        // Recnum starts with the entry date as year, month and day, so "201708280001" is a receipt
        // of 28 August 2017. The servicer list test depends on this for its cut-off.
        db::Fields f{{"Recnum", recnum}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"Control", "X"}};
        for (auto& kv : more)
            db::put(f, kv.first, kv.second);
        db::insert("TCReceipt", f);
    }
    static void addInstallment(const QString& billNo, const QString& scBillNo, int n, db::Fields more)
    {
        // EarlyLate follows from the numbers given: a blank BillNo makes a late school row, 'L',
        // and a filled one an early row, 'E'. Callers pass kNoBill for the side that does not
        // apply.
        db::Fields f{{"District", kDistrict}, {"Ward", kWard}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"InstallmentNumber", n},
                     {"EarlyLate", billNo.trimmed().isEmpty() ? "L" : "E"}};
        for (auto& kv : more)
            db::put(f, kv.first, kv.second);
        db::insert("TCInstallments", f);
    }
    // The result is dereferenced unchecked, so the receipt must exist. It is a copy of the row at
    // that moment; call this after the job to see what it wrote.
    static db::Row receipt(const QString& recnum) { return *db::selectOne("SELECT * FROM TCReceipt WHERE Recnum = ?", {recnum}); }
    // A municipal installment 1 of 13.00 (10.00 + 2.00 + 1.00) paid whole into Twp.
    void halvikBill(int n, const QString& recnum, const char* paid = "13.00")
    {
        // The control, the bill number and the school number all derive from n, so calls with
        // different n stay apart.
        t.addBill({.control = QString::number(9000 + n), .billNo = billNo(n), .scBillNo = billNo(5000 + n)});
        addInstallment(billNo(n), kNoBill, 1, {{"Twp", "10.00"}, {"S1Face", "2.00"}, {"S2Face", "1.00"}, {"Payment", "13.00"}});
        addInstallment(billNo(n), kNoBill, 2, {{"Twp", "10.00"}, {"S1Face", "2.00"}, {"S2Face", "1.00"}, {"Payment", "13.00"}});
        // The receipt has the whole amount in Twp and nothing in S1Face or S2Face. With the
        // default 13.00 it equals 10.00 + 2.00 + 1.00 and can be split; another value for paid
        // makes a mismatch.
        addReceipt(recnum, billNo(n), billNo(5000 + n), {{"Twp", paid}, {"Payment1", paid}});
    }
};

// Fault: the statements by bill number gave every receipt of the bill
// installment 1's split and the county and school distribution rows
// municipal amounts and TPayFlag 'I'.
TEST_F(SchoolRepairsTest, FixHalvikWritesTheVisitedReceiptAndItsMunicipalDistributionOnly)
{
    halvikBill(1, "202405010001");
    // A second receipt of the same bill that paid county installment 2. It shares the bill number
    // with the receipt to be split, so a statement keyed by bill number alone would change it too.
    addReceipt("202406010001", billNo(1), billNo(5001), {{"County", "30.00"}, {"Payment2", "30.00"}, {"CPayFlag", "I"}});
    // Three distribution rows hang on the same receipt number, and only the 'T' row carries the
    // 13.00.
    for (const char* cts : {"C", "T", "S"})
        db::insert("TCDistribution", {{"CTS", cts}, {"Recnum", "202405010001"}, {"BillNo", billNo(1)}, {"Twp", QString(cts) == "T" ? "13.00" : "0"}});
    // The empty bill number means that no single bill is set for the second pass.
    ASSERT_TRUE(batch::fixHalvikPayments(QString(), sink(), messages));
    EXPECT_EQ(messages.texts(), QStringList{"finished"});
    const db::Row r = receipt("202405010001");
    EXPECT_EQ(r.money("Twp"), m("10.00"));
    EXPECT_EQ(r.money("S1Face"), m("2.00"));
    EXPECT_EQ(r.money("S2Face"), m("1.00"));
    EXPECT_EQ(r.text("TPayFlag"), "I");
    EXPECT_EQ(r.text("Pay1Flag"), "F");
    const db::Row other = receipt("202406010001");
    EXPECT_TRUE(other.money("Twp").isZero() && other.money("S1Face").isZero());
    EXPECT_EQ(other.text("TPayFlag"), " ");
    // The 'T' row gets the same split as its receipt, and the 'C' and 'S' rows stay at zero with a
    // blank flag.
    EXPECT_EQ(rows("TCDistribution", "CTS = 'T' AND Twp = 10 AND S1Face = 2 AND TPayFlag = 'I'"), 1);
    EXPECT_EQ(rows("TCDistribution", "CTS <> 'T' AND Twp = 0 AND S1Face = 0 AND TPayFlag = ' '"), 2);
    EXPECT_EQ(rows("TCMaster", "BillNo = ? AND TPayFlag = 'I' AND Pay1Flag = 'F'", {billNo(1)}), 1);
}

TEST_F(SchoolRepairsTest, FixHalvikMismatchOnTheThirdReceiptWritesNothing)
{
    halvikBill(1, "202405010001");
    halvikBill(2, "202405010002");
    // This receipt holds 14.00 against installment parts of 13.00. It stands third of four, so
    // good receipts lie both before and after it.
    halvikBill(3, "202405010003", "14.00");
    halvikBill(4, "202405010004");
    EXPECT_FALSE(batch::fixHalvikPayments(QString(), sink(), messages));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("Amounts don't match"));
    // The receipts of bills 1, 2 and 4 still hold the unsplit 13.00, so the ones visited before
    // the mismatch were undone as well.
    EXPECT_EQ(rows("TCReceipt", "Twp = 13 AND TPayFlag = ' '"), 3);
    EXPECT_EQ(rows("TCMaster", "TPayFlag = 'I'"), 0);
}

TEST_F(SchoolRepairsTest, FixHalvikSecondPassTakesInstallmentsOneAndTwoOfTheSetBill)
{
    t.addBill({.control = "9001", .billNo = billNo(77), .scBillNo = billNo(5077)});
    addInstallment(billNo(77), kNoBill, 1, {{"Twp", "10.00"}, {"S1Face", "2.00"}, {"S2Face", "1.00"}});
    addInstallment(billNo(77), kNoBill, 2, {{"Twp", "10.00"}, {"S1Face", "2.00"}, {"S2Face", "1.00"}});
    // One receipt paid installments 1 and 2 together: 26.00 in Twp is twice 13.00. The split is
    // therefore the sum of both rows, 10 + 10 = 20.00 for Twp and 2 + 2 = 4.00 for S1Face.
    addReceipt("202405010001", billNo(77), billNo(5077), {{"Twp", "26.00"}, {"Payment1", "13.00"}, {"Payment2", "13.00"}});
    ASSERT_TRUE(batch::fixHalvikPayments(billNo(77), sink(), messages));
    const db::Row r = receipt("202405010001");
    EXPECT_EQ(r.money("Twp"), m("20.00"));
    EXPECT_EQ(r.money("S1Face"), m("4.00"));
    EXPECT_EQ(r.text("Pay2Flag"), "F");
    EXPECT_EQ(counter(Counter::Count), 1);
}

TEST_F(SchoolRepairsTest, FixSchoolPaymentsWritesLateInstallmentOne)
{
    // Installment 1 equals the receipt's School amount of 100.00, so LatePayment1 becomes 100.00.
    // This receipt has no TPayFlag 'I', so its Payment2, Payment3 and LatePayment2 are leftovers
    // and go to zero.
    addInstallment(kNoBill, billNo(5001), 1, {{"School", "100.00"}, {"Payment", "100.00"}});
    addReceipt("202409010001", billNo(1), billNo(5001),
               {{"School", "100.00"}, {"SPayFlag", "I"}, {"Payment2", "7.00"}, {"Payment3", "7.00"}, {"LatePayment2", "5.00"}});
    // Both panels in one payment: the early installments it paid stay.
    addInstallment(kNoBill, billNo(5002), 1, {{"School", "80.00"}, {"Payment", "80.00"}});
    addReceipt("202409010002", billNo(2), billNo(5002),
               {{"School", "80.00"}, {"SPayFlag", "I"}, {"TPayFlag", "I"}, {"Payment1", "20.00"}, {"Payment2", "20.00"}});
    // The job has to cope with a receipt table that lacks this column, and the flag is expected as
    // one blank afterwards.
    db::exec("ALTER TABLE TCReceipt DROP COLUMN LatePay3Flag");
    ASSERT_TRUE(batch::fixSchoolPayments(sink(), messages));
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    const db::Row r = receipt("202409010001");
    EXPECT_EQ(r.money("LatePayment1"), m("100.00"));
    EXPECT_EQ(r.text("LatePay1Flag"), "F");
    EXPECT_EQ(r.text("LatePay3Flag"), " ");
    EXPECT_TRUE(r.money("LatePayment2").isZero() && r.money("Payment2").isZero() && r.money("Payment3").isZero());
    // Fault: Payment2 and Payment3 were zeroed on every school installment receipt.
    const db::Row both = receipt("202409010002");
    // TPayFlag 'I' marks this receipt as having paid municipal installments too, so its early
    // Payment2 of 20.00 is kept while LatePayment1 is filled.
    EXPECT_EQ(both.money("Payment2"), m("20.00"));
    EXPECT_EQ(both.money("LatePayment1"), m("80.00"));
    EXPECT_EQ(counter(Counter::Count), 2);
}

TEST_F(SchoolRepairsTest, FixSchoolPaymentsStopsWithTheBillNumberAndWritesNothing)
{
    addInstallment(kNoBill, billNo(5001), 1, {{"Payment", "100.00"}});
    addReceipt("202409010001", billNo(1), billNo(5001), {{"School", "100.00"}, {"SPayFlag", "I"}});
    // Either receipt alone would match the 100.00 of installment 1. Together they leave it open
    // which one paid it, so the job stops instead of choosing.
    addReceipt("202409010002", billNo(1), billNo(5001), {{"School", "100.00"}, {"SPayFlag", "I"}});
    EXPECT_FALSE(batch::fixSchoolPayments(sink(), messages));
    EXPECT_TRUE(messages.texts().front().startsWith("Multiple Receipts - Bill # " + billNo(5001)));
    EXPECT_EQ(rows("TCReceipt", "LatePay1Flag = 'F'"), 0);

    messages.clear();
    // This leaves a receipt for bill 5001 that can be repaired. The next one has no installment
    // row, which is reported as a mismatch and must keep the good receipt from being written too.
    db::exec("DELETE FROM TCReceipt WHERE Recnum = '202409010002'");
    addReceipt("202409010003", billNo(3), billNo(5003), {{"School", "10.00"}, {"SPayFlag", "I"}}); // no installment row
    EXPECT_FALSE(batch::fixSchoolPayments(sink(), messages));
    EXPECT_TRUE(messages.texts().front().startsWith("Amounts don't match - Bill # " + billNo(5003)));
    EXPECT_EQ(rows("TCReceipt", "LatePay1Flag = 'F'"), 0);
}

TEST_F(SchoolRepairsTest, AdjustmentSplitThirdsPenaltiesAndPaidInstallments)
{
    struct Case {
        const char* twp;
        Money pay[3], pen[3];
    };
    // Whole cents are divided by three, rounding down, and the cents left over go to the first
    // installments. 10001 is 3 x 3333 + 2, so two of them get 33.34; -10000 is 3 x -3334 + 2, so
    // the first two are -33.33 and the last -33.34. The penalty is ten percent on installments 2
    // and 3, rounded to the cent: 33.34 gives 36.674, stored as 36.67. Installment 1 carries none.
    const Case cases[] = {
        {"100.00", {m("33.34"), m("33.33"), m("33.33")}, {Money{}, m("36.66"), m("36.66")}},
        {"100.01", {m("33.34"), m("33.34"), m("33.33")}, {Money{}, m("36.67"), m("36.66")}},
        {"-100.00", {m("-33.33"), m("-33.33"), m("-33.34")}, {Money{}, m("-36.66"), m("-36.67")}},
        {"0", {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        t.addBill({.control = QString::number(n), .billNo = billNo(n), .scBillNo = billNo(5000 + n)});
        // School is 0, so the 9.00 in LatePayment1 has nothing behind it and must be zero after
        // the split.
        db::insert("TCAdjust", {{"Control", QString::number(n)}, {"BillNo", billNo(n)}, {"SCBillNo", billNo(5000 + n)}, {"AdjNo", 1},
                                {"Twp", c.twp}, {"School", "0"}, {"LatePayment1", "9.00"}});
    }
    // A bill that paid installment 1 keeps it; the rest is split over the others.
    t.addBill({.control = "P", .billNo = billNo(9), .scBillNo = billNo(5009), .columns = {{"Pay1Flag", "F"}}});
    // Pay1Flag 'F' on the bill holds Payment1 at 50.00. The remaining 100.00 - 50.00 is halved
    // into 25.00 and 25.00.
    db::insert("TCAdjust", {{"Control", "P"}, {"BillNo", billNo(9)}, {"SCBillNo", billNo(5009)}, {"AdjNo", 1},
                            {"Twp", "100.00"}, {"Payment1", "50.00"}});
    ASSERT_TRUE(batch::splitAdjustmentInstallments(sink(), messages));
    EXPECT_EQ(messages.texts(), QStringList{"finished"});
    // Restarting the count and walking the cases in the same order leads to the bill numbers used
    // when the rows were inserted.
    n = 0;
    for (const Case& c : cases) {
        const db::Row r = *db::selectOne("SELECT * FROM TCAdjust WHERE BillNo = ?", {billNo(++n)});
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.money(QString("Payment%1").arg(i + 1)), c.pay[i]) << c.twp << " " << i;
            EXPECT_EQ(r.money(QString("PenPayment%1").arg(i + 1)), c.pen[i]) << c.twp << " " << i;
            EXPECT_TRUE(r.money(QString("LatePayment%1").arg(i + 1)).isZero());
        }
    }
    const db::Row paid = *db::selectOne("SELECT * FROM TCAdjust WHERE BillNo = ?", {billNo(9)});
    EXPECT_EQ(paid.money("Payment1"), m("50.00"));
    EXPECT_EQ(paid.money("Payment2"), m("25.00"));
    EXPECT_EQ(paid.money("Payment3"), m("25.00"));
    // Five adjustments were split: the four cases and the bill with the paid installment.
    EXPECT_EQ(counter(Counter::Count3), 5);
    EXPECT_EQ(counter(Counter::Count4), 0);
}

// Fault: the early values were copied over every row's late twins, wiping
// the school homestead exclusion an adjustment stored.
TEST_F(SchoolRepairsTest, AdjustmentSplitCopiesEarlyValuesOnlyOntoEmptyLateTwins)
{
    // No late value is given, so the exclusion, the flag and the assessment are all taken over
    // from the early side.
    db::insert("TCAdjust", {{"Control", "A"}, {"BillNo", billNo(1)}, {"SCBillNo", billNo(5001)}, {"AdjNo", 1},
                            {"HSExclusion", 4000}, {"HomesteadFlag", "Y"}, {"AssLand", 10000}});
    // The late exclusion is already 3000 here, so the early 4000 must not replace it.
    db::insert("TCAdjust", {{"Control", "B"}, {"BillNo", billNo(2)}, {"SCBillNo", billNo(5002)}, {"AdjNo", 1},
                            {"HSExclusion", 4000}, {"LateHSExclusion", 3000}, {"LateHomesteadFlag", "Y"}});
    ASSERT_TRUE(batch::splitAdjustmentInstallments(sink(), messages));
    const db::Row a = *db::selectOne("SELECT * FROM TCAdjust WHERE Control = 'A'");
    EXPECT_EQ(a.integer("LateHSExclusion"), 4000);
    EXPECT_EQ(a.text("LateHomesteadFlag"), "Y");
    EXPECT_EQ(a.integer("LateAssLand"), 10000);
    const db::Row b = *db::selectOne("SELECT * FROM TCAdjust WHERE Control = 'B'");
    EXPECT_EQ(b.integer("LateHSExclusion"), 3000);
}

TEST_F(SchoolRepairsTest, ServicerListMarksRowsWithoutTheServicersReceipt)
{
    // By default a listed row starts unmarked and without a reason, so whatever is read at the end
    // was written by the job.
    auto list = [](int id, const QString& bill, const QString& name, const QString& paid = " ", const QString& reason = "") {
        db::insert("Corelogic", {{"ID", id}, {"BillNo", bill}, {"Name", name}, {"Paid", paid}, {"Reason", reason}});
    };
    // Matched: entered on the cut-off day, the name with an apostrophe in another case.
    addReceipt("201708280001", kNoBill, billNo(5001), {{"Checknum", "CoreLogic"}, {"Payor", "O'BRIEN BANK"}, {"SPayFlag", "F"}});
    // This row starts marked "N" from an earlier run. The match has to set Paid back to a blank,
    // while the old reason stays.
    list(1, billNo(5001), "O'Brien Bank", "N", "Already Paid");
    // First school receipt an installment, a later one paid the rest.
    addReceipt("201709010001", kNoBill, billNo(5002), {{"SPayFlag", "I"}, {"Payor", "OWNER"}});
    addReceipt("201710010001", kNoBill, billNo(5002), {{"SPayFlag", "F"}, {"Payor", "OWNER"}});
    // The reason comes from the first receipt, flag 'I', giving "Installment Payment" although the
    // later receipt has 'F'.
    list(2, billNo(5002), "O'Brien Bank");
    // The servicer's check but under another payor.
    addReceipt("201709010002", kNoBill, billNo(5003), {{"Checknum", "CoreLogic"}, {"Payor", "SOMEONE ELSE"}, {"SPayFlag", "D"}});
    // The check number alone does not make a match; the payor has to agree with the listed name
    // too. With flag 'D' on the receipt the reason is "Amounts Do Not Match".
    list(3, billNo(5003), "O'Brien Bank");
    // There is no receipt at all for this bill, and it still ends as "N" with "Already Paid".
    list(4, billNo(5004), "O'Brien Bank");
    // Before the cut-off the servicer's receipt does not count.
    addReceipt("201708270001", kNoBill, billNo(5005), {{"Checknum", "CoreLogic"}, {"Payor", "O'BRIEN BANK"}, {"SPayFlag", "F"}});
    // The receipt is dated 27 August, one day before the one that counted for row 1. Check, payor
    // and flag would all fit, so the date is what decides.
    list(5, billNo(5005), "O'Brien Bank");
    ASSERT_TRUE(batch::reconcileServicerList(sink(), messages));
    EXPECT_EQ(messages.texts(), QStringList{"finished"});
    QStringList got;
    for (const db::Row& r : db::select("SELECT Paid, Reason FROM Corelogic ORDER BY ID"))
        got << r.text("Paid") + "|" + r.text("Reason");
    // Ordering by ID lines the results up with the list calls 1 to 5 above.
    EXPECT_EQ(got, (QStringList{" |Already Paid", "N|Installment Payment", "N|Already Paid", "N|Amounts Do Not Match", "N|Already Paid"}));
    // Every listed row counts, the matched one included.
    EXPECT_EQ(counter(Counter::Count), 5);
}

} // namespace
