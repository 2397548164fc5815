// The Act 169 figures on a month with a bit of everything (regular and interim
// bills, an added bill, adjustments before and within the month with an 'X'
// row and an exoneration, receipts at discount, face and penalty, a void of an
// earlier-distributed receipt, a receipt and its void in one distribution, two
// distributions per body in the month and one before, per capita twins), held
// against what the districts check: the chain of months, the accounts adding
// up, the balance computed apart, and the printed totals agreeing.
#include "platform/RecordingSurface.h"
#include "reports/act169/Act169Fixture.h"
#include "reports/act169/Act169Report.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/TaxColumns.h"

using namespace act169;
using namespace act169test;

namespace {

class Act169Reconciliation : public Act169Db {
protected:
    void SetUp() override
    {
        Act169Db::SetUp();
        const test::Faces faces = {{"County", usd(100)}, {"C1Face", usd(10)}, {"C2Face", usd(5)}, {"Twp", usd(40)},
                                   {"S1Face", usd(4)},   {"S4Face", usd(3)},  {"S5Face", usd(2)}, {"School", usd(300)},
                                   {"Sch1Face", usd(30)}};
        t.addBill({.control = "00000001", .billNo = test::billNo(1), .scBillNo = "200001", .faces = faces});
        t.addBill({.control = "00000002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = faces,
                   .ctIntDate = QDate(2024, 3, 1), .scIntDate = QDate(2024, 3, 1)});
        t.addBill({.control = "00000003", .billNo = test::billNo(3), .scBillNo = "200003", .faces = faces});
        t.addBill({.control = "00000004", .billNo = "A00004", .scBillNo = "A00004", .faces = faces});
        added("00000004", "A00004", kMay1, "A00004");
        // Bill 1: lowered before the month, an 'X' row, then changed within it.
        t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", usd(90)}, {"Twp", usd(30)}}, .adjDate = QDate(2024, 4, 2)});
        t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", usd(0)}}, .adjDate = QDate(2024, 4, 20), .adjFlag = "X"});
        t.addAdjustment({.billNo = test::billNo(1), .faces = {{"County", usd(95)}, {"S4Face", usd(6)}}, .adjDate = kMay15});
        // Bill 2 (interim): the county exonerated within the month.
        t.addAdjustment({.billNo = test::billNo(2), .faces = {{"County", usd(0)}, {"C1Face", usd(0)}, {"C2Face", usd(0)}},
                         .adjDate = kMay31});
        // Bill 3: taxed again in June.
        t.addAdjustment({.billNo = test::billNo(3), .faces = {{"School", usd(280)}}, .adjDate = QDate(2024, 6, 3)});

        auto paid = [](Body b, int bill, Money face, Money disc, Money pen, const QString& suffix) {
            const char* column = b == Body::County ? "County" : b == Body::Twp ? "Twp" : "School";
            const char* extra = b == Body::County ? "C2Face" : b == Body::Twp ? "S5Face" : "Sch1Face";
            const QString c = QLatin1String(column), e = QLatin1String(extra);
            return DistRow{.body = b, .control = QStringLiteral("0000000%1").arg(bill), .billNo = bill == 4 ? "A00004" : test::billNo(bill),
                           .scBillNo = bill == 4 ? "A00004" : QStringLiteral("20000%1").arg(bill),
                           .faces = {{c + suffix, face}, {"D" + c + suffix, disc}, {"P" + c + suffix, pen}, {e, Money::fromCents(150)}}};
        };
        for (Body b : {Body::County, Body::Twp, Body::School}) {
            const DistRow early = paid(b, 3, usd(20), Money::fromCents(-40), Money(), "");
            DistRow earlyVoid = early;
            for (auto& [k, v] : earlyVoid.faces)
                v = -v;
            distribution("RE", b, 1, QDate(2024, 4, 15), {early});
            // Within the month: a face and a penalty receipt, the void of April's receipt,
            // then a receipt and its void in one distribution.
            distribution("RE", b, 2, kMay1, {paid(b, 2, usd(15), Money(), Money(), ""), paid(b, 4, usd(7), Money(), usd(1), "")},
                         {earlyVoid});
            const DistRow both = paid(b, 1, usd(9), Money::fromCents(-18), Money(), "");
            DistRow bothVoid = both;
            for (auto& [k, v] : bothVoid.faces)
                v = -v;
            distribution("RE", b, 3, kMay31, {both, paid(b, 2, usd(4), Money(), Money(), "")}, {bothVoid});
            distribution("RE", b, 4, kJun1, {paid(b, 1, usd(2), Money(), Money(), "")});
        }
        // Per capita: the twins of a bill, one billed to school only.
        t.addPCBill({.control = "00002001", .billNo = test::billNo(1), .scBillNo = "300001",
                     .faces = {{"TPerCapita", usd(10)}, {"TOccupation", usd(20)}, {"SPerCapita", usd(5)}}});
        t.addPCBill({.control = "00002002", .billNo = test::kNoBill, .scBillNo = "300002", .faces = {{"SPerCapita", usd(5)}}});
        t.addPCAdjustment({.billNo = test::kNoBill, .scBillNo = "300002", .faces = {{"SPerCapita", usd(0)}}, .adjDate = kMay15});
        distribution("PC", Body::Twp, 1, kMay15,
                     {{.body = Body::Twp, .control = "00002001", .faces = {{"TPerCapita", usd(10)}, {"DTPerCapita", Money::fromCents(-20)}}}});
        distribution("PC", Body::School, 1, QDate(2024, 4, 3), {{.body = Body::School, .control = "00002001", .faces = {{"SPerCapita", usd(5)}}}});
    }

