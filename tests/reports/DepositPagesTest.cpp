// The pages of the receipts-for-deposit report on the recording surface: the
// heading frame, the detail lines, the totals blocks and the summary tables,
// and the page rule that keeps every block whole and on the paper.
#include "core/Clock.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "platform/RecordingSurface.h"
#include "realestate/TaxNames.h"
#include "reports/DepositFixture.h"
#include "reports/DepositPages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace reports::deposit;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

const QDate kJan5(2024, 1, 5), kJan8(2024, 1, 8);

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

Heading reHeading() { return test::deposit::heading(TaxKind::RealEstate, "Township"); }
Heading pcHeading() { return test::deposit::heading(TaxKind::PerCapita, "Borough"); }

Item heading(QChar section = u'R')
{
    Item i;
    i.section = section;
    return i;
}

Line line(TaxKind kind, const QString& recnum, std::initializer_list<std::pair<int, Money>> faces = {}, bool isVoid = false)
{
    Line l;
    l.isVoid = isVoid;
    l.billNo = "1";
    l.scBillNo = "200001";
    l.control = "00001001";
    l.name = "TEST OWNER";
    l.map = "14-001-001";
    l.recnum = recnum;
    l.checknum = "1001";
    l.figures = Figures(kind);
    for (const auto& [c, m] : faces)
        l.figures.face[c] = m;
    return l;
}

Item row(QChar section, std::vector<Line> lines)
{
    Item i;
    i.kind = Item::Kind::Row;
    i.section = section;
    i.lines = std::move(lines);
    return i;
}

Item totalsItem(Item::Kind kind, const Totals& t, QChar section = u'R')
{
    Item i;
    i.kind = kind;
    i.section = section;
    i.totals = t;
    return i;
}


class DepositPages : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(QDateTime(kJan8, QTime(9, 0))); }
    void TearDown() override { Clock::setFixed({}); }
};

} // namespace

TEST(DepositTexts, OrderCaptionsTitlesAndRangeLines)
{
    EXPECT_EQ(orderCaption(TaxKind::RealEstate, "BILL"), "Bill Number Order   ");
    EXPECT_EQ(orderCaption(TaxKind::RealEstate, "RECN"), "Receipt Number Order");
    EXPECT_EQ(orderCaption(TaxKind::RealEstate, "DATE"), "Date Credited Order ");
    EXPECT_EQ(orderCaption(TaxKind::PerCapita, "BILL"), "   Bill Number Order");
    EXPECT_EQ(orderCaption(TaxKind::PerCapita, "DATE"), " Date Credited Order");
    EXPECT_EQ(orderCaption(TaxKind::PerCapita, "NAME"), QString(20, ' '));

    EXPECT_EQ(reportTitle(TaxKind::RealEstate, true, true, 'R', "Borough"),
              "Tax Collector Real Estate Receipt Report - County/Borough/School");
    EXPECT_EQ(reportTitle(TaxKind::RealEstate, true, false, 'V', "Township"),
              "Tax Collector Real Estate Voided Receipt Report - County/Township");
    EXPECT_EQ(reportTitle(TaxKind::RealEstate, false, true, 'V', "Township"), "Tax Collector Real Estate Voided Receipt Report - School");
    EXPECT_EQ(reportTitle(TaxKind::PerCapita, true, true, 'V', "Borough"),
              "Tax Collector Occupation/Per Capita Voided Receipt Report - County/Borough/School");
    EXPECT_EQ(reportTitle(TaxKind::PerCapita, false, true, 'R', "City"), "Tax Collector Occupation/Per Capita Receipt Report - School");

    EXPECT_EQ(rangeLine(" 01/05/2024", "01/06/2024 "), "Transactions From 01/05/2024 To 01/06/2024");
    EXPECT_EQ(rangeLine("01/05/2024", "01/06/2024", "1001  "), "Transactions From 01/05/2024 To 01/06/2024 1001");
    EXPECT_EQ(rangeLine("202401050001", "202401059999", "   "), "Transactions From 202401050001 To 202401059999");
}

