// The balance summary page: its lines and running totals from the totals
// sets and the pass, the zero forms, the School page's folded installments,
// the title line and the fit of the page on a surface.
#include "platform/RecordingSurface.h"
#include "reports/SummaryPage.h"
#include "taxbill/TaxColumns.h"

#include <gtest/gtest.h>

using namespace summary;

namespace {

// The sign of an amount below one dollar has to ride on the cents: a whole part of -0 is plain
// integer 0, so minus forty cents is written d(-0, -40).
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Builds one totals set under lower-case keys made from a prefix and the column: "County" gives
// tcounty for the face, tdcounty for the discount and tpcounty for the penalty. The column has to
// be the one the page is built for, so tests of another column pass its name as the last argument.
// Discount and penalty keys are present even when zero.
Totals set(int count, Money face, Money discount = {}, Money penalty = {}, const QString& column = "County")
{
    Totals t;
    t.count = count;
    t.sums.insert(("T" + column).toLower(), face);
    t.sums.insert(("TD" + column).toLower(), discount);
    t.sums.insert(("TP" + column).toLower(), penalty);
    return t;
}

// Gives each per-column list one zero entry per column, because tests write to them by index
// without growing them. The page's index must therefore stay below the number passed here; the per
// capita tests pass 7 and use indexes 0 and 2.
PassResults emptyPass(int columns = taxbill::kTaxColumnCount)
{
    PassResults p;
    p.adjNet.assign(columns, Money());
    p.exonCount.assign(columns, 0);
    p.exonAmount.assign(columns, Money());
    return p;
}

// A page's inputs with real estate defaults, which a test changes field by field before calling
// build. The column names the keys in the totals sets, while the index picks the slot in the pass
// results, so a test that moves to another column sets both.
struct Page {
    BillSets bills;
    BodySets body;
    PassResults pass = emptyPass();
    std::optional<SchoolInstallments> school;
    PageStyle style = realEstateStyle();
    QString column = "County";
    int index = 0;

    // Hands buildPage pointers to this object's own members, so they are valid just while the page
    // lives. Tests call this on a temporary and go on using the model afterwards, so the model
    // must stand on its own. A later change to a field shows after another build.
    PageModel build() const
    {
        // A null pointer stands for a page without installments; an engaged optional is passed by
        // the address of its content.
        PageInputs in{column, index, &bills, &body, &pass, school ? &*school : nullptr};
        return buildPage("COUNTY", style, in);
    }
};

// The body line that starts with this label (by its words, blanks trimmed).
QString line(const PageModel& m, const QString& label, int occurrence = 1)
{
    // The order of the conditions matters: occurrence is counted down after kind and label have
    // matched, so other lines don't use it up. Counting starts at 1. Since simplified() also folds
    // inner blanks, "Receipts Taken", its padding and "Face" are found as "Receipts Taken Face",
    // and the indented "Discount" as "Discount".
    for (const Line& l : m.lines)
        if (l.kind == Line::Kind::Values && l.label.simplified() == label && --occurrence == 0)
            return l.text();
    // A missing line comes back as a readable text, so a failed comparison shows which label was
    // sought.
    return "(no line " + label + ")";
}

QString blanks(int n) { return QString(n, ' '); }
// These helpers spell out the print columns: the label fills 65 characters, the count ends at 72,
// and each amount takes 20 more, ending at 92, 112 and 132. Text longer than its field isn't cut,
// so it would push what follows to the right.
QString label(const QString& s) { return s.leftJustified(65); }
QString count(const QString& s) { return s.rightJustified(7); }
QString amount(const QString& s) { return blanks(5) + s.rightJustified(15); }

} // namespace

