/*
 * Selects exonerated per capita bills by adjustment date and draws them as a paged list with a
 * count per body. selectExonerations brings the rows down to one per bill, and
 * drawExonerationReport takes them in that order while ReportPages draws the heading and decides
 * the page breaks. The counts are the state carried from entry to entry: printExonerationLine
 * raises them and printExonerationTotals prints them, so the totals come last. Heading and entries
 * share fixed x positions, and the height reserved before a block must match what its print
 * function draws.
 */
#include "reports/ExonerationReport.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "reports/ReportPages.h"
#include "taxbill/PCTaxColumns.h"

#include <QSet>

namespace reports {

using printing::PageSurface;

namespace {

// An entry may start as low as this above the bottom of the printable area.
constexpr double kBlockRoom = 1000;

void printAt(PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x);
    s.print(text);
}

// The step of 25 below the line is part of the height drawExonerationReport reserves for the
// totals, so the two must change together.
void rule(PageSurface& s)
{
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    s.setCurrentY(s.currentY() + 25);
}

// The sum of the amounts, or nullopt when one of them is Null.
std::optional<Money> sumOf(const db::Row& row, std::initializer_list<const char*> columns)
{
    Money total;
    for (const char* c : columns) {
        if (row.isNull(QLatin1String(c)))
            return std::nullopt;
        total += row.money(QLatin1String(c));
    }
    return total;
}

bool flagged(const db::Row& row, const char* column) { return row.text(QLatin1String(column)) == QLatin1String("A"); }

QString firstLetter(const QString& word) { return word.left(1); }

} // namespace

QString exonerationOrderCaption(ExonOrder order)
{
    switch (order) {
    case ExonOrder::Control: return QStringLiteral("Control Nummber Order");
    case ExonOrder::Bill: return QStringLiteral("Bill Nummber Order");
    case ExonOrder::Name: break;
    }
    return QStringLiteral("Name Order");
}

