// The current rows of many bills read at once answer as the one-bill
// look-ups do: the highest-numbered row while the flag is set, the master
// otherwise, an integrity error for a flag without rows, and bills without a
// county number found by their school number.
#include "db/CurrentRowSets.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using test::billNo;

namespace {

// Shortens the bill tables below and hides the unqualified name's longer form; amounts are whole
// dollars.
Money dollars(int whole) { return Money::dollars(whole); }

} // namespace

TEST(CurrentRowSets, AnswerAsTheOneBillLookUps)
{
    test::TestDatabase t;
    // The four bills cover the different answers: one with two adjustments and two addresses, one
    // found by its school number alone, one with flags but no rows behind them, and one left
    // unchanged.
    t.addBill({.control = "00000001", .billNo = billNo(1), .scBillNo = "100001", .faces = {{"County", dollars(100)}}});
    t.addAdjustment({.billNo = billNo(1), .faces = {{"County", dollars(80)}}});
    t.addAdjustment({.billNo = billNo(1), .faces = {{"County", dollars(70)}}});
    t.addAddress({.billNo = billNo(1), .name = "FIRST NEW OWNER"});
    t.addAddress({.billNo = billNo(1), .name = "SECOND NEW OWNER"});
    t.addBill({.control = "00000002", .billNo = test::kNoBill, .scBillNo = "A00002", .faces = {{"County", dollars(50)}}});
    t.addAdjustment({.scBillNo = "A00002", .faces = {{"County", dollars(40)}}});
    // The address flag is a small letter with a trailing blank, so both look-ups must read such a
    // flag in the same way.
    t.addBill({.control = "00000003", .billNo = billNo(3), .scBillNo = "100003", .adjFlag = "A", .cAddrFlag = "a "});
    t.addBill({.control = "00000004", .billNo = billNo(4), .scBillNo = "100004", .name = "UNCHANGED"});

    // The order matters: the sets return values by position, so County is at 0 in the first list
    // and Name at 0 in the second.
    const QStringList versionColumns{"County", "BillNo"}, addressColumns{"Name", "Addr1"};
    const db::CurrentRowSets sets(TaxKind::RealEstate, versionColumns, addressColumns);
    int bills = 0;
    for (const db::Row& master : db::select("SELECT * FROM TCMaster ORDER BY Control")) {
        SCOPED_TRACE(master.text("Control").toStdString());
        const db::CurrentRowSets::BillKeys keys{master.text("Control"), master.text("BillNo"), master.text("SCBillNo")};
        // Holds both answers for one bill. columns is a reference, so the lists above must outlive
        // the pairs.
        struct Pair {
            db::CurrentRow one;
            db::CurrentRowSets::Found many;
            const QStringList& columns;
        };
        const Pair pairs[] = {{db::currentBillVersion(TaxKind::RealEstate, master), sets.version(master.text("AdjFlag"), keys), versionColumns},
                              {db::currentAddress(TaxKind::RealEstate, master), sets.address(master.text("CAddrFlag"), keys), addressColumns}};
        for (const Pair& p : pairs) {
            // Errors are compared first; where the one-bill look-up failed there is no row to
            // compare, and the loop moves on.
            EXPECT_EQ(p.many.error, p.one.error);
            if (!p.one.ok())
                continue;
            const db::Row& expected = *p.one.row;
            for (qsizetype i = 0; i < p.columns.size(); ++i) {
                // Null values mean that the master is still current, so the expected value is then
                // read from the master. Both sides are compared as text, so a difference in
                // variant type alone does not count.
                const QVariant got = p.many.values ? p.many.values->at(i) : master.value(p.columns[i]);
                EXPECT_EQ(got.toString(), expected.value(p.columns[i]).toString()) << p.columns[i].toStdString();
            }
        }
        ++bills;
    }
    // Without this count the loop would also pass on an empty table, having compared nothing.
    EXPECT_EQ(bills, 4);
    // The rule's answers themselves, so agreement is not agreement on nothing.
    const db::CurrentRowSets::BillKeys first{"00000001", billNo(1), "100001"};
    // Checked before the pointer is followed in the next lines.
    ASSERT_NE(sets.version("A", first).values, nullptr);
    // Of the adjustments 80 and 70 the later one must win; the master's 100 would mean that the
    // flag was ignored.
    EXPECT_EQ(Money::fromVariant(sets.version("A", first).values->at(0)), dollars(70));
    EXPECT_EQ(sets.address("A", first).values->at(0).toString(), "SECOND NEW OWNER");
    // With no county number in the keys, only A00002 can lead to the adjustment of 40.
    EXPECT_EQ(Money::fromVariant(sets.version("A", {"00000002", test::kNoBill, "A00002"}).values->at(0)), dollars(40));
    EXPECT_EQ(sets.version("A", {"00000003", billNo(3), "100003"}).error, db::IntegrityError::IncompleteAdjustment);
    // Address rows exist for this bill, yet a blank flag must hide them and leave the master's
    // address in force.
    EXPECT_EQ(sets.address(" ", first).values, nullptr);
}