TEST(SummaryPage, AnEmptyPassPrintsEveryLineInItsZeroForm)
{
    const PageModel m = Page{}.build();
    const QString zero = count("0") + amount("$0.00");
    EXPECT_EQ(line(m, "Tax Duplicate As Originally Billed - Taxable"), label("Tax Duplicate As Originally Billed - Taxable") + zero);
    // The count stands in parentheses without an amount; 63 characters of label and 9 of count
    // still end at column 72, under the other counts.
    EXPECT_EQ(line(m, "Tax Duplicate As Originally Billed - Non Taxable"),
              QString("Tax Duplicate As Originally Billed - Non Taxable").leftJustified(63) + "      (0)");
    // This line has no count. Its label is padded to 77 so that the 15-character amount ends at
    // column 92 like the others.
    EXPECT_EQ(line(m, "Adjustments Made To Tax Duplicate"), QString("Adjustments Made To Tax Duplicate").leftJustified(77) + QString("$0.00").rightJustified(15));
    EXPECT_EQ(line(m, "Bills Exonerated From Tax Duplicate"), label("Bills Exonerated From Tax Duplicate") + zero);
    EXPECT_EQ(line(m, "Current Net Duplicate Total To Be Collected"), label("Current Net Duplicate Total To Be Collected") + zero);
    EXPECT_EQ(line(m, "Receipts Taken Face"), label(QString("Receipts Taken").leftJustified(40) + "Face") + zero);
    // Discount lines end at column 92; penalty lines carry the penalty zero at 132.
    EXPECT_EQ(line(m, "Discount"), label(blanks(40) + "Discount") + zero);
    // The 20 blanks hold the place of the discount column, which a penalty line leaves empty; 92 +
    // 20 + 20 gives 132.
    EXPECT_EQ(line(m, "Penalty"), label(blanks(40) + "Penalty") + zero + blanks(20) + amount("$0.00"));
    EXPECT_EQ(line(m, "Penalty").size(), 132);
    EXPECT_EQ(line(m, "Current Net Receipts Taken"), label("Current Net Receipts Taken") + zero + amount("$0.00") + amount("$0.00"));
    EXPECT_EQ(line(m, "Exonerated Bills Marked As Paid (Zero Value)"), label("Exonerated Bills Marked As Paid (Zero Value)") + count("0"));
    EXPECT_EQ(line(m, "Current Duplicate Balance Yet To Be Collected"), label("Current Duplicate Balance Yet To Be Collected") + zero);
    EXPECT_EQ(line(m, "Receipts Yet To Be Disbursed"), label("Receipts Yet To Be Disbursed") + zero);
    // 49 lines in all: six heading lines and 43 of the body.
    EXPECT_EQ(m.lines.size(), 43u);
}

