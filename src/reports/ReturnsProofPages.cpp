/*
 * Draws the returns proofs that were worked out beforehand, real estate on landscape paper and per
 * capita on portrait, adding up and placing amounts but deciding nothing about which bills belong.
 * A drawing function sets up the surface, builds a Layout, and hands ReportPages a callback that
 * prints the heading on every new page. The heading and the amount lines take their positions from
 * that same Layout, so titles stay above their figures. After the listing, the totals go on a page
 * of their own, and real estate adds framed summary blocks by taxing body. Text is measured in the
 * font currently set on the surface, so the order of font changes and measurements matters
 * throughout.
 */
#include "reports/ReturnsProofPages.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "reports/ReportPages.h"
#include "taxbill/TaxColumns.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace reports::proof {

using printing::PageSurface;

namespace {

// Where a title or an amount stands: from the left edge, or right-aligned to
// W less a distance.
struct Cell {
    // Says which point of the text x stands for: its left end, its middle or its right end.
    enum class Align { Left, Centre, Right } align;
    double x;
    // When set, x counts leftwards from the right edge: 1000 on a surface 15000 wide means 14000.
    bool fromRight = false;
};

double edge(const PageSurface& s, const Cell& c) { return c.fromRight ? s.scaleWidth() - c.x : c.x; }

// Prints on the current line without ending it, so several cells can share a line and the caller
// ends it with printLine. The font must be set beforehand because the width is measured here. A
// right-aligned text 400 wide at 3000 starts at 2600; a centred one starts at 2800.
void put(PageSurface& s, const Cell& c, const QString& text)
{
    const double x = edge(s, c), width = std::round(s.textWidth(text));
    s.setCurrentX(c.align == Cell::Align::Left ? x : c.align == Cell::Align::Right ? x - width : x - std::round(width / 2));
    s.print(text);
}

void rightTo(PageSurface& s, double x, const QString& text) { put(s, {Cell::Align::Right, x}, text); }

QString dollars(Money m)
{
    // Converted once and kept, since this runs for every amount of the listing.
    static const QString receiptDollars = QString::fromLatin1(mask::ReceiptDollars);
    return FormatNumber(m, receiptDollars);
}

// The layout of one proof: its title, its column titles and where its amounts stand.
struct Layout {
    QString title;
    // A column title is two texts stacked in one cell, printed on two successive lines.
    struct Title {
        QString first, second;
        Cell cell;
    };
    std::vector<Title> titles;
    std::vector<double> amountEdges;   // from the right edge, one per printed amount column
};

// Leaves the font at size 8, not bold, which is what the listing is printed and measured in. A
// page break in the middle of the listing therefore restores that font by itself.
void heading(PageSurface& s, const Layout& l, const Heading& h, const QDate& today)
{
    s.setFontSize(9);
    s.setFontBold(false);
    const double top = s.currentY();
    s.setCurrentX(0);
    const QStringList titles{l.title, QStringLiteral("Returns Proof Report")};
    s.printLine(QStringLiteral("Date: ") + today.toString(QStringLiteral("MM/dd/yyyy")));
    // The municipality under the date ends before the centred title lines beside it.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 12, true, 0, s.scaleWidth(), titles) - printing::kRoomGap,
                          h.municipalityName);
    // The date, the page number and the centred titles share the same top, so the position is set
    // back before the second and the third of them. The size 12 and bold passed to the measurement
    // above are the font the titles get below; they have to change together.
    s.setCurrentY(top);
    rightTo(s, s.scaleWidth(), QStringLiteral("Page: ") + FormatRight(s.page(), QLatin1String(mask::PageNumber)));
    s.printLine();
    s.setCurrentY(top);
    s.setFontSize(12);
    s.setFontBold(true);
    for (const QString& t : titles) {
        put(s, {Cell::Align::Centre, s.scaleWidth() / 2}, t);
        s.printLine();
    }
    s.printLine();
    s.setFontSize(8);
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    s.setCurrentY(s.currentY() + 25);
    // One pass prints the upper texts of all the columns, the next the lower ones, because a line
    // has to be finished before the next begins.
    for (bool first : {true, false}) {
        for (const auto& t : l.titles)
            put(s, t.cell, first ? t.first : t.second);
        s.printLine();
    }
    s.setCurrentY(s.currentY() + 25);
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    s.setCurrentX(0);
    s.printLine();
    s.setFontBold(false);
}

