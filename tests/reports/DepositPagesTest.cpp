// The pages of the receipts-for-deposit report on the recording surface: the
// heading frame, the detail lines, the totals blocks and the summary tables,
// and the page rule that keeps every block whole and on the paper.
#include "core/Clock.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "platform/RecordingSurface.h"
#include "reports/DepositFixture.h"
#include "reports/DepositPages.h"
#include "support/TestDatabase.h"
#include "support/TextOverlap.h"
#include "taxbill/TaxColumns.h"
#include "taxbill/TaxNames.h"

#include <QRegularExpression>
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
    const TaxCaptions unnamed = taxCaptions(taxbill::readSpecialTaxes(test::kDistrict, test::kWard));
    EXPECT_EQ(unnamed.c1Face, "Spec. 1");   // no county Millfile row
    EXPECT_EQ(unnamed.sch1Face, "Sch. Spec.");
    EXPECT_FALSE(unnamed.sch1Named);
    db::exec("UPDATE Millfile SET S1TaxName = ' school debt service '");
    t.addCountyMillfile({.s1TaxName = " county library "});
    t.addSpecialTax({.district = "00", .ward = "0", .taxKey = "000001", .shortDesc1 = "DEBT SERVICE FUND"});
    for (int k = 1; k <= 7; ++k)
        t.addSpecialTax({.taxKey = QStringLiteral("00000%1").arg(k), .shortDesc1 = QStringLiteral("TAX %1").arg(k)});
    const TaxCaptions c = taxCaptions(taxbill::readSpecialTaxes(test::kDistrict, test::kWard));
    EXPECT_EQ(c.c1Face, "County Lib");
    EXPECT_EQ(c.special[0], "Debt Servi");
    EXPECT_EQ(c.special[1], "Tax 1");
    EXPECT_EQ(c.special[5], "Tax 5");
    EXPECT_EQ(c.sch1Face, "School Deb");   // the district's name for its school special tax
    EXPECT_TRUE(c.sch1Named);

    db::exec("DELETE FROM Spectax WHERE TaxKey > '000002' OR District = '00'");
    const TaxCaptions two = taxCaptions(taxbill::readSpecialTaxes(test::kDistrict, test::kWard));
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
    EXPECT_NEAR(s.findText("Spec. 1")->x2, W - 11230, 0.5);
    EXPECT_NEAR(s.findText("Spec. 2")->x2, W - 10460, 0.5);
    EXPECT_NEAR(s.findText("Township")->x2, W - 9690, 0.5);
    EXPECT_NEAR(s.findText("Spec. 1", 2)->x2, W - 8920, 0.5);
    EXPECT_NEAR(s.findText("Spec. 5")->x2, W - 5840, 0.5);
    EXPECT_NEAR(s.findText("School")->x2, W - 5070, 0.5);
    EXPECT_NEAR(s.findText("Sch. Spec.")->x2, W - 4300, 0.5);   // the school special tax, unnamed
    EXPECT_NEAR(s.findText("Discounts")->x2, W - 3550, 0.5);
    EXPECT_EQ(s.texts().count("Face"), taxbill::kTaxColumnCount);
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
    Line l = line(TaxKind::RealEstate, "202401050001",
                  {{0, dollars(1234, 50)}, {1, dollars(0, 45)}, {3, dollars(1234567, 50)}, {10, dollars(7)}});
    l.figures.discount[0] = Money::fromCents(-1230);
    l.checknum = "CASH";
    pages.draw(row('R', {l}));

    const DrawOp* county = s.findText("1,234.50");
    ASSERT_NE(county, nullptr);
    EXPECT_NEAR(county->x2, W - 12000, 0.5);
    EXPECT_NEAR(county->y, top, 0.5);
    const DrawOp* c1 = s.findText(".45");
    EXPECT_NEAR(c1->x2, W - 11230, 0.5);
    EXPECT_NEAR(c1->y, top + h, 0.6);
    EXPECT_NEAR(s.findText("1,234,567.50")->x2, W - 9690, 0.5);
    const DrawOp* sch1 = s.findText("7.00");   // Sch1Face, in a column of its own
    ASSERT_NE(sch1, nullptr);
    EXPECT_NEAR(sch1->x2, W - 4300, 0.5);
    EXPECT_NEAR(sch1->y, top, 0.5);
    const DrawOp* discounts = s.findText("-12.30");
    EXPECT_NEAR(discounts->x2, W - 3550, 0.5);
    EXPECT_NEAR(discounts->y, top + h, 0.6);
    EXPECT_NE(s.findText(".00"), nullptr);   // a zero is printed, never blanked
    EXPECT_NEAR(s.findText("1,235,797.15", 1)->x2, W - 2100, 0.5);   // total due
    const DrawOp* received = s.findText("1,235,797.15", 2);
    ASSERT_NE(received, nullptr);
    EXPECT_NEAR(received->x2, W, 0.5);
    EXPECT_NEAR(received->y, top, 0.6);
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
    t.face[10] = dollars(5);   // Sch1Face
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
    EXPECT_NEAR(s.findText("5.00")->x2, W - 4300, 0.5);
    const DrawOp* due = s.findText("985.25");
    EXPECT_NEAR(due->x2, W - 2100, 0.5);
    EXPECT_NEAR(due->y, start + 4 * h, 0.6);
    const DrawOp* received = s.findText("986.25");
    EXPECT_NEAR(received->x2, W, 0.5);
    EXPECT_NEAR(received->y, start + 3 * h, 0.6);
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
    t.face[0] = dollars(100);
    t.face[3] = dollars(50);
    t.face[9] = dollars(200);
    t.discount[0] = dollars(-2);
    t.penalty[3] = dollars(5);
    const TaxCaptions none = taxCaptions(taxbill::SpecialTaxes{});
    QStringList lines = reSummaryTable(t, none, "Township");
    EXPECT_EQ(lines[0], "                        Discount           Face        Penalty          Total");
    EXPECT_EQ(lines[2], "          County:          -2.00         100.00            .00          98.00");
    // No lines for taxes not levied that took no money; no school group without its special tax.
    const QString dashes = "                  -------------- -------------- -------------- --------------";
    EXPECT_EQ(lines[3], dashes);
    EXPECT_TRUE(lines[4].startsWith("    Total County: "));
    EXPECT_TRUE(lines[4].endsWith("98.00"));
    EXPECT_TRUE(lines[7].startsWith("        Township: "));
    EXPECT_TRUE(lines[9].startsWith("  Total Township: "));
    EXPECT_TRUE(lines[9].endsWith("55.00"));
    EXPECT_TRUE(lines[12].startsWith("          School: "));
    EXPECT_TRUE(lines.filter("Total School").isEmpty());
    EXPECT_EQ(lines.last(), "           TOTAL:          -2.00         350.00           5.00         353.00");
    EXPECT_EQ(reSummaryTable(t, none, "City").filter("      Total City: ").size(), 1);

    // Money for a tax the settings do not name still gets its line, under its
    // column's caption, so the lines of a group add up to the group's total.
    t.face[1] = dollars(10);
    t.face[5] = dollars(2);
    t.face[10] = dollars(7);
    lines = reSummaryTable(t, none, "Township");
    EXPECT_EQ(lines[3], "         Spec. 1:            .00          10.00            .00          10.00");
    EXPECT_TRUE(lines.contains("         Spec. 2:            .00           2.00            .00           2.00"));
    const qsizetype school = lines.indexOf(QRegularExpression("^          School: .*"));
    ASSERT_GT(school, 0);
    EXPECT_EQ(lines[school + 1], "      Sch. Spec.:            .00           7.00            .00           7.00");
    EXPECT_EQ(lines[school + 2], dashes);
    EXPECT_EQ(lines[school + 3], "    Total School:            .00         207.00            .00         207.00");

    taxbill::SpecialTaxes named;
    named.countyS1TaxName = "LIBRARY";
    named.countySpecial = true;
    named.names[0] = "Debt";
    named.count = 2;
    named.names[1] = "Fire";
    named.names[2] = "Spec. Levy";
    named.schoolS1TaxName = "SCHOOL DEBT SERVICE";
    t.face[5] = Money();
    t.face[10] = Money();
    const QStringList withNames = reSummaryTable(t, taxCaptions(named), "Borough");
    EXPECT_TRUE(withNames.contains("         Library:            .00          10.00            .00          10.00"))
        << withNames.join("\n").toStdString();
    EXPECT_TRUE(withNames[4].startsWith("            Debt: "));
    EXPECT_TRUE(withNames.filter("            Fire: ").size() == 1);
    EXPECT_TRUE(withNames.filter("Spec.").isEmpty());
    EXPECT_TRUE(withNames.filter("   Total Borough: ").size() == 1);
    // The school special tax the district names has its line, money or not.
    EXPECT_TRUE(withNames.contains("      School Deb:            .00            .00            .00            .00"));
}