// Follows one set of figures through the running totals. Receipts of 5 less 3 voids leave 2 for
// $200.00, and 10 bills less 2 exonerated leave 8 for $850.00, so the balance is 6 bills and
// $650.00. Real estate prints the void count negated.
TEST(SummaryPage, VoidsExonerationsAndZeroValueCounts)
{
    Page p;
    p.bills.taxable = set(10, d(1000));
    p.body.receiptsFace = set(5, d(500));
    p.body.voidsFace = set(3, d(-300));
    // One zero-value receipt less two zero-value voids prints as -1. In this style that net stays
    // out of the balance, which remains 8 - 2 = 6 bills.
    p.body.zeroReceipts = 1;
    p.body.zeroVoids = 2;
    p.pass.exonCount[0] = 2;
    // The pass holds an exonerated amount as a positive number; the page prints it negative and
    // subtracts it. With adjCount still 0 it must not be added back on the adjustments line, which
    // would otherwise show $150.00.
    p.pass.exonAmount[0] = d(150);
    PageModel m = p.build();
    EXPECT_EQ(line(m, "Voided Receipts Face"), label(QString("Voided Receipts").leftJustified(40) + "Face") + count("-3") + amount("-$300.00"));
    EXPECT_EQ(m.totals.rcptBills, 2);
    EXPECT_EQ(m.totals.rcptFace, d(200));
    EXPECT_EQ(line(m, "Bills Exonerated From Tax Duplicate"), label("Bills Exonerated From Tax Duplicate") + count("-2") + amount("-$150.00"));
    EXPECT_EQ(m.totals.dupBills, 8);
    EXPECT_EQ(m.totals.dupAmount, d(850));
    // With no adjustment row counted the adjustments line adds nothing.
    EXPECT_TRUE(line(m, "Adjustments Made To Tax Duplicate").endsWith("          $0.00"));
    EXPECT_EQ(line(m, "Exonerated Bills Marked As Paid (Zero Value)"), label("Exonerated Bills Marked As Paid (Zero Value)") + count("-1"));
    EXPECT_EQ(line(m, "Current Duplicate Balance Yet To Be Collected"),
              label("Current Duplicate Balance Yet To Be Collected") + count("6") + amount("$650.00"));

    // Two $150.00 bills adjusted to zero by ordinary adjustments: the
    // adjustments line nets to $0.00 and the exonerations take them out.
    p.pass.adjCount = 2;
    // The net change already contains the exonerated money, so the adjustments line adds it back:
    // -$300.00 + $300.00 = $0.00. The exonerations line then takes $300.00 off once, leaving
    // $700.00 of $1,000.00. Without the add-back the same money would be taken off twice.
    p.pass.adjNet[0] = d(-300);
    p.pass.exonAmount[0] = d(300);
    m = p.build();
    EXPECT_TRUE(line(m, "Adjustments Made To Tax Duplicate").endsWith("          $0.00"));
    EXPECT_EQ(line(m, "Bills Exonerated From Tax Duplicate"), label("Bills Exonerated From Tax Duplicate") + count("-2") + amount("-$300.00"));
    EXPECT_EQ(m.totals.dupAmount, d(700));
}

TEST(SummaryPage, AReceiptAndItsVoidLeaveTheBalanceAtTheNetDuplicate)
{
    Page p;
    p.column = "Twp";
    p.index = 3;
    p.bills.taxable = set(4, d(600), {}, {}, "Twp");
    p.body.receiptsFace = set(1, d(100), {}, {}, "Twp");
    p.body.voidsFace = set(1, d(-100), {}, {}, "Twp");
    // The discount set carries the money received, $98.00, as its face and the $2.00 allowed as a
    // negative discount. The void mirrors both signs, so all columns of the net receipts return to
    // zero.
    p.body.receiptsDiscount = set(1, d(98), d(-2), {}, "Twp");
    p.body.voidsDiscount = set(1, d(-98), d(2), {}, "Twp");
    const PageModel m = p.build();
    EXPECT_EQ(line(m, "Current Net Receipts Taken"), label("Current Net Receipts Taken") + count("0") + amount("$0.00") + amount("$0.00") + amount("$0.00"));
    // The second "Discount" line is the one in the voided block; the first belongs to the
    // receipts.
    EXPECT_EQ(line(m, "Discount", 2), label(blanks(40) + "Discount") + count("-1") + amount("-$98.00") + amount("$2.00"));
    // Cutting off the 65 label characters leaves count and amount, which must agree although the
    // labels differ.
    EXPECT_EQ(line(m, "Current Duplicate Balance Yet To Be Collected").mid(65),
              line(m, "Current Net Duplicate Total To Be Collected").mid(65));
}

