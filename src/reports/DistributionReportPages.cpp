/*
 * Lays one copy of a distribution report onto a page surface, as Arial columns or as ready-made
 * fixed-pitch lines, by the spec's courier flag. Both ways run the same course: receipts, voids,
 * then a closing page of totals, with a new page between them. A ReportPages object tests the room
 * before rows and blocks and calls back for the heading, which reads a local variable to learn
 * which part is printing, so that variable must change before the next page starts. Rows feed one
 * Totals object as they print; its section part is cleared after the receipts, its report part
 * runs on.
 */
#include "reports/DistributionReportPages.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/PageRoom.h"
#include "reports/ReportPages.h"

#include <cmath>

namespace reports::distrep {

using printing::PageSurface;

namespace {

const QString kArial = QStringLiteral("ARIAL");
const QString kCourier = QStringLiteral("Courier New");

// The old reports' own limits: the real-estate county and municipal reports
// keep 1000 twips above the printable bottom, the others test the paper's
// height less 1500. The room is what ReportPages keeps above the printable height.
double roomOf(const ReportSpec& spec, const PageSurface& s)
{
    // The school report is real estate too, but its courier flag sends it on to the paper-height
    // test below.
    if (spec.kind == TaxKind::RealEstate && !spec.courier)
        return 1000;
    return roomForSheetLess(s.scaleHeight(), std::floor(s.pageHeight()), 1500);
}

// Measures a line in a font the surface may not be using now. Text height is read from the font
// that is set, so the current one is saved, swapped and put back, and a caller can ask in mid-page
// without changing what prints next.
double lineHeight(PageSurface& s, const QString& face, double size, bool bold)
{
    const printing::PrintFont saved = s.font();
    s.setFontName(face);
    s.setFontSize(size);
    s.setFontBold(bold);
    const double h = s.textHeight();
    s.setFont(saved);
    return h;
}

void rule(PageSurface& s)
{
    s.setCurrentX(0);
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
}

// --- The Arial reports -------------------------------------------------------------

struct Cell {
    QString text;
    // The alignment decides what x means: the text's left edge, its centre, its right edge or, for
    // RightOfW, how far its right edge stands in from the right side of the page. A RightOfW cell
    // with x 1000 on a surface 15000 wide ends at 14000.
    enum Align { Left, Centre, Right, RightOfW } align;
    double x;
    double size = 8;
};

// Right edge of the i-th amount column (face, disc/pen of each tax), from W.
double anchorOffset(const ReportSpec& s, size_t i)
{
    // An even i is a tax's face and the odd i after it the same tax's disc/pen, so tax 1 of a
    // county report has the offsets 4000 and 3000. In that layout i = 6 would give 0, the total's
    // own edge, so three taxes fill the line. The closer Twp step of 800 holds six taxes, i = 11
    // giving 900.
    return s.report == Report::RETwp ? 9700.0 - 800.0 * double(i) : 6000.0 - 1000.0 * double(i);
}

// Builds one of the two heading rows. The words of a column keep the same x in both rows, so they
// stack: "Bill" over "Number", "Disc/" over "Pen". Positions changed here must be changed in
// arialLine as well, which has its own numbers for the columns left of the amounts.
std::vector<Cell> headRow(const ReportSpec& s, const Installation& in, int row)
{
    std::vector<Cell> cells;
    const bool twp = s.report == Report::RETwp;
    const double amountSize = twp ? 7 : 8;
    if (row == 1) {
        cells.push_back({QStringLiteral("Bill"), Cell::Left, 100});
        cells.push_back({twp ? QStringLiteral("Control #") : QStringLiteral("Control"), Cell::Left, 900});
    } else {
        cells.push_back({QStringLiteral("Number"), Cell::Left, 100});
        // The Twp report prints the name on a second line below the control number, so "Name" is
        // this column's lower heading there.
        cells.push_back({twp ? QStringLiteral("Name") : QStringLiteral("Number"), Cell::Left, 900});
    }
    if (s.kind == TaxKind::RealEstate)
        cells.push_back({row == 1 ? QStringLiteral("Map") : QStringLiteral("Number"), Cell::Centre, 2400});
    cells.push_back({row == 1 ? QStringLiteral("Receipt") : QStringLiteral("Number"), Cell::Centre, twp ? 4130.0 : 4330.0});
    if (row == 2 && !twp)
        cells.push_back({QStringLiteral("Name"), Cell::Right, 7100});
    for (size_t t = 0; t < s.taxes.size(); ++t) {
        QString face;
        switch (s.report) {
        // Special headings are looked up by the tax's own index, so entry 0 is not used and the
        // list must reach as far as the spec's taxes.
        case Report::RECounty: face = t == 0 ? QStringLiteral("County") : in.specialHeading[t].trimmed(); break;
        case Report::RETwp: face = t == 0 ? in.municipalityKind.trimmed() : in.specialHeading[t].trimmed(); break;
        default:
            // The heading is told from the end of the tax's column name: "Occupation" first, then
            // a closing "2", and plain "Per Capita" for the rest.
            face = s.taxes[t].face.endsWith(QLatin1String("Occupation")) ? QStringLiteral("Occupation")
                   : s.taxes[t].face.endsWith(QLatin1Char('2'))          ? QStringLiteral("Per Capita 2")
                                                                          : QStringLiteral("Per Capita");
            break;
        }
        cells.push_back({row == 1 ? face : QStringLiteral("Face"), Cell::RightOfW, anchorOffset(s, 2 * t), amountSize});
        cells.push_back({row == 1 ? QStringLiteral("Disc/") : QStringLiteral("Pen"), Cell::RightOfW, anchorOffset(s, 2 * t + 1), amountSize});
    }
    cells.push_back({row == 1 ? QStringLiteral("Total") : QStringLiteral("Due"), Cell::RightOfW, 0, amountSize});
    return cells;
}

void printCell(PageSurface& s, const Cell& c)
{
    // A heading of a special tax stored with a break stays on its line.
    const QString text = printing::oneLine(c.text);
    // The size must be set before the width is taken, since the centred and right-aligned cells
    // are placed by that width. It stays set after the cell is printed.
    s.setFontSize(c.size);
    const double w = s.textWidth(text);
    switch (c.align) {
    case Cell::Left: s.setCurrentX(c.x); break;
    case Cell::Centre: s.setCurrentX(c.x - w / 2); break;
    case Cell::Right: s.setCurrentX(c.x - w); break;
    case Cell::RightOfW: s.setCurrentX(s.scaleWidth() - c.x - w); break;
    }
    s.print(text);
}

// A title line, which names the municipality's kind, on one line.
void printCentred(PageSurface& s, const QString& title)
{
    const QString text = printing::oneLine(title);
    s.setCurrentX((s.scaleWidth() - s.textWidth(text)) / 2);
    s.printLine(text);
}

// Right-aligns text at an edge, measured in the font now set. Without endLine the next text can go
// on the same line.
void printRightAt(PageSurface& s, double edge, const QString& text, bool endLine = false)
{
    s.setCurrentX(edge - s.textWidth(text));
    if (endLine)
        s.printLine(text);
    else
        s.print(text);
}

// Prints the heading in three passes over the same strip: date and municipality at the left, page
// number at the right, titles in the centre. Each pass goes back to y0. The titles come last
// because the column heads follow from where they end. Bold is still on at the end, so whatever
// prints rows must turn it off.
void arialHeading(PageSurface& s, const CopyInput& c, bool voids)
{
    const double W = s.scaleWidth();
    s.setFontName(kArial);
    s.setFontSize(9);
    s.setFontBold(false);
    const double y0 = std::round(s.currentY());
    const QStringList titles{title(c.spec, c.in, voids), distributionLine(c.twoDigits, c.period)};
    s.printLine(QStringLiteral("Date: ") + FormatDate(c.today));
    // The municipality under the date ends before the centred title lines beside it.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 12, true, 0, W, titles) - printing::kRoomGap, c.in.municipalityName);
    s.setCurrentY(y0);
    printRightAt(s, W, pageText(s.page()), true);
    s.setCurrentY(y0);
    s.setFontSize(12);
    s.setFontBold(true);
    for (const QString& t : titles)
        printCentred(s, t);
    s.printLine();
    s.setFontSize(8);
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    for (int row = 1; row <= 2; ++row) {
        for (const Cell& cell : headRow(c.spec, c.in, row))
            printCell(s, cell);
        // The amount headings of the Twp report are 7 points, so the size is put back to 8 before
        // the row is ended.
        s.setFontSize(8);
        s.printLine();
    }
    s.setCurrentY(s.currentY() + 25);
    rule(s);
    s.printLine();
}

// The amounts of a line, each with the right edge it stands at: face and
// disc/pen of each tax, then the total.
std::vector<std::pair<double, QString>> amountCells(const PageSurface& s, const ReportSpec& spec, const std::vector<Money>& v, Money total)
{
    const double W = s.scaleWidth();
    std::vector<std::pair<double, QString>> cells;
    for (size_t t = 0; t < spec.taxes.size(); ++t) {
        // The amounts in v stand three to a tax, in the order arialLine puts them in: face,
        // discount, penalty. The last two are added into one column.
        cells.emplace_back(W - anchorOffset(spec, 2 * t), amountText(Totals::face(v, t)));
        cells.emplace_back(W - anchorOffset(spec, 2 * t + 1), amountText(Totals::disc(v, t) + Totals::pen(v, t)));
    }
    cells.emplace_back(W, amountText(total));
    return cells;
}

// Where the first amount of a line begins.
double amountsLeft(const PageSurface& s, const std::vector<std::pair<double, QString>>& cells)
{
    double left = s.scaleWidth();
    // The widths are taken in the font now set, so it must already be the one the amounts will
    // print in. All cells are compared because a long amount can reach further left than its
    // neighbour.
    for (const auto& [edge, text] : cells)
        left = std::min(left, edge - s.textWidth(text));
    return left;
}

void amounts(PageSurface& s, const std::vector<std::pair<double, QString>>& cells)
{
    // Only the last cell ends the line. amountCells puts the total last, so a line is ended even
    // for a spec without taxes.
    for (size_t i = 0; i < cells.size(); ++i)
        printRightAt(s, cells[i].first, cells[i].second, i + 1 == cells.size());
}

void amounts(PageSurface& s, const ReportSpec& spec, const std::vector<Money>& v, Money total) { amounts(s, amountCells(s, spec, v, total)); }

// Prints one receipt. The amounts are worked out first, because the text columns may run only as
// far as the leftmost of them; they are printed after the texts, as their last cell ends the line.
void arialLine(PageSurface& s, const ReportSpec& spec, const db::Row& row, bool isVoid)
{
    s.setFontBold(false);
    const bool county = spec.report == Report::RECounty, twp = spec.report == Report::RETwp;
    std::vector<Money> v;
    for (const TaxColumn& t : spec.taxes)
        v.insert(v.end(), {row.money(t.face), row.money(t.disc()), row.money(t.pen())});
    const auto cells = amountCells(s, spec, v, rowTotal(spec, row));
    // Each stored text ends before the next column: the bill number by the
    // control's (a six-digit one with its adjustment, "123456-01", fills its
    // column), the control before the map (or the receipt number), the map
    // before the receipt number, the receipt number before the name (or the
    // amounts), the name before the amounts.
    const double gap = printing::kRoomGap;
    // Voids of the county report have the receipt number and name further left. The map there has
    // the room from 1800 to 3300 less the gap, against 3800 less the gap on a receipts page.
    const double recnumX = twp ? 3600 : county && isVoid ? 3300 : 3800;
    const double nameX = county && isVoid ? 4800 : 5600;
    const bool re = spec.kind == TaxKind::RealEstate;
    const double amountsAt = amountsLeft(s, cells);
    printing::printInRoom(s, 100, 900, billText(row.text(spec.billColumn), row.integer("AdjNo")), false);
    printing::printInRoom(s, 900, (re ? 1800 : recnumX) - gap, row.text("Control"), false);
    if (re)
        printing::printInRoom(s, 1800, recnumX - gap, row.text("Map").trimmed(), false);
    printing::printInRoom(s, recnumX, (twp ? amountsAt : nameX) - gap, row.text("Recnum").trimmed(), false);
    if (!twp)
        printing::printInRoom(s, nameX, amountsAt - gap, row.text("Name").trimmed(), false);
    amounts(s, cells);
    // The name goes on a second line with the whole width from 900 on, which is why arialSection
    // counts two line heights for a Twp row.
    if (twp)
        printing::printInRoom(s, 900, s.scaleWidth(), row.text("Name").trimmed());
}

// Takes a blank line, a text line and two steps of 25. arialSection asks for just that height, 2 *
// lh + 50, before the call, so a change here must be made there too.
void transactionsLine(PageSurface& s, const ReportSpec& spec, int count, const std::vector<Money>& v)
{
    s.setFontBold(false);
    s.printLine();
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    s.setCurrentX(1500);
    s.print(QStringLiteral("Number Of Transactions:  ") + FormatNumber(count, QString::fromLatin1(mask::Count)));
    amounts(s, spec, v, Totals::all(v));
    s.setCurrentY(s.currentY() + 25);
    rule(s);
    s.setCurrentX(0);
}

// A listing: its rows with the page test, then its totals block; or the
// line saying it found none.
void arialSection(PageSurface& s, ReportPages& pages, const CopyInput& c, const Section& section, bool isVoid, Totals& totals,
                  const RowShown& shown)
{
    const ReportSpec& spec = c.spec;
    const double lh = lineHeight(s, kArial, 8, false);
    // The test is on what the query found, not on the list of rows. If the query had rows but the
    // list is empty, the totals block still prints, with its count as it stands.
    if (!section.queryHadRows) {
        const QString none = isVoid ? QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***") : QStringLiteral("***  NO RECEIPTS FOUND  ***");
        if (spec.kind == TaxKind::RealEstate)
            printCentred(s, none);
        else
            s.printLine(QString(isVoid ? 58 : 68, u' ') + none);
        return;
    }
    const double rowHeight = spec.report == Report::RETwp ? 2 * lh : lh;
    for (const db::Row& row : section.rows) {
        // The room test comes before the row is shown or printed, since it may start a new page
        // with its heading. A row is added to the totals once it has printed.
        pages.beforeBlock(rowHeight);
        if (shown)
            shown(row, isVoid);
        arialLine(s, spec, row, isVoid);
        totals.add(row);
    }
    pages.beforeClosingLines(2 * lh + 50);
    transactionsLine(s, spec, totals.sectionCount, totals.section);
}

void arialCopy(PageSurface& s, const CopyInput& c, const Section& receipts, const Section& voids, Totals& totals, const RowShown& shown)
{
    const ReportSpec& spec = c.spec;
    // Orientation and paper are set before roomOf is called, because it reads the surface's
    // heights.
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    if (spec.kind == TaxKind::RealEstate)
        s.setDrawWidth(5);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(kArial);
    s.setFontSize(spec.kind == TaxKind::RealEstate ? 9 : 8);
    s.setFontBold(true);

    bool voidsPages = false;
    // The heading callback holds voidsPages by reference and so sees its value at the time a page
    // starts. That is why the flag is changed ahead of newPage below.
    ReportPages pages(s, roomOf(spec, s), [&](PageSurface& surface) { arialHeading(surface, c, voidsPages); });
    pages.start();
    arialSection(s, pages, c, receipts, false, totals, shown);
    // The voids section counts from zero, while the report totals keep the receipts for the
    // summary page.
    totals.clearSection();

    voidsPages = true;
    s.newPage();
    pages.start();
    arialSection(s, pages, c, voids, true, totals, shown);

    voidsPages = false;
    s.newPage();
    pages.start();
    transactionsLine(s, spec, totals.reportCount, totals.report);
    const double lhCourier = lineHeight(s, kCourier, 8, true);
    for (const QStringList& block : summaryBlocks(spec, c.in, totals)) {
        // The room test comes before the font is set, because a page break runs arialHeading,
        // which leaves Arial behind. A block of 10 lines asks for 10 Courier line heights.
        pages.beforeClosingLines(double(block.size()) * lhCourier);
        s.setFontName(kCourier);
        s.setFontSize(8);
        s.setFontBold(true);
        for (const QString& line : block) {
            s.setCurrentX(0);
            s.printLine(line);
        }
        s.setFontName(kArial);
        s.setFontBold(false);
    }
}

// --- The school's fixed-pitch pages ---------------------------------------------------

enum class SchoolPage { Receipts, Voids, GrandTotals };

// Puts the surface's page number into shared state before the title and lines are built. It sets
// no font and so prints in the one schoolCopy chose.
void schoolHeading(PageSurface& s, const CopyInput& c, SchoolPage kind)
{
    shared().gPageNumber = s.page();
    const QString t = title(c.spec, c.in, kind == SchoolPage::Voids, kind == SchoolPage::GrandTotals);
    for (const QString& line : schoolHeadingLines(c.in, t, c.today, s.page(), c.twoDigits, c.period)) {
        s.setCurrentX(0);
        printing::printOneLine(s, line);
    }
}

void printLines(PageSurface& s, const QStringList& lines)
{
    for (const QString& l : lines) {
        s.setCurrentX(0);
        s.printLine(l);
    }
}

// Works like arialSection, but with lines already laid out as text. An empty query ends with its
// message alone, and no totals lines follow.
void schoolSection(PageSurface& s, ReportPages& pages, const Section& section, bool isVoid, Totals& totals, double lh, const RowShown& shown)
{
    if (!section.queryHadRows) {
        s.printLine(isVoid ? QString(58, u' ') + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***")
                           : QString(68, u' ') + QStringLiteral("***  NO RECEIPTS FOUND  ***"));
        return;
    }
    for (const db::Row& row : section.rows) {
        pages.beforeBlock(lh);
        if (shown)
            shown(row, isVoid);
        s.setCurrentX(0);
        printing::printOneLine(s, schoolLine(row));
        totals.add(row);
    }
    const QStringList lines = schoolSectionTotals(totals);
    pages.beforeClosingLines(double(lines.size()) * lh);
    printLines(s, lines);
}

void schoolCopy(PageSurface& s, const CopyInput& c, const Section& receipts, const Section& voids, Totals& totals, const RowShown& shown)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(kCourier);
    s.setFontSize(8);
    s.setFontBold(true);
    // The school helpers here set no font of their own, so this one height serves for the rows,
    // the totals and the two columns.
    const double lh = s.textHeight();

