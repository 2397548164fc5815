/*
 * Draws the monthly tax collector's report on a PageSurface: page 1 with up to four tax columns,
 * page 2 with the remittances and the certification, and an addendum for remittances itemized
 * apart from page 2. Positions are in twips, and the vertical one runs through the surface's
 * current Y, so the order of the calls is the layout. Bands are filled white and cover what was
 * drawn under them, which decides whether a frame comes before or after its rows. Each page
 * function sets its own line width and ends its page itself.
 */
#include "reports/act169/Act169Pages.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "reports/ReportPages.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace act169 {

namespace {

using printing::PageSurface;

const QColor kWhite(255, 255, 255);

// Table edges of every page.
constexpr double kLeft = 420, kRight = 14500;
// Page 1's amount columns: right edges of A to D, 2000 twips wide each.
constexpr std::array<double, 4> kRightEdges{8500, 10500, 12500, 14500};
// Each letter stands 50 right of its column's left edge: column A runs from 6500 to 8500, so its
// letter starts at 6550.
constexpr std::array<double, 4> kLetterX{6550, 8550, 10550, 12550};
// Page 2's columns.
constexpr double kCol2 = 3625, kCol3 = 7250, kCol4 = 10875, kRule1 = 3635;

double whole(double twips) { return std::round(twips); }

QString dollars(Money m) { return FormatNumber(m, QString::fromLatin1(mask::Act169Dollars)); }
QString deduction(Money m) { return FormatNumber(m, QString::fromLatin1(mask::Act169Deduction)); }

// The titles name the district and the school as stored: on one line.
void printAt(PageSurface& s, double x, const QString& text, bool endLine)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text, endLine);
}

void rule(PageSurface& s, double x1, double x2) { s.box(x1, s.currentY(), x2, s.currentY()); }
void vrule(PageSurface& s, double x, double y1, double y2) { s.box(x, y1, x, y2); }
void band(PageSurface& s, double x1, double y1, double x2, double y2)
{
    // The fill comes before the outline and wipes out rules already drawn there. Page 2 uses this
    // to keep its column rules out of the title and text rows.
    s.filledBox(x1, y1, x2, y2, kWhite);
    s.box(x1, y1, x2, y2);
}
void down(PageSurface& s, double twips) { s.setCurrentY(s.currentY() + twips); }

// --- page 1 -----------------------------------------------------------------------

// Title block texts centred on 7750, as the approved form stands.
void centredOnPage(PageSurface& s, const QString& text)
{
    // The text is brought onto one line before it is measured, so the width fits what is printed.
    // A width of 3000 starts at (14500 - 3000) / 2 + 500 = 6250 and has its middle at 7750.
    const QString line = printing::oneLine(text);
    printAt(s, (kRight - whole(s.textWidth(line))) / 2 + 500, line, true);
}

void sectionBox(PageSurface& s, const QString& title)
{
    s.setFontSize(14);
    const double top = s.currentY();
    band(s, kLeft, top, kRight, top + 750);
    s.setCurrentY(top + 225);
    printAt(s, 550, title, true);
    // Leaves the position 100 below the box and the font at size 10, which the rows after it rely
    // on.
    s.setCurrentY(top + 850);
    s.setFontSize(10);
}

void lineLabel(PageSurface& s, const QString& number, const QString& text, const QString& bold)
{
    printAt(s, 550, number, false);
    printAt(s, 950, text, false);
    if (!bold.isEmpty()) {
        s.setFontBold(true);
        // Printed where the text before it ended, so that text must bring its own trailing blank.
        // The line stays open for the amounts.
        s.print(bold);
        s.setFontBold(false);
    }
}

void amountAt(PageSurface& s, int column, const QString& text, bool endLine)
{
    // The text ends 100 short of the column's right edge: in column A a width of 900 starts at
    // 8500 - 900 - 100 = 7500.
    printAt(s, whole(kRightEdges[std::size_t(column)] - s.textWidth(text) - 100), text, endLine);
}

int lastColumn(const Page1& p)
{
    // Stays -1 when the page has no column, so the heading loop does not run.
    int last = -1;
    for (int c = 0; c < 4; ++c)
        if (p.columns[std::size_t(c)])
            last = c;
    return last;
}

} // namespace

Money Page1::total() const
{
    Money sum;
    for (const auto& c : columns)
        if (c)
            sum += c->measures.line12();
    return sum;
}