// The captions of the special-tax columns: the county's own name for its
// first special tax, "Spec. n" for what is not levied, five district taxes
// at the most, and no more than ten characters.
TEST(DepositTexts, SpecialTaxCaptionsFromTheSettings)
{
    test::TestDatabase t;
    t.addDistrictMillfile();
    t.addDistrict();
    EXPECT_EQ(taxCaptions(re::readSpecialTaxes(test::kDistrict, test::kWard)).c1Face, "Spec. 1");   // no county Millfile row
    t.addCountyMillfile({.s1TaxName = " county library "});
    t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .shortDesc1 = "DEBT SERVICE FUND"});
    for (int k = 1; k <= 7; ++k)
        t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(k), .shortDesc1 = QStringLiteral("TAX %1").arg(k)});
    const TaxCaptions c = taxCaptions(re::readSpecialTaxes(test::kDistrict, test::kWard));
    EXPECT_EQ(c.c1Face, "County Lib");
    EXPECT_EQ(c.special[0], "Debt Servi");
    EXPECT_EQ(c.special[1], "Tax 1");
    EXPECT_EQ(c.special[5], "Tax 5");

    db::exec("DELETE FROM Spectax WHERE TaxKey > '000002' OR District = '00'");
    const TaxCaptions two = taxCaptions(re::readSpecialTaxes(test::kDistrict, test::kWard));
    EXPECT_EQ(two.special[0], "Spec. 2");
    EXPECT_EQ(two.special[2], "Tax 2");
    EXPECT_EQ(two.special[3], "Spec. 3");
}

TEST_F(DepositPages, RealEstateHeadingFrame)
{
    RecordingSurface s;
    Pages pages(s, reHeading());
    pages.draw(heading());
    const double W = s.scaleWidth();
    EXPECT_EQ(s.orientation(), printing::Orientation::Landscape);

    const DrawOp* date = s.findText("Date: 01/08/2024");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->x, 0);
    EXPECT_EQ(date->font.size, 9);
    EXPECT_FALSE(date->font.bold);
    const DrawOp* name = s.findText(QStringLiteral("TESTVILLE").leftJustified(30));
    ASSERT_NE(name, nullptr);
    const DrawOp* page = s.findText("Page:    1");
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->x2, W, 0.5);
    EXPECT_EQ(page->y, date->y);
    const DrawOp* order = s.findText("Bill Number Order   ");
    ASSERT_NE(order, nullptr);
    EXPECT_NEAR(order->x2, W, 0.5);
    EXPECT_EQ(order->y, name->y);
    const DrawOp* title = s.findText("Tax Collector Real Estate Receipt Report - County/Township/School");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR((title->x + title->x2) / 2, W / 2, 0.5);
    EXPECT_EQ(title->y, date->y);
    EXPECT_EQ(title->font.size, 12);
    EXPECT_TRUE(title->font.bold);
    EXPECT_NE(s.findText("Transactions From 01/05/2024 To 01/05/2024"), nullptr);

    // Two caption rows between the rules; amount captions end at their columns' edges.
    const DrawOp* ct = s.findText("CT Bill #");
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(s.findText("SC Bill #")->x, 800);
    EXPECT_EQ(s.findText("Control #")->x, 1600);
    const DrawOp* county = s.findText("County");
    EXPECT_NEAR(county->x2, W - 12000, 0.5);
    EXPECT_EQ(county->font.size, 7);
    EXPECT_NEAR(s.findText("Spec. 1")->x2, W - 11200, 0.5);
    EXPECT_NEAR(s.findText("Spec. 2")->x2, W - 10400, 0.5);
    EXPECT_NEAR(s.findText("Township")->x2, W - 9600, 0.5);
    EXPECT_NEAR(s.findText("Spec. 1", 2)->x2, W - 8800, 0.5);
    EXPECT_NEAR(s.findText("Spec. 5")->x2, W - 5600, 0.5);
    const DrawOp* received = s.findText("Received");
    ASSERT_NE(received, nullptr);
    EXPECT_NEAR(received->x2, W, 0.5);
    const DrawOp* nameCaption = s.findText("Name / Map# / Rec# / Chk#");
    EXPECT_NEAR(nameCaption->y - ct->y, test::deposit::lineHeight(s) , 1);
    const auto rules = s.opsOfKind(DrawOp::Kind::Line);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0]->drawWidth, 1);
    EXPECT_NEAR(ct->y - rules[0]->y, 25, 0.5);
    EXPECT_NEAR(rules[1]->y, received->y + test::deposit::lineHeight(s), 1);
    // The first detail line starts one empty 8-point line below the lower rule and 25 twips.
    EXPECT_NEAR(s.currentY(), rules[1]->y + 25 + test::deposit::lineHeight(s), 1);

    for (int p = 2; p <= 12; ++p)
        pages.draw(heading());
    const DrawOp* twelve = s.findText("Page:   12");
    ASSERT_NE(twelve, nullptr);
    EXPECT_NEAR(twelve->x2, W, 0.5);
    EXPECT_EQ(twelve->page, 12);
}

