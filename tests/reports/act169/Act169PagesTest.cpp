// The Act 169 pages on the recording surface: page 1's title block, amounts
// and masks for each kind, page 2's line 14 for a table of lists, the
// addendum's page breaks, and the preview drawing the same pages on its bands.
#include "core/Format.h"
#include "platform/PreviewSurface.h"
#include "platform/RecordingSurface.h"
#include "reports/act169/Act169Report.h"

#include <gtest/gtest.h>

using namespace act169;
using printing::DrawOp;
using printing::RecordingSurface;

namespace {

// The report's sheet: landscape letter.
struct Sheet : RecordingSurface {
    Sheet()
    {
        setOrientation(printing::Orientation::Landscape);
        setPaperSize(printing::PaperSize::Letter);
    }
};

Money usd(std::int64_t d, int c = 0) { return Money::dollars(d, c); }

// The two place names are padded to 30 characters, yet the pages are expected to show "TESTVILLE
// Taxing District" and the bare school name, so drawing has to strip the padding. In specialTaxes,
// index 0 is the county's heading and 1 to 5 the township's. The blanks at 4 and 5 keep the
// township report to one page as long as nothing was collected for them.
Names names()
{
    Names n;
    n.municipality = QStringLiteral("TESTVILLE").leftJustified(30);
    n.municipalityKind = QStringLiteral("Township");
    n.school = QStringLiteral("TESTVILLE AREA SD").leftJustified(30);
    n.countyTax1 = QStringLiteral("Library");
    n.specialTaxes = {"Cnty Spc", "Fire", "Light", "Spec. #3", "", ""};
    return n;
}

// The month's name is passed beside the window, not derived from it, so the "May" here has to
// agree with the 5 given to monthWindow.
ReportChoice choice(ReportKind kind, reports::AccountSelection a = reports::AccountSelection::All)
{
    return {kind, monthWindow(5, 2024), "May", a};
}

// The text operations of one line of the page: those at the Y of a label.
std::vector<const DrawOp*> lineOf(const RecordingSurface& s, const QString& label, int page = 1)
{
    // No text is expected at -1, so an absent label gives an empty list. The label must equal the
    // whole text, and its first occurrence on the page decides: "Per Capita" does not stop at "Per
    // Capita 2".
    double y = -1;
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.page == page && op.text == label) {
            y = op.y;
            break;
        }
    // The operations stay in drawing order, which the tests index by: 0 is the line number, 1 the
    // label, and the amounts follow from 2. The exact comparison of y holds only while a line's
    // texts are all drawn at one and the same height.
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.page == page && op.y == y)
            out.push_back(&op);
    return out;
}

QStringList textsOf(const std::vector<const DrawOp*>& ops)
{
    QStringList t;
    for (const DrawOp* op : ops)
        t << op->text;
    return t;
}

// Measures on a fresh surface with the font recorded in the operation, because the page's own
// surface may have moved on to another font by the time a test looks at it.
double widthOf(const DrawOp& op)
{
    RecordingSurface m;
    m.setFont(op.font);
    return m.textWidth(op.text);
}

void expectNothingBelowThePage(const RecordingSurface& s)
{
    // A box has a second y, so the lower of the two ends is what must stay within the printable
    // height.
    for (const DrawOp& op : s.ops()) {
        const double bottom = std::max(op.y, op.y2);
        EXPECT_LE(bottom, s.scaleHeight()) << "page " << op.page << ": " << op.text.toStdString();
    }
}

} // namespace

