// The per capita balance summary's selection: the duplicate sets by the
// bill's own number, the scan by both bill numbers, the pages that print, and
// the page figures with the per capita rules (void counts as stored, the
// zero-value net added to the balance, 32-bit counts).
#include "db/Schema.h"
#include "reports/PCSummary.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace summary;

namespace {

Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

PassResults scan()
{
    return runPass({"PCAdjust", "PCMaster", {"BillNo", "SCBillNo"}, db::perCapitaTaxColumns()});
}

void addPCReceipt(const QString& table, const db::Fields& fields)
{
    db::Fields f{{"Recnum", "202403010001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"}};
    for (const auto& field : fields)
        db::put(f, field.first, field.second);
    db::insert(table, f);
}

QString figures(const PageModel& p, const QString& label, int occurrence = 1)
{
    for (const Line& l : p.lines)
        if (l.kind == Line::Kind::Values && l.label.simplified() == label && --occurrence == 0)
            return l.text().mid(65).simplified();
    return "(none)";
}

const PageModel* pageOf(const std::vector<PageModel>& pages, const QString& word)
{
    for (const PageModel& p : pages)
        if (p.style.headingWord == word)
            return &p;
    return nullptr;
}

} // namespace

TEST(PCSummaryScan, MeasuresEachBillsLastRowAgainstItsMaster)
{
    test::TestDatabase t;
    t.addPCBill({.faces = {{"TPerCapita", d(10)}, {"SPerCapita", d(15)}, {"TOccupation", d(20)}}});
    t.addPCAdjustment({.faces = {{"TPerCapita", d(7)}, {"SPerCapita", d(9)}}});
    t.addPCAdjustment({.faces = {{"TPerCapita", d(12)}, {"SPerCapita", d(0)}}});
    t.addPCAdjustment({.faces = {{"TOccupation", d(0)}}, .adjFlag = "X"});
    const PassResults r = scan();
    EXPECT_EQ(r.adjCount, 2);
    EXPECT_EQ(r.adjNet[2], d(2));
    EXPECT_EQ(r.adjNet[5], d(-15));
    EXPECT_EQ(r.exonCount[5], 1);
    EXPECT_EQ(r.exonAmount[5], d(15));
    // The 'X' last row is the bill's current version for both measures.
    EXPECT_EQ(r.adjNet[4], d(-20));
    EXPECT_EQ(r.exonCount[4], 1);
    EXPECT_EQ(r.exonCount[2], 0);
}

TEST(PCSummaryScan, SchoolOnlyBillsAreEachTheirOwnBill)
{
    // Two bills without a county number: 5.00 entered first, then 10.00
    // adjusted to 0. Only the second is exonerated, by its own 10.00.
    test::TestDatabase t;
    t.addPCBill({.billNo = test::kNoBill, .scBillNo = "A00002", .faces = {{"SPerCapita", d(5)}}});
    t.addPCBill({.control = "00002002", .billNo = test::kNoBill, .scBillNo = "A00003", .faces = {{"SPerCapita", d(10)}}});
    t.addPCAdjustment({.billNo = test::kNoBill, .scBillNo = "A00003", .faces = {{"SPerCapita", d(0)}}});
    const PassResults r = scan();
    EXPECT_EQ(r.exonCount[5], 1);
    EXPECT_EQ(r.exonAmount[5], d(10));
    EXPECT_EQ(r.adjNet[5], d(-10));
    // Such a bill is an added bill when its school number says so.
    const BillSets bills = readPCBillSets();
    EXPECT_EQ(bills.added.count, 2);
    EXPECT_EQ(bills.taxable.count, 0);
}

TEST(PCSummaryScan, CountsPastTheOld16BitLimit)
{
    test::TestDatabase t;
    t.addPCBill({.faces = {{"TPerCapita", d(10)}}});
    db::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
             "INSERT INTO PCAdjust (BillNo, SCBillNo, AdjNo, AdjFlag, TPerCapita) SELECT ?, '200001', i, 'A', 9 FROM n",
             {test::billNo(1)});
    const PassResults r = scan();
    EXPECT_EQ(r.adjCount, 33000);
    EXPECT_EQ(r.adjNet[2], d(-1));
}

TEST(PCSummaryPages, AColumnPrintsOnlyWithATaxableTotalAboveZero)
{
    test::TestDatabase t;
    t.addInstallation();
    // No taxable bill: every sum is empty, no page.
    EXPECT_TRUE(perCapitaPages(readPCBillSets()).empty());
    t.addPCBill({.faces = {{"COccupation", d(0)}, {"TPerCapita", d(10)}, {"TPerCapita2", d(-5)}, {"SOccupation", d(3)}}});
    t.addPCBill({.control = "00002002", .billNo = "X00002", .scBillNo = "X00002", .faces = {{"CPerCapita", d(10)}}});
    EXPECT_EQ(perCapitaPages(readPCBillSets()), (std::vector<int>{2, 6}));
}

TEST(PCSummaryPages, APageReconcilesItsColumnWithThePerCapitaRules)
{
    test::TestDatabase t;
    t.addInstallation();
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'B'");
    for (int i = 1; i <= 4; ++i)
        t.addPCBill({.control = QStringLiteral("0000300%1").arg(i), .billNo = QStringLiteral("X0000%1").arg(i),
                     .scBillNo = QStringLiteral("X0000%1").arg(i), .faces = {{"TPerCapita", d(10)}}});
    t.addPCBill({.faces = {{"TPerCapita", d(10)}, {"TOccupation", d(20)}}});
    addPCReceipt("PCReceipt", {{"TPayFlag", "F"}, {"TPerCapita", d(10).toVariant()}});
    addPCReceipt("PCVoidReceipt", {{"TPayFlag", "F"}, {"TPerCapita", d(-10).toVariant()}});
    addPCReceipt("PCReceipt", {{"TPayFlag", "D"}, {"TOccupation", d(19, 60).toVariant()}, {"DTOccupation", d(0, -40).toVariant()}});
    for (int i = 0; i < 5; ++i)
        addPCReceipt("PCReceipt", {{"TPayFlag", "F"}});
    addPCReceipt("PCVoidReceipt", {{"TPayFlag", "F"}});

    const std::vector<PageModel> pages = gatherPerCapita("BOROUGH");
    ASSERT_EQ(pages.size(), 2u);
    const PageModel& pc = *pageOf(pages, "Per Capita");
    EXPECT_EQ(pc.title, "BOROUGH   ");
    EXPECT_EQ(figures(pc, "Tax Duplicate As Originally Billed - Non Taxable"), "(4)");
    for (const Line& l : pc.lines)
        if (l.label.startsWith("Tax Duplicate As Originally Billed - Non Taxable")) {
            EXPECT_EQ(l.text().indexOf("(4)") + 3, 72);   // ends at column 72
        }
    EXPECT_EQ(figures(pc, "Voided Receipts Face"), "2 -$10.00");   // counts as stored
    EXPECT_EQ(figures(pc, "Receipts Taken Face"), "6 $10.00");
    EXPECT_EQ(figures(pc, "Exonerated Bills Marked As Paid (Zero Value)"), "4");
    // Net receipts 6 + 1 - 2 = 5 of one bill; the zero-value net adds 4 back.
    EXPECT_EQ(figures(pc, "Current Duplicate Balance Yet To Be Collected"), "0 $10.00");
    const PageModel& occupation = *pageOf(pages, "Occupation");
    EXPECT_EQ(figures(occupation, "Discount"), "1 $19.60 -$0.40");
    EXPECT_EQ(figures(occupation, "Current Net Receipts Taken"), "5 $19.60 -$0.40 $0.00");
}
