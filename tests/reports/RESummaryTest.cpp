// The real-estate balance summary's selection: which pages print under which
// titles, the bill sets of each bill-number key, the body sets with the early
// installments, the school counts, and the pages a run gathers.
#include "reports/RESummary.h"
#include "support/TestDatabase.h"
#include "taxbill/Installation.h"
#include "taxbill/TaxColumns.h"

#include <gtest/gtest.h>

using namespace summary;

namespace {

// Expected values and stored amounts both go through this helper, so d(350) is $350.00 on either
// side of a comparison.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Writes each plan as "column:title" and leaves the title untrimmed, so a comparison covers the
// page order, the blanks that pad a short title to ten characters and the cut of a long one.
// COUNTY on column 0 gives "0:COUNTY" followed by four blanks.
QStringList titles(const std::vector<PagePlan>& pages)
{
    QStringList out;
    for (const PagePlan& p : pages)
        out << QStringLiteral("%1:%2").arg(p.column).arg(p.title);
    return out;
}

// Each row gets the same Control, which belongs to none of the added bills in the test. The
// expected counts can therefore come only from matching the bill numbers.
void addAdds(const QString& billNo, const QString& scBillNo)
{
    db::insert("TCAdds", {{"Control", "00009999"}, {"BillNo", billNo}, {"SCBillNo", scBillNo}, {"Reason", "ADDED"}});
}

// Starts from a receipt of bill 1 and puts the caller's fields over it one by one, so a caller may
// name another bill, as the run test does with bill 3. Rows that leave Recnum out share one
// receipt number, and the tests still expect them to count as separate rows.
void addReceipt(const QString& table, const db::Fields& fields)
{
    db::Fields f{{"Recnum", "202403010001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"}};
    for (const auto& field : fields)
        db::put(f, field.first, field.second);
    db::insert(table, f);
}

// Loads the installation anew on each call, so it sees table changes made just before, such as a
// new BTFlag. Call it after addInstallation(): the result is dereferenced and needs its row.
taxbill::Installation installation()
{
    const auto in = taxbill::Installation::load();
    EXPECT_TRUE(in.has_value());
    return *in;
}

// Compares trimmed titles because the page titles carry padding. The result points into the
// caller's vector and is good only while that vector lives; it is null when no page has the title.
const PageModel* page(const std::vector<PageModel>& pages, const QString& title)
{
    for (const PageModel& p : pages)
        if (p.title.trimmed() == title)
            return &p;
    return nullptr;
}

// Blank runs in the label are reduced to one blank, so callers write labels with single spaces.
// The first 65 characters of the printed line are dropped and the rest is squeezed the same way,
// which turns the count and amount columns into "3 $350.00". A layout that moves those columns
// must change the 65 too. A missing line gives "(none)", which no test expects, so the comparison
// fails with a readable value.
QString lineAfterLabel(const PageModel& p, const QString& label)
{
    for (const Line& l : p.lines)
        if (l.kind == Line::Kind::Values && l.label.simplified() == label)
            return l.text().mid(65).simplified();
    return "(none)";
}

} // namespace

TEST(RESummaryPages, OptionalPagesFollowTheirNames)
{
    // With every optional name filled in, each tax column gets a page: nine named ones, plus
    // County on column 0 and School on column 9, which need no name.
    RETitles all{"LIBRARY", "COUNTY DEBT", "TOWNSHIP", {"FIRE", "LIGHTS", "PARKS", "ROADS", "HYDRANTS"}, "SCH DEBT"};
    const auto every = realEstatePages(all);
    // Fatal, because the loop below indexes the vector up to kTaxColumnCount.
    ASSERT_EQ(every.size(), 11u);
    for (int i = 0; i < taxbill::kTaxColumnCount; ++i)
        EXPECT_EQ(every[i].column, i);
    EXPECT_EQ(titles(realEstatePages(RETitles{{}, {}, "BOROUGH", {}, {}})),
              QStringList({"0:COUNTY    ", "3:BOROUGH   ", "9:SCHOOL    "}));
    // A special tax keeps its own column whatever its neighbours hold. FIRE is on 4, the blank
    // second name drops column 5, and the third name stays on 6 instead of moving up. Its leading
    // blanks count towards the ten characters, so it ends at "  LONG STR". The municipal page on
    // column 3 prints even without a kind, under a blank title.
    RETitles some{{}, {}, {}, {"FIRE", "  ", "  LONG STREET LIGHTS"}, {}};
    EXPECT_EQ(titles(realEstatePages(some)),
              QStringList({"0:COUNTY    ", "3:          ", "4:FIRE      ", "6:  LONG STR", "9:SCHOOL    "}));
}

