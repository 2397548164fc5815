// The Act 169 month figures: the month window, the netting of adjustments
// before and within the month, additions, distributions and their lists, and
// the account selection, each on a fixture of a bill or two.
#include "reports/act169/Act169Fixture.h"

using namespace act169;
using namespace act169test;

TEST(Act169Month, JanuaryBelongsToTheYearAfterTheTaxYear)
{
    // The year given is the tax year. January 2018 means January 2019, while February to December
    // stay in the tax year itself. The two February cases check the month's last day in a common
    // year and a leap year.
    struct Case { int month, taxYear; QDate start, end; };
    for (const Case& c : {Case{2, 2019, {2019, 2, 1}, {2019, 2, 28}}, Case{1, 2018, {2019, 1, 1}, {2019, 1, 31}},
                          Case{2, 2020, {2020, 2, 1}, {2020, 2, 29}}, Case{12, 2018, {2018, 12, 1}, {2018, 12, 31}}}) {
        const Month m = monthWindow(c.month, c.taxYear);
        EXPECT_EQ(m.start, c.start) << c.month << "/" << c.taxYear;
        EXPECT_EQ(m.end, c.end) << c.month << "/" << c.taxYear;
        // The window carries the calendar year, so for January of tax year 2018 it is 2019.
        EXPECT_EQ(m.year, c.start.year());
    }
    // The number is padded to two digits, the same form the fixture writes into the distribution
    // rows; an unpadded 7 would match none of them.
    EXPECT_EQ(distributionKey("2024", 7), "202407");
    EXPECT_EQ(distributionKey("2024", 12), "202412");
    // A number of three digits does not fit the two-digit key and is refused, not cut short.
    EXPECT_THROW(distributionKey("2024", 100), TotalsError);
}

// Real-estate adjustments of one bill, County 100.00 and School 300.00 as billed.
struct REAdjCase {
    // The expected amounts are signed changes against the bill, negative when the tax was lowered.
    // Fields left out of a case mean that nothing is expected in that column.
    const char* name;
    std::vector<test::Adjustment> rows;
    Money priorCounty, adjustedCounty, exoneratedCounty;
    Money adjustedSchool = {}, exoneratedC1 = {};
};

class Act169REAdjustments : public Act169Db {};