// The amount titles: "Face" under each column (or the per capita tax), the total last.
Layout reLayout(const REProof& p)
{
    // Nine edges for nine names: county, library, municipality, five special taxes and school. The
    // loop below pairs them by index, so a name added or removed needs its edge too.
    Layout l{QStringLiteral("Tax Collector Real Estate"), {}, {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}};
    l.titles = {{"Bill", "Number", {Cell::Align::Left, 0}},
                {"Control #", "Name", {Cell::Align::Left, 1600}},
                {"Map", "Number", {Cell::Align::Centre, 3000}}};
    QStringList names = {QStringLiteral("County"), QStringLiteral("Library"), p.heading.municipalityKind.trimmed()};
    for (const QString& t : p.specialTitles)
        names << t.trimmed();
    names << QStringLiteral("School");
    for (int i = 0; i < names.size(); ++i)
        l.titles.push_back({names[i], QStringLiteral("Face"), {Cell::Align::Right, l.amountEdges[i], true}});
    l.titles.push_back({QStringLiteral("Total Face"), QStringLiteral("Returned"), {Cell::Align::Right, 0, true}});
    return l;
}

Layout pcLayout(const PCProof& p)
{
    Layout l{QStringLiteral("Tax Collector Per Capita/Occupation"), {}, {6000, 5000, 4000, 3000, 2000, 1000}};
    l.titles = {{"Bill", "Number", {Cell::Align::Left, 0}},
                {"Control", "Number", {Cell::Align::Left, 1600}},
                {"", "Name", {Cell::Align::Right, 3900}}};
    const QString kind = p.heading.municipalityKind.trimmed();
    const QString bodies[kBodyCount] = {QStringLiteral("County"), kind, QStringLiteral("School")};
    // The columns come in pairs by body: i = 3 gives body 1, the municipality, and the odd index
    // makes it Occupation, at edge 3000.
    for (int i = 0; i < 6; ++i)
        l.titles.push_back({bodies[i / 2], i % 2 ? QStringLiteral("Occupation") : QStringLiteral("Per Capita"),
                            {Cell::Align::Right, l.amountEdges[i], true}});
    l.titles.push_back({QStringLiteral("Total Face"), QStringLiteral("Returned"), {Cell::Align::Right, 0, true}});
    return l;
}

// The amounts of a line or of the totals in the printed columns (the columns
// skipped have none of their own), and the total at W.
void amounts(PageSurface& s, const Layout& l, std::span<const Money> columns, Money total, std::initializer_list<size_t> skipped = {})
{
    // Counts only the columns printed, so a skipped one leaves no gap: with 2 and 10 skipped,
    // column 3 takes the third edge. The columns left after skipping must not outnumber the edges.
    // A skipped amount is still part of the total the caller passes.
    size_t printed = 0;
    for (size_t c = 0; c < columns.size(); ++c)
        if (std::find(skipped.begin(), skipped.end(), c) == skipped.end())
            put(s, {Cell::Align::Right, l.amountEdges[printed++], true}, dollars(columns[c]));
    put(s, {Cell::Align::Right, 0, true}, dollars(total));
    s.printLine();
}

// Where the first amount of a line starts: the room of the text before it ends there.
double firstAmountLeft(const PageSurface& s, const Layout& l, Money first)
{
    // Uses the first edge as the leftmost column, so the edges must run from the largest distance
    // to the smallest. With a width of 15000, an edge of 9000 and an amount 500 wide, the result
    // is 5500.
    return s.scaleWidth() - l.amountEdges.front() - std::round(s.textWidth(dollars(first)));
}

// The bill numbers and the control number of a line, each cut to the room before the next column.
void numbers(PageSurface& s, const Line& line)
{
    // 1600 is also where the layouts put the control title, so the two have to move together. The
    // line stays open for the text and amounts that follow.
    printNumbersBefore(s, 0, 1600, line.billNumbers);
    printBefore(s, 1600, 2400, line.control);
}

// The lines, each entry kept whole on its page, then the totals' page under a new heading.
template <class DrawEntry>
void listing(PageSurface& s, const std::vector<Line>& lines, int linesPerEntry, DrawEntry drawEntry, ReportPages& pages)
{
    pages.start();
    for (const Line& line : lines) {
        // linesPerEntry must match the lines drawEntry really ends, or an entry could run past the
        // bottom. With a text height of 180, a two-line entry at 10700 would end at 11060 and goes
        // to a new page if the printable height is 11000.
        pages.beforeBlock(linesPerEntry * s.textHeight());
        drawEntry(line);
    }
    // The break is unconditional, so with no lines the first page holds just the heading and the
    // totals still come on the second.
    s.newPage();
    pages.start();
}

// "Number Of Returns:" with its count, right-aligned before the first amount column.
void returnsCount(PageSurface& s, int count)
{
    // Does not end the line, so the column totals that follow print beside the count.
    rightTo(s, 3000, QStringLiteral("Number Of Returns:"));
    rightTo(s, 3900, FormatNumber(count, QLatin1String(mask::Count)));
}