// Amounts under "#,###,###.00", right-aligned at their columns on the two
// rows of a line; a line takes five text lines, name, map and numbers below.
TEST_F(DepositPages, RealEstateLinePlacesItsAmountsOnTwoRows)
{
    RecordingSurface s;
    Pages pages(s, reHeading());
    pages.draw(heading());
    const double W = s.scaleWidth(), h = test::deposit::lineHeight(s);
    const double top = s.currentY();
    Line l = line(TaxKind::RealEstate, "202401050001", {{0, dollars(1234, 50)}, {1, dollars(0, 45)}, {3, dollars(1234567, 50)}});
    l.figures.discount[0] = Money::fromCents(-1230);
    l.checknum = "CASH";
    pages.draw(row('R', {l}));

    const DrawOp* county = s.findText("1,234.50");
    ASSERT_NE(county, nullptr);
    EXPECT_NEAR(county->x2, W - 12000, 0.5);
    EXPECT_NEAR(county->y, top, 0.5);
    const DrawOp* c1 = s.findText(".45");
    EXPECT_NEAR(c1->x2, W - 11200, 0.5);
    EXPECT_NEAR(c1->y, top + h, 0.6);
    EXPECT_NEAR(s.findText("1,234,567.50")->x2, W - 9600, 0.5);
    const DrawOp* discounts = s.findText("-12.30");
    EXPECT_NEAR(discounts->x2, W - 4000, 0.5);
    EXPECT_NEAR(discounts->y, top, 0.5);
    EXPECT_NE(s.findText(".00"), nullptr);   // a zero is printed, never blanked
    EXPECT_NEAR(s.findText("1,235,790.15", 1)->x2, W - 2400, 0.5);   // total due
    const DrawOp* received = s.findText("1,235,790.15", 2);
    ASSERT_NE(received, nullptr);
    EXPECT_NEAR(received->x2, W, 0.5);
    EXPECT_NEAR(received->y, top + h, 0.6);
    EXPECT_EQ(s.findText("00001001")->x, 1600);
    EXPECT_NEAR(s.findText("TEST OWNER")->y, top + h, 0.6);
    EXPECT_NEAR(s.findText("14-001-001")->y, top + 2 * h, 0.6);
    const DrawOp* numbers = s.findText("202401050001 / CASH");
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->x, 0);
    EXPECT_NEAR(numbers->y, top + 3 * h, 0.6);
    EXPECT_NEAR(s.currentY(), top + 5 * h, 0.6);
    EXPECT_FALSE(numbers->font.bold);
}