TEST_F(Act169REAdjustments, NetBeforeTheMonthAndSplitWithinIt)
{
    // Builds one version of the bill, not a difference: the faces are the new amounts. The
    // expected figures take a tax the row does not mention as unchanged, so School stays at 300.00
    // where only County is listed.
    auto row = [](std::initializer_list<std::pair<const QString, Money>> faces, QDate date, QString flag = "A") {
        test::Adjustment a;
        a.faces = faces;
        a.adjDate = date;
        a.adjFlag = flag;
        return a;
    };
    const QDate apr10(2024, 4, 10), apr20(2024, 4, 20);
    // Each group nets its last version against the one in force when the group began. "Twice
    // before" runs 100, 90, 95 and gives -5; "twice within" runs 100, 80, 90 and gives -10. Only a
    // tax that ends the month at zero counts as exonerated: 100, 0, 60 is an adjustment of -40,
    // and C1Face going 5, 0, 5 leaves nothing at all.
    const std::vector<REAdjCase> cases = {
        {"twice before", {row({{"County", usd(90)}}, apr10), row({{"County", usd(95)}}, apr20)}, usd(-5), {}, {}},
        {"A X A before: row 3 against row 1",
         {row({{"County", usd(90)}}, apr10), row({{"County", usd(50)}}, apr10, "X"), row({{"County", usd(80)}}, apr20)}, usd(-20), {}, {}},
        {"day before the month, then its first day", {row({{"County", usd(90)}}, kApr30), row({{"County", usd(70)}}, kMay1)}, usd(-10),
         usd(-20), {}},
        {"twice within", {row({{"County", usd(80)}}, kMay1), row({{"County", usd(90)}}, kMay15)}, {}, usd(-10), {}},
        {"county exonerated, school lowered",
         {row({{"County", usd(0)}, {"C1Face", usd(0)}, {"School", usd(250)}}, kMay15)}, {}, {}, usd(-100), usd(-50), usd(-5)},
        {"exonerated, then taxed again", {row({{"County", usd(0)}, {"C1Face", usd(0)}}, kMay1), row({{"County", usd(60)}, {"C1Face", usd(5)}}, kMay15)},
         {}, usd(-40), {}},
        {"after the month: nowhere", {row({{"County", usd(10)}}, kJun1)}, {}, {}, {}},
        {"X row within the month: nothing", {row({{"County", usd(10)}}, kMay15, "X")}, {}, {}, {}},
    };
    for (const REAdjCase& c : cases) {
        // The cases share one database, so the bill and the versions of the previous case must go
        // first, or they would be added to this one's figures.
        db::exec("DELETE FROM TCMaster");
        db::exec("DELETE FROM TCAdjust");
        // The bill and its adjustments both leave the control and bill number at the helpers'
        // defaults, which is what ties them together.
        t.addBill({.faces = {{"County", usd(100)}, {"C1Face", usd(5)}, {"School", usd(300)}}});
        for (const test::Adjustment& a : c.rows)
            t.addAdjustment(a);
        const Totals got = totals();
        EXPECT_EQ(got.reColumn("County").priorAdjusted, c.priorCounty) << c.name;
        EXPECT_EQ(got.reColumn("County").adjusted, c.adjustedCounty) << c.name;
        EXPECT_EQ(got.reColumn("County").exonerated, c.exoneratedCounty) << c.name;
        EXPECT_EQ(got.reColumn("C1Face").exonerated, c.exoneratedC1) << c.name;
        EXPECT_EQ(got.reColumn("School").adjusted, c.adjustedSchool) << c.name;
        // School never reaches zero in the table. In the case that exonerates the county it only
        // drops from 300.00 to 250.00 on the same row, so this shows that each column is judged by
        // itself.
        EXPECT_EQ(got.reColumn("School").exonerated, Money()) << c.name;
    }
}

TEST_F(Act169REAdjustments, AnXRowBeforeTheMonthKeepsTheMonthChain)
{
    // Master 100.00, an 'X' row of 0.00 before the month and 50.00 within it:
    // May ends at 50.00 and June begins there.
    t.addBill({.faces = {{"County", usd(100)}}});
    // If this row served as the version before the month, May's change would be measured from 0.00
    // instead of 100.00. With it ignored, May opens at 100.00 and changes by -50.00, and June
    // carries that -50.00 as a prior adjustment.
    t.addAdjustment({.faces = {{"County", usd(0)}}, .adjDate = kApr30, .adjFlag = "X"});
    t.addAdjustment({.faces = {{"County", usd(50)}}, .adjDate = kMay15});
    EXPECT_EQ(totals(5).reColumn("County").line8(), usd(50));
    EXPECT_EQ(totals(6).reColumn("County").line1(), usd(50));
}

// The refusal names the bill; a number stored with a tab shows on one line,
// not as a wide gap.
TEST_F(Act169REAdjustments, AnAdjustedBillWithoutItsBillRowStopsTheReport)
{
    // The first number is stored with leading blanks and is expected without them. In the second,
    // the tab between the digits must come out as a single space.
    const struct {
        QString billNo;
        const char* named;
    } cases[] = {{test::billNo(7), "BillNo 7"}, {"  7\t8", "BillNo 7 8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        t.addBill({.billNo = c.billNo, .faces = {{"County", usd(100)}}});
        t.addAdjustment({.billNo = c.billNo, .faces = {{"County", usd(90)}}, .adjDate = kMay15});
        // The bill is removed only after its adjustment is in place, which leaves a version with
        // no billed amount to be compared with.
        db::exec("DELETE FROM TCMaster");
        // Caught by hand because the message itself is checked. An error of another type is not
        // caught here and fails the test.
        try {
            totals();
            FAIL() << "no error";
        } catch (const TotalsError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("TCMaster"));
        }
        // Without this the first case's adjustment would still lack its bill in the second pass,
        // and the message could name that one.
        db::exec("DELETE FROM TCAdjust");
    }
}