    // Each column's balance at the end of a month worked out apart: the bills'
    // latest versions that are not 'X' rows, less the face distributed to the
    // month's end. The real-estate figures of the bills of the chosen kind.
    Money balanceApart(const char* face, const QDate& end, bool perCapita)
    {
        const QString f = QLatin1String(face);
        const QString master = perCapita ? "PCMaster" : "TCMaster", adjust = perCapita ? "PCAdjust" : "TCAdjust";
        const QString keys = perCapita ? "a.Control = m.Control AND a.BillNo = m.BillNo AND a.SCBillNo = m.SCBillNo"
                                       : "a.Control = m.Control AND a.BillNo = m.BillNo";
        const QString adds = perCapita ? "PCAdds" : "TCAdds";
        Money sum;
        db::forEach(QStringLiteral("SELECT m.%1 AS Face, (SELECT a.%1 FROM %2 a WHERE %3 AND a.AdjFlag <> 'X' AND a.AdjDate <= ?"
                                   " ORDER BY a.AdjNo DESC LIMIT 1) AS Latest, (SELECT min(a.AdjDate) FROM %4 a WHERE %3) AS Added FROM %5 m"
                                   " WHERE substr(m.BillNo, 1, 1) <> 'X'")
                        .arg(f, adjust, keys, adds, master),
                    {db::dateParam(end)}, [&](const db::Row& r) {
                        if (!r.isNull("Added") && r.date("Added") > end)
                            return;
                        sum += r.isNull("Latest") ? r.money("Face") : r.money("Latest");
                    });
        const QString prefix = perCapita ? "PC" : "TC";
        for (const QString& table : {prefix + "Distribution", prefix + "VoidDistribution"})
            for (const QString body : {"C", "T", "S"})
                sum -= Money::fromVariant(db::scalar(
                    QStringLiteral("SELECT coalesce(sum(d.%1), 0) FROM %2 d JOIN tbl_DisbDates r ON r.CTS = ? AND r.DisbType = ?"
                                   " AND d.%3DisbNum = '2024' || substr('0' || r.DisbNum, length('0' || r.DisbNum) - 1) WHERE r.DisbDate <= ?")
                        .arg(f, table, body),
                    {body, perCapita ? "PC" : "RE", db::dateParam(end)}));
        return sum;
    }
};

Money listSum(const std::vector<Distribution>& list)
{
    Money s;
    for (const Distribution& d : list)
        s += d.amount;
    return s;
}

} // namespace