// The callers pass the sum of the penalty columns as returned, and the penalty line shows its
// excess over the face: 100.00 and 110.00 print 10.00.
void closingAmounts(PageSurface& s, Money face, Money returned)
{
    for (int i = 0; i < 3; ++i)
        s.printLine();
    auto line = [&s](const QString& label, Money amount) {
        rightTo(s, 3000, label);
        rightTo(s, 4500, FormatNumber(amount, QLatin1String(mask::RefundDollars)));
        s.printLine();
    };
    line(QStringLiteral("Total Face Amount:"), face);
    line(QStringLiteral("Total Penalty Amount:"), returned - face);
    s.setCurrentY(s.currentY() + 50);
    // The rule is made as wide as the total printed under it and ends at the same right edge,
    // 4500.
    const double w = std::round(s.textWidth(FormatNumber(returned, QLatin1String(mask::RefundDollars))));
    s.line(4500 - w, s.currentY(), 4500, s.currentY());
    s.setCurrentY(s.currentY() + 50);
    line(QStringLiteral("Total Returned:"), returned);
}

// One framed block of the real-estate summary.
struct Block {
    QString title;
    int count;
    QString column1, column2;
    // hasColumn2 governs the second column's title, showColumn2 its amounts.
    bool hasColumn2, showColumn2;
    Money face1, face2, penalty1, penalty2;
};

void block(PageSurface& s, double left, double top, const Block& b)
{
    s.setDrawWidth(3);
    s.box(left, top, left + 7000, top + 2500);
    s.setFontSize(12);
    s.setFontBold(true);
    // The title's frame leaves 100 on either side of the text, so the title must be measured in
    // the size 12 bold it is printed in.
    s.box(left, top, left + std::round(s.textWidth(b.title)) + 200, top + 350);
    s.moveTo(left + 100, top + 50);
    s.print(b.title);
    s.printLine();
    s.setFontSize(9);
    s.setFontBold(false);
    s.printLine();
    s.printLine();
    // Measured after the return to size 9 regular, so that this label starts 100 inside the frame.
    // The other labels and the amount columns are all placed from its right end.
    const double e0 = left + 100 + std::round(s.textWidth(QStringLiteral("Total Penalty Amount:")));
    const double e1 = e0 + 1500, e2 = e0 + 3000, e3 = e0 + 4500;
    rightTo(s, e0, QStringLiteral("Number Of Returns:"));
    rightTo(s, e1, FormatNumber(b.count, QLatin1String(mask::Count)));
    s.printLine();
    s.printLine();
    s.printLine();
    s.setFontBold(true);
    s.setFontUnderline(true);
    rightTo(s, e1, b.column1);
    if (b.hasColumn2)
        rightTo(s, e2, b.column2);
    rightTo(s, e3, QStringLiteral("Total"));
    s.printLine();
    s.setFontBold(false);
    s.setFontUnderline(false);
    s.printLine();
    auto amountLine = [&](const QString& label, Money first, Money second) {
        rightTo(s, e0, label);
        rightTo(s, e1, FormatNumber(first, QLatin1String(mask::Amount12)));
        if (b.showColumn2)
            rightTo(s, e2, FormatNumber(second, QLatin1String(mask::Amount12)));
        // The total takes in the second amount even where its column is not shown.
        rightTo(s, e3, FormatNumber(first + second, QLatin1String(mask::Amount12)));
        s.printLine();
    };
    amountLine(QStringLiteral("Total Face Amount:"), b.face1, b.face2);
    amountLine(QStringLiteral("Total Penalty Amount:"), b.penalty1, b.penalty2);
}