class Act169Bills : public Act169Db {};

TEST_F(Act169Bills, AdditionsCountByTheirDateAndLeaveTheDuplicateAsBilled)
{
    // Each bill has an amount of its own, so a sum tells which bills went into it: 110 can only be
    // bills 2 and 3.
    t.addBill({.control = "00000001", .billNo = test::billNo(1), .faces = {{"County", usd(1)}}});
    t.addBill({.control = "00000002", .billNo = test::billNo(2), .faces = {{"County", usd(10)}}});
    t.addBill({.control = "00000003", .billNo = test::billNo(3), .faces = {{"County", usd(100)}}});
    t.addBill({.control = "00000004", .billNo = test::billNo(4), .faces = {{"County", usd(1000)}}});
    // A bill number starting with "X" counts nowhere: its 5000.00 must be missing from billed as
    // well as from both groups of additions.
    t.addBill({.control = "00000005", .billNo = "X00005", .faces = {{"County", usd(5000)}}});
    t.addBill({.control = "00000006", .billNo = test::billNo(6), .faces = {{"County", usd(20000)}}});
    // The dates sit on the edges of the month. April 30 is a prior addition, May 1 and May 31 both
    // belong to the month, and June 1 is already outside it.
    added("00000001", test::billNo(1), kApr30);
    added("00000002", test::billNo(2), kMay1);
    added("00000003", test::billNo(3), kMay31);
    added("00000004", test::billNo(4), kJun1);
    // A TCAdds row of bill 6's number under another control: bill 6 is no
    // addition, so it stays in the duplicate as billed.
    added("00000099", test::billNo(6), kMay15);
    const Measures m = totals().reColumn("County");
    EXPECT_EQ(m.priorAdded, usd(1));
    EXPECT_EQ(m.added, usd(110));
    EXPECT_EQ(m.billed, usd(20000));   // bill 4 is added after the month: in neither group, nor billed
}

TEST_F(Act169Bills, PerCapitaBillsAreKnownByControlAndBothBillNumbers)
{
    // Two school-only bills (blank BillNo), each adjusted within the month, net against their own rows.
    t.addPCBill({.control = "00002001", .billNo = test::kNoBill, .scBillNo = "300001", .faces = {{"SPerCapita", usd(50)}}});
    t.addPCBill({.control = "00002002", .billNo = test::kNoBill, .scBillNo = "300002", .faces = {{"SPerCapita", usd(80)}}});
    t.addPCAdjustment({.billNo = test::kNoBill, .scBillNo = "300001", .faces = {{"SPerCapita", usd(30)}}, .adjDate = kMay15});
    t.addPCAdjustment({.billNo = test::kNoBill, .scBillNo = "300002", .faces = {{"SPerCapita", usd(70)}}, .adjDate = kMay15});
    // One control with two added bills, each with its own PCAdds row: each counts once.
    t.addPCBill({.control = "00002003", .billNo = "A00001", .scBillNo = "A00001", .faces = {{"TPerCapita", usd(5)}}});
    t.addPCBill({.control = "00002003", .billNo = "A00002", .scBillNo = "A00002", .faces = {{"TPerCapita", usd(7)}}});
    // Both additions share a control. A match on control alone would pair each row with both bills
    // and count 24.00 instead of 5.00 + 7.00 = 12.00.
    pcAdded("00002003", "A00001", "A00001", kMay1);
    pcAdded("00002003", "A00002", "A00002", kMay31);
    const Totals got = totals();
    EXPECT_EQ(got.pcColumn("SPerCapita").adjusted, usd(-30));
    EXPECT_EQ(got.pcColumn("TPerCapita").added, usd(12));
    EXPECT_EQ(got.pcColumn("TPerCapita").billed, Money());
    // Billed stays at 50.00 + 80.00 as first issued; the later adjustments do not change it.
    EXPECT_EQ(got.pcColumn("SPerCapita").billed, usd(130));
}

