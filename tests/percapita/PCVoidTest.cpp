// The void of a per capita receipt: the look-up's answers, the negated
// PCVoidReceipt row, the bill's flags given back, the refund rule and the one
// transaction, through the void shared with real estate.
#include "percapita/PCFixture.h"
#include "support/InterruptedWrites.h"
#include "support/ReceiptFixture.h"
#include "support/TestEngine.h"
#include "taxbill/VoidReceipt.h"

using taxbill::VoidLookup;
using taxbill::VoidResult;

namespace {

// The cents take the sign of the dollars, so d(-12, 50) is the negation of d(12, 50), -12.50. With
// zero dollars the cents carry the sign themselves: d(0, -20) is minus twenty cents.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }
const QString kYear = "2024";

// Each test works on one bill whose county and township flags are "D" and whose school flag is
// "F". The receipts made by paid() cover the county and township only, so a void that touched the
// school flag would show.
class PCVoid : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        // Three dates are kept apart so that a mix-up fails: receipts are dated 04-15, voidIt()
        // types 04-20 as the void date, and the clock says 04-22.
        Clock::setFixed(QDateTime(QDate(2024, 4, 22), QTime(10, 0)));
        test::PCBill b = standardBill();
        b.cPayFlag = "D";
        b.tPayFlag = "D";
        b.sPayFlag = "F";
        t->addPCBill(b);
    }
    static db::Row receipt(const test::Receipt& r) { return test::addReceipt(r, TaxKind::PerCapita); }
    // The discounts are stored as negative amounts beside the face: 5.00 and -.10 for the county,
    // 10.00 and -.20 for the township. No school amount or flag is set.
    static test::Receipt paid(const QString& recnum)
    {
        return {.recnum = recnum, .control = "00002001", .rDate = QDate(2024, 4, 15),
                .amounts = {{"CPerCapita", d(5)}, {"DCPerCapita", d(0, -10)}, {"TPerCapita", d(10)}, {"DTPerCapita", d(0, -20)}},
                .flags = {{"CPayFlag", "D"}, {"TPayFlag", "D"}}};
    }
    // The id tells apart several refunds of one receipt. The key is the distribution number that
    // decides whether the void may remove them: "202400" counts as not distributed, "202401" or
    // "202403" as distributed.
    static void addRefund(const QString& recnum, int id, const QString& key)
    {
        db::insert("PCRefund", {{"Control", "00002001"}, {"BillNo", "     1"}, {"RecNum", recnum}, {"RecNumID", id},
                                {"Refund", d(5).toVariant()}, {"DisbNum", key}});
    }
    static VoidResult voidIt(const QString& recnum, const QString& reason = "X")
    {
        return taxbill::voidReceipt(recnum, reason, QDate(2024, 4, 20), kYear, TaxKind::PerCapita);
    }
};

} // namespace