TEST(Act169Page1, TitleBlockAmountsAndMasksOfTheCountyPage)
{
    Totals t;
    Measures& county = t.re[0];
    county.billed = usd(1000);
    county.exonerated = usd(-12, 34);
    county.face = usd(-5);   // voids only
    t.re[1].penalty = usd(1, 50);
    Sheet s;
    drawPage1(s, firstPages(choice(ReportKind::CountyRE, reports::AccountSelection::Regular), names(), t).front(), kPaperWidths);

    const DrawOp* title = s.findText("County RE Report");
    ASSERT_TRUE(title);
    // Right alignment is checked from the text's own width: the rounded width plus x must come to
    // 14500. The rounding has to match the drawing code's, or the tolerance of 1e-6 fails.
    EXPECT_NEAR(title->x, 14500 - std::round(widthOf(*title)), 1e-6);
    EXPECT_TRUE(title->endsLine);
    EXPECT_TRUE(s.findText("Regular Receipts"));
    const DrawOp* month = s.findText("For The Month Of May, 2024");
    ASSERT_TRUE(month);
    // The month is centred on 7750, not on 7250: a text 4000 wide starts at (14500 - 4000) / 2 +
    // 500 = 5750.
    EXPECT_NEAR(month->x, (14500 - std::round(widthOf(*month))) / 2 + 500, 1e-6);
    EXPECT_TRUE(s.findText("TESTVILLE Taxing District"));

    // Line 6: a figure under the plain mask, 0 under the deduction mask.
    EXPECT_EQ(textsOf(lineOf(s, "6.")), QStringList({"6.", "Less: Exonerations (*)", "-$12.34", "-$0.00", "-$0.00"}));
    EXPECT_EQ(textsOf(lineOf(s, "5.")).mid(2), QStringList({"-$0.00", "-$0.00", "-$0.00"}));
    // The deduction mask writes a minus of its own, so a face that is already negative shows two.
    // Face is -5.00 here because only voids fell in the month, and it prints as "--$5.00".
    EXPECT_EQ(textsOf(lineOf(s, "4.")).mid(2), QStringList({"--$5.00", "-$0.00", "-$0.00"}));
    // Amounts end 100 twips inside their column: A 8500, B (C2Face) 10500, C (C1Face) 12500.
    const auto line1 = lineOf(s, "1.");
    // Number, label and three amounts. The size is asserted, not just expected, because the lines
    // below index up to 4. A text 900 wide in column A would start at 8500 - 900 - 100 = 7500.
    ASSERT_EQ(line1.size(), 5u);
    EXPECT_EQ(line1[2]->text, "$1,000.00");
    EXPECT_NEAR(line1[2]->x, std::round(8500 - widthOf(*line1[2]) - 100), 1e-6);
    EXPECT_NEAR(line1[4]->x, std::round(12500 - widthOf(*line1[4]) - 100), 1e-6);
    EXPECT_TRUE(line1[4]->endsLine);
    // Line 12 of the county page: "D." stands alone and ends the line.
    const auto line12 = lineOf(s, "12.");
    EXPECT_EQ(textsOf(line12), QStringList({"12.", "Total Cash Collected per Column", "A.", "-$5.00", "B.", "$0.00", "C.",
                                            "$1.50", "D."}));
    EXPECT_TRUE(line12.back()->endsLine);
    EXPECT_EQ(textsOf(lineOf(s, "13.")).last(), "-$3.50");
    // Line 8: 1000 - (-5) + (-12.34).
    EXPECT_EQ(textsOf(lineOf(s, "8."))[2], "$992.66");
    // The closing frame is heavy on paper, every other line thin.
    int heavy = 0;
    // Each box drawn 10 wide adds 1, and the frame is made of three of them. The weight comes from
    // kPaperWidths; with kPreviewWidths every operation is 1 wide, as the preview test checks.
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Box))
        heavy += op->drawWidth == 10;
    EXPECT_EQ(heavy, 3);
    expectNothingBelowThePage(s);
}