void summary(PageSurface& s, const REProof& p, ReportPages& pages)
{
    const RETotals& t = p.totals;
    const QString kind = p.heading.municipalityKind.trimmed();
    const QString special = p.specialTitles[0].trimmed();
    Money instFace, instPenalty;
    for (int n = 0; n < 3; ++n) {
        instFace += t.installmentFace[n];
        instPenalty += t.installmentPenalty[n];
    }
    // The school's full payments come from their own sums because school column 9 also holds the
    // open late installments: 500.00 owed whole and 100.00 in installments make 600.00 there, but
    // 500.00 and 100.00 in the two blocks. Installments add nothing to column 10, so that one is
    // used as it stands.
    const Block rows[2][2] = {
        {{QStringLiteral("County"), t.county, QStringLiteral("County"), QStringLiteral("Library"), true, true, t.face[0], t.face[1],
          t.penalty[0], t.penalty[1]},
         {kind, t.twp, kind, special, true, !special.isEmpty(), t.face[3], t.face[4], t.penalty[3], t.penalty[4]}},
        {{QStringLiteral("School - Full Payments"), t.schoolWhole, QStringLiteral("School"), p.s1TaxName, !p.s1TaxName.isEmpty(),
          !p.s1TaxName.isEmpty(), t.schoolWholeFace, t.face[10], t.schoolWholePenalty, t.penalty[10]},
         {QStringLiteral("School - Installments"), t.schoolInstallments, QStringLiteral("School"), {}, false, false, instFace, {},
          instPenalty, {}}},
    };
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    for (const auto& row : rows) {
        // A row of blocks goes whole to a new page when it would run past the bottom.
        pages.beforeClosingLines(4 * s.textHeight() + 2500);
        // Set again because the heading of a new page leaves size 8, while the height tested above
        // was measured in size 9.
        s.setFontSize(9);
        s.setFontBold(false);
        for (int i = 0; i < 4; ++i)
            s.printLine();
        const double top = s.currentY();
        block(s, 0, top, row[0]);
        s.setCurrentY(top);
        block(s, 7472, top, row[1]);
    }
}

// Letter paper, rules five dots wide, Arial 9 bold at the top left.
void setUp(PageSurface& s, printing::Orientation orientation)
{
    s.setOrientation(orientation);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setDrawWidth(5);
    s.setPlainFont();
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(9);
    s.setFontBold(true);
    s.moveTo(0, 0);
}

} // namespace

// Does not look at the proof's problem text: the caller has to check ok() first, since a stopped
// proof has no lines and would print as an empty report.
void drawREProof(PageSurface& s, const REProof& p, const QDate& today)
{
    setUp(s, printing::Orientation::Landscape);
    const Layout l = reLayout(p);
    // The callback holds the layout, the proof and the date by reference, so pages must not
    // outlive this call. With a block room of 0, the break in the listing depends on whether the
    // entry fits.
    ReportPages pages(s, 0, [&](PageSurface& surface) { heading(surface, l, p.heading, today); });
    listing(s, p.lines, 2, [&](const Line& line) {
        numbers(s, line);
        printBefore(s, 2400, firstAmountLeft(s, l, line.amounts[0]), line.map);
        amounts(s, l, line.amounts, line.total(), {2, 10});   // Sch1Face and C2Face have no column of their own
        // The name has its line to itself.
        printing::printInRoom(s, 1600, s.scaleWidth(), line.name, false);
        s.printLine();
    }, pages);

    const RETotals& t = p.totals;
    Money face, returned;
    // Adds up all the columns, including the two not printed, so the face agrees with the sum of
    // the line totals and can exceed the sum of the nine printed columns.
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        face += t.face[c];
        returned += t.penalty[c];
    }
    // The nine column totals on two staggered lines, every other column on each.
    returnsCount(s, t.returns);
    // Index lists and edges go in step and repeat the listing's positions: column 3 stands at
    // 7000, as it does in the lines. Staggering leaves a sum 2000 between edges instead of 1000.
    const int firstLine[] = {0, 3, 5, 7, 9}, secondLine[] = {1, 4, 6, 8};
    const double firstEdges[] = {9000, 7000, 5000, 3000, 1000}, secondEdges[] = {8000, 6000, 4000, 2000};
    for (int i = 0; i < 5; ++i)
        put(s, {Cell::Align::Right, firstEdges[i], true}, dollars(t.face[firstLine[i]]));
    s.printLine();
    for (int i = 0; i < 4; ++i)
        put(s, {Cell::Align::Right, secondEdges[i], true}, dollars(t.face[secondLine[i]]));
    put(s, {Cell::Align::Right, 0, true}, dollars(face));
    s.printLine();
    closingAmounts(s, face, returned);
    summary(s, p, pages);
}

void drawPCProof(PageSurface& s, const PCProof& p, const QDate& today)
{
    setUp(s, printing::Orientation::Portrait);
    const Layout l = pcLayout(p);
    ReportPages pages(s, 0, [&](PageSurface& surface) { heading(surface, l, p.heading, today); });
    listing(s, p.lines, 1, [&](const Line& line) {
        numbers(s, line);
        printBefore(s, 2400, firstAmountLeft(s, l, line.amounts[0]), line.name);
        amounts(s, l, line.amounts, line.total());
    }, pages);

    Money face, returned;
    for (int c = 0; c < 6; ++c) {
        face += p.totals.face[c];
        returned += p.totals.penalty[c];
    }
    returnsCount(s, p.totals.returns);
    // Six columns fit on one line here, so the totals reuse the listing's own positions and this
    // call ends the line the count began.
    amounts(s, l, p.totals.face, face);
    closingAmounts(s, face, returned);
}

} // namespace reports::proof