// Differs from real estate in two ways. The void count prints as 1 instead of -1, though it is
// still subtracted: 39,000 - 1 = 38,999. The zero-value net of 5 - 1 = 4 joins the balance count:
// 40,000 - 38,999 + 4 = 1,005. The amount is $400,000.00 less $389,990.00.
TEST(SummaryPage, PerCapitaPrintsVoidCountsAsStoredAndAddsTheZeroValueNetToTheBalance)
{
    Page p;
    p.style = perCapitaStyle("Per Capita");
    p.column = "CPerCapita";
    p.pass = emptyPass(7);
    p.bills.taxable = set(40000, d(400000), {}, {}, "CPerCapita");
    p.body.receiptsFace = set(39000, d(390000), {}, {}, "CPerCapita");
    EXPECT_EQ(line(p.build(), "Current Duplicate Balance Yet To Be Collected").mid(65), count("1,000") + amount("$10,000.00"));
    EXPECT_EQ(line(p.build(), "Receipts Taken Face").mid(65), count("39,000") + amount("$390,000.00"));
    p.body.voidsFace = set(1, d(-10), {}, {}, "CPerCapita");
    p.body.zeroReceipts = 5;
    p.body.zeroVoids = 1;
    const PageModel m = p.build();
    EXPECT_EQ(line(m, "Tax Duplicate As Originally Billed - Taxable").mid(65), count("40,000") + amount("$400,000.00"));
    EXPECT_EQ(line(m, "Voided Receipts Face").mid(65), count("1") + amount("-$10.00"));
    EXPECT_EQ(m.totals.rcptBills, 38999);
    EXPECT_EQ(line(m, "Exonerated Bills Marked As Paid (Zero Value)").mid(65), count("4"));
    EXPECT_EQ(line(m, "Current Duplicate Balance Yet To Be Collected").mid(65), count("1,005") + amount("$10,010.00"));
}

TEST(SummaryPage, TheSchoolPageFoldsInstallmentsAndCountsBillsPaidInFull)
{
    Page p;
    p.column = "School";
    p.index = 9;
    SchoolInstallments s;
    // Builds an installment set with the same lower-case keys as the helper above, but without a
    // discount entry.
    auto inst = [](int count, int face, int penalty = 0) {
        Totals t;
        t.count = count;
        t.sums.insert("tschool", d(face));
        t.sums.insert("tpschool", d(penalty));
        return t;
    };
    // The array index is the installment, and the page sums over it: distributed faces of 3 and 1
    // print as 4 for $350.00, and voided penalties of $20.00 and $15.00 as -$35.00. Face receipts
    // fold into the ordinary ones, 50 + 2 = 52 and $5,000.00 + $800.00.
    s.receiptF[0] = inst(2, 800);
    s.voidF[0] = inst(1, -400);
    s.distF[1] = inst(3, 300);
    s.distF[2] = inst(1, 50);
    s.voidP[0] = inst(1, -400, -20);
    s.voidP[1] = inst(1, -300, -15);
    s.allPaid = 5;
    s.zeroUnpaid = 3;
    p.school = s;
    p.bills.taxable = set(100, d(10000), {}, {}, "School");
    p.body.receiptsFace = set(50, d(5000), {}, {}, "School");
    p.body.receiptsDiscount = set(6, d(600), d(-12), {}, "School");
    p.body.voidsFace = set(1, d(-100), {}, {}, "School");
    const PageModel m = p.build();
    EXPECT_EQ(line(m, "Receipts Taken Face").mid(65), count("52") + amount("$5,800.00"));
    EXPECT_EQ(line(m, "Voided Receipts Face").mid(65), count("-2") + amount("-$500.00"));
    EXPECT_EQ(line(m, "Penalty", 2).mid(65), count("-2") + amount("-$700.00") + blanks(20) + amount("-$35.00"));
    EXPECT_EQ(line(m, "Receipts Reported As Distributed Face").mid(65), count("4") + amount("$350.00"));
    EXPECT_EQ(m.totals.disbBills, 4);
    // Payments are counted here, installments included: 52 face and 6 discount receipts, less 2
    // face voids and 2 penalty voids, make 54.
    EXPECT_EQ(line(m, "Current Net Receipts Taken (Including Installments)").mid(65, 7), count("54"));
    // 50 + 6 - 1 payments in full, 5 bills with all installments paid: 60.
    EXPECT_EQ(line(m, "Current Net Bills Paid In Full").mid(65), count("60"));
    EXPECT_EQ(line(m, "Installment Bills With Zero Value").mid(65), count("3"));
    // The balance count goes by bills and not by payments, since one bill may have several
    // installment receipts: 100 billed - 60 paid in full - 3 with zero value = 37. Subtracting the
    // 54 payments would give 46.
    EXPECT_EQ(line(m, "Current Duplicate Balance Yet To Be Collected").mid(65, 7), count("37"));
    // One blank line after the net receipts, the short rule right above the balance, 45 body lines.
    QStringList texts;
    for (const Line& l : m.lines)
        texts << l.text();
    const int net = int(texts.indexOf(line(m, "Current Net Receipts Taken (Including Installments)")));
    EXPECT_TRUE(texts.at(net + 1).isEmpty());
    EXPECT_TRUE(texts.at(net + 2).startsWith("Exonerated Bills Marked As Paid"));
    EXPECT_EQ(texts.at(net + 6), blanks(65) + "-------");
    EXPECT_TRUE(texts.at(net + 7).startsWith("Current Duplicate Balance"));
    EXPECT_EQ(m.lines.size(), 45u);
}