std::vector<db::Row> selectExonerations(const QDate& start, const QDate& end, ExonOrder order)
{
    // Only these fixed column lists reach the SQL text through %1; the dates are bound. Each list
    // names all three columns, so bills that tie on the first still come out in a settled order.
    const QString orderBy = order == ExonOrder::Control ? QStringLiteral("a.Control, a.BillNo, a.Name")
                            : order == ExonOrder::Bill  ? QStringLiteral("a.BillNo, a.Control, a.Name")
                                                        : QStringLiteral("a.Name, a.BillNo, a.Control");
    // A bill is one entry however its rows in the range are named: its last
    // exoneration row there is what prints, and it decides the name order.
    const QString sql = QStringLiteral(
        "SELECT a.* FROM PCAdjust a WHERE a.AdjDate >= ? AND a.AdjDate <= ? AND a.ExonFlag = 'E' "
        "AND a.AdjNo = (SELECT max(b.AdjNo) FROM PCAdjust b WHERE b.Control = a.Control AND b.BillNo = a.BillNo "
        "AND b.AdjDate >= ? AND b.AdjDate <= ? AND b.ExonFlag = 'E') ORDER BY %1, a.AdjNo").arg(orderBy);
    // The range is bound twice, for the outer rows and for the subquery. Without it in the
    // subquery, a bill exonerated again after the end date would have its highest AdjNo outside
    // the range and drop out of the report.
    const QVariant from = db::dateParam(start), to = db::dateParam(end);
    std::vector<db::Row> rows;
    QSet<QString> seen;
    for (db::Row& r : db::select(sql, {from, to, from, to})) {
        // Two rows sharing a bill's highest number still make one entry.
        const QString key = r.text("Control").toUpper() + QChar(0) + r.text("BillNo").toUpper();
        // The zero character in the key keeps the two parts apart: Control 12 with BillNo 3 and
        // Control 1 with BillNo 23 would otherwise both read 123. The first row met is kept, so
        // the query's order survives.
        if (!seen.contains(key)) {
            seen.insert(key);
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

QString exonerationBillText(const db::Row& row)
{
    QString text;
    // County and municipal amounts share one bill number, so either flag is enough and the five
    // amounts are tested as one sum. With CFlag 'A', 5.00 and 10.00 in two columns and zero in the
    // rest, the sum is 15.00 and the CT text prints. The levied test of exonerationMarks plays no
    // part here.
    const auto countyTwp = sumOf(row, {"CPerCapita", "COccupation", "TPerCapita", "TPerCapita2", "TOccupation"});
    if ((flagged(row, "CFlag") || flagged(row, "TFlag")) && countyTwp && *countyTwp > Money())
        text = QStringLiteral("CT - ") + row.text("BillNo").trimmed() + QStringLiteral("  ");
    const auto school = sumOf(row, {"SPerCapita", "SOccupation"});
    if (flagged(row, "SFlag") && school && *school != Money())
        text += QStringLiteral("SC - ") + row.text("SCBillNo").trimmed();
    return text;
}

ExonerationMarks exonerationMarks(const db::Row& row, const std::array<bool, kBodyCount>& levied)
{
    return {flagged(row, "CFlag") && levied[0], flagged(row, "TFlag") && levied[1], flagged(row, "SFlag") && levied[2]};
}

void printExonerationHeading(PageSurface& s, const ExonerationHeading& h)
{
    const double w = s.scaleWidth();
    s.setFontSize(9);
    s.setFontBold(false);
    // The heading is drawn in three passes, left, right and centre, that all start at this height,
    // so it is kept before the first line moves the position.
    const double top = s.currentY();
    s.setCurrentX(0);
    const QString title = QStringLiteral("Tax Collector Per Capita Exoneration Report");
    const QString range = QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed();
    s.printLine(QStringLiteral("Date: ") + FormatDate(h.printedOn));
    // The municipality under the date ends before the centred title lines beside it.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 12, true, 0, w, {title, range}) - printing::kRoomGap, h.municipality);

    const QString page = QStringLiteral("Page: ") + FormatRight(s.page(), QString::fromLatin1(mask::PageNumber));
    s.moveTo(w - s.textWidth(page), top);
    s.printLine(page);
    const QString caption = exonerationOrderCaption(h.order);
    s.setCurrentX(w - s.textWidth(caption));
    s.printLine(caption);

    s.setCurrentY(top);
    // Size and weight are set before the widths are measured, since centring depends on the font
    // in use. They must stay the 12 point bold passed to centredLinesStart above, or the room left
    // for the municipality no longer fits the title.
    s.setFontSize(12);
    s.setFontBold(true);
    s.setCurrentX((w - s.textWidth(title)) / 2);
    s.printLine(title);
    s.setCurrentX((w - s.textWidth(range)) / 2);
    s.printLine(range);

    s.setFontSize(9);
    s.printLine();
    // These x positions are repeated in printExonerationLine; a column moved here must be moved
    // there too.
    printAt(s, 500, QStringLiteral("Bill #"));
    printAt(s, 2500, QStringLiteral("Control #"));
    printAt(s, 4000, QStringLiteral("Name"));
    printAt(s, 9000, QStringLiteral("C"));
    printAt(s, 9500, firstLetter(h.word));
    printAt(s, 10000, QStringLiteral("S"));
    s.printLine();
    s.printLine();
    rule(s);
    s.printLine();
    s.setFontBold(false);
}

void printExonerationLine(PageSurface& s, const ExonerationHeading& h, const db::Row& row, ExonerationCounts& counts)
{
    // Each text is cut to the room before the next column, the name before the marks.
    printNumbersBefore(s, 500, 2500, exonerationBillText(row));
    printBefore(s, 2500, 4000, row.text("Control"));
    printBefore(s, 4000, 9000, row.text("Name"));
    // A flag that an earlier adjustment window wrote where the body levies
    // nothing on the bill marks no exoneration.
    const ExonerationMarks marks = exonerationMarks(row, taxbill::percapita::leviedBodies(row, int(row.integer("AdjNo"))));
    if (marks.county) {
        printAt(s, 9000, QStringLiteral("C"));
        ++counts.county;
    }
    if (marks.municipal) {
        printAt(s, 9500, firstLetter(h.word));
        ++counts.municipal;
    }
    if (marks.school) {
        printAt(s, 10000, QStringLiteral("S"));
        ++counts.school;
    }
    // One call ends the entry's line and the other leaves an empty line: the two text heights
    // drawExonerationReport asks for before each entry.
    s.printLine();
    s.printLine();
}

void printExonerationTotals(PageSurface& s, const ExonerationHeading& h, const ExonerationCounts& counts)
{
    rule(s);
    s.printLine();
    const QString lines[] = {QStringLiteral("County Exonerations: ") + QString::number(counts.county),
                             h.word.trimmed() + QStringLiteral(" Exonerations: ") + QString::number(counts.municipal),
                             QStringLiteral("School Exonerations: ") + QString::number(counts.school)};
    for (const QString& line : lines) {
        s.setCurrentX(1000);
        s.printLine(line);
    }
    s.printLine();
}

ExonerationCounts drawExonerationReport(PageSurface& s, const ExonerationHeading& h, const std::vector<db::Row>& rows,
                                        const std::function<void(const db::Row&)>& beforeEntry)
{
    ExonerationCounts counts;
    ReportPages pages(s, kBlockRoom, [&h](PageSurface& p) { printExonerationHeading(p, h); });
    pages.start();
    for (const db::Row& row : rows) {
        if (beforeEntry)
            beforeEntry(row);
        // The font is set again for each entry, before textHeight is read, so the room is measured
        // in the font the entry prints in, whatever the heading or beforeEntry left behind.
        s.setFontSize(9);
        s.setFontBold(false);
        pages.beforeBlock(2 * s.textHeight());
        printExonerationLine(s, h, row, counts);
    }
    // With no rows this follows the heading directly, and the totals print as three zeros.
    s.setFontSize(9);
    s.setFontBold(false);
    // The rule, an empty line, three count lines and an empty line.
    pages.beforeClosingLines(25 + 5 * s.textHeight());
    printExonerationTotals(s, h, counts);
    return counts;
}

} // namespace reports