TEST_F(PCVoid, TheVoidRowIsTheReceiptNegatedAndTheBillUnpaidWhereItPaid)
{
    // Amounts of both signs and one left unset go in, so the checks below cover a plus turned
    // minus, a minus turned plus and a zero that stays zero. The apostrophes in the names and the
    // reason must come through the SQL unchanged.
    test::Receipt r = paid("202404150001");
    r.name = "O'BRIEN PAT";
    r.payor = "O'BRIEN PAT";
    r.amounts["SOccupation"] = d(12, 50);
    r.amounts["Overage"] = d(0, -25);
    r.amounts["Refund"] = d(3);
    r.cDisbNum = "202401";
    receipt(r);

    const VoidResult result = voidIt("202404150001", "  PAYOR'S CHECK RETURNED");
    ASSERT_EQ(result.outcome, VoidResult::Outcome::Voided);
    EXPECT_TRUE(result.billUpdated);

    const db::Row v = row("SELECT * FROM PCVoidReceipt WHERE Recnum = '202404150001'");
    EXPECT_EQ(v.money("SOccupation"), d(-12, 50));
    EXPECT_EQ(v.money("CPerCapita"), d(-5));
    // The discount of -.10 comes back as +.10, so face and discount together cancel the receipt's
    // net.
    EXPECT_EQ(v.money("DCPerCapita"), d(0, 10));
    EXPECT_EQ(v.money("PCPerCapita"), Money());
    EXPECT_EQ(v.money("Overage"), d(0, 25));
    EXPECT_EQ(v.money("Refund"), d(-3));
    EXPECT_EQ(v.text("Name"), "O'BRIEN PAT");
    EXPECT_EQ(v.text("Payor"), "O'BRIEN PAT");
    // The reason is stored as typed, its two leading blanks included.
    EXPECT_EQ(v.text("Reason"), "  PAYOR'S CHECK RETURNED");
    EXPECT_EQ(v.text("CPayFlag"), "D");
    // A body the receipt did not pay has a blank flag in the void row, a single space and not
    // null.
    EXPECT_EQ(v.text("SPayFlag"), " ");
    // The receipt's own distribution number is kept under RCDisbNum, while the void row's CDisbNum
    // starts as six blanks. A body without a number on the receipt, as the school here, gets six
    // blanks in its R column too.
    EXPECT_EQ(v.text("RCDisbNum"), "202401");
    EXPECT_EQ(v.text("RSDisbNum"), "      ");
    EXPECT_EQ(v.text("CDisbNum"), "      ");
    // Dates as dates: the void date typed, the day of the void.
    EXPECT_EQ(v.value("VDate").toString(), "2024-04-20");
    EXPECT_EQ(v.value("SysDate").toString(), "2024-04-22");
    EXPECT_EQ(v.value("RDate").toString(), "2024-04-15");
    // The receipt itself is stamped with the clock's day, 04-22, not with the 04-20 typed. The
    // typed date stands only in the void row.
    EXPECT_EQ(test::receiptRow("202404150001", TaxKind::PerCapita).value("VDate").toString(), "2024-04-22");

    // The bodies the receipt paid are unpaid again; the school keeps its flag.
    EXPECT_EQ(bill().text("CPayFlag"), " ");
    EXPECT_EQ(bill().text("TPayFlag"), " ");
    EXPECT_EQ(bill().text("SPayFlag"), "F");

    // The receipt is voided for good.
    const VoidResult again = voidIt("202404150001");
    EXPECT_EQ(again.outcome, VoidResult::Outcome::AlreadyVoided);
    // The date reported comes from the void row, 04-20; the receipt's own stamp would give 04-22.
    EXPECT_EQ(again.voidedOn, QDate(2024, 4, 20));
    EXPECT_EQ(count("SELECT count(*) FROM PCVoidReceipt"), 1);
}

// The school number alone is not enough to find the bill: two bills carry A00001, and only the
// control number tells them apart. Clearing by school number alone would also mark 00009999
// unpaid.
TEST_F(PCVoid, ASchoolOnlyReceiptFindsItsBillByTheSchoolNumberAndControl)
{
    // An added school bill with no county number; another bill shares its school number.
    t->addPCBill({.control = "O'5", .billNo = test::kNoBill, .scBillNo = "A00001", .faces = {{"SPerCapita", d(5)}},
                  .sPayFlag = "D"});
    t->addPCBill({.control = "00009999", .billNo = test::kNoBill, .scBillNo = "A00001", .faces = {{"SPerCapita", d(5)}},
                  .sPayFlag = "D"});
    receipt({.recnum = "202404150002", .control = "O'5", .billNo = test::kNoBill, .scBillNo = "A00001",
             .amounts = {{"SPerCapita", d(5)}}, .flags = {{"SPayFlag", "D"}}});
    const VoidLookup found = taxbill::lookUpReceiptForVoid("202404150002", kYear, TaxKind::PerCapita);
    ASSERT_EQ(found.outcome, VoidLookup::Outcome::Found);
    ASSERT_TRUE(found.master);
    EXPECT_EQ(found.master->text("Control"), "O'5");

    EXPECT_EQ(voidIt("202404150002").outcome, VoidResult::Outcome::Voided);
    EXPECT_EQ(bill("O'5").text("SPayFlag"), " ");
    EXPECT_EQ(bill("00009999").text("SPayFlag"), "D");
    // The standard bill is untouched as well, though the receipt has no county number to rule it
    // out by.
    EXPECT_EQ(bill().text("CPayFlag"), "D");
}