TEST(SummaryPage, TitleLinesOfBothKinds)
{
    const SummaryHeading h{"14", "BOROUGH OF TESTVILLE", QDate(2024, 3, 9)};
    PageModel re = Page{}.build();
    // The title is padded to 10 characters by the caller, and those blanks are part of the
    // expected heading text.
    re.title = QString("BOROUGH").leftJustified(10);
    QStringList lines = headingLines(h, re, 2);
    EXPECT_EQ(lines[0], "14  " + QString("BOROUGH OF TESTVILLE").leftJustified(30) +
                            "      Tax Collector Real Estate Balance Summary Report For BOROUGH   " + blanks(23) + "Page: 2");
    // The label "Page: " ends at column 132 and the number itself follows it. The gap before it
    // must shrink or grow with the style's name for this to hold, hence the same check for the
    // other styles below.
    EXPECT_EQ(lines[0].indexOf("Page: ") + 6, 132);
    // The column titles end where the figures below them end: at 72, 92, 112 and 132.
    EXPECT_EQ(lines[2], "03/09/2024" + blanks(56) + "Number" + blanks(15) + "Taxes" + blanks(11) + "Discounts" + blanks(11) + "Penalties");
    EXPECT_EQ(lines[3].indexOf("Of Bills"), 64);
    EXPECT_EQ(lines[3].size(), 132);

    re.style = perCapita2Style();
    lines = headingLines(h, re, 3);
    EXPECT_EQ(lines[0].indexOf("Page: ") + 6, 132);
    EXPECT_TRUE(lines[0].contains("      Tax Collector Per Capita 2 Balance Summary Report For BOROUGH   "));
    EXPECT_TRUE(lines[3].startsWith("Per Capita 2" + blanks(52) + "Of Bills"));
    re.style = perCapitaStyle("Occupation");
    lines = headingLines(h, re, 1);
    EXPECT_EQ(lines[0].indexOf("Page: ") + 6, 132);
    EXPECT_TRUE(lines[3].startsWith("Occupation" + blanks(54) + "Of Bills"));
    // A municipality's name of 31 characters prints cut to 30.
    lines = headingLines({"14", QString(31, 'N'), QDate(2024, 3, 9)}, re, 1);
    // Position 4 is the first character after the two-digit number and its two blanks. The blank
    // after 30 letters proves the name was cut and didn't shift the rest of the line.
    EXPECT_EQ(lines[0].mid(4, 31), QString(30, 'N') + ' ');
}