// A void printed under its receipt shows the receipt's amounts as the void
// row holds them, negated, with the receipt's check number.
TEST_F(DepositPages, AVoidedReceiptPrintsItsAmountsNegated)
{
    test::TestDatabase t;
    t.addInstallation();
    test::deposit::addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .amounts = {{"County", dollars(100)}},
                                                    .checknum = "1001", .cPayFlag = "F"});
    test::deposit::addVoid(TaxKind::RealEstate, "202401050001", kJan5, kJan5);
    db::exec("UPDATE TCVoidReceipt SET Checknum = 'OTHER'");
    Options o;
    o.start = o.end = kJan5;
    o.startKey = startKey(kJan5);
    o.endKey = endKey(kJan5);
    RecordingSurface s;
    Pages pages(s, reHeading());
    run(o, [&pages](const Item& i) { pages.draw(i); });
    const DrawOp* negated = s.findText("-100.00");
    ASSERT_NE(negated, nullptr);
    EXPECT_NEAR(negated->x2, s.scaleWidth() - 12000, 0.5);
    EXPECT_EQ(s.texts().count("202401050001 / 1001"), 2);
    EXPECT_EQ(s.findText("1")->x, 0);   // the county bill number
}

TEST_F(DepositPages, RealEstateTotalsBlockAndSummaryPage)
{
    RecordingSurface s;
    Pages pages(s, reHeading());
    pages.draw(heading());
    const double W = s.scaleWidth(), h = test::deposit::lineHeight(s);
    Totals t(TaxKind::RealEstate);
    t.count = 12345;
    t.face[0] = dollars(1000);
    t.face[10] = dollars(5);   // Sch1Face: in the totals, in no column
    t.discount[0] = dollars(-20);
    t.penalty[9] = dollars(0, 25);
    t.overage = dollars(1);
    t.cash = dollars(400);
    t.checks = dollars(586, 25);
    const double start = s.currentY();
    pages.draw(totalsItem(Item::Kind::SectionTotals, t));
    const DrawOp* rule = s.opsOfKind(DrawOp::Kind::Line).back();
    EXPECT_NEAR(rule->y, start + h, 0.6);
    const DrawOp* count = s.findText("Number Of Transactions:  12,345");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->x, 0);
    EXPECT_NEAR(count->y, start + 3 * h, 0.6);
    EXPECT_NEAR(s.findText("1,000.00")->x2, W - 12000, 0.5);
    const DrawOp* due = s.findText("985.25");
    EXPECT_NEAR(due->x2, W - 2400, 0.5);
    const DrawOp* received = s.findText("986.25");
    EXPECT_NEAR(received->x2, W, 0.5);
    EXPECT_NEAR(received->y, start + 4 * h, 0.6);
    const DrawOp* cash = s.findText("Cash Received:");
    EXPECT_EQ(cash->x, 500);
    EXPECT_NEAR(cash->y, start + 8 * h, 0.6);
    EXPECT_NEAR(s.findText("400.00")->x2, W - 12000, 0.5);
    EXPECT_NEAR(s.findText("Checks Received:")->y, start + 9 * h, 0.6);
    EXPECT_NEAR(s.currentY(), start + 10 * h, 0.6);

    // The summary's block prints fourteen places; its table closes with the grand total.
    pages.draw(heading());
    pages.draw(totalsItem(Item::Kind::Summary, t));
    EXPECT_EQ(s.findText("Cash Received:", 2)->page, 2);
    const QStringList texts = s.texts(2);
    EXPECT_TRUE(texts.contains("           TOTAL:         -20.00       1,005.00            .25         985.25"))
        << texts.join("\n").toStdString();
    EXPECT_EQ(s.ops().back().font.name, "Courier New");
}