TEST(Act169Page1, EveryKindsTitleHeadingsAndAccountText)
{
    struct Case {
        ReportKind kind;
        QString title;
        QStringList headings;
    };
    using reports::AccountSelection;
    // The table serves twice: each option's text must appear on its own page, and the texts of the
    // other two must be absent from it.
    const std::pair<AccountSelection, QString> options[] = {
        {AccountSelection::All, "All Receipts"},
        {AccountSelection::Regular, "Regular Receipts"},
        {AccountSelection::Interim, "Interim Receipts"}};
    // The option names the accounts on every kind's page, the per capita one
    // included, whose figures it leaves as they are.
    for (const Case& c : {Case{ReportKind::CountyRE, "County RE Report", {"Real Estate", "Cnty Spc", "Library"}},
                          Case{ReportKind::TwpRE, "Township RE Report", {"Real Estate", "Fire", "Light", "Spec. #3"}},
                          Case{ReportKind::TwpPC, "Township PC Report", {"Per Capita", "Occupation", "Per Capita 2"}},
                          Case{ReportKind::School, "School Report", {"Real Estate", "Other", "Per Capita", "Occupation"}}}) {
        // Four kinds by three selections make twelve sheets, each drawn on a fresh surface so that
        // no caption of an earlier pass can be found.
        for (const auto& [accounts, accountText] : options) {
            const std::string what = c.title.toStdString() + " / " + accountText.toStdString();
            Sheet s;
            const auto pages = firstPages(choice(c.kind, accounts), names(), Totals{});
            // One page also for the township's real estate, since special taxes 4 and 5 are
            // neither named nor collected here.
            ASSERT_EQ(pages.size(), 1u) << what;
            drawPage1(s, pages.front(), kPaperWidths);
            const DrawOp* title = s.findText(c.title);
            ASSERT_TRUE(title) << what;
            EXPECT_NEAR(title->x, 14500 - std::round(widthOf(*title)), 1e-6);
            const DrawOp* caption = s.findText(accountText);
            ASSERT_TRUE(caption) << what;
            EXPECT_NEAR(caption->x, 14500 - std::round(widthOf(*caption)), 1e-6) << what;
            for (const auto& [other, otherText] : options)
                if (other != accounts) {
                    EXPECT_FALSE(s.findText(otherText)) << what;
                }
            // The line is looked up by its first heading and compared as a whole, so an extra,
            // missing or reordered heading fails as well.
            const auto heads = lineOf(s, c.headings.front());
            EXPECT_EQ(textsOf(heads), c.headings) << what;
            // A month without activity: lines 1 = 3 = 8, "$0.00" from line 9 on.
            EXPECT_EQ(textsOf(lineOf(s, "13.")).last(), "$0.00") << what;
        }
    }
    // The school name stands on its own line; the headings stay at the height of the others.
    Sheet pcPage, schoolPage;
    drawPage1(pcPage, firstPages(choice(ReportKind::TwpPC), names(), Totals{}).front(), kPaperWidths);
    drawPage1(schoolPage, firstPages(choice(ReportKind::School), names(), Totals{}).front(), kPaperWidths);
    ASSERT_TRUE(schoolPage.findText("TESTVILLE AREA SD"));
    // "Occupation" is compared because both pages carry that heading, in different columns. Its
    // height shows whether the school's extra name line has pushed the headings down.
    EXPECT_EQ(pcPage.findText("Occupation")->y, schoolPage.findText("Occupation")->y);
    // y grows down the page, so the greater value means the school name stands below the district
    // line.
    EXPECT_GT(schoolPage.findText("TESTVILLE AREA SD")->y, schoolPage.findText("TESTVILLE Taxing District")->y);
}

TEST(Act169Page1, SpecialTaxesFourAndFiveGetTheirPageWhenNamedOrCollected)
{
    Names unnamed = names();
    Totals quiet;
    EXPECT_EQ(firstPages(choice(ReportKind::TwpRE), unnamed, quiet).size(), 1u);
    Totals collected;
    // Money alone brings the second page, even with a blank heading; otherwise the 10.00 would be
    // missing from the printed columns. The second page's total must then be exactly this amount.
    collected.re[8].face = usd(10);   // S5Face
    const auto pages = firstPages(choice(ReportKind::TwpRE), unnamed, collected);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].total(), usd(10));
    Names named = names();
    // The opposite case: a name with nothing collected is enough for the page too. Index 4 is
    // special tax 4, the first one that does not fit beside taxes 1 to 3.
    named.specialTaxes[4] = "Spec. #4";
    EXPECT_EQ(firstPages(choice(ReportKind::TwpRE), named, quiet).size(), 2u);
}

// Page 2 rows: a list of n entries whose listed amounts are given (0 = skipped).
Remittance listOf(std::vector<std::pair<QString, Money>> entries)
{
    // Zero entries are kept in rows and only leave the total unchanged, so the code under test
    // gets them to count and to skip by itself.
    Remittance r;
    for (const auto& [label, amount] : entries) {
        r.rows.push_back({label, QDate(2024, 5, 15), amount});
        r.total += amount;
    }
    return r;
}