void drawPage1(PageSurface& s, const Page1& page, const LineWidths& widths)
{
    s.setDrawWidth(widths.thin);
    s.setCurrentY(0);
    s.setCurrentX(500);
    s.setFontName(QStringLiteral("ARIAL"));
    s.setFontBold(false);
    s.setFontSize(6);
    s.setFontItalic(true);
    s.print(QStringLiteral("DCED APPROVED FORMAT FOR ACT 169 TAX COLLECTOR'S REPORT"));
    s.setFontItalic(false);
    s.setFontSize(12);
    printAt(s, kRight - whole(s.textWidth(page.titles.title)), page.titles.title, true);
    printAt(s, kRight - whole(s.textWidth(page.titles.accounts)), page.titles.accounts, false);
    s.setFontSize(14);
    centredOnPage(s, QStringLiteral("Tax Collector's Monthly Report To Taxing Districts"));
    s.setFontSize(12);
    centredOnPage(s, page.titles.month);
    s.printLine();
    centredOnPage(s, page.titles.district);
    // The school page names the school where the others leave a blank line,
    // so the headings stand at the same height on every page.
    if (page.titles.school)
        centredOnPage(s, *page.titles.school);
    else
        s.printLine();
    s.printLine();
    const double tableTop = s.currentY();

    const int last = lastColumn(page);
    // Places the headings from the table top and half a text height. The position is set anew
    // after them, so section A starts at the same height whatever headings were printed.
    s.setCurrentY(tableTop + 50 + s.textHeight(QStringLiteral("Real Estate")) / 2);
    for (int c = 0; c <= last; ++c) {
        const auto& col = page.columns[std::size_t(c)];
        if (!col)
            continue;
        // A special tax's name is cut to its column, then centred in it.
        const QString heading = printing::textInRoom(s, col->heading, 2000 - printing::kRoomGap);
        const double w = s.textWidth(heading);
        // A heading 1200 wide in column A starts at 8500 - 400 - 1200 = 6900, which leaves 400 on
        // either side. Only the last heading ends the line.
        printAt(s, whole(kRightEdges[std::size_t(c)] - (2000 - w) / 2 - w), heading, c == last);
    }
    s.setCurrentY(tableTop + 100);
    s.printLine();
    s.printLine();
    sectionBox(s, QStringLiteral("A. Collections"));

    struct Line {
        const char* number;
        const char* text;
        const char* bold;
        std::function<QString(const Measures&)> amount;
    };
    const Money zero;
    const std::vector<Line> lines = {
        {"1.", "Balance Collectable - Beginning Of Month", "", [](const Measures& m) { return dollars(m.line1()); }},
        {"2A.", "Additions: During The Month (*)", "", [](const Measures& m) { return dollars(m.added); }},
        {"2B.", "Deductions: Credits During The Month - ", "(from line 17)", [](const Measures& m) { return dollars(m.adjusted); }},
        {"3.", "Total Collectable", "", [](const Measures& m) { return dollars(m.line3()); }},
        {"4.", "Less: Face Collections for the Month", "", [](const Measures& m) { return deduction(m.face); }},
        {"5.", "Less: Deletions from the List (*)", "", [zero](const Measures&) { return deduction(zero); }},
        {"6.", "Less: Exonerations (*)", "",
         [](const Measures& m) { return m.exonerated.isZero() ? deduction(m.exonerated) : dollars(m.exonerated); }},
        {"7.", "Less: Liens/Non-Lienable Installments (*)", "", [zero](const Measures&) { return deduction(zero); }},
        {"8.", "Balance Collectable - End of Month", "", [](const Measures& m) { return dollars(m.line8()); }},
        {"9.", "Face Amount of Collections ", "(must agree with line 4)", [](const Measures& m) { return dollars(m.face); }},
        {"10.", "Plus: Penalties", "", [](const Measures& m) { return dollars(m.penalty); }},
        {"11.", "Less: Discounts", "", [](const Measures& m) { return dollars(m.discount); }},
        {"12.", "Total Cash Collected per Column", "", [](const Measures& m) { return dollars(m.line12()); }},
    };
    for (const Line& line : lines) {
        const bool twelve = QLatin1String(line.number) == QLatin1String("12.");
        if (QLatin1String(line.number) == QLatin1String("9."))
            sectionBox(s, QStringLiteral("B. Reconciliation of Cash Collected"));
        lineLabel(s, QLatin1String(line.number), QLatin1String(line.text), QLatin1String(line.bold));
        for (int c = 0; c < 4; ++c) {
            const auto& col = page.columns[std::size_t(c)];
            if (twelve)
                printAt(s, kLetterX[std::size_t(c)], QString(QChar('A' + c)) + '.', c == 3 && !col);
            if (col)
                amountAt(s, c, line.amount(col->measures), twelve ? c == 3 : c == last);
        }
        down(s, 100);
        rule(s, kLeft, kRight);
        if (twelve) {
            vrule(s, 8500, tableTop, s.currentY());
            vrule(s, 10500, tableTop, s.currentY());
        }
        if (QLatin1String(line.number) != QLatin1String("8."))
            down(s, 100);
    }
    lineLabel(s, QStringLiteral("13."), QStringLiteral("Total Cash Collected - "), QStringLiteral("(12A + 12B + 12C + 12D)"));
    const QString total = dollars(page.total());
    printAt(s, whole(kRight - s.textWidth(total) - 100), total, true);
    down(s, 100);

    const double bottom = s.currentY();
    s.setDrawWidth(widths.heavy);
    s.box(kLeft, tableTop, kRight, bottom);
    vrule(s, 6500, tableTop, bottom);
    vrule(s, 12500, tableTop, bottom);
    s.printLine();
    printAt(s, 600, QStringLiteral("(*) ATTACH ANY SUPPORTING DOCUMENTATION REQUIRED BY YOUR TAXING DISTRICT"), true);
    s.newPage();
}