namespace {

// An amount as the lines and blocks print it ("1,234.50", "-.45"), or nullopt.
std::optional<Money> printedAmount(const QString& text)
{
    static const QRegularExpression amount("^ *-?[0-9,]*\\.[0-9][0-9]$");
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    return ParseAmount(text.trimmed().remove(u','));
}

// Checks what a recording of a whole run prints: every detail line and totals
// block has a face column per tax column, and its faces, discounts and
// penalties make its total due, which with the overage and refund makes its
// total received; a block's cash and checks make its total received; every
// line of the summary table is its discount, face and penalty, each group's
// lines make its total and the groups make the TOTAL, which is the summary
// block's total due.
void expectEverythingAddsUp(const RecordingSurface& s, size_t taxColumns, int amountWidth)
{
    const auto& ops = s.ops();
    int blocks = 0;
    Money lastDue;
    for (size_t i = 0; i < ops.size();) {
        std::vector<Money> run;
        size_t j = i;
        for (; j < ops.size() && ops[j].kind == DrawOp::Kind::Text; ++j) {
            const std::optional<Money> m = printedAmount(ops[j].text);
            if (!m)
                break;
            run.push_back(*m);
        }
        if (run.size() < 6) {
            i = std::max(j, i + 1);
            continue;
        }
        const QString where = QStringLiteral("amounts printed from op %1 (%2)").arg(i).arg(ops[i].text);
        ASSERT_EQ(run.size(), taxColumns + 6) << where.toStdString();
        Money faces;
        for (size_t c = 0; c < taxColumns; ++c)
            faces += run[c];
        const Money discounts = run[taxColumns], penalties = run[taxColumns + 1], due = run[taxColumns + 2];
        const Money overage = run[taxColumns + 3], refund = run[taxColumns + 4], received = run[taxColumns + 5];
        EXPECT_EQ(faces + discounts + penalties, due) << where.toStdString();
        EXPECT_EQ(due + overage + refund, received) << where.toStdString();
        QStringList after;   // the texts that follow, blank lines left out
        for (size_t k = j; k < ops.size() && after.size() < 4; ++k)
            if (!ops[k].text.isEmpty())
                after << ops[k].text;
        if (after.size() == 4 && after[0] == "Cash Received:") {
            ++blocks;
            EXPECT_EQ(*printedAmount(after[1]) + *printedAmount(after[3]), received) << where.toStdString();
        }
        lastDue = due;
        i = j;
    }
    EXPECT_GE(blocks, 2);   // the receipts' block and the summary's

    // The summary table: an 18-character label and four amounts.
    const QRegularExpression tableLine(QStringLiteral("^(.{18})(.{%1}) (.{%1}) (.{%1}) (.{%1})$").arg(amountWidth));
    Money group, groups, total;
    bool totalNext = false, grandNext = false;
    int lines = 0;
    for (const DrawOp& op : ops) {
        if (op.font.name != "Courier New")
            continue;
        if (op.text.contains("----")) {
            totalNext = true;
            continue;
        }
        if (op.text.contains(QString(amountWidth, u'='))) {
            grandNext = true;
            continue;
        }
        const QRegularExpressionMatch m = tableLine.match(op.text);
        if (!m.hasMatch())
            continue;
        const std::optional<Money> d = printedAmount(m.captured(2)), f = printedAmount(m.captured(3)), p = printedAmount(m.captured(4)),
                                   t = printedAmount(m.captured(5));
        if (!d || !f || !p || !t)
            continue;
        ++lines;
        EXPECT_EQ(*d + *f + *p, *t) << op.text.toStdString();
        if (grandNext) {
            EXPECT_EQ(*t, groups + group) << "the TOTAL line: " << op.text.toStdString();
            EXPECT_EQ(*t, lastDue) << "the TOTAL against the block's total due";
            total = *t;
        } else if (totalNext) {
            EXPECT_EQ(*t, group) << "a group's total: " << op.text.toStdString();
            groups += *t;
            group = Money();
            totalNext = false;
        } else {
            group += *t;
        }
    }
    EXPECT_GT(lines, 5);
    EXPECT_FALSE(total.isZero());
}

} // namespace