TEST(Act169Page2, LineFourteenForATableOfLists)
{
    // Builds n entries worth 1, 2, 3 and so on, the first few of them set to zero. many(9, 3)
    // gives RE - 01 to RE - 03 at 0.00 and the rest at 4.00 to 9.00, a total of 39.00.
    auto many = [](int n, int zeros) {
        std::vector<std::pair<QString, Money>> e;
        for (int i = 1; i <= n; ++i)
            e.push_back({QStringLiteral("RE - %1").arg(i, 2, 10, QLatin1Char('0')), i <= zeros ? Money() : usd(i)});
        return e;
    };
    struct Case { const char* name; Remittance list; QStringList rows; bool notice; };
    // The limit of eight applies to the entries before zero ones are skipped. Nine entries with
    // three zeros would need only six rows, but they still go to the addendum. Below the limit a
    // zero entry is dropped without leaving a gap.
    const std::vector<Case> cases = {
        {"none", listOf({}), {}, false},
        {"eight", listOf(many(8, 0)), {"RE - 01", "RE - 02", "RE - 03", "RE - 04", "RE - 05", "RE - 06", "RE - 07", "RE - 08"}, false},
        {"three, the second 0", listOf({{"PC - 07", usd(1)}, {"PC - 112", Money()}, {"PC - 03", usd(3)}}), {"PC - 07", "PC - 03"}, false},
        {"nine", listOf(many(9, 0)), {}, true},
        {"nine with three 0", listOf(many(9, 3)), {}, true},
        {"school 3 RE + 2 PC", listOf({{"RE - 01", usd(1)}, {"RE - 02", usd(2)}, {"RE - 03", usd(3)}, {"PC - 03", usd(4)}, {"PC - 04", usd(5)}}),
         {"RE - 01", "RE - 02", "RE - 03", "PC - 03", "PC - 04"}, false},
    };
    for (const Case& c : cases) {
        Sheet s;
        drawPage2(s, c.list, kPaperWidths);
        QStringList rows;
        for (const QString& text : s.texts())
            if (text.startsWith("RE - ") || text.startsWith("PC - "))
                rows << text;
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(bool(s.findText("SEE ATTACHED ADDENDUM")), c.notice) << c.name;
        // The notice on page 2 and the decision to print an addendum must agree, or the page would
        // point to a sheet that does not exist.
        EXPECT_EQ(hasAddendum(c.list), c.notice) << c.name;
        // Eight rows always: the row rules under line 14 stop at 10875.
        int rowRules = 0;
        // A rule is recorded as a box without height. The count is the same 15 for an empty list
        // as for a full one, so the form does not shrink with its content.
        for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Box))
            rowRules += op->y == op->y2 && op->x == 420 && op->x2 == 10875;
        EXPECT_EQ(rowRules, 8 + 1 + 4 + 1 + 1) << c.name;   // line 14's rows, line 17's heads, rows and total
        const DrawOp* total = s.findText("Total");
        ASSERT_TRUE(total);
        // The label ends 250 short of the column rule at 10875. The width is not rounded here,
        // hence the tolerance of 1.
        EXPECT_NEAR(total->x + widthOf(*total), 10625, 1);
        const QString amount = FormatNumber(c.list.total, QString::fromLatin1("$###,###,###,##0.00"));
        EXPECT_TRUE(s.findText(amount, 1) && s.findText(amount, 2)) << c.name;   // the total row and line 16
        expectNothingBelowThePage(s);
    }
    // The notice stands centred in column 4 on rows 3 to 5.
    Sheet s;
    drawPage2(s, listOf(many(9, 0)), kPaperWidths);
    for (const char* line : {"SEE ATTACHED ADDENDUM", "FOR", "ITEMIZED DISTRIBUTIONS"}) {
        const DrawOp* op = s.findText(line);
        ASSERT_TRUE(op);
        // Column 4 is 3625 wide, from 10875 to 14500. A text 2000 wide would start at 10875 + 1625
        // / 2 = 11687.5.
        EXPECT_NEAR(op->x, 10875 + (3625 - std::round(widthOf(*op))) / 2, 1e-6);
    }
    // The frame runs to 8293, its rules at 3635, 7250 and 10875.
    int frameRules = 0;
    // The box starting at 420 is the frame itself; with the three inner rules that makes the 4
    // expected.
    for (const DrawOp* op : s.opsOfKind(DrawOp::Kind::Box))
        frameRules += op->y2 == 8293 && (op->x == 3635 || op->x == 7250 || op->x == 10875 || op->x == 420);
    EXPECT_EQ(frameRules, 4);
}

