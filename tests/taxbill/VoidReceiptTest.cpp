// The void of a real-estate receipt: the look-up's answers, the negated void
// row, the bill's flags given back by billing time frame, the refund rule and
// the one transaction.
#include "core/Clock.h"
#include "support/InterruptedWrites.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"
#include "taxbill/VoidReceipt.h"

#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

using taxbill::FlagAssignment;
using taxbill::VoidLookup;
using taxbill::VoidResult;

namespace {

const QString kYear = test::kTaxYear;

// From one dollar up the sign goes on the whole part, so d(-1, 25) is 1.25 below zero. Below one
// dollar it has to go on the cents, as in d(0, -50), because a whole part of 0 cannot carry it.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Each test starts on a fixed day with one bill: the county paid with "D", the municipality and
// the school by installments, early installments 1 and 2 and late installment 1 paid. These flags
// are set directly on the bill, so a test adds a receipt to say which of them a void may give
// back.
class VoidReceipt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The void stamps rows with the current day. Fixing it at 22 July lets the tests tell that
        // day from the void date they pass in.
        Clock::setFixed(QDateTime(QDate(2024, 7, 22), QTime(10, 0)));
        t.addInstallation();
        t.addBill({.cPayFlag = "D", .tPayFlag = "I", .sPayFlag = "I",
                   .columns = {{"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"LatePay1Flag", "P"}}});
    }
    // The fixed time is shared by the whole program and would otherwise outlast the fixture.
    void TearDown() override { Clock::setFixed({}); }

    // Reads the bill anew on each call, so a call after a void sees what the void wrote. The
    // result is dereferenced unchecked, which relies on the bill added in SetUp.
    static db::Row bill() { return *db::selectOne("SELECT * FROM TCMaster WHERE Control = '00001001'"); }
    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }
    // Puts a refund of 5.00 straight into the table, always on the fixture's bill. The key decides
    // whether it counts as distributed, and id numbers the refunds within one receipt.
    static void addRefund(const QString& recnum, int id, const QString& key)
    {
        db::insert("TCRefund", {{"Control", "00001001"}, {"BillNo", "     1"}, {"RecNum", recnum}, {"RecNumID", id},
                                {"Refund", Money::dollars(5).toVariant()}, {"DisbNum", key}});
    }

    test::TestDatabase t;
};

// Builds a row in memory that has only the columns named, all as text. The flag cases rely on
// this: a column they leave out must count as not paid.
db::Row row(std::map<QString, QString> values)
{
    QSqlRecord rec;
    for (const auto& [k, v] : values) {
        rec.append(QSqlField(k, QMetaType(QMetaType::QString)));
        rec.setValue(k, v);
    }
    return db::Row(rec);
}

} // namespace

TEST(VoidFlags, TheBillGetsBackWhatTheReceiptPaidByBodyAndItsOwnFrame)
{
    // The order is county, municipality, school. A body's frame decides whether its installments
    // are read from the Pay or the LatePay columns.
    const taxbill::BillingFrames usual{TimeFrame::Early, TimeFrame::Early, TimeFrame::Late};
    struct Case {
        const char* what;
        std::map<QString, QString> receipt, bill;
        taxbill::BillingFrames frames;
        std::vector<FlagAssignment> expected;
    };
    // A body paid with anything but "I" just goes back to blank, and the installment flags are
    // left alone. With "I", the installments on the receipt are blanked, and the body stays "I"
    // while another installment of its frame is still paid on the bill. In "two of three" the bill
    // has 1, 2 and 3 paid and the receipt 1 and 2, so 3 remains and TPayFlag stays "I".
    const Case cases[] = {
        {"municipal at face", {{"TPayFlag", "F"}}, {{"Pay1Flag", "F"}}, usual, {{"TPayFlag", " "}}},
        {"the only paid installment", {{"TPayFlag", "I"}, {"Pay1Flag", "F"}}, {{"Pay1Flag", "F"}}, usual,
         {{"TPayFlag", " "}, {"Pay1Flag", " "}}},
        {"installment 2 while 1 stays paid", {{"TPayFlag", "I"}, {"Pay2Flag", "P"}}, {{"Pay1Flag", "F"}, {"Pay2Flag", "P"}}, usual,
         {{"TPayFlag", "I"}, {"Pay2Flag", " "}}},
        {"two of three", {{"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}},
         {{"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "F"}}, usual,
         {{"TPayFlag", "I"}, {"Pay1Flag", " "}, {"Pay2Flag", " "}}},
        {"county at discount, school at face", {{"CPayFlag", "D"}, {"SPayFlag", "F"}, {"Pay1Flag", "F"}}, {{"Pay1Flag", "F"}}, usual,
         {{"CPayFlag", " "}, {"SPayFlag", " "}}},
        {"a late-billing school reads the late installments only",
         {{"SPayFlag", "I"}, {"LatePay1Flag", "F"}}, {{"Pay2Flag", "F"}, {"LatePay1Flag", "F"}}, usual,
         {{"SPayFlag", " "}, {"LatePay1Flag", " "}}},
        {"an early-billing school reads the early installments",
         {{"SPayFlag", "I"}, {"Pay1Flag", "F"}}, {{"Pay1Flag", "F"}, {"Pay2Flag", "F"}},
         {TimeFrame::Early, TimeFrame::Early, TimeFrame::Early}, {{"SPayFlag", "I"}, {"Pay1Flag", " "}}},
        {"a late-billing municipality reads the late installments",
         {{"TPayFlag", "I"}, {"LatePay2Flag", "F"}}, {{"Pay1Flag", "F"}, {"LatePay2Flag", "F"}},
         {TimeFrame::Early, TimeFrame::Late, TimeFrame::Late}, {{"TPayFlag", " "}, {"LatePay2Flag", " "}}},
        {"two bodies of one frame share its installments",
         {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"Pay3Flag", "P"}}, {{"Pay1Flag", "F"}, {"Pay3Flag", "P"}}, usual,
         {{"CPayFlag", "I"}, {"Pay3Flag", " "}, {"TPayFlag", "I"}}},
        {"nothing paid on the receipt", {{"CPayFlag", " "}, {"TPayFlag", ""}}, {{"Pay1Flag", "F"}}, usual, {}},
    };
    // The lists are compared in order: county, municipality, school, with installments straight
    // after the first body that paid by them. An installment shared by two bodies is therefore
    // listed once.
    for (const Case& c : cases)
        EXPECT_EQ(taxbill::billFlagsAfterVoid(row(c.receipt), row(c.bill), c.frames), c.expected) << c.what;
}

TEST_F(VoidReceipt, TheVoidRowIsTheReceiptNegatedWithItsKeysAndDates)
{
    // The amounts have both signs, since a discount and an overage are negative here and must turn
    // positive on the void row.
    const db::Row receipt = test::addReceipt(
        {.adjNo = 2, .name = "O'BRIEN PAT",
         .amounts = {{"County", d(100)}, {"DCounty", d(-2)}, {"School", d(300)}, {"PSchool", d(15)}, {"Payment2", d(40)},
                     {"LatePenPayment1", d(1, 25)}, {"Overage", d(0, -50)}, {"Refund", d(3)}},
         .flags = {{"CPayFlag", "D"}, {"SPayFlag", "I"}, {"LatePay1Flag", "P"}},
         .payor = "O'BRIEN PAT", .cDisbNum = "202401"});

    // The leading blanks and the apostrophe must reach the table unchanged. The void date, 20
    // July, differs on purpose from the fixed day, 22 July.
    const VoidResult r = taxbill::voidReceipt(receipt.text("Recnum"), "  PAYOR'S CHECK RETURNED", QDate(2024, 7, 20), kYear);
    ASSERT_EQ(r.outcome, VoidResult::Outcome::Voided);

    const auto v = db::selectOne("SELECT * FROM TCVoidReceipt WHERE Recnum = '202407150001'");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->money("County"), d(-100));
    EXPECT_EQ(v->money("DCounty"), d(2));
    // An amount the receipt was not given comes out as zero on the void row.
    EXPECT_EQ(v->money("PCounty"), Money());
    EXPECT_EQ(v->money("Overage"), d(0, 50));
    EXPECT_EQ(v->money("LatePenPayment1"), d(-1, 25));
    // Every money column of the receipt and its void adds up to zero.
    const auto sums = db::selectOne(
        "SELECT r.County + v.County AS a, r.PSchool + v.PSchool AS b, r.Payment2 + v.Payment2 AS c, r.Refund + v.Refund AS e "
        "FROM TCReceipt r JOIN TCVoidReceipt v ON v.Recnum = r.Recnum");
    for (const char* c : {"a", "b", "c", "e"})
        EXPECT_EQ(sums->money(c), Money()) << c;

    EXPECT_EQ(v->text("Control"), "00001001");
    EXPECT_EQ(v->text("BillNo"), "     1");
    EXPECT_EQ(v->text("SCBillNo"), "200001");
    EXPECT_EQ(v->integer("AdjNo"), 2);
    EXPECT_EQ(v->text("Name"), "O'BRIEN PAT");
    EXPECT_EQ(v->text("Payor"), "O'BRIEN PAT");
    EXPECT_EQ(v->text("Reason"), "  PAYOR'S CHECK RETURNED");
    // This is the receipt's own date, neither the void date nor the day of the void.
    EXPECT_EQ(v->date("RDate"), QDate(2024, 7, 15));
    EXPECT_EQ(v->text("CPayFlag"), "D");
    EXPECT_EQ(v->text("LatePay1Flag"), "P");
    EXPECT_EQ(v->text("TPayFlag"), " ");
    // The receipt's distribution keys move to the RC, RT and RS columns, and the void row's own
    // three key columns stay at six blanks.
    EXPECT_EQ(v->text("RCDisbNum"), "202401");
    EXPECT_EQ(v->text("RTDisbNum"), "      ");
    EXPECT_EQ(v->text("RSDisbNum"), "      ");
    for (const char* c : {"CDisbNum", "TDisbNum", "SDisbNum"})
        EXPECT_EQ(v->text(c), "      ") << c;
    // The void date as given, as a date; the day of the void on the void row and the receipt.
    EXPECT_EQ(v->value("VDate").toString(), "2024-07-20");
    EXPECT_EQ(v->date("SysDate"), QDate(2024, 7, 22));
    const db::Row stamped = test::receiptRow("202407150001");
    EXPECT_EQ(stamped.date("VDate"), QDate(2024, 7, 22));
    EXPECT_EQ(stamped.text("CDisbNum"), "202401");   // the receipt keeps its keys
    EXPECT_EQ(stamped.money("County"), d(100));

    // The bill is unpaid again where the receipt paid: the county, and the
    // school's late installment 1 with it, as no other late one is paid.
    const db::Row b = bill();
    EXPECT_EQ(b.text("CPayFlag"), " ");
    EXPECT_EQ(b.text("SPayFlag"), " ");
    EXPECT_EQ(b.text("LatePay1Flag"), " ");
    // The receipt has no municipal flag, so the municipality and its early installment stay paid.
    EXPECT_EQ(b.text("TPayFlag"), "I");
    EXPECT_EQ(b.text("Pay1Flag"), "F");

    // A second void of the same receipt is refused and writes nothing.
    const VoidResult again = taxbill::voidReceipt("202407150001", "AGAIN", QDate(2024, 7, 22), kYear);
    EXPECT_EQ(again.outcome, VoidResult::Outcome::AlreadyVoided);
    // The refusal reports the void date from the void row, 20 July, not the 22 July stamped on the
    // receipt.
    EXPECT_EQ(again.voidedOn, QDate(2024, 7, 20));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 1);
}

TEST_F(VoidReceipt, AReceiptThatPaidNothingOrHasNoBillIsStillVoided)
{
    test::addReceipt({.recnum = "202407150001"});
    const VoidResult nothing = taxbill::voidReceipt("202407150001", "X", QDate(2024, 7, 22), kYear);
    EXPECT_EQ(nothing.outcome, VoidResult::Outcome::Voided);
    // With no flag on the receipt there is nothing to give back, so the bill keeps the "D" from
    // SetUp.
    EXPECT_FALSE(nothing.billUpdated);
    EXPECT_EQ(bill().text("CPayFlag"), "D");

    // No bill has this control number, so the county flag has nowhere to go, yet the void is still
    // recorded.
    test::addReceipt({.recnum = "202407150002", .control = "99999999", .flags = {{"CPayFlag", "F"}}});
    EXPECT_EQ(taxbill::voidReceipt("202407150002", "X", QDate(2024, 7, 22), kYear).outcome, VoidResult::Outcome::Voided);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 2);
    EXPECT_EQ(taxbill::voidReceipt("202407159999", "X", QDate(2024, 7, 22), kYear).outcome, VoidResult::Outcome::NotOnFile);
}

TEST_F(VoidReceipt, RefundsGoOnlyAllTogetherWhileNoneIsDistributed)
{
    struct Case {
        std::vector<QString> keys;
        bool removed;
    };
    // A single distributed key keeps all refunds of the receipt: with 00 and 03 on file, both rows
    // stay.
    const Case cases[] = {
        {{}, false},
        {{kYear + "00", kYear + "00"}, true},
        {{kYear + "00", kYear + "03"}, false},
        {{"202300"}, false},   // another year's undistributed key counts as distributed
    };
    int n = 1;
    for (const Case& c : cases) {
        // Rows of earlier cases remain in the tables, so each case takes its own receipt number:
        // 202407150001, then 202407150002 and so on.
        const QString recnum = QString("20240715%1").arg(n++, 4, 10, QChar('0'));
        test::addReceipt({.recnum = recnum, .flags = {{"CPayFlag", "F"}}});
        for (int i = 0; i < int(c.keys.size()); ++i)
            addRefund(recnum, i + 1, c.keys[i]);
        const VoidLookup found = taxbill::lookUpReceiptForVoid(recnum, kYear);
        EXPECT_EQ(found.refunds.size(), c.keys.size());
        // No refunds and a distributed refund both end with nothing removed; only the second may
        // set this flag.
        EXPECT_EQ(found.refundsDistributed, !c.keys.empty() && !c.removed) << recnum.toStdString();
        const VoidResult r = taxbill::voidReceipt(recnum, "X", QDate(2024, 7, 22), kYear);
        EXPECT_EQ(r.refundsRemoved, c.removed) << recnum.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM TCRefund WHERE RecNum = ?", {recnum}), c.removed ? 0 : int(c.keys.size()));
    }
}

TEST_F(VoidReceipt, LookUpAnswersForUnknownVoidedAdjustedAndSchoolOnlyReceipts)
{
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("202407150001", kYear).outcome, VoidLookup::Outcome::NotOnFile);
    test::addReceipt({.recnum = "202407150001", .flags = {{"CPayFlag", "F"}}});
    // Both malformed numbers have the twelve characters of a real one, so length alone does not
    // rule them out. They are answered as not on file, and the quote raises no error.
    EXPECT_EQ(taxbill::lookUpReceiptForVoid(" 20240715000", kYear).outcome, VoidLookup::Outcome::NotOnFile);
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("2024'0715000", kYear).outcome, VoidLookup::Outcome::NotOnFile);

    const VoidLookup found = taxbill::lookUpReceiptForVoid("202407150001", kYear);
    ASSERT_EQ(found.outcome, VoidLookup::Outcome::Found);
    ASSERT_TRUE(found.master);
    EXPECT_EQ(found.master->text("Control"), "00001001");

    taxbill::voidReceipt("202407150001", "X", QDate(2024, 7, 19), kYear);
    const VoidLookup voided = taxbill::lookUpReceiptForVoid("202407150001", kYear);
    EXPECT_EQ(voided.outcome, VoidLookup::Outcome::AlreadyVoided);
    EXPECT_EQ(voided.voidedOn, QDate(2024, 7, 19));

    // A school-only receipt finds its bill by the school bill number.
    t.addBill({.control = "00001002", .billNo = test::kNoBill, .scBillNo = "200002", .adjFlag = "A"});
    test::addReceipt({.recnum = "202407150002", .control = "00001002", .billNo = test::kNoBill, .scBillNo = "200002",
                      .flags = {{"SPayFlag", "F"}}});
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("202407150002", kYear).outcome, VoidLookup::Outcome::IncompleteAdjustment);
    // The bill already carries its adjustment flag, so only the missing adjustment row is added.
    // That alone turns the answer for the same receipt from IncompleteAdjustment to Found.
    t.addAdjustment({.billNo = test::kNoBill, .scBillNo = "200002", .flagMaster = false});
    const VoidLookup adjusted = taxbill::lookUpReceiptForVoid("202407150002", kYear);
    EXPECT_EQ(adjusted.outcome, VoidLookup::Outcome::Found);
    EXPECT_EQ(adjusted.master->text("SCBillNo"), "200002");
}

