// The bills as billed that the reports over the duplicate measure their
// adjustments against, read in one statement: each adjustment row finds its
// own bill by the whole key, case-blind as the database compares it, and a
// row whose bill is missing finds none.
#include "reports/AdjustedBillRows.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(AdjustedBillRows, EachAdjustmentFindsItsOwnBillByTheWholeKey)
{
    test::TestDatabase t;
    t.addBill({.control = "00001001", .billNo = test::billNo(1), .scBillNo = "200001", .faces = {{"County", Money::dollars(100)}}});
    t.addBill({.control = "ab001002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"County", Money::dollars(200)}}});
    t.addAdjustment({.billNo = test::billNo(1), .reason = "SAME KEY"});
    t.addAdjustment({.billNo = test::billNo(2), .reason = "CONTROL IN CAPITALS", .columns = {{"Control", "AB001002"}}});
    t.addAdjustment({.billNo = test::billNo(1), .reason = "NO SUCH CONTROL", .columns = {{"Control", "00009999"}}});
    t.addAdjustment({.billNo = test::billNo(2), .reason = "NOT WALKED", .adjFlag = "X"});

    const reports::AdjustedBillRows bills(
        {"TCMaster", "TCAdjust", {"Control", "BillNo"}, {"County"}, "a.AdjFlag <> ?", {QStringLiteral("X")}});
    const struct {
        const char* reason;
        int county;   // the bill row found; 0: none
    } cases[] = {{"SAME KEY", 100}, {"CONTROL IN CAPITALS", 200}, {"NO SUCH CONTROL", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto row = db::selectOne("SELECT Control, BillNo FROM TCAdjust WHERE Reason = ?", {QString(c.reason)});
        ASSERT_TRUE(row);
        const db::Row* bill = bills.find(*row);
        if (c.county == 0) {
            EXPECT_EQ(bill, nullptr);
            continue;
        }
        ASSERT_NE(bill, nullptr);
        EXPECT_EQ(bill->money("County"), Money::dollars(c.county));
    }
}