// Fault: the real-estate lines had no column for the school special tax
// (Sch1Face) and the summary no line for it, though its money was in every
// total: the printed columns and lines fell short of the totals by exactly
// that tax. Every tax column of either kind now has its column and its line.
TEST_F(DepositPages, EveryPrintedLineAddsUpToItsTotals)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        test::TestDatabase t;
        t.addCountyMillfile({.s1TaxName = "LIBRARY"});
        t.addDistrictMillfile({.s1mr = 0.75, .s1TaxName = "SCH DEBT"});
        t.addDistrict();
        t.addSpecialTax({.taxKey = "000001", .shortDesc1 = "FIRE"});   // the other district taxes are not named
        using test::deposit::addReceipt;
        std::map<QString, Money> all;
        std::map<QString, Money> school;
        for (const TaxColumnRef& c : taxColumns(kind)) {
            all[c.face] = dollars(100 + int(all.size()), 13);
            if (c.body == Body::School)
                school[c.face] = dollars(40 + int(school.size()));
        }
        const QString first = taxColumns(kind).front().face, last = taxColumns(kind).back().face;
        all["D" + first] = -dollars(2);
        all["D" + last] = -dollars(3, 19);
        all["Overage"] = dollars(0, 50);
        school["P" + last] = dollars(4, 10);
        school["Refund"] = dollars(2);
        addReceipt(kind, {.recnum = "202401050001", .amounts = all, .checknum = "1001", .cPayFlag = "D", .tPayFlag = "D", .sPayFlag = "D"});
        addReceipt(kind, {.recnum = "202401050002", .amounts = school, .checknum = "CASH", .sPayFlag = "P"});
        addReceipt(kind, {.recnum = "202401050003", .amounts = all, .checknum = "1002", .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
        test::deposit::addVoid(kind, "202401050003", kJan5, kJan5);   // voided within the range: no money
        addReceipt(kind, {.recnum = "202401020001", .amounts = school, .checknum = "1003", .sPayFlag = "F"});
        test::deposit::addVoid(kind, "202401020001", kJan5, kJan5);   // the void section lowers the totals

        Options o;
        o.kind = kind;
        o.start = o.end = kJan5;
        o.startKey = startKey(kJan5);
        o.endKey = endKey(kJan5);
        Heading h = kind == TaxKind::RealEstate ? reHeading() : pcHeading();
        h.captions = taxCaptions(taxbill::readSpecialTaxes(test::kDistrict, test::kWard));
        RecordingSurface s;
        Pages pages(s, h);
        run(o, [&pages](const Item& i) { pages.draw(i); });
        s.endDoc();
        SCOPED_TRACE(kind == TaxKind::RealEstate ? "real estate" : "per capita");
        expectEverythingAddsUp(s, taxColumns(kind).size(), kind == TaxKind::RealEstate ? 14 : 10);
        if (kind == TaxKind::RealEstate) {
            EXPECT_NE(s.findText("Sch Debt"), nullptr);   // the column's caption, cut to its room
            EXPECT_FALSE(s.texts().filter(QRegularExpression("^        Sch Debt: ")).isEmpty());
        }
    }
}

