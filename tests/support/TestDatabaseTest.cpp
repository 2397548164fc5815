// The fixture's builders write rows that agree with each other, so the tests
// built on them state figures that the program could have written.
#include "support/TestDatabase.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

TEST(TestDatabase, BillTwinsFollowTheMillfileRates)
{
    // Each body gets different percentages, so a column assigned to the wrong body shows: S2Face
    // of 10.00 is 9.90 at the municipal 1 percent but would be 9.80 at the school's 2.
    test::TestDatabase t;
    t.addCountyMillfile({.sd = 3, .sp = 7});
    t.addDistrictMillfile({.td = 1, .tp = 10, .sd = 2, .sp = 5});
    t.addBill({.billNo = test::billNo(12),
               .faces = {{"County", Money::dollars(100)}, {"S2Face", Money::dollars(10)}, {"Sch1Face", Money::dollars(40)}},
               .columns = {{"Exempt", "E"}}});
    // The literal spells out the padding to six characters, so this lookup also checks billNo().
    const db::Row b = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {"    12"});
    EXPECT_EQ(b.money("DCounty"), Money::dollars(97));
    EXPECT_EQ(b.money("PCounty"), Money::dollars(107));
    EXPECT_EQ(b.money("DS2Face"), Money::dollars(9, 90));
    EXPECT_EQ(b.money("PS2Face"), Money::dollars(11));
    // 40.00 less the school's 2 percent is 39.20, and with its 5 percent penalty 42.00.
    EXPECT_EQ(b.money("DSch1Face"), Money::dollars(39, 20));
    EXPECT_EQ(b.money("PSch1Face"), Money::dollars(42));
    // Twp was not stated, so this reads the amount a column holds when a builder leaves it out.
    EXPECT_EQ(b.money("Twp"), Money());
    EXPECT_EQ(b.text("Exempt"), "E");
    EXPECT_EQ(b.text("CPayFlag"), " ");
    EXPECT_TRUE(b.isNull("CTIntDate"));
}

TEST(TestDatabase, AdjustmentsAreNumberedVersionsOfTheCurrentBill)
{
    test::TestDatabase t;
    t.addInstallation();
    // The adjustments state no date and so take the clock's today; fixing it makes AdjDate
    // predictable.
    Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    t.addBill({.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(50)}}});
    // Only Twp is stated and it drops from 50.00 to 40.00, so the municipal flag is set while the
    // county's stays blank.
    EXPECT_EQ(t.addAdjustment({.faces = {{"Twp", Money::dollars(40)}}}), 1);
    EXPECT_EQ(t.addAdjustment({.faces = {{"County", Money::dollars(90)}}, .reason = "SECOND"}), 2);
    Clock::setFixed({});

    EXPECT_EQ(db::scalar("SELECT AdjFlag FROM TCMaster").toString(), "A");
    const auto rows = db::select("SELECT * FROM TCAdjust ORDER BY AdjNo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("TFlag"), "A");
    EXPECT_EQ(rows[0].text("CFlag"), " ");
    EXPECT_EQ(rows[0].date("AdjDate"), QDate(2024, 5, 15));
    // The second version starts from the first: its municipal change stays.
    EXPECT_EQ(rows[1].money("Twp"), Money::dollars(40));
    EXPECT_EQ(rows[1].money("County"), Money::dollars(90));
    // The twin is recalculated from the new face: 90.00 less 2 percent.
    EXPECT_EQ(rows[1].money("DCounty"), Money::dollars(88, 20));
    EXPECT_EQ(rows[1].text("CFlag"), "A");
    // Twp still differs from the master's 50.00, but the flag compares with version 1, where it
    // was already 40.00.
    EXPECT_EQ(rows[1].text("TFlag"), " ");
    EXPECT_EQ(rows[1].text("Name"), "TEST OWNER");

    // Rows behind a clear flag, as an interrupted write could not leave them but a test may want them.
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002"});
    // No faces are stated, so the new row is a plain copy of the bill.
    t.addAdjustment({.billNo = test::billNo(2), .flagMaster = false});
    EXPECT_EQ(db::scalar("SELECT AdjFlag FROM TCMaster WHERE BillNo = ?", {test::billNo(2)}).toString(), " ");
}