TEST(DepositTexts, RealEstateSummaryTable)
{
    Totals t(TaxKind::RealEstate);
    t.face = {dollars(100), dollars(10), dollars(20), dollars(50), dollars(1), dollars(2), dollars(3), dollars(4), dollars(5),
              dollars(200), dollars(7)};
    t.discount[0] = dollars(-2);
    t.penalty[3] = dollars(5);
    TaxCaptions none = taxCaptions(re::SpecialTaxes{});
    QStringList lines = reSummaryTable(t, none, "Township");
    EXPECT_EQ(lines[0], "                        Discount           Face        Penalty          Total");
    EXPECT_EQ(lines[2], "          County:          -2.00         100.00            .00          98.00");
    // No library line without the county's name for it, no special lines for "Spec." captions.
    EXPECT_EQ(lines[3], "                  -------------- -------------- -------------- --------------");
    EXPECT_TRUE(lines[4].startsWith("    Total County: "));
    EXPECT_TRUE(lines[4].endsWith("128.00"));   // the hidden lines still count
    EXPECT_TRUE(lines[7].startsWith("        Township: "));
    EXPECT_TRUE(lines[9].startsWith("  Total Township: "));
    EXPECT_TRUE(lines[9].endsWith("70.00"));
    EXPECT_EQ(lines.last(), "           TOTAL:          -2.00         402.00           5.00         405.00");

    re::SpecialTaxes named;
    named.countyS1TaxName = "LIBRARY";
    named.countySpecial = true;
    named.names[0] = "Debt";
    named.count = 2;
    named.names[1] = "Fire";
    named.names[2] = "Spec. Levy";
    const QStringList withNames = reSummaryTable(t, taxCaptions(named), "Borough");
    EXPECT_TRUE(withNames.contains("         Library:            .00          10.00            .00          10.00"))
        << withNames.join("\n").toStdString();
    EXPECT_TRUE(withNames[4].startsWith("            Debt: "));
    EXPECT_TRUE(withNames.filter("            Fire: ").size() == 1);
    EXPECT_TRUE(withNames.filter("Spec.").isEmpty());
    EXPECT_TRUE(withNames.filter("   Total Borough: ").size() == 1);
    EXPECT_EQ(reSummaryTable(t, none, "City").filter("      Total City: ").size(), 1);
}

// Fault: the page test compared the position, counted from the printable top,
// with the sheet height less 1000, and tested neither the height of a row nor
// the totals blocks: rows and totals printed past the bottom. Whatever the
// number of rows, every text stays on the paper, a receipt and its void share
// a page, and no page carries a heading alone.
TEST_F(DepositPages, EveryBlockStaysWholeOnThePaper)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        for (int receipts = 1; receipts <= 40; receipts += 1) {
            RecordingSurface s;
            Pages pages(s, kind == TaxKind::RealEstate ? reHeading() : pcHeading());
            pages.draw(heading());
            for (int n = 0; n < receipts; ++n) {
                const QString recnum = QStringLiteral("2024010500%1").arg(n, 2, 10, QChar('0'));
                std::vector<Line> lines{line(kind, recnum)};
                if (n % 3 == 2)
                    lines.push_back(line(kind, recnum, {}, true));
                pages.draw(row('R', lines));
            }
            pages.draw(totalsItem(Item::Kind::SectionTotals, Totals(kind)));
            pages.draw(heading('V'));
            for (int n = 0; n < receipts % 7; ++n)
                pages.draw(row('V', {line(kind, QStringLiteral("20240102000%1").arg(n), {}, true)}));
            pages.draw(totalsItem(Item::Kind::SectionTotals, Totals(kind), 'V'));
            pages.draw(heading());
            pages.draw(totalsItem(Item::Kind::Summary, Totals(kind)));
            s.endDoc();

            const QString where = QStringLiteral("%1 receipts, %2").arg(receipts).arg(kind == TaxKind::RealEstate ? "real estate" : "per capita");
            for (const DrawOp& op : s.ops())
                ASSERT_LE(std::max(op.y, op.y2), s.scaleHeight()) << where.toStdString() << ": " << op.text.toStdString();
            for (int n = 2; n < receipts; n += 3) {
                const QString numbers = QStringLiteral("2024010500%1 / 1001").arg(n, 2, 10, QChar('0'));
                ASSERT_EQ(s.findText(numbers, 1)->page, s.findText(numbers, 2)->page) << where.toStdString();
            }
            // Lines and totals print at 8 points, not bold; the heading prints none such.
            for (int p = 1; p <= s.pageCount(); ++p) {
                bool body = false;
                for (const DrawOp& op : s.ops())
                    body = body || (op.page == p && op.kind == DrawOp::Kind::Text && op.font.size == 8 && !op.font.bold);
                ASSERT_TRUE(body) << where.toStdString() << ": page " << p << " carries a heading alone";
            }
        }
    }
}