TEST_F(Act169Reconciliation, EveryKindAndSelectionReconciles)
{
    for (ReportKind kind : {ReportKind::CountyRE, ReportKind::TwpRE, ReportKind::TwpPC, ReportKind::School}) {
        const Totals all = totals(5, AccountSelection::All, kind), regular = totals(5, AccountSelection::Regular, kind),
                     interim = totals(5, AccountSelection::Interim, kind);
        for (const Totals* t : {&all, &regular, &interim}) {
            // The cash remitted is what the listed distributions carried, zero entries included.
            const Money lists = kind == ReportKind::CountyRE ? listSum(t->of(Body::County).re)
                                : kind == ReportKind::TwpRE  ? listSum(t->of(Body::Twp).re)
                                : kind == ReportKind::TwpPC  ? listSum(t->of(Body::Twp).pc)
                                                             : listSum(t->of(Body::School).re) + listSum(t->of(Body::School).pc);
            EXPECT_EQ(t->cash(kind), lists) << int(kind);
        }
        for (std::size_t c = 0; c < all.re.size(); ++c) {
            EXPECT_EQ(all.re[c].line1(), regular.re[c].line1() + interim.re[c].line1()) << taxbill::kTaxColumns[c].face;
            EXPECT_EQ(all.re[c].line8(), regular.re[c].line8() + interim.re[c].line8()) << taxbill::kTaxColumns[c].face;
            EXPECT_EQ(all.re[c].line12(), regular.re[c].line12() + interim.re[c].line12()) << taxbill::kTaxColumns[c].face;
        }
        // The per capita figures cover every account.
        for (std::size_t c = 0; c < all.pc.size(); ++c)
            EXPECT_EQ(all.pc[c].line8(), regular.pc[c].line8());
    }
    // The month's lists as the fixture made them: the void of April's receipt
    // is in distribution 2, distribution 3 keeps its other receipt.
    const Totals all = totals();
    ASSERT_EQ(all.of(Body::County).re.size(), 2u);
    EXPECT_EQ(all.of(Body::County).re[0].amount, usd(15) + usd(8) - usd(20) + Money::fromCents(40) + Money::fromCents(300) - Money::fromCents(150));
    EXPECT_EQ(all.reColumn("County").exonerated, usd(-100));   // bill 2's county, in May
    EXPECT_EQ(all.reColumn("S4Face").adjusted, usd(3));
    EXPECT_EQ(all.pcColumn("SPerCapita").exonerated, usd(-5));
}

TEST_F(Act169Reconciliation, EachMonthEndsWhereTheNextBeginsAndMatchesTheBillsLessTheirDistributions)
{
    for (int month : {4, 5, 6, 12}) {
        const Month m = monthWindow(month, 2024);
        const Totals now = totals(month), next = totals(month == 12 ? 1 : month + 1);
        for (std::size_t c = 0; c < now.re.size(); ++c) {
            EXPECT_EQ(now.re[c].line8(), next.re[c].line1()) << month << " " << taxbill::kTaxColumns[c].face;
            EXPECT_EQ(now.re[c].line8(), balanceApart(taxbill::kTaxColumns[c].face, m.end, false)) << month << " " << taxbill::kTaxColumns[c].face;
        }
        for (std::size_t c = 0; c < now.pc.size(); ++c) {
            EXPECT_EQ(now.pc[c].line8(), next.pc[c].line1()) << month << " " << c;
            EXPECT_EQ(now.pc[c].line8(), balanceApart(pc::kTaxColumns[c].face, m.end, true)) << month << " " << c;
        }
    }
}

TEST_F(Act169Reconciliation, ThePrintedTotalsAgree)
{
    Names n;
    n.municipality = "TESTVILLE";
    n.municipalityKind = "Township";
    n.specialTaxes = {"Cnty Spc", "Fire", "", "", "", ""};
    for (ReportKind kind : {ReportKind::CountyRE, ReportKind::TwpRE, ReportKind::TwpPC, ReportKind::School}) {
        const Totals t = totals(5, AccountSelection::All, kind);
        printing::RecordingSurface s;
        drawReport(s, {kind, monthWindow(5, 2024), "May", AccountSelection::All}, n, t, kPaperWidths, 11520);
        const QString cash = FormatNumber(t.cash(kind), QString::fromLatin1(mask::Act169Dollars));
        // Page 1's line 13 (and the continuation page's), the total row and line 16.
        Money lineThirteen;
        for (const Page1& p : firstPages({kind, monthWindow(5, 2024), "May", AccountSelection::All}, n, t))
            lineThirteen += p.total();
        EXPECT_EQ(lineThirteen, t.cash(kind)) << int(kind);
        int shown = 0;
        for (const printing::DrawOp& op : s.ops())
            shown += op.kind == printing::DrawOp::Kind::Text && op.text == cash;
        EXPECT_GE(shown, 2) << int(kind) << " " << cash.toStdString();
    }
}