    SchoolPage kind = SchoolPage::Receipts;
    ReportPages pages(s, roomOf(c.spec, s), [&](PageSurface& surface) { schoolHeading(surface, c, kind); });
    pages.start();
    schoolSection(s, pages, receipts, false, totals, lh, shown);
    totals.clearSection();

    kind = SchoolPage::Voids;
    s.newPage();
    pages.start();
    schoolSection(s, pages, voids, true, totals, lh, shown);

    kind = SchoolPage::GrandTotals;
    s.newPage();
    pages.start();
    const QStringList grand = schoolGrandTotals(totals);
    pages.beforeClosingLines(double(grand.size()) * lh);
    printLines(s, grand);

    // The two columns move to a page of their own, whole, when they would run past the bottom.
    const SchoolColumns cols = schoolColumns(c.in, totals);
    pages.beforeClosingLines(double(cols.closingRow + 1) * lh);
    // The left texts, the dashes between and the right texts are printed as three passes down from
    // this one height, so their rows line up.
    const double top = std::round(s.currentY());
    for (const QString& l : cols.left) {
        s.setCurrentX(0);
        s.printLine(l);
    }
    s.setCurrentY(top);
    for (bool dash : cols.rule) {
        // A row without a dash still prints an empty line, which keeps the later dashes level with
        // their rows.
        s.setCurrentX(dash ? 7800 : 0);
        s.printLine(dash ? QStringLiteral("-") : QString());
    }
    s.setCurrentX(0);
    s.printLine(QString(149, u'-'));
    // The height below the closing line is kept, because the pass for the right column starts
    // again at the top and may end higher up.
    const double end = s.currentY();
    s.setCurrentY(top);
    for (const QString& l : cols.right) {
        s.setCurrentX(l.isEmpty() ? 0 : 8900);
        s.printLine(l);
    }
    s.setCurrentY(end);
    s.setCurrentX(0);
}

} // namespace

// Starts from fresh totals at each call, so copies do not add up. In the result the report part
// covers receipts and voids, and the section part holds the voids alone.
Totals printCopy(PageSurface& surface, const CopyInput& input, const Section& receipts, const Section& voids, const RowShown& shown)
{
    Totals totals(input.spec);
    if (input.spec.courier)
        schoolCopy(surface, input, receipts, voids, totals, shown);
    else
        arialCopy(surface, input, receipts, voids, totals, shown);
    return totals;
}

} // namespace reports::distrep