TEST(TestDatabase, InstallmentsSplitTheCurrentVersionOfTheirTimeFrame)
{
    test::TestDatabase t;
    t.addInstallation();
    // The single cent in S1Face cannot be divided by three, which puts the rounding of the split
    // to the test.
    t.addBill({.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(50)}, {"S1Face", Money::dollars(0, 1)},
                         {"School", Money::dollars(300)}, {"Sch1Face", Money::dollars(10)}}});
    // Comes before the installments so that they belong to version 1 and use the School face of
    // 200.01, not the master's 300.00.
    t.addAdjustment({.faces = {{"School", Money::dollars(200, 1)}}});
    // One bill is reached by either number: the late call finds it by school number, the early one
    // by county number.
    const auto late = t.addInstallments({.scBillNo = "200001", .earlyLate = "L"});
    const auto early = t.addInstallments({.billNo = test::billNo(1)});

    EXPECT_EQ(late.payment[0] + late.payment[1] + late.payment[2], Money::dollars(210, 1));
    // School 200.01 and Sch1Face 10.00 make 210.01. The first installment takes the odd cent,
    // 70.01, and the other two share 140.00.
    EXPECT_EQ(late.payment[0], Money::dollars(70, 1));
    const db::Row version = *db::selectOne("SELECT * FROM TCAdjust WHERE AdjNo = 1");
    EXPECT_EQ(version.money("LatePayment1"), late.payment[0]);
    EXPECT_EQ(version.money("LatePenPayment3"), late.penPayment[2]);
    EXPECT_EQ(version.money("Payment2"), early.payment[1]);
    // Three rows for each of the two frames, all tied to the adjustment that was current.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCInstallments WHERE AdjNo = 1").toInt(), 6);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCInstallments WHERE EarlyLate = 'L' AND BillNo = '      ' "
                         "AND SCBillNo = '200001'").toInt(), 3);
    // Adds up every tax column in each row, whichever frame it belongs to. In SQL one NULL makes
    // the whole sum NULL, so this relies on the columns a row does not use holding zero.
    for (const db::Row& r : db::select("SELECT Payment, PenPayment, "
                                       "County + C1Face + C2Face + Twp + S1Face + S2Face + S3Face + S4Face + S5Face + School + Sch1Face AS F, "
                                       "PCounty + PC1Face + PC2Face + PTwp + PS1Face + PS2Face + PS3Face + PS4Face + PS5Face + PSchool + PSch1Face AS P "
                                       "FROM TCInstallments")) {
        EXPECT_EQ(Money::fromVariant(r.value("F")), r.money("Payment"));
        EXPECT_EQ(Money::fromVariant(r.value("P")), r.money("PenPayment"));
    }
    // Each column's parts add up to its face.
    EXPECT_EQ(Money::fromVariant(db::scalar("SELECT sum(County) FROM TCInstallments")), Money::dollars(100));
    EXPECT_EQ(Money::fromVariant(db::scalar("SELECT sum(S1Face) FROM TCInstallments")), Money::dollars(0, 1));
    // The adjusted face is what was split; 300.00 here would mean the master row had been used.
    EXPECT_EQ(Money::fromVariant(db::scalar("SELECT sum(School) FROM TCInstallments")), Money::dollars(200, 1));
}

TEST(TestDatabase, AddressesAndPerCapitaBills)
{
    test::TestDatabase t;
    t.addInstallation();
    t.addBill({.map = "14-002-003"});
    // The apostrophe would end a quoted string if the name were pasted into the SQL text, so it
    // checks that the value arrives intact.
    EXPECT_EQ(t.addAddress({.name = "O'NEIL PAT", .reportable = 1}), 1);
    // Gets number 2 because the highest AddrID of the same bill is 1.
    EXPECT_EQ(t.addAddress({.addr1 = "3 OTHER RD"}), 2);
    const db::Row a = *db::selectOne("SELECT * FROM TCAddress WHERE AddrID = 1");
    EXPECT_EQ(a.text("Name"), "O'NEIL PAT");
    EXPECT_EQ(a.text("Map"), "14-002-003");
    EXPECT_EQ(a.integer("Reportable"), 1);
    EXPECT_EQ(db::scalar("SELECT CAddrFlag FROM TCMaster").toString(), "A");

    t.addPCBill({.faces = {{"TPerCapita", Money::dollars(5)}, {"SPerCapita", Money::dollars(5)}}});
    // Money() is zero and differs from the stored 5.00, so setting a tax to nothing counts as a
    // change. ExonFlag is not a face amount and goes in through columns.
    EXPECT_EQ(t.addPCAdjustment({.faces = {{"TPerCapita", Money()}}, .columns = {{"ExonFlag", "E"}}}), 1);
    EXPECT_EQ(t.addPCAddress({.name = "NEW RESIDENT"}), 1);
    const db::Row m = *db::selectOne("SELECT * FROM PCMaster");
    // 5.00 less 2 percent is 4.90 and plus 10 percent 5.50. The master keeps these after the
    // adjustment, which changes only its flag.
    EXPECT_EQ(m.money("DTPerCapita"), Money::dollars(4, 90));
    EXPECT_EQ(m.money("PTPerCapita"), Money::dollars(5, 50));
    EXPECT_EQ(m.text("AdjFlag"), "A");
    EXPECT_EQ(m.text("CAddrFlag"), "A");
    const db::Row v = *db::selectOne("SELECT * FROM PCAdjust");
    EXPECT_EQ(v.text("TFlag"), "A");
    // SPerCapita was not stated, so its 5.00 is carried over and the school's flag stays blank.
    EXPECT_EQ(v.text("SFlag"), " ");
    EXPECT_EQ(v.text("ExonFlag"), "E");
    EXPECT_EQ(v.money("SPerCapita"), Money::dollars(5));
}