TEST(RESummaryPages, TitlesComeFromTheInstallationRowsInTaxKeyOrder)
{
    test::TestDatabase t;
    t.addInstallation();
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    // The rows go in out of key order, so reading them as inserted would fail. Sorted by key they
    // are 000002, 000005, 000009, 000010, 000011 and 000012, which puts EXTRA 11 at index 4 and
    // leaves EXTRA 12 over.
    t.addSpecialTax({.taxKey = "000009", .desc1 = "THIRD TAX"});
    t.addSpecialTax({.taxKey = "000002", .desc1 = "FIRST TAX IS LONG"});
    t.addSpecialTax({.taxKey = "000005", .desc1 = " "});
    for (int k = 10; k < 13; ++k)
        t.addSpecialTax({.taxKey = QStringLiteral("0000%1").arg(k), .desc1 = QStringLiteral("EXTRA %1").arg(k)});
    const RETitles r = readRETitles(installation());
    EXPECT_EQ(r.municipalKind, "BOROUGH");
    // The name is still whole here; the cut to ten characters belongs to the page plan, not to the
    // reading of the rows.
    EXPECT_EQ(r.special[0], "FIRST TAX IS LONG");
    // A blank description reads as empty but keeps its index, so THIRD TAX stays at 2.
    EXPECT_TRUE(r.special[1].isEmpty());
    EXPECT_EQ(r.special[2], "THIRD TAX");
    EXPECT_EQ(r.special[4], "EXTRA 11");   // the sixth row names no page
    // The kind letter is compared as it stands: a small letter gives no kind.
    EXPECT_EQ(municipalKind("t"), "");
}

TEST(RESummaryBills, ABillWithoutANumberOfTheKindTakesNoPartAndAnAddedBillCountsOnce)
{
    // Two added county bills without a school number and one added school
    // bill without a county number, each with its TCAdds row, beside a bill
    // billed with both numbers.
    test::TestDatabase t;
    t.addInstallation();
    t.addBill({.faces = {{"County", d(100)}, {"School", d(300)}}});
    t.addBill({.control = "00001002", .billNo = "A00001", .scBillNo = test::kNoBill, .faces = {{"County", d(10)}}});
    t.addBill({.control = "00001003", .billNo = "A00002", .scBillNo = test::kNoBill, .faces = {{"County", d(20)}}});
    t.addBill({.control = "00001004", .billNo = test::kNoBill, .scBillNo = "A00003", .faces = {{"School", d(40)}}});
    // This bill has both numbers but no face amount and no TCAdds row, which makes it the one
    // non-taxable county bill expected below.
    t.addBill({.control = "00001005", .billNo = "X00004", .scBillNo = "X00004"});
    addAdds("A00001", test::kNoBill);
    addAdds("A00002", test::kNoBill);
    addAdds(test::kNoBill, "A00003");
    addAdds("A00002", test::kNoBill);   // a second row of the same bill

    const REBillSets sets = readREBillSets();
    const BillSets& county = sets.bills;
    EXPECT_EQ(county.taxable.count, 1);
    EXPECT_EQ(county.taxable.face("County"), d(100));
    // A00001 and A00002 give two bills and $10 + $20 = $30. Joining the TCAdds rows directly would
    // take A00002 twice and give three bills and $50.
    EXPECT_EQ(county.added.count, 2);
    EXPECT_EQ(county.added.face("County"), d(30));
    EXPECT_EQ(county.nonTaxable.count, 1);
    const BillSets& school = sets.school;
    EXPECT_EQ(school.taxable.count, 1);
    EXPECT_EQ(school.added.count, 1);
    EXPECT_EQ(school.added.face("School"), d(40));
    // An unpaid bill without a school number is no school bill with zero value.
    EXPECT_EQ(readREBodies(true, true).installments.zeroUnpaid, 0);
}