TEST_F(Act169Bills, PerCapitaAdjustmentsWithinTheMonth)
{
    // The versions follow a bill of 50.00. The whole fall counts as one kind, decided by where the
    // month ends: 50, 20, 0 is an exoneration of -50.00, not an adjustment of -30.00 followed by
    // an exoneration of -20.00.
    struct Case { const char* name; std::vector<Money> versions; Money adjusted, exonerated; };
    for (const Case& c : {Case{"50 to 30", {usd(30)}, usd(-20), {}}, Case{"50 to 0", {usd(0)}, {}, usd(-50)},
                          Case{"50, 30, 40", {usd(30), usd(40)}, usd(-10), {}}, Case{"50, 0, 50", {usd(0), usd(50)}, {}, {}},
                          Case{"50, 20, 0", {usd(20), usd(0)}, {}, usd(-50)}}) {
        db::exec("DELETE FROM PCMaster");
        db::exec("DELETE FROM PCAdjust");
        t.addPCBill({.faces = {{"TPerCapita", usd(50)}, {"TOccupation", usd(10)}}});
        // All versions carry the same date, so the date cannot tell which one is the latest; the
        // result depends on the order in which they were added.
        for (Money v : c.versions)
            t.addPCAdjustment({.faces = {{"TPerCapita", v}}, .adjDate = kMay15});
        const Totals got = totals();
        EXPECT_EQ(got.pcColumn("TPerCapita").adjusted, c.adjusted) << c.name;
        EXPECT_EQ(got.pcColumn("TPerCapita").exonerated, c.exonerated) << c.name;
        // Columns are judged apart: occupation kept its 10.00.
        EXPECT_EQ(got.pcColumn("TOccupation").exonerated, Money()) << c.name;
    }
}

class Act169Distributions : public Act169Db {};

TEST_F(Act169Distributions, ListsCarryNetCashAndKeepCancellingEntries)
{
    // One receipt carries 100.00 - 2.00 + 10.00 + 1.00 = 109.00 in cash. The void below states the
    // same figures with the opposite sign, so the two cancel when added.
    const DistRow receipt{.body = Body::Twp, .faces = {{"Twp", usd(100)}, {"DTwp", usd(-2)}, {"S4Face", usd(10)}, {"PS4Face", usd(1)}}};
    const DistRow voided{.body = Body::Twp, .faces = {{"Twp", usd(-100)}, {"DTwp", usd(2)}, {"S4Face", usd(-10)}, {"PS4Face", usd(-1)}}};
    distribution("RE", Body::Twp, 3, kApr30, {receipt});                 // before the month
    distribution("RE", Body::Twp, 7, kMay1, {receipt, receipt});         // two receipts
    distribution("RE", Body::Twp, 8, kMay15, {}, {voided});              // a void only
    distribution("RE", Body::Twp, 12, kMay31, {receipt}, {voided});      // a receipt and its void
    distribution("RE", Body::Twp, 13, kJun1, {receipt});                 // after the month
    // Only the register row exists for number 14. Number 12 also comes to 0.00 but has rows behind
    // it, so it must stay in the list while this one is left out.
    distribution("RE", Body::Twp, 14, kMay31, {});                       // nothing distributed: no entry
    const Totals got = totals();
    // In cash: two receipts are 218.00, the lone void is -109.00, and the receipt with its void is
    // 0.00. The distributions of April 30 and June 1 are outside the month and do not appear.
    const std::vector<Distribution> expected = {
        {7, kMay1, usd(218)}, {8, kMay15, usd(-109)}, {12, kMay31, Money()}};
    EXPECT_EQ(got.of(Body::Twp).re, expected);
    EXPECT_EQ(got.reColumn("Twp").priorDistributed, usd(100));
    // Voids are netted in each figure: the face is 200 - 100 + 100 - 100 = 100, and the discount
    // is -4 + 2 - 2 + 2 = -2.
    EXPECT_EQ(got.reColumn("Twp").face, usd(100));
    EXPECT_EQ(got.reColumn("Twp").discount, usd(-2));
    EXPECT_EQ(got.reColumn("S4Face").penalty, usd(1));
    // The municipal cash, special taxes 4 and 5 included, is what the list carries.
    EXPECT_EQ(got.cash(ReportKind::TwpRE), usd(109));
    EXPECT_TRUE(got.of(Body::County).re.empty());
    EXPECT_TRUE(got.of(Body::Twp).pc.empty());
}

