// The installment split and the builder that writes TCInstallments, which
// the payment window splits every installment payment by.

#include "support/TestEngine.h"
#include "batch/SchoolUpdate.h"
#include "batch/SchoolFixture.h"
#include "core/Format.h"
#include "taxbill/TaxColumns.h"

using namespace test;
using batch::BillSource;
using batch::Counter;

namespace {

// Builds a full column array from a sparse list. The braces zero every column first, so a table
// row names just the columns it uses. An index must lie between 0 and kTaxColumnCount - 1, and a
// column listed twice keeps its last value.
std::array<Money, taxbill::kTaxColumnCount> columns(std::initializer_list<std::pair<int, Money>> set)
{
    std::array<Money, taxbill::kTaxColumnCount> a{};
    for (auto [c, v] : set)
        a[c] = v;
    return a;
}
// Columns 0 to 8 take part in an early split; 9 and 10 stay out of it.
const std::array<bool, taxbill::kTaxColumnCount> kEarlyActive{true, true, true, true, true, true, true, true, true, false, false};

} // namespace

// Runs the split alone, without a database. Each active amount is cut into a rounded third, then
// single cents are added or taken, lowest column first, until the parts add up to the target. A
// column moves by one cent at most, which is why a larger gap leaves the split unbalanced.
TEST(InstallmentSplitTest, ThirdsBalancedByCentsInColumnOrder)
{
    struct Case {
        std::array<Money, taxbill::kTaxColumnCount> amounts;
        Money target;
        std::array<Money, taxbill::kTaxColumnCount> parts;
        bool balanced;
    };
    // Second row traced: 10.00 and 10.00 give 3.33 + 3.33 = 6.66, one cent above 6.65, so column 3
    // drops to 3.32 and column 4 keeps 3.33. With 6.68 the sum is two cents short and both rise to
    // 3.34. The row with target 40.00 starts from 33.33 + 3.33 = 36.66; two added cents reach only
    // 36.68.
    const Case cases[] = {
        {columns({{0, m("100.00")}}), m("33.34"), columns({{0, m("33.34")}}), true},
        {columns({{3, m("10.00")}, {4, m("10.00")}}), m("6.65"), columns({{3, m("3.32")}, {4, m("3.33")}}), true},
        {columns({{3, m("10.00")}, {4, m("10.00")}}), m("6.68"), columns({{3, m("3.34")}, {4, m("3.34")}}), true},
        {columns({{0, m("0.05")}}), m("0.02"), columns({{0, m("0.02")}}), true},
        {columns({{0, m("0.10")}}), m("0.03"), columns({{0, m("0.03")}}), true},
        // The school is billed late: its amount takes no part in an early split.
        {columns({{0, m("30.00")}, {9, m("90.00")}}), m("10.00"), columns({{0, m("10.00")}}), true},
        // Short by more cents than there are columns with room: every one gains a cent, still short.
        {columns({{0, m("100.00")}, {3, m("10.00")}}), m("40.00"), columns({{0, m("33.34")}, {3, m("3.34")}}), false},
        // A column of 0 neither gains nor loses.
        {columns({{0, m("0.00")}, {3, m("3.00")}}), m("1.01"), columns({{3, m("1.01")}}), true},
    };
    for (const Case& c : cases) {
        const auto s = batch::splitInstallmentAmount(c.amounts, kEarlyActive, c.target);
        EXPECT_EQ(s.balanced, c.balanced) << c.target.toDecimalText().toStdString();
        // Checks all columns, not only the listed ones, so a cent that strays into an inactive or
        // zero column fails too. The parts are compared for the unbalanced case as well.
        for (int i = 0; i < taxbill::kTaxColumnCount; ++i)
            EXPECT_EQ(s.parts[i], c.parts[i]) << "column " << i << " target " << c.target.toDecimalText().toStdString();
    }
}