TEST(SummaryPage, PagesOpenTheirOwnSheetsAndStayInsideThePrintableArea)
{
    const SummaryHeading h{"14", "TESTVILLE", QDate(2024, 3, 9)};
    Page p;
    const std::vector<PageModel> pages{p.build(), p.build()};
    // The margins are in units of 1440 to the inch, so the second one is two inches and leaves too
    // little height for a whole page.
    for (const double margin : {360.0, 2880.0}) {
        SCOPED_TRACE(margin);
        printing::RecordingSurface s(600, margin);
        setUpSummaryPage(s);
        drawSummaryPages(s, h, pages);
        s.endDoc();
        int titles = 0;
        for (const printing::DrawOp& op : s.ops()) {
            printing::PrintFont f = op.font;
            // Width and height are measured in the surface's current font, so the font each text
            // was drawn with has to be set again first. The half unit of tolerance below absorbs
            // rounding.
            s.setFont(f);
            EXPECT_LE(op.x + s.textWidth(op.text), s.scaleWidth() + 0.5) << op.text.toStdString();
            EXPECT_LE(op.y + s.textHeight(), s.scaleHeight() + 0.5) << op.text.toStdString();
            if (op.text.startsWith("14  TESTVILLE")) {
                ++titles;
                // The printed number must equal the sheet the text was recorded on, so numbering
                // runs on across both pages and their continuation sheets.
                EXPECT_TRUE(op.text.endsWith("Page: " + QString::number(op.page)));
                EXPECT_EQ(op.y, 0);
            }
        }
        const int sheets = s.pageCount();
        // With the title check above, this shows that a sheet neither lacks its heading nor has it
        // twice.
        EXPECT_EQ(titles, sheets);
        if (margin == 360.0)
            EXPECT_EQ(sheets, 2);   // 49 lines fit a sheet with quarter-inch margins
        else
            EXPECT_GT(sheets, 2);   // the rest continues on new sheets under the same heading
        // Every body line is drawn once.
        EXPECT_EQ(std::count_if(s.ops().begin(), s.ops().end(),
                                [](const printing::DrawOp& op) { return op.text.startsWith("Receipts Yet To Be Disbursed"); }),
                  2);
    }
}

TEST(SummaryPage, PerCapitaAdjustmentsAndExonerations)
{
    Page p;
    p.style = perCapitaStyle("Per Capita");
    p.column = "TPerCapita";
    p.index = 2;
    p.pass = emptyPass(7);
    p.bills.taxable = set(10, d(100), {}, {}, "TPerCapita");
    p.bills.added = set(1, d(10), {}, {}, "TPerCapita");
    p.body.receiptsDiscount = set(2, d(20), d(-0, -40), {}, "TPerCapita");
    p.pass.adjCount = 5;
    // The adjustments line shows the net change without the exonerations: -$25.00 + $30.00 =
    // $5.00. The net duplicate is then $100.00 + $10.00 + $5.00 - $30.00 = $85.00, for 10 + 1 - 2
    // = 9 bills.
    p.pass.adjNet[2] = d(-25);
    p.pass.exonCount[2] = 2;
    p.pass.exonAmount[2] = d(30);
    PageModel m = p.build();
    EXPECT_EQ(line(m, "Adjustments Made To Tax Duplicate").mid(77), QString("$5.00").rightJustified(15));
    // The exoneration count is negated in this style too, unlike the void count, which per capita
    // prints as stored.
    EXPECT_EQ(line(m, "Bills Exonerated From Tax Duplicate").mid(65), count("-2") + amount("-$30.00"));
    EXPECT_EQ(line(m, "Current Net Duplicate Total To Be Collected").mid(65), count("9") + amount("$85.00"));
    EXPECT_EQ(line(m, "Discount").mid(65), count("2") + amount("$20.00") + amount("-$0.40"));
    EXPECT_EQ(line(m, "Current Net Receipts Taken").mid(65), count("2") + amount("$20.00") + amount("-$0.40") + amount("$0.00"));
    p.pass.exonCount[2] = 3;
    p.pass.exonAmount[2] = d(45);
    m = p.build();
    EXPECT_EQ(line(m, "Bills Exonerated From Tax Duplicate").mid(65), count("-3") + amount("-$45.00"));
}