TEST_F(VoidReceipt, AFailedWriteLeavesTheBillTheReceiptAndTheRefundsAsTheyWere)
{
    test::addReceipt({.flags = {{"CPayFlag", "D"}}});
    addRefund("202407150001", 1, kYear + "00");
    // The trigger fails the statement that stamps the receipt. RAISE(ABORT) takes back only that
    // statement, so any write made before it disappears only if the whole transaction is rolled
    // back.
    test::createRefusingTrigger("CREATE TRIGGER refuse AFTER UPDATE OF VDate ON TCReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(taxbill::voidReceipt("202407150001", "X", QDate(2024, 7, 22), kYear), db::Error);
    EXPECT_EQ(bill().text("CPayFlag"), "D");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCVoidReceipt"), 0);
    EXPECT_TRUE(test::receiptRow("202407150001").isNull("VDate"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCRefund"), 1);
}

TEST_F(VoidReceipt, InterruptedAtAnyWriteLeavesTheBillTheReceiptAndTheRefundsAsTheyWere)
{
    test::addReceipt({.flags = {{"CPayFlag", "D"}}});
    // With a paid county flag and an undistributed refund, the void has all its kinds of write to
    // make: the void row, the receipt's stamp, the bill's flag and the removal of the refund.
    addRefund("202407150001", 1, kYear + "00");
    test::everyWriteFailing([&] {
        taxbill::voidReceipt("202407150001", "X", QDate(2024, 7, 22), kYear);
        return QStringList{};
    });
}