TEST(Act169Addendum, LongListsBreakUnderRepeatedHeadsWithOneTotal)
{
    Remittance r;
    for (int i = 1; i <= 40; ++i) {
        // Entry 5 is zero, so 39 of the 40 rows are drawn and the total is 820 - 5 = 815.
        r.rows.push_back({QStringLiteral("RE - %1").arg(i, 2, 10, QLatin1Char('0')), QDate(2024, 5, 1), i == 5 ? Money() : usd(i)});
        r.total += r.rows.back().amount;
    }
    Sheet s;
    drawAddendum(s, r, kPaperWidths, s.scaleHeight());
    EXPECT_EQ(s.pageCount(), 2);
    for (int page : {1, 2}) {
        EXPECT_TRUE(s.findText("C. Payment of Taxes (ADDENDUM)", page)) << page;
        // The four column heads must be repeated on the second page, not only the title above
        // them.
        EXPECT_EQ(lineOf(s, "Date", page).size(), 4u) << page;
    }
    int totals = 0, rows = 0;
    for (const DrawOp& op : s.ops()) {
        totals += op.kind == DrawOp::Kind::Text && op.text == "Total";
        rows += op.kind == DrawOp::Kind::Text && op.text.startsWith("RE - ");
    }
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(rows, 39);
    // The total belongs after the last row, so it appears on the final page alone and the first
    // page carries no subtotal.
    EXPECT_EQ(s.findText("Total")->page, 2);
    expectNothingBelowThePage(s);

    // Eight entries: no addendum at all.
    Sheet none;
    // Only the rows are cut; r.total still holds the sum of all 40. Nothing may be drawn all the
    // same, because the number of entries decides and not the amount.
    r.rows.resize(8);
    drawAddendum(none, r, kPaperWidths, none.scaleHeight());
    EXPECT_TRUE(none.ops().empty());
}

TEST(Act169Preview, EachPageOnItsOwnBandAsOnPaper)
{
    Totals t;
    t.re[8].face = usd(3);   // S5Face: the continuation page follows
    // bodies[1] is the township, whose list the chosen kind prints. Its 45 entries are more than
    // eight and too many for one addendum page.
    for (int i = 1; i <= 45; ++i)
        t.bodies[1].re.push_back({i, QDate(2024, 5, 2), usd(1)});
    Sheet paper;
    drawReport(paper, choice(ReportKind::TwpRE), names(), t, kPaperWidths, paper.scaleHeight());
    printing::PreviewSurface preview;
    preview.clear(QSizeF(paper.pageWidth(), paper.pageHeight()));
    // The preview gets the paper's printable height, so both drawings break the addendum after the
    // same row.
    drawReport(preview, choice(ReportKind::TwpRE), names(), t, kPreviewWidths, paper.scaleHeight());

    // Asserted because the loop reads both lists by one index; the comparison only makes sense if
    // both surfaces received the same operations in the same order.
    ASSERT_EQ(preview.ops().size(), paper.ops().size());
    EXPECT_EQ(paper.pageCount(), 5);   // page 1, continuation, page 2, addendum of two pages
    for (std::size_t i = 0; i < paper.ops().size(); ++i) {
        const DrawOp& p = paper.ops()[i];
        const DrawOp& v = preview.ops()[i];
        // Pages count from 1, so page 1 is not shifted and an operation on page 3 lies two full
        // page heights lower in the preview.
        const double band = (p.page - 1) * paper.pageHeight();
        EXPECT_EQ(v.text, p.text);
        EXPECT_NEAR(v.x, p.x, 1e-6);
        EXPECT_NEAR(v.y, p.y + band, 1e-6) << p.text.toStdString();
        EXPECT_EQ(v.drawWidth, 1);
    }
    EXPECT_GE(preview.height(), 5 * paper.pageHeight());
}