class InstallmentBuilderTest : public SchoolFixture {
protected:
    // Adds a bill to the tax tables, the input of a Master build. The map number comes from the
    // trimmed bill number, so bill 12 gets "14-12". The payment columns passed in are the targets
    // the builder must split the faces to.
    void addMasterBill(const QString& billNo, const QString& scBillNo, db::Fields columns, Faces faces = {{"County", m("100.00")}})
    {
        // Static, so control numbers keep rising across the tests of one process and no two bills
        // share one. The first bill gets 1001 only in the first test that runs; don't rely on a
        // particular value.
        static int control = 1000;
        t.addBill({.control = QString::number(++control), .billNo = billNo, .scBillNo = scBillNo, .map = "14-" + billNo.trimmed(),
                   .faces = faces, .columns = std::move(columns)});
    }
    bool build(BillSource source, bool early)
    {
        // The parameter hides the fixture's source database, hence this->source. A Master build
        // gets a default-constructed connection, as it has no second database to read.
        return batch::buildInstallments(source, early, source == BillSource::SchoolBilling ? this->source.connection() : QSqlDatabase(), sink(), messages);
    }
};

TEST_F(InstallmentBuilderTest, WorkedBillFromMasterEarly)
{
    // County 100.00 with a 10% penalty: PCounty 110.00; the school is billed late.
    addMasterBill(billNo(12), "  5012",
                  {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}, {"PenPayment1", "0"},
                   {"PenPayment2", "36.66"}, {"PenPayment3", "36.66"}},
                  {{"County", m("100.00")}, {"School", m("400.00")}});
    ASSERT_TRUE(build(BillSource::Master, true));
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    ASSERT_EQ(rows("TCInstallments"), 3);
    const Money county[] = {m("33.34"), m("33.33"), m("33.33")};
    // PenPayment1 is 0, so installment 1 carries no penalty part. For the others a third of 110.00
    // rounds to 36.67, one cent above the 36.66 target, and County gives that cent up.
    const Money pCounty[] = {Money{}, m("36.66"), m("36.66")};
    for (int n = 1; n <= 3; ++n) {
        const db::Row r = installment("BillNo", billNo(12), n);
        EXPECT_EQ(r.money("County"), county[n - 1]) << n;
        EXPECT_EQ(r.money("PCounty"), pCounty[n - 1]) << n;
        // The bill has a School face of 400.00, yet early rows must leave it at zero: it belongs
        // to the late set, which is keyed by the school bill number.
        EXPECT_TRUE(r.money("School").isZero() && r.money("PSchool").isZero()) << n;
        EXPECT_EQ(r.text("SCBillNo"), kNoBill);
        EXPECT_EQ(r.text("EarlyLate"), "E");
        EXPECT_EQ(r.integer("AdjNo"), 0);
        EXPECT_EQ(r.text("District"), kDistrict);
        EXPECT_EQ(r.text("Map"), "14-12");
    }
    EXPECT_EQ(installment("BillNo", billNo(12), 1).money("PenPayment"), Money{});
    // The counter counts bills, not rows: one bill here, three rows.
    EXPECT_EQ(counter(Counter::Count), 1);
}

// Fault: installment 1 carried PenPayment1 but no penalty parts, so a payment
// of it in the penalty period came out as a negative penalty in every column.
TEST_F(InstallmentBuilderTest, InstallmentOnePenaltyIsSplitLikeTheOthers)
{
    // PenPayment1 is exactly the rounded third of 110.00, so no cent has to move.
    addMasterBill(billNo(12), "  5012",
                  {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}, {"PenPayment1", "36.67"},
                   {"PenPayment2", "36.66"}, {"PenPayment3", "36.67"}});
    ASSERT_TRUE(build(BillSource::Master, true));
    const db::Row first = installment("BillNo", billNo(12), 1);
    EXPECT_EQ(first.money("PCounty"), m("36.67"));
    EXPECT_EQ(first.money("PenPayment"), m("36.67"));
    // A payment in the penalty period takes the penalty as PCounty less County, here 36.67 - 33.34
    // = 3.33, so PCounty may not fall below County.
    EXPECT_GE(first.money("PCounty"), first.money("County"));
}

