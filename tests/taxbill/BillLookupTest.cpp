/*
 * Checks finding a bill by number and judging what is still owed on it. The lookup tests insert a
 * bill with adjustment and address rows and expect findBill to return the master row together with
 * the current version and address. The settlement tests read the master row directly and combine
 * its pay flags with an Installation, which tells which bodies are taxed and which installment
 * frame each follows.
 */
#include "support/PayFixture.h"
#include "taxbill/BillLookup.h"

using namespace taxbill;

namespace {

class BillLookupTest : public PayDb {};

TEST_F(BillLookupTest, FindsByEitherBillNumberWithCurrentVersionAndAddress)
{
    bill({{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    adjustment(1, {{"County", "90"}});
    // The rows go in out of order, so the highest AdjNo has to win and not the last row inserted:
    // version 3 with 70, not version 2 with 80. The master row keeps its original 100.
    adjustment(3, {{"County", "70"}});
    adjustment(2, {{"County", "80"}});
    address(1, {{"Name", "FIRST"}});
    address(2, {{"Name", "SECOND"}});

    FoundBill f = findBill("   101", false);
    ASSERT_EQ(f.outcome, FoundBill::Outcome::Found);
    EXPECT_TRUE(f.adjusted);
    EXPECT_EQ(f.version.integer("AdjNo"), 3);
    EXPECT_EQ(f.version.money("County"), Money::dollars(70));
    EXPECT_EQ(f.address.text("Name"), "SECOND");
    EXPECT_EQ(f.master.money("County"), Money::dollars(100));

    // The second argument selects which of the two bill numbers is searched, so the same text is
    // found with true and not with false. Numbers are padded with blanks to six characters.
    EXPECT_EQ(findBill("  5101", true).outcome, FoundBill::Outcome::Found);
    EXPECT_EQ(findBill("  5101", false).outcome, FoundBill::Outcome::NotOnFile);
    // A query window's control number tells apart bills sharing a number.
    EXPECT_EQ(findBill("   101", false, QString("00009999")).outcome, FoundBill::Outcome::NotOnFile);
    EXPECT_EQ(findBill("   101", false, QString("00001234")).outcome, FoundBill::Outcome::Found);
}

TEST_F(BillLookupTest, FlagsWithoutRowsAreIntegrityErrors)
{
    // The flag promises an adjustment row that is never inserted, and the lookup must report this
    // instead of quietly using the master amounts.
    bill({{"AdjFlag", "A"}});
    FoundBill f = findBill("   101", false);
    EXPECT_EQ(f.outcome, FoundBill::Outcome::IntegrityError);
    EXPECT_EQ(f.integrity, db::IntegrityError::IncompleteAdjustment);

    // AdjFlag is cleared in the same step, which leaves the address flag as the one without a row.
    db::exec("UPDATE TCMaster SET AdjFlag = ' ', CAddrFlag = 'A'");
    f = findBill("   101", false);
    EXPECT_EQ(f.integrity, db::IntegrityError::IncompleteAddress);
}

TEST_F(BillLookupTest, SettledBodiesAndRefusals)
{
    const Installation in = *Installation::load();
    bill();
    struct Case {
        const char* what;
        PayDb::Values flags;
        bool countySettled, twpSettled, schoolSettled, paidInFull, exonerated;
    };
    const Case cases[] = {
        {"unpaid", {}, false, false, false, false, false},
        {"county and municipality paid", {{"CPayFlag", "D"}, {"TPayFlag", "F"}}, true, true, false, false, false},
        {"all paid", {{"CPayFlag", "D"}, {"TPayFlag", "F"}, {"SPayFlag", "P"}}, true, true, true, true, false},
        // A body paid by installments is settled only when every installment of its own frame is paid.
        {"county and municipality by installments, 1 paid", {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"Pay1Flag", "F"}}, false, false, false, false, false},
        {"early installments all paid", {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}}, true, true, false, false, false},
        {"school by two late installments", {{"SPayFlag", "I"}, {"LatePay1Flag", "F"}, {"LatePay2Flag", "F"}}, false, false, false, false, false},
        {"street-light part paid leaves the municipality due", {{"TPayFlag", "F"}, {"StLtFlag", "T"}}, false, false, false, false, false},
        {"exonerated", {{"CPayFlag", "X"}, {"TPayFlag", "X"}, {"SPayFlag", "X"}}, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // The cases share one bill, so the flags are blanked first; otherwise a flag set by one
        // case would carry into the next.
        db::exec("UPDATE TCMaster SET CPayFlag = ' ', TPayFlag = ' ', SPayFlag = ' ', Pay1Flag = ' ', Pay2Flag = ' ', Pay3Flag = ' ', "
                 "LatePay1Flag = ' ', LatePay2Flag = ' ', LatePay3Flag = ' ', StLtFlag = ' '");
        // An UPDATE needs at least one column to set, so the unpaid case writes Map, which is not
        // a pay flag.
        update("TCMaster", c.flags.empty() ? PayDb::Values{{"Map", "21-001-004"}} : c.flags, "1 = 1");
        const db::Row m = master();
        EXPECT_EQ(bodySettled(in, m, Body::County), c.countySettled) << c.what;
        EXPECT_EQ(bodySettled(in, m, Body::Twp), c.twpSettled) << c.what;
        EXPECT_EQ(bodySettled(in, m, Body::School), c.schoolSettled) << c.what;
        EXPECT_EQ(paidInFull(in, m), c.paidInFull) << c.what;
        EXPECT_EQ(exonerated(in, m), c.exonerated) << c.what;
    }
}

TEST_F(BillLookupTest, AnUntaxedBodyCountsAsSettledAndZeroFacesCannotBePaid)
{
    // The rate is zeroed before the load so that the school is untaxed; the county and
    // municipality flags are then enough for paid in full.
    setMillfile({{"SMR", 0}});
    const Installation in = *Installation::load();
    bill({{"CPayFlag", "F"}, {"TPayFlag", "F"}});
    EXPECT_TRUE(paidInFull(in, master()));

    bill({{"BillNo", "   102"}, {"Twp", 0}, {"S1Face", 0}});
    // Two bills are on file now, so the row is fetched by number. Its municipality has no face
    // amount and its school is untaxed, which leaves the county as the one payable body.
    const db::Row m = master("   102");
    EXPECT_TRUE(bodyPayable(in, m, m, Body::County));
    EXPECT_FALSE(bodyPayable(in, m, m, Body::Twp));
    EXPECT_FALSE(bodyPayable(in, m, m, Body::School));
}

} // namespace