// --- page 2 and the addendum ------------------------------------------------------

namespace {

void centredIn(PageSurface& s, double a, double b, const QString& text, bool endLine)
{
    // Between 7250 and 10875 a text 625 wide starts at 7250 + (3625 - 625) / 2 = 8750.
    printAt(s, a + ((b - a) - whole(s.textWidth(text))) / 2, text, endLine);
}

void rightAt(PageSurface& s, double edge, const QString& text, bool endLine)
{
    printAt(s, whole(edge - s.textWidth(text) - 250), text, endLine);
}

// The title band, the line-14 band and the column heads; returns the table top
// (the rule under the line-14 band).
double remittanceHeads(PageSurface& s, const QString& title, double top)
{
    // Both bands must be filled before their texts are printed, or the white would cover them.
    s.setFontSize(14);
    band(s, kLeft, top, kRight, top + 750);
    s.setCurrentY(top + 225);
    printAt(s, 550, title, true);
    const double line14 = top + 750;
    s.setCurrentY(line14);
    s.setFontSize(10);
    band(s, kLeft, line14, kRight, line14 + 428);
    s.setCurrentY(line14 + 100);
    printAt(s, 550, QStringLiteral("14."), false);
    printAt(s, 950, QStringLiteral("Amount Remitted During the Month (*)"), true);
    down(s, 100);
    rule(s, kLeft, kRight);
    // The height of the rule just drawn; the addendum starts its frame here on each page.
    const double tableTop = whole(s.currentY());
    down(s, 100);
    centredIn(s, kLeft, kCol2, QStringLiteral("Date"), false);
    centredIn(s, kCol2, kCol3, QStringLiteral("Transaction #"), false);
    centredIn(s, kCol3, kCol4, QStringLiteral("Amount"), false);
    centredIn(s, kCol4, kRight, QStringLiteral("TOTAL ALL TAXES"), true);
    down(s, 100);
    rule(s, kLeft, kRight);
    down(s, 25);
    return tableTop;
}

// The two spacing lines at the top of page 2 and the addendum; returns the band top.
double remittanceTop(PageSurface& s)
{
    s.setCurrentY(0);
    s.setCurrentX(500);
    s.setFontName(QStringLiteral("ARIAL"));
    s.setPlainFont();
    s.setFontSize(6);
    // The two empty lines are printed in sizes 6 and 14, so these font sizes decide how far down
    // the band begins.
    s.printLine();
    s.setFontSize(14);
    s.printLine();
    return whole(s.currentY());
}

void remittanceRow(PageSurface& s, const RemittanceRow& row)
{
    centredIn(s, kLeft, kCol2, FormatDate(row.date), false);
    centredIn(s, kCol2, kCol3, row.label, false);
    rightAt(s, kCol4, dollars(row.amount), true);
    down(s, 25);
    // The rule stops at kCol4 and leaves the last column open for the total and the addendum
    // notice. The 25 below the rule is taken back by totalRow and by the addendum's page foot.
    rule(s, kLeft, kCol4);
    down(s, 25);
}

// The total row under the rows; returns its top.
double totalRow(PageSurface& s, Money total)
{
    // Goes back up onto the last row's rule, so the full-width rule lies on it instead of 25
    // below.
    down(s, -25);
    rule(s, kLeft, kRight);
    const double top = whole(s.currentY());
    // The fill removes the first column rule from this row on page 2, where the frame is drawn
    // before the rows. The addendum gets the same look by ending that rule at the returned top.
    band(s, kLeft, top, kCol3, top + 428);
    s.setCurrentY(top + 100);
    rightAt(s, kCol4, QStringLiteral("Total"), false);
    rightAt(s, kRight, dollars(total), true);
    down(s, 100);
    rule(s, kLeft, kRight);
    return top;
}

} // namespace