// Fault: a bill whose split did not balance got its rows anyway, and
// installment 3 took the failed share again, so the rows exceeded the column.
TEST_F(InstallmentBuilderTest, UnbalancedBillGetsNoRowsAndTheRunGoesOn)
{
    // The payments add up to the face of 100.00, so the total is not what fails. The third is
    // 33.33 and the target 90.00, a gap that one column's single cent cannot close.
    addMasterBill(billNo(7), "  5007",
                  {{"Payment1", "90.00"}, {"Payment2", "5.00"}, {"Payment3", "5.00"}, {"PenPayment2", "5.50"}, {"PenPayment3", "5.50"}});
    addMasterBill(billNo(8), "  5008",
                  {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}, {"PenPayment2", "36.66"}, {"PenPayment3", "36.66"}});
    // A refused bill does not fail the run: the build still returns true, and bill 8 after it gets
    // its full set.
    ASSERT_TRUE(build(BillSource::Master, true));
    EXPECT_EQ(rows("TCInstallments", "BillNo = ?", {billNo(7)}), 0);
    EXPECT_EQ(rows("TCInstallments", "BillNo = ?", {billNo(8)}), 3);
    ASSERT_GE(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().front(), "Bad Amount " + billNo(7));
    EXPECT_EQ(messages.texts().back(), "Finished");
}

// The sum of the three installments decides, not the face: both bills have a County face of
// 100.00. Bill 3 adds up to 50.00 - 50.00 + 0.00 = 0, and bill 4 has no installment amounts at
// all. Bills skipped this way still count.
TEST_F(InstallmentBuilderTest, InstallmentsAddingUpToZeroGetNoRows)
{
    addMasterBill(billNo(3), "  5003", {{"Payment1", "50.00"}, {"Payment2", "-50.00"}, {"Payment3", "0.00"}});
    addMasterBill(billNo(4), "  5004", {});
    ASSERT_TRUE(build(BillSource::Master, true));
    EXPECT_EQ(rows("TCInstallments"), 0);
    EXPECT_EQ(counter(Counter::Count), 2);
}

// The late build reads the Late columns and splits School only. A third of 400.00 is 133.33, so
// installment 1 gains a cent to meet 133.34, while the County face of 90.00 takes no part. Late
// rows carry the school bill number and a blank BillNo.
TEST_F(InstallmentBuilderTest, LateFromMasterUsesTheLateInstallmentsAndTheSchoolNumber)
{
    addMasterBill(billNo(5), "  5005",
                  {{"LatePayment1", "133.34"}, {"LatePayment2", "133.33"}, {"LatePayment3", "133.33"},
                   {"LatePenPayment2", "140.00"}, {"LatePenPayment3", "140.00"}},
                  {{"County", m("90.00")}, {"School", m("400.00")}});
    ASSERT_TRUE(build(BillSource::Master, false));
    const db::Row r = installment("SCBillNo", "  5005", 1);
    EXPECT_EQ(r.text("BillNo"), kNoBill);
    EXPECT_EQ(r.text("EarlyLate"), "L");
    EXPECT_EQ(r.money("School"), m("133.34"));
    EXPECT_TRUE(r.money("County").isZero());
    EXPECT_EQ(installment("SCBillNo", "  5005", 3).money("School"), m("133.33"));
}