TEST_F(Act169Distributions, EveryBodyFollowsTheAccountSelectionThroughItsBill)
{
    t.addBill({.control = "00000001", .billNo = test::billNo(1), .scBillNo = "200001", .faces = {{"County", usd(100)}}});
    // Both dates are set so that the bill counts as interim for each of the three bodies checked
    // below.
    t.addBill({.control = "00000002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"County", usd(40)}},
               .ctIntDate = QDate(2024, 4, 1), .scIntDate = QDate(2024, 4, 1)});
    // One receipt for each bill in the same distribution, so the selection has to divide a
    // distribution by its rows and cannot take or leave it whole.
    auto rows = [](Body b, const char* face, Money regular, Money interim) {
        return std::vector<DistRow>{{.body = b, .control = "00000001", .billNo = test::billNo(1), .scBillNo = "200001",
                                     .faces = {{face, regular}}},
                                    {.body = b, .control = "00000002", .billNo = test::billNo(2), .scBillNo = "200002",
                                     .faces = {{face, interim}}}};
    };
    for (Body b : {Body::County, Body::Twp, Body::School}) {
        const char* face = b == Body::County ? "County" : b == Body::Twp ? "Twp" : "School";
        // The amounts differ between the bills and between the months, so a figure that took in
        // the wrong bill or the wrong month would not match.
        distribution("RE", b, 1, kApr30, rows(b, face, usd(10), usd(4)));
        distribution("RE", b, 2, kMay15, rows(b, face, usd(20), usd(8)));
    }
    for (Body b : {Body::County, Body::Twp, Body::School}) {
        const char* face = b == Body::County ? "County" : b == Body::Twp ? "Twp" : "School";
        const Totals all = totals(5, AccountSelection::All), regular = totals(5, AccountSelection::Regular),
                     interim = totals(5, AccountSelection::Interim);
        EXPECT_EQ(regular.reColumn(face).face, usd(20)) << face;
        EXPECT_EQ(interim.reColumn(face).face, usd(8)) << face;
        EXPECT_EQ(regular.reColumn(face).priorDistributed, usd(10)) << face;
        // The list entry is cut down as well: 8.00 of a distribution that carries 28.00 in all.
        EXPECT_EQ(interim.of(b).re.front().amount, usd(8)) << face;
        // For the county the balances are 100 - 10 - 20 = 70 regular and 40 - 4 - 8 = 28 interim,
        // against 140 - 14 - 28 = 98 for all accounts.
        EXPECT_EQ(all.reColumn(face).line8(), regular.reColumn(face).line8() + interim.reColumn(face).line8()) << face;
    }
}

TEST_F(Act169Distributions, PerCapitaListsPerBody)
{
    // No per capita bill is in the database, so the lists must come from the distribution rows
    // alone. The township's distribution below has the same number and date, and only the body
    // keeps the two apart.
    distribution("PC", Body::School, 2, kMay15, {{.body = Body::School, .faces = {{"SPerCapita", usd(10)}, {"PSPerCapita", usd(1)}}}});
    distribution("PC", Body::Twp, 2, kMay15, {{.body = Body::Twp, .faces = {{"TOccupation", usd(5)}, {"DTOccupation", Money::fromCents(-10)}}}});
    // The selection is Regular on purpose of the check: per capita receipts must come through in
    // full, since it applies to real estate only.
    const Totals got = totals(5, AccountSelection::Regular);
    ASSERT_EQ(got.of(Body::School).pc.size(), 1u);
    EXPECT_EQ(got.of(Body::School).pc.front().amount, usd(11));
    EXPECT_EQ(got.of(Body::Twp).pc.front().amount, usd(4, 90));
    EXPECT_EQ(got.cash(ReportKind::TwpPC), usd(4, 90));
    // The school's cash covers real estate and per capita together; with no real-estate
    // distribution here it is just the 10.00 + 1.00.
    EXPECT_EQ(got.cash(ReportKind::School), usd(11));
}