void drawPage2(PageSurface& s, const Remittance& r, const LineWidths& widths)
{
    const double top = remittanceTop(s);
    s.setDrawWidth(widths.heavy);
    // The frame's bottom is a fixed place on the form, whatever the text above it.
    constexpr double kFrameBottom = 8293;
    s.box(kLeft, top, kRight, kFrameBottom);
    for (double x : {kRule1, kCol3, kCol4})
        vrule(s, x, top, kFrameBottom);
    remittanceHeads(s, QStringLiteral("C. Payment of Taxes"), top);

    int printed = 0;
    const bool toAddendum = hasAddendum(r);
    // With an addendum no row is printed here, so printed stays 0 and all eight rows are filled by
    // the loop below. Rows with a zero amount take no place.
    if (!toAddendum)
        for (const RemittanceRow& row : r.rows)
            if (!row.amount.isZero()) {
                remittanceRow(s, row);
                ++printed;
            }
    static const QStringList notice = {QStringLiteral("SEE ATTACHED ADDENDUM"), QStringLiteral("FOR"),
                                       QStringLiteral("ITEMIZED DISTRIBUTIONS")};
    // Fills the table up to eight rows, each as high as a remittanceRow, so the total row keeps
    // its height on the form. Three printed rows leave five empty ones. With an addendum, rows 3
    // to 5 carry the three notice texts, hence the index k - 3.
    for (int k = 1; k <= 8 - printed; ++k) {
        if (toAddendum && k >= 3 && k <= 5)
            centredIn(s, kCol4, kRight, notice[k - 3], true);
        else
            s.printLine();
        down(s, 25);
        rule(s, kLeft, kCol4);
        down(s, 25);
    }
    totalRow(s, r.total);

    // Line 15.
    double y = whole(s.currentY());
    band(s, kLeft, y, kCol4, y + 678);
    s.setCurrentY(y + 100);
    centredIn(s, kCol3, kCol4, QStringLiteral("Transaction #"), true);
    // This step and the next one of -100 pull the following text up, so that the three lines fit
    // into the band's 678.
    down(s, -100);
    printAt(s, 550, QStringLiteral("15."), false);
    printAt(s, 950, QStringLiteral("Amount Paid with this Report Applicable to this Reporting Month"), true);
    down(s, -100);
    centredIn(s, kCol3, kCol4, QStringLiteral("_______________"), true);
    down(s, 100);
    rule(s, kLeft, kRight);
    // Line 16.
    y = whole(s.currentY());
    // The band ends at kCol4, so the amount, aligned to kRight, stands in the open last column. It
    // is the same total as in the total row above.
    band(s, kLeft, y, kCol4, y + 727);
    s.setCurrentY(y + 250);
    printAt(s, 550, QStringLiteral("16."), false);
    printAt(s, 950, QStringLiteral("Total Remitted This Month"), false);
    rightAt(s, kRight, dollars(r.total), true);
    down(s, 250);
    rule(s, kLeft, kRight);
    // Line 17.
    y = whole(s.currentY());
    band(s, kLeft, y, kCol4, y + 428);
    s.setCurrentY(y + 100);
    printAt(s, 550, QStringLiteral("17."), false);
    printAt(s, 950, QStringLiteral("List Other Credit Adjustments (*)"), true);
    down(s, 100);
    rule(s, kLeft, kCol4);
    down(s, 100);
    centredIn(s, kLeft, kCol2, QStringLiteral("Parcel #"), false);
    centredIn(s, kCol2, kCol3, QStringLiteral("Name"), false);
    centredIn(s, kCol3, kCol4, QStringLiteral("Amount"), true);
    down(s, 100);
    rule(s, kLeft, kCol4);
    // Four empty rows; the total under them gets only its "$", with no figure from the remittance.
    for (int i = 0; i < 4; ++i) {
        s.printLine();
        down(s, 25);
        rule(s, kLeft, kCol4);
        down(s, 25);
    }
    rightAt(s, kCol3, QStringLiteral("Total"), false);
    printAt(s, 7500, QStringLiteral("$"), true);
    down(s, 25);
    rule(s, kLeft, kCol4);
    // Line 18.
    s.printLine();
    down(s, 100);
    printAt(s, 500, QStringLiteral("18."), false);
    printAt(s, 900, QStringLiteral("Interest Earnings (If Applicable)          $ __________________"), true);
    s.printLine();

    // The taxing district's box on the left, the certification beside it.
    const double boxTop = whole(s.currentY());
    s.box(kLeft, boxTop, kCol3, boxTop + 2500);
    s.setCurrentY(boxTop + 100);
    s.setFontUnderline(true);
    centredIn(s, kLeft, kCol3, QStringLiteral("TAXING DISTRICT USE (OPTIONAL)"), true);
    s.setFontUnderline(false);
    for (const char* label : {"Carryover from Previous Month", "Amount Collected This Month", "Less Amount Paid This Month",
                              "Ending Balance"}) {
        s.printLine();
        printAt(s, 475, QLatin1String(label), false);
        printAt(s, 4250, QStringLiteral("$ __________________"), true);
    }
    s.setCurrentY(boxTop);
    rule(s, 7550, 14200);
    s.setCurrentY(boxTop + 100);
    const QString collector = QStringLiteral("Tax Collector"), date = QStringLiteral("Date");
    // 3625 is the width of both columns, from 7250 to 10875 and from there to 14500. The 150 moves
    // each caption right of the middle: a width of 1025 starts at 7250 + 1300 + 150 = 8700.
    printAt(s, kCol3 + (3625 - whole(s.textWidth(collector))) / 2 + 150, collector, false);
    printAt(s, kCol4 + (3625 - whole(s.textWidth(date))) / 2 + 150, date, true);
    s.printLine();
    printAt(s, 7800, QStringLiteral("I verify this is a complete and accurate reporting of the balance"), true);
    printAt(s, 7800, QStringLiteral("collectable, taxes collected and remitted for the month."), true);
    s.printLine();
    printAt(s, 7550, QStringLiteral("Received by (taxing district): ____________________________________"), true);
    s.printLine();
    printAt(s, 7550, QStringLiteral("Title: _________________________________  Date: ________________"), true);
    s.printLine();
    centredIn(s, kCol3, kRight, QStringLiteral("I acknowledge the receipt of this report."), true);
    s.newPage();
}

