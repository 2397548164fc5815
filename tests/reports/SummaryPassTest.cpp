// The adjustment and exoneration pass of the balance summaries: the net
// change each bill's current version made, the adjustment rows counted, and
// the bills that stand at zero in a column they were billed in.
#include "reports/SummaryPass.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using summary::PassResults;
using summary::runPass;

namespace {

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Runs the pass with the given bill number column as the key between adjustments and masters.
// Results follow the order of the column list: County is 0, C1Face 1, Twp 2 and School 3. No
// database is passed in, so the caller's TestDatabase has to exist first.
PassResults pass(const QString& key)
{
    return runPass({"TCAdjust", "TCMaster", {key}, {"County", "C1Face", "Twp", "School"}});
}

// One adjustment row: the County face it leaves on the bill, in whole dollars, and its flag.
struct Row {
    int county;
    QString flag;
};
struct PassCase {
    const char* name;
    std::vector<Row> rows;
    int adjCount;
    int adjNet;
    int exonCount;
    int exonAmount;
};

} // namespace

// The last row alone is set against the bill: $0.00 - $100.00 = -$100.00. Adding up both rows'
// differences from the bill would give -$120.00. Both rows still count as adjustments. C1Face
// stays at $10.00, so it has neither a net change nor an exoneration.
TEST(SummaryPass, WorkedExampleMeasuresTheLastRowAgainstTheBillAsBilled)
{
    test::TestDatabase t;
    t.addBill({.faces = {{"County", d(100)}, {"C1Face", d(10)}}});
    t.addAdjustment({.faces = {{"County", d(80)}, {"C1Face", d(10)}}});
    t.addAdjustment({.faces = {{"County", d(0)}, {"C1Face", d(10)}}});
    const PassResults r = pass("BillNo");
    EXPECT_EQ(r.adjCount, 2);
    EXPECT_EQ(r.adjNet[0], d(-100));
    EXPECT_EQ(r.adjNet[1], Money());
    EXPECT_EQ(r.exonCount[0], 1);
    // The exonerated amount is what was billed, as a positive number, and not the $80.00 that
    // stood before the last row.
    EXPECT_EQ(r.exonAmount[0], d(100));
    EXPECT_EQ(r.exonCount[1], 0);
    EXPECT_EQ(r.exonAmount[1], Money());
}

TEST(SummaryPass, EdgeCasesOfOneBillBilled100)
{
    // The figures are rows counted, net change, bills exonerated and amount. An 'X' row is left
    // out of the first but can still be the current version: 80 and then 0 with 'X' gives 1 row,
    // -100 and one exoneration. A zero that is later raised to 50 exonerates nothing.
    const PassCase cases[] = {
        {"no rows", {}, 0, 0, 0, 0},
        {"'X' rows only: measured, not counted", {{0, "X"}}, 0, -100, 1, 100},
        {"rows 1 to 3: the third decides", {{90, "A"}, {80, "A"}, {70, "A"}}, 3, -30, 0, 0},
        {"raised again after zero", {{0, "A"}, {50, "A"}}, 2, -50, 0, 0},
        {"last row 'X' after an adjustment", {{80, "A"}, {0, "X"}}, 1, -100, 1, 100},
        {"back to the billed amount", {{60, "A"}, {100, "A"}}, 2, 0, 0, 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database for each case keeps earlier rows out of it; the rows are then added in
        // list order, which decides the last one.
        test::TestDatabase t;
        t.addBill({.faces = {{"County", d(100)}}});
        for (const Row& row : c.rows)
            t.addAdjustment({.faces = {{"County", d(row.county)}}, .adjFlag = row.flag});
        const PassResults r = pass("BillNo");
        EXPECT_EQ(r.adjCount, c.adjCount);
        EXPECT_EQ(r.adjNet[0], d(c.adjNet));
        EXPECT_EQ(r.exonCount[0], c.exonCount);
        EXPECT_EQ(r.exonAmount[0], d(c.exonAmount));
    }
}

TEST(SummaryPass, XExonerationIsTakenOutWhetherOrNotOtherAdjustmentsExist)
{
    // An 'X'-exonerated $100.00 bill and a $50.00 bill lowered to $40.00: the
    // net change is the bills' current versions less as billed, -$110.00.
    test::TestDatabase t;
    t.addBill({.billNo = test::billNo(1), .faces = {{"Twp", d(100)}}});
    // The second bill needs its own control, bill number and school number to be told apart from
    // the first.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"Twp", d(50)}}});
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"Twp", d(0)}}, .adjFlag = "X"});
    PassResults r = pass("BillNo");
    EXPECT_EQ(r.adjCount, 0);
    EXPECT_EQ(r.adjNet[2], d(-100));
    EXPECT_EQ(r.exonAmount[2], d(100));
    t.addAdjustment({.billNo = test::billNo(2), .faces = {{"Twp", d(40)}}});
    r = pass("BillNo");
    EXPECT_EQ(r.adjCount, 1);
    // The $100.00 taken off by the 'X' row and the $10.00 from lowering $50.00 to $40.00 add up;
    // the second bill isn't at zero, so there is still one exoneration.
    EXPECT_EQ(r.adjNet[2], d(-110));
    EXPECT_EQ(r.exonCount[2], 1);
    EXPECT_EQ(r.exonAmount[2], d(100));
}

TEST(SummaryPass, BillsWithoutANumberOfTheKindTakeNoPart)
{
    // Two county-only bills (no school number), each adjusted: the county
    // pass measures each against its own master, the school pass sees none.
    test::TestDatabase t;
    // Both bills carry the same kNoBill value as school number, so it can't tell them apart and
    // must not serve as a key.
    t.addBill({.billNo = test::billNo(1), .scBillNo = test::kNoBill, .faces = {{"County", d(100)}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = test::kNoBill, .faces = {{"County", d(200)}}});
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", d(50)}}});
    t.addAdjustment({.billNo = test::billNo(2), .faces = {{"County", d(0)}}});
    PassResults r = pass("BillNo");
    EXPECT_EQ(r.adjCount, 2);
    // The first bill gives $50.00 - $100.00 and the second $0.00 - $200.00, together -$250.00.
    EXPECT_EQ(r.adjNet[0], d(-250));
    EXPECT_EQ(r.exonCount[0], 1);
    EXPECT_EQ(r.exonAmount[0], d(200));
    r = pass("SCBillNo");
    EXPECT_EQ(r.adjCount, 0);
    EXPECT_EQ(r.adjNet[0], Money());
    EXPECT_EQ(r.exonCount[0], 0);
}

TEST(SummaryPass, AnAdjustmentWithoutItsBillNamesTheBillNumber)
{
    test::TestDatabase t;
    t.addBill({.faces = {{"County", d(100)}}});
    t.addAdjustment({.faces = {{"County", d(80)}}});
    // Points the table's one adjustment at a bill number that no master has. The leading blanks
    // are part of the stored key and must come back unchanged in the error.
    db::exec("UPDATE TCAdjust SET BillNo = '  4711'");
    try {
        pass("BillNo");
        // Reached when the pass returns normally, so a silently skipped adjustment fails the test.
        FAIL() << "no error";
    } catch (const summary::MissingMaster& e) {
        EXPECT_EQ(e.billNo(), "  4711");
        EXPECT_EQ(e.masterTable(), "TCMaster");
    }
}