// The refunds of a receipt are removed all together or not at all. One distributed refund keeps
// the others too: with 202400 and 202403 both rows stay, including the one not yet distributed.
TEST_F(PCVoid, RefundsGoOnlyAllTogetherWhileNoneIsDistributed)
{
    struct Case { std::vector<QString> keys; bool removed; };
    const Case cases[] = {{{}, false}, {{"202400", "202400"}, true}, {{"202400", "202403"}, false}};
    int n = 1;
    for (const Case& c : cases) {
        // Each case gets a receipt of its own, 202404150001 to 202404150003, so the refunds of one
        // case are never counted in another.
        const QString recnum = QString("20240415%1").arg(n++, 4, 10, QChar('0'));
        receipt(paid(recnum));
        for (int i = 0; i < int(c.keys.size()); ++i)
            addRefund(recnum, i + 1, c.keys[i]);
        const VoidLookup found = taxbill::lookUpReceiptForVoid(recnum, kYear, TaxKind::PerCapita);
        EXPECT_EQ(found.refunds.size(), c.keys.size());
        // True for the third case only. With no refunds nothing is removed either, but nothing is
        // distributed, so the look-up must not report it.
        EXPECT_EQ(found.refundsDistributed, !c.keys.empty() && !c.removed);
        EXPECT_EQ(voidIt(recnum).refundsRemoved, c.removed);
        // The count shows what the table holds after the void, so the flag in the result cannot
        // claim a removal that did not happen.
        EXPECT_EQ(count("SELECT count(*) FROM PCRefund WHERE RecNum = ?", {recnum}), c.removed ? 0 : int(c.keys.size()));
    }
}

TEST_F(PCVoid, LookUpAnswersForUnknownVoidedAndAdjustedReceipts)
{
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("202404150001", kYear, TaxKind::PerCapita).outcome, VoidLookup::Outcome::NotOnFile);
    receipt(paid("202404150001"));
    // An apostrophe in the number must end as an ordinary "not on file" and not as an SQL error.
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("2024'0415000", kYear, TaxKind::PerCapita).outcome, VoidLookup::Outcome::NotOnFile);
    // A real-estate receipt of the same number is another receipt.
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("202404150001", kYear).outcome, VoidLookup::Outcome::NotOnFile);

    // Voided between the look-up and the void: the void refuses it.
    const VoidLookup shown = taxbill::lookUpReceiptForVoid("202404150001", kYear, TaxKind::PerCapita);
    ASSERT_EQ(shown.outcome, VoidLookup::Outcome::Found);
    // Only the void row is written and the receipt's own VDate stays empty, so the refusal must
    // come from looking in PCVoidReceipt again at the time of the void.
    db::insert("PCVoidReceipt", {{"Recnum", "202404150001"}, {"VDate", db::dateParam(QDate(2024, 4, 18))}});
    const VoidResult late = voidIt("202404150001");
    EXPECT_EQ(late.outcome, VoidResult::Outcome::AlreadyVoided);
    EXPECT_EQ(late.voidedOn, QDate(2024, 4, 18));
    // The refusal comes before any change to the bill: its county flag is still set.
    EXPECT_EQ(bill().text("CPayFlag"), "D");

    // A bill flagged adjusted without its version row.
    db::exec("UPDATE PCMaster SET AdjFlag = 'A'");
    // A second receipt is needed because the first now has a void row.
    receipt(paid("202404150002"));
    EXPECT_EQ(taxbill::lookUpReceiptForVoid("202404150002", kYear, TaxKind::PerCapita).outcome, VoidLookup::Outcome::IncompleteAdjustment);
}

// The void writes to several tables, and a failure in one must undo the others. RAISE(ABORT) takes
// back only the statement that failed; the rest is restored by the rollback of the surrounding
// transaction.
TEST_F(PCVoid, AFailedWriteLeavesTheBillTheReceiptAndTheRefundsAsTheyWere)
{
    receipt(paid("202404150001"));
    addRefund("202404150001", 1, "202400");
    // The trigger refuses the stamping of the receipt's VDate, so the error comes from inside the
    // void and not from its checks.
    test::createRefusingTrigger("CREATE TRIGGER refuse AFTER UPDATE OF VDate ON PCReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(voidIt("202404150001"), db::Error);
    EXPECT_EQ(bill().text("CPayFlag"), "D");
    EXPECT_EQ(count("SELECT count(*) FROM PCVoidReceipt"), 0);
    EXPECT_TRUE(test::receiptRow("202404150001", TaxKind::PerCapita).isNull("VDate"));
    EXPECT_EQ(count("SELECT count(*) FROM PCRefund"), 1);
}

// The test above fails one chosen write; this one covers the remaining points of failure too. The
// receipt and its undistributed refund are stored first, outside the lambda, so that the void has
// bill, receipt, void row and refund all to write.
TEST_F(PCVoid, InterruptedAtAnyWriteLeavesTheBillTheReceiptAndTheRefundsAsTheyWere)
{
    receipt(paid("202404150001"));
    addRefund("202404150001", 1, "202400");
    test::everyWriteFailing([&] {
        voidIt("202404150001");
        return QStringList{};
    });
}