TEST(RESummaryBodies, EarlyInstallmentsJoinTheFaceOrPenaltySetsOfTheirBody)
{
    test::TestDatabase t;
    t.addInstallation();   // county and municipality billed early, school late
    addReceipt("TCReceipt", {{"CPayFlag", "I"}, {"County", d(100).toVariant()}});
    // One row pays two bodies and is judged for each by itself. The county part has a penalty
    // amount and joins the penalty set with $50 and $5, while the municipal part has none and
    // joins the face set with $20.
    addReceipt("TCReceipt", {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"County", d(50).toVariant()}, {"PCounty", d(5).toVariant()},
                             {"Twp", d(20).toVariant()}});
    addReceipt("TCVoidReceipt", {{"CPayFlag", "I"}, {"County", d(-100).toVariant()}});
    addReceipt("TCReceipt", {{"SPayFlag", "I"}, {"School", d(70).toVariant()}, {"LatePay1Flag", "F"},
                             {"LatePayment1", d(70).toVariant()}});
    // The municipal installment has no penalty of its own body: face. A
    // body billed late keeps its installments out of the full-payment sets.
    const BodySource county{"CPayFlag", {"County", "Twp", "School"}, {"County"}, true};
    // Reads the same columns as the county source but is judged by TPayFlag and Twp, so the
    // PCounty amount on the shared row does not make the municipal part a penalty payment.
    BodySource twp = county;
    twp.payFlag = "TPayFlag";
    twp.bodyColumns = {"Twp"};
    // Differs from the county source in this one switch, so its empty face set below can have no
    // other cause.
    BodySource late = county;
    late.installmentsInSets = false;
    const KindSets sets =
        readKindSets({"TCReceipt", "TCVoidReceipt", "TCDistribution", "TCVoidDistribution"}, {county, twp, late}, schoolInstallmentSets());
    // The body sets come back in the order of the sources passed in: county, municipality, then
    // the late-billed county.
    const BodySets& c = sets.bodies[0];
    EXPECT_EQ(c.receiptsFace.count, 1);
    EXPECT_EQ(c.receiptsFace.face("County"), d(100));
    EXPECT_EQ(c.receiptsPenalty.count, 1);
    EXPECT_EQ(c.receiptsPenalty.face("County"), d(50));
    EXPECT_EQ(c.receiptsPenalty.penalty("County"), d(5));
    EXPECT_EQ(c.voidsFace.count, 1);
    EXPECT_EQ(c.voidsFace.face("County"), d(-100));
    EXPECT_EQ(sets.bodies[1].receiptsFace.face("Twp"), d(20));
    EXPECT_EQ(sets.bodies[2].receiptsFace.count, 0);
    // The school installment is found through LatePay1Flag, and its LatePayment1 amount is filed
    // under the School column of the first period's face set.
    EXPECT_EQ(readREBodies(true, true).installments.receiptF[0].face("School"), d(70));
}

TEST(RESummaryBodies, EachRowJoinsTheSetsItsFlagsNameInItsOwnTable)
{
    test::TestDatabase t;
    t.addInstallation();
    // A zero-value row needs a pay flag of its body: a blank one is no payment.
    addReceipt("TCReceipt", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"Twp", d(10).toVariant()}});
    addReceipt("TCReceipt", {{"CPayFlag", "  "}});
    // Flags compare as stored: a small letter names no period.
    addReceipt("TCReceipt", {{"CPayFlag", "f"}, {"County", d(5).toVariant()}});
    // A discount payment without a County amount: it joins the discount set with -$1 and is also
    // counted as a zero-value void.
    addReceipt("TCVoidReceipt", {{"CPayFlag", "D"}, {"DCounty", d(-1).toVariant()}});
    addReceipt("TCVoidDistribution", {{"LatePay2Flag", "P"}, {"LatePayment2", d(-30).toVariant()}, {"LatePenPayment2", d(-3).toVariant()}});

    const REBodies r = readREBodies(true, true);
    // The flag puts a row in a set, not the amount. The first receipt has CPayFlag 'F' and no
    // County amount, so the set counts one row worth nothing, and the same row is the one
    // zero-value receipt. The $5 under the small 'f' must not show up here.
    EXPECT_EQ(r.county.receiptsFace.count, 1);
    EXPECT_EQ(r.county.receiptsFace.face("County"), Money());
    EXPECT_EQ(r.county.zeroReceipts, 1);
    EXPECT_EQ(r.twp.receiptsFace.face("Twp"), d(10));
    EXPECT_EQ(r.twp.zeroReceipts, 0);
    EXPECT_EQ(r.county.voidsDiscount.count, 1);
    EXPECT_EQ(r.county.voidsDiscount.discount("County"), d(-1));
    EXPECT_EQ(r.county.zeroVoids, 1);
    // Receipts and voids must not leak into the distribution sets, and the one void distribution
    // names no county period, so both county sets stay empty.
    EXPECT_EQ(r.county.distributedFace.count + r.county.voidDistributedFace.count, 0);
    // Index 1 is the second installment. Its flag 'P' selects the penalty set, where LatePayment2
    // is kept as the School face and LatePenPayment2 as the School penalty.
    EXPECT_EQ(r.installments.voidDistP[1].count, 1);
    EXPECT_EQ(r.installments.voidDistP[1].face("School"), d(-30));
    EXPECT_EQ(r.installments.voidDistP[1].penalty("School"), d(-3));
    EXPECT_EQ(r.installments.receiptP[1].count + r.installments.voidDistF[1].count, 0);
}