TEST_F(InstallmentBuilderTest, SourceRunCountsEveryBillAndWritesOnlyTheMissingSets)
{
    const Faces none;
    for (int i = 1; i <= 250; ++i)
        source.addReal(sourceBill(kDistrict, QString::number(i), m("33.34"), m("33.33"), m("33.33"),
                                  {{"County", m("100.00")}, {"PCounty", m("110.00")}, {"PenPayment2", m("36.66")}, {"PenPayment3", m("36.66")}}));
    // A bill of another district is not read.
    source.addReal(sourceBill("22", "999", m("1.00"), m("1.00"), m("1.00"), {{"County", m("3.00")}}));
    // Bills 20, 40 up to 200 already have a single row, for installment 1. One row is enough for
    // the builder to treat a set as present, so it does not fill in installments 2 and 3.
    for (int i = 1; i <= 10; ++i)
        db::insert("TCInstallments", {{"District", kDistrict}, {"Ward", kWard}, {"BillNo", FormatRight(QString::number(i * 20), "#####0")},
                                      {"InstallmentNumber", 1}, {"EarlyLate", "E"}});
    ASSERT_TRUE(build(BillSource::SchoolBilling, true));
    // The 240 bills without rows get three each, 720, beside the ten rows that were there. The
    // count still reaches 250, because bills that are passed over are counted too.
    EXPECT_EQ(rows("TCInstallments"), 10 + 720);
    EXPECT_EQ(counter(Counter::Count), 250);
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    // Bill numbers take the form of the tax tables.
    EXPECT_EQ(installment("BillNo", "     1", 2).money("County"), m("33.33"));
    EXPECT_EQ(rows("TCInstallments", "BillNo = '   999'"), 0);

    messages.clear();
    // A second run finds a row for every bill and adds none. The counter shows 250 again, not a
    // running 500.
    ASSERT_TRUE(build(BillSource::SchoolBilling, true));
    EXPECT_EQ(rows("TCInstallments"), 730);
    EXPECT_EQ(counter(Counter::Count), 250);
}

// Fault: the late existence check used the source's SCBillNo and the rows its
// unformatted BillNo, so a source where the two differ gained a new set on
// every run, and "1234" met no bill's "  1234".
TEST_F(InstallmentBuilderTest, LateKeyIsTheFormattedSchoolBillNumberForCheckAndRows)
{
    source.addSchool(sourceBill(kDistrict, "1234", m("33.34"), m("33.33"), m("33.33"),
                                {{"School", m("100.00")}, {"PSchool", m("105.00")}, {"PenPayment2", m("35.00")}, {"PenPayment3", m("35.00")}}));
    // Here the source's BillNo and SCBillNo differ. The rows are expected under "  4321", so the
    // key comes from BillNo, padded to six characters, and 9999 is ignored.
    auto odd = sourceBill(kDistrict, "4321", m("10.00"), m("10.00"), m("10.00"), {{"School", m("30.00")}});
    odd["SCBillNo"] = "9999";
    source.addSchool(odd);
    ASSERT_TRUE(build(BillSource::SchoolBilling, false));
    EXPECT_EQ(rows("TCInstallments", "SCBillNo = '  1234' AND BillNo = '      ' AND EarlyLate = 'L'"), 3);
    EXPECT_EQ(rows("TCInstallments", "SCBillNo = '  4321'"), 3);
    // The repeat run must recognise both sets by that same key, which keeps the total at two bills
    // of three rows.
    ASSERT_TRUE(build(BillSource::SchoolBilling, false));
    EXPECT_EQ(rows("TCInstallments"), 6);
}

TEST_F(InstallmentBuilderTest, NullAmountsCountAsZero)
{
    auto r = sourceBill(kDistrict, "55", m("10.00"), m("10.00"), m("10.00"), {{"County", m("30.00")}});
    // An empty QVariant is stored as NULL. As a penalty target it reads as zero, so installment 2
    // gets a zero PCounty, while the payments of 10.00 each still bring the bill its three rows.
    r["PenPayment2"] = QVariant();
    r["C1Face"] = QVariant();
    source.addReal(r);
    ASSERT_TRUE(build(BillSource::SchoolBilling, true));
    EXPECT_EQ(rows("TCInstallments", "BillNo = '    55'"), 3);
    EXPECT_TRUE(installment("BillNo", "    55", 2).money("PCounty").isZero());
}