void drawAddendum(PageSurface& s, const Remittance& r, const LineWidths& widths, double printableHeight)
{
    if (!hasAddendum(r))
        return;
    // Shared by the two lambdas: heads sets it on each page and frame reads it, so heads must have
    // run before a frame is drawn.
    double tableTop = 0;
    auto heads = [&](PageSurface& surface) {
        const double top = remittanceTop(surface);
        surface.setDrawWidth(widths.heavy);
        tableTop = remittanceHeads(surface, QStringLiteral("C. Payment of Taxes (ADDENDUM)"), top);
    };
    // The frame and the column rules are drawn last on each page, over the
    // bands, from the table top to the page's last rule.
    auto frame = [&](PageSurface& surface, double bottom, double firstRuleEnd) {
        surface.box(kLeft, tableTop, kRight, bottom);
        vrule(surface, kRule1, tableTop, firstRuleEnd);
        vrule(surface, kCol3, tableTop, bottom);
        vrule(surface, kCol4, tableTop, bottom);
    };
    reports::ReportPages pages(s, 0, heads);
    pages.setPrintableHeight(printableHeight);
    pages.setPageFoot([&](PageSurface& surface) {
        // Takes back the 25 that remittanceRow leaves, so the frame closes on the last row's rule.
        // On such a page the first column rule runs to the bottom as well.
        const double bottom = whole(surface.currentY() - 25);
        frame(surface, bottom, bottom);
    });
    pages.start();
    // Measured after start(), since the heads change the font and leave it at size 10, the size of
    // the rows.
    const double lineHeight = s.textHeight();
    for (const RemittanceRow& row : r.rows) {
        if (row.amount.isZero())
            continue;
        // The room needed runs from the row's text to its rule; the 25 after the rule may fall
        // outside.
        pages.beforeBlock(lineHeight + 25);
        remittanceRow(s, row);
    }
    // The total row first goes up 25. Its band then reaches 428 - 25 = 403 down, and its closing
    // rule -25 + 100 + line + 100, which is the line height plus 175. The larger one counts: a
    // line height of 240 needs 415, one of 200 needs 403.
    pages.beforeBlock(std::max(403.0, lineHeight + 175));
    const double totalTop = totalRow(s, r.total);
    // The last page is framed here, not by the page foot: its bottom is the rule under the total,
    // and the first column rule ends at the total row's top.
    frame(s, whole(s.currentY()), totalTop);
    s.newPage();
}

} // namespace act169