TEST(RESummaryRun, CountyInstallmentLowersTheBalanceAndXExonerationsLeaveTheNetDuplicate)
{
    test::TestDatabase t;
    t.addInstallation();
    t.addBill({.faces = {{"County", d(100)}, {"School", d(300)}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"County", d(50)}}});
    t.addBill({.control = "00001003", .billNo = test::billNo(3), .scBillNo = "200003", .faces = {{"County", d(200)}}});
    // The 'X' takes bill 1 out as an exoneration of one bill and $100. Its new face of zero must
    // not be counted as an adjustment as well, or that line would read -$110.00 instead of
    // -$10.00.
    t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", d(0)}}, .adjFlag = "X"});
    t.addAdjustment({.billNo = test::billNo(2), .faces = {{"County", d(40)}}});
    addReceipt("TCReceipt", {{"BillNo", test::billNo(3)}, {"CPayFlag", "I"}, {"County", d(100).toVariant()}});

    const std::vector<PageModel> pages = gatherRealEstate(installation());
    const PageModel* county = page(pages, "COUNTY");
    ASSERT_NE(county, nullptr);
    EXPECT_EQ(lineAfterLabel(*county, "Tax Duplicate As Originally Billed - Taxable"), "3 $350.00");
    EXPECT_EQ(lineAfterLabel(*county, "Adjustments Made To Tax Duplicate"), "-$10.00");
    EXPECT_EQ(lineAfterLabel(*county, "Bills Exonerated From Tax Duplicate"), "-1 -$100.00");
    // $350 - $10 - $100 = $240, and three bills less the exonerated one leave two.
    EXPECT_EQ(lineAfterLabel(*county, "Current Net Duplicate Total To Be Collected"), "2 $240.00");
    EXPECT_EQ(lineAfterLabel(*county, "Receipts Taken Face"), "1 $100.00");
    // The $100 installment comes off the net duplicate, $240 - $100 = $140, and its receipt also
    // lowers the bill count from two to one.
    EXPECT_EQ(lineAfterLabel(*county, "Current Duplicate Balance Yet To Be Collected"), "1 $140.00");
    // Without the $40.00 adjustment the 'X' row alone still takes the bill out.
    db::exec("DELETE FROM TCAdjust WHERE BillNo = ?", {test::billNo(2)});
    // Copied out of the result, because the returned vector is gone at the end of the statement.
    // The county page is the first one. Its net is now $350 - $100 = $250.
    const PageModel again = gatherRealEstate(installation()).front();
    EXPECT_EQ(lineAfterLabel(again, "Adjustments Made To Tax Duplicate"), "$0.00");
    EXPECT_EQ(lineAfterLabel(again, "Current Net Duplicate Total To Be Collected"), "2 $250.00");
    // Pages: County, the township, School; numbered by the surface.
    QStringList order;
    for (const PageModel& p : pages)
        order << p.title.trimmed();
    EXPECT_EQ(order, QStringList({"COUNTY", "TOWNSHIP", "SCHOOL"}));
}