TEST_F(InstallmentBuilderTest, MissingSourceTableOrMillfileRowWritesNothing)
{
    source.dropTable("RealBillRE");
    // Gives the Master build below something it could write; without a bill, an empty table at the
    // end would prove nothing.
    addMasterBill(billNo(8), "  5008", {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}});
    EXPECT_FALSE(build(BillSource::SchoolBilling, true));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains("RealBillRE"));

    messages.clear();
    // The first build needed the Millfile row in place so that the dropped table was its only
    // obstacle; that is why the row goes only now.
    db::exec("DELETE FROM Millfile WHERE District = ?", {kDistrict});
    EXPECT_FALSE(build(BillSource::Master, true));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains("Millfile"));
    EXPECT_EQ(rows("TCInstallments"), 0);
}

// Fault: the build was not one transaction; a stop left the rows written so far.
TEST_F(InstallmentBuilderTest, DatabaseErrorRollsBackTheWholeBuild)
{
    // Two bills, of which the trigger refuses just the second. Bill 1's inserts pass it, so its
    // rows are the ones a rollback has to remove.
    for (int b : {1, 2})
        addMasterBill(billNo(b), QString::number(5000 + b).rightJustified(6),
                      {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}, {"PenPayment2", "36.66"}, {"PenPayment3", "36.66"}});
    // The second bill's insert fails.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON TCInstallments WHEN NEW.BillNo = '     2' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(build(BillSource::Master, true));
    EXPECT_EQ(rows("TCInstallments"), 0);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("The installment build stopped"));
    EXPECT_TRUE(messages.texts().front().contains("Nothing was written"));
}

// Fault: an amount beyond the currency range ended the program (an uncaught
// MoneyOverflow); the job caught only its own stop and database errors.
TEST_F(InstallmentBuilderTest, ASourceAmountBeyondTheRangeStopsNamingTheBillAndColumn)
{
    source.addReal(sourceBill(kDistrict, "1", m("33.34"), m("33.33"), m("33.33"), {{"County", m("100.00")}}));
    auto r = sourceBill(kDistrict, "2", m("33.34"), m("33.33"), m("33.33"));
    // A double far beyond what Money can hold. The message has to name column, bill, table and
    // value, so that the user can find the entry in the source.
    r["County"] = 1e20;
    source.addReal(r);
    EXPECT_FALSE(build(BillSource::SchoolBilling, true));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().startsWith("County of bill 2 in RealBillRE is not an amount: 1e+20"))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(messages.texts().front().contains("Nothing was written"));
    EXPECT_EQ(rows("TCInstallments"), 0);
}

// Whatever a job meets, it ends with its box and a rollback, never the program's end.
TEST_F(InstallmentBuilderTest, AnyFailureInsideAJobIsReportedAndRolledBack)
{
    addMasterBill(billNo(1), "  5001",
                  {{"Payment1", "33.34"}, {"Payment2", "33.33"}, {"Payment3", "33.33"}, {"PenPayment2", "36.66"}, {"PenPayment3", "36.66"}});
    // The first failure derives from std::exception, and its text is quoted in the box. The second
    // is a plain int, which only a catch-all handler can stop.
    const std::function<void()> failures[] = {[] { throw std::runtime_error("counter gone"); }, [] { throw 7; }};
    const char* said[] = {"The installment build stopped: counter gone.", "The installment build stopped on an unexpected error."};
    for (int i = 0; i < 2; ++i) {
        messages.clear();
        messages.answerUnplannedWithDefault();
        int raised = 0;
        const batch::CounterSink failing = [&](Counter, int v) {
            // Reports of zero pass, so the failure comes once the job is counting. Only the first
            // positive report throws; any later one goes through.
            if (v > 0 && ++raised == 1)
                failures[i]();
        };
        EXPECT_FALSE(batch::buildInstallments(BillSource::Master, true, {}, failing, messages));
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().front().startsWith(said[i])) << messages.texts().front().toStdString();
        EXPECT_EQ(rows("TCInstallments"), 0);
    }
}