// The densest real-estate page: every special tax named with ten wide
// letters, a long owner name and six-figure amounts in every column; no text
// runs into another, the new column's included.
TEST_F(DepositPages, NothingOverlapsOnADenseRealEstatePage)
{
    Heading h = reHeading();
    taxbill::SpecialTaxes wide;
    wide.countyS1TaxName = "WOODBRIDGE";
    wide.countySpecial = true;
    wide.count = 5;
    wide.schoolS1TaxName = "SCHOOL DEBT SERVICE";
    for (int i = 0; i <= 5; ++i)
        wide.names[size_t(i)] = QStringLiteral("Recreation");
    h.captions = taxCaptions(wide);
    RecordingSurface s;
    Pages pages(s, h);
    pages.draw(heading());
    Line l = line(TaxKind::RealEstate, "202401050001");
    l.name = "JOHNSON ROBERT & MARGARET ANNE";
    l.map = "14-001-001.00-123";
    for (size_t c = 0; c < taxbill::kTaxColumnCount; ++c)
        l.figures.face[c] = Money::fromCents(9999999);
    l.figures.discount[0] = -Money::fromCents(999999);
    l.figures.penalty[9] = Money::fromCents(999999);
    l.figures.overage = -Money::fromCents(99999);
    l.figures.refund = Money::fromCents(99999);
    pages.draw(row('R', {l, l}));
    Totals t(TaxKind::RealEstate);
    t.count = 150;
    for (size_t c = 0; c < taxbill::kTaxColumnCount; ++c)
        t.face[c] = Money::fromCents(99999999);
    t.discount[0] = -Money::fromCents(9999999);
    t.overage = Money::fromCents(999999);
    t.refund = Money::fromCents(999999);
    t.checks = Money::fromCents(999999999);
    pages.draw(totalsItem(Item::Kind::SectionTotals, t));
    pages.draw(heading());
    pages.draw(totalsItem(Item::Kind::Summary, t));
    EXPECT_EQ(test::overlappingTexts(s).join("\n").toStdString(), "");
    EXPECT_NE(s.findText("Recreation"), nullptr);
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
