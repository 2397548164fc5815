/*
 * Reports address changes in a date range, setting the billed address beside the changed one. For
 * real estate and per capita alike, a selection pairs each change row with its master row, a block
 * builder turns the pairs into text, and a drawing function pages the blocks. Real-estate blocks
 * are two columns placed by measured width; per-capita blocks are lines laid out by character
 * count, which need a fixed-pitch font. The billed side is filled only where the control number
 * differs from that of the change before, so the builders depend on the order of the selection.
 */
#include "reports/AddressChangeReports.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "reports/ReportPages.h"

namespace reports {

namespace {

// The line of a change block that holds the city, state and ZIP.
constexpr std::size_t kCityLine = 4;

using printing::PageSurface;

// A text in a field of fixed width: cut to it, padded with blanks on the right.
// A fixed-pitch column: a number stored with a break is cut before its run of digits, never inside it.
QString field(const QString& text, int width) { return printing::fieldOfChars(text, width); }

bool blank(const QString& t) { return t.trimmed().isEmpty(); }

// Removes trailing blanks only, so that padded and unpadded forms of a number compare equal: "120
// " matches "120", but " 120" does not.
QString sameControl(const QString& control)
{
    QString c = control;
    while (!c.isEmpty() && c.back() == u' ')
        c.chop(1);
    return c;
}

// The selection both reports share: the changes of a table in a date range,
// in the order of one column and by change number within it.
std::vector<db::Row> selectChanges(const QString& table, const QDate& start, const QDate& end, const QString& orderColumn,
                                   bool reportableOnly)
{
    // Table and column names cannot be bound as parameters and go into the text, so callers must
    // pass fixed names, never input. The dates are bound, and both end days are included. AddrID
    // settles the order of changes that share a sort value.
    return db::select(QStringLiteral("SELECT * FROM %1 WHERE ADate >= ? AND ADate <= ?%2 ORDER BY %3, AddrID")
                          .arg(table, reportableOnly ? QStringLiteral(" AND Reportable = 1") : QString(), orderColumn),
                      {db::dateParam(start), db::dateParam(end)});
}

void rule(PageSurface& s)
{
    // The height is saved and set again after the line is drawn, so the next text starts at the
    // left edge at the rule's own height and the caller chooses the gap.
    const double y = s.currentY();
    s.line(0, y, s.scaleWidth(), y);
    s.setCurrentX(0);
    s.setCurrentY(y);
}

void centred(PageSurface& s, const QString& text)
{
    // The width is measured in the font in force, so font size and weight must be set before the
    // call.
    s.setCurrentX((s.scaleWidth() - s.textWidth(text)) / 2);
    s.printLine(text);
}

void rightAligned(PageSurface& s, const QString& text)
{
    s.setCurrentX(s.scaleWidth() - s.textWidth(text));
    s.printLine(text);
}

// The position of the right-hand ("after") column of the real-estate report.
double afterColumn(const PageSurface& s) { return s.scaleWidth() / 2 + 250; }

void reHeading(PageSurface& s, const REReportHeading& h)
{
    s.setFontSize(9);
    s.setFontBold(false);
    const QString title = h.reportableOnly ? QStringLiteral("Tax Collector Reportable Address Change Report")
                                           : QStringLiteral("Tax Collector Address Change Report");
    // Only a flag of B gives Borough; any other value, a blank one included, gives Township.
    QString county = QStringLiteral("County/") + (h.btFlag.trimmed() == QStringLiteral("B") ? QStringLiteral("Borough")
                                                                                           : QStringLiteral("Township"));
    if (h.intNo != 0)
        county += QStringLiteral(" Interim #") + QString::number(h.intNo);
    // The municipality under the date ends before the centred title lines beside it.
    s.setFontSize(9);
    s.setFontBold(false);
    // The title lines are measured in their own font, 12 bold, although 9 is in force here. The
    // transactions line is left out because it is the third line, below the municipality.
    const double titleLeft = printing::centredLinesStart(s, 12, true, 0, s.scaleWidth(), {title, county});

    // Left texts, right texts and titles all start from this height, which is restored before each
    // group. The titles come last, so that the rule below follows their three larger lines and not
    // the two small ones at the sides.
    const double top = s.currentY();
    s.setCurrentX(0);
    s.printLine(QStringLiteral("Date: ") + FormatDate(h.printedOn));
    printing::printInRoom(s, 0, titleLeft - printing::kRoomGap, field(h.municipality, 30));
    s.setCurrentY(top);
    rightAligned(s, QStringLiteral("Page: ") + FormatRight(s.page(), QString::fromLatin1(mask::PageNumber)));
    rightAligned(s, field(reOrderTitle(h.order), 21));

    s.setCurrentY(top);
    s.setFontSize(12);
    s.setFontBold(true);
    centred(s, title);
    centred(s, county);
    centred(s, QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed());
    s.printLine();
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    s.setCurrentX(250);
    s.print(QStringLiteral("B E F O R E   C H A N G E"));
    s.setCurrentX(afterColumn(s));
    s.printLine(QStringLiteral("A F T E R    C H A N G E"));
    rule(s);
    s.setCurrentY(s.currentY() + 25);
    s.setFontSize(9);
    s.printLine();
}

void reBlock(PageSurface& s, const ChangeBlock& b)
{
    s.setFontSize(9);
    s.setFontBold(false);
    // A name, an address or a reason may be as long as its box allows: each
    // is cut to its column, the left one short of the right, the right one
    // short of the margin.
    const double leftRoom = afterColumn(s) - 100 - 250;
    // On a surface 11000 wide the right column starts at 5750. The left one then runs from 250 to
    // 5650, ending 100 short of it, and the right one has 5250 up to the edge.
    const double rightRoom = s.scaleWidth() - afterColumn(s);
    for (size_t i = 0; i < b.left.size(); ++i) {
        // The city line is printed from its separate parts, not from the joined text in left and
        // right, so that the printing routine can tell city, state and ZIP apart when room is
        // short.
        if (i == kCityLine) {
            printing::printCityLineInRoom(s, 250, 250 + leftRoom, b.leftCity, false);
            printing::printCityLineInRoom(s, afterColumn(s), afterColumn(s) + rightRoom, b.rightCity);
            continue;
        }
        // The left text leaves the line open and the right text ends it. This also holds for an
        // empty left side, which keeps the right column on its usual lines.
        printing::printInRoom(s, 250, 250 + leftRoom, b.left[i], false);
        printing::printInRoom(s, afterColumn(s), afterColumn(s) + rightRoom, b.right[i]);
    }
    s.printLine();
    rule(s);
    s.setCurrentY(s.currentY() + 10);
    s.printLine();
}

} // namespace

// Splits the line into city, state with ZIP, and ZIP extension. Salem, PA, 17000 and 1234 give the
// parts "Salem", ", PA.  17000" and "-1234". The result is empty only if city, state and ZIP are
// all blank; an extension alone does not make a line.
printing::CityLine addressCityLine(const db::Row& row)
{
    if (blank(row.text("City")) && blank(row.text("State")) && blank(row.text("ZipCode")))
        return {};
    const QString city = row.text("City").trimmed();
    QString stateAndZip = QStringLiteral(", ") + row.text("State") + QStringLiteral(".  ") + row.text("ZipCode");
    if (blank(row.text("ZipCode2")))
        return {city, stateAndZip, {}};
    // Blanks stored after the ZIP would otherwise stand between it and the hyphen of the
    // extension.
    while (stateAndZip.endsWith(QLatin1Char(' ')))
        stateAndZip.chop(1);
    return {city, stateAndZip, QLatin1Char('-') + row.text("ZipCode2")};
}

// ---------------------------------------------------------------- real estate

QString reOrderTitle(REChangeOrder order)
{
    switch (order) {
    case REChangeOrder::Control: return QStringLiteral("Control Number Order");
    case REChangeOrder::Map: return QStringLiteral("Map Number Order");
    case REChangeOrder::Name: return QStringLiteral("Name Order");
    case REChangeOrder::Bill: return QStringLiteral("Bill Nummber Order");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::vector<REChange> selectREChanges(const QDate& start, const QDate& end, REChangeOrder order, bool reportableOnly)
{
    // Indexed by the numeric value of the order, so the columns must stand in the same sequence as
    // the values of REChangeOrder.
    static const char* const columns[] = {"Control", "Map", "Name", "BillNo"};
    std::vector<REChange> out;
    for (db::Row& change : selectChanges(QStringLiteral("TCAddress"), start, end,
                                         QLatin1String(columns[static_cast<int>(order)]), reportableOnly)) {
        // The bill is found by control and bill number together. A change without a matching bill
        // stays in the list with an empty master, and its block then has no billed address. The
        // lookup must read the change before it is moved into the result below.
        auto master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE Control = ? AND BillNo = ?"),
                                    {change.text("Control"), change.text("BillNo")});
        out.push_back({std::move(change), std::move(master)});
    }
    return out;
}

// Returns exactly one block per change, in the same order; drawREChangeReport relies on this when
// it uses one index for both.
std::vector<ChangeBlock> reChangeBlocks(const std::vector<REChange>& changes)
{
    std::vector<ChangeBlock> blocks;
    // Starts without a value, which equals no control number, so the first change opens a new
    // group even if its control is blank.
    std::optional<QString> lastControl;
    for (const REChange& c : changes) {
        ChangeBlock b;
        const db::Row& change = c.change;
        const QString control = sameControl(change.text("Control"));
        // Only neighbouring changes are compared. Controls 100, 100, 205, 100 fill the billed side
        // of the first, third and fourth block; in name or bill order a control can therefore show
        // its billed address more than once.
        if (control != lastControl) {
            lastControl = control;
            if (c.master) {
                const db::Row& m = *c.master;
                b.left[0] = QStringLiteral("Control #: ") + m.text("Control") + QStringLiteral("     Map #: ") + change.text("Map");
                b.left[1] = m.text("Name");
                b.left[2] = m.text("Addr1");
                b.left[3] = m.text("Addr2");
                b.leftCity = addressCityLine(m);
                b.left[kCityLine] = b.leftCity.whole();
            }
        }
        // Change date and right side are filled for each change, also where the billed side stays
        // empty.
        b.left[5] = QStringLiteral("Change Date: ") + FormatDate(change.date("ADate"));
        b.right[0] = QStringLiteral("Change #: ") + QString::number(change.integer("AddrID"));
        b.right[1] = change.text("Name");
        b.right[2] = change.text("Addr1");
        b.right[3] = change.text("Addr2");
        b.rightCity = addressCityLine(change);
        b.right[kCityLine] = b.rightCity.whole();
        b.right[5] = QStringLiteral("Reason: ") + change.text("Reason");
        blocks.push_back(std::move(b));
    }
    return blocks;
}

void drawREChangeReport(PageSurface& s, const REReportHeading& heading, const std::vector<REChange>& changes,
                        const std::function<void(const db::Row&)>& progress)
{
    setUpArialLetterReport(s);
    ReportPages pages(s, 2500, [&heading](PageSurface& p) { reHeading(p, heading); });
    pages.start();
    const std::vector<ChangeBlock> blocks = reChangeBlocks(changes);
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The callback may be empty. It is given the change row, not the block, as the block holds
        // only finished text.
        if (progress)
            progress(changes[i].change);
        pages.beforeBlock();
        reBlock(s, blocks[i]);
    }
}

// ---------------------------------------------------------------- per capita

QString pcOrderTitle(PCChangeOrder order)
{
    switch (order) {
    case PCChangeOrder::Control: return QStringLiteral("Control Nummber Order");
    case PCChangeOrder::Name: return QStringLiteral("Name Order");
    case PCChangeOrder::Bill: return QStringLiteral("Bill Nummber Order");
    }
    return {};
}

std::vector<PCChange> selectPCChanges(const QDate& start, const QDate& end, PCChangeOrder order, bool reportableOnly)
{
    // The sequence must match PCChangeOrder, whose value is the index. It differs from the
    // real-estate one in having no map column.
    static const char* const columns[] = {"Control", "Name", "BillNo"};
    std::vector<PCChange> out;
    for (db::Row& change : selectChanges(QStringLiteral("PCAddress"), start, end,
                                         QLatin1String(columns[static_cast<int>(order)]), reportableOnly)) {
        // The row is moved into c first, so the lookups below must read c.change; the loop
        // variable no longer holds the data.
        PCChange c{std::move(change), std::nullopt, false};
        // Per-capita bills are looked up by control alone, and the added-bill test runs only when
        // one is found. Without a master addedBill stays false.
        c.master = db::selectOne(QStringLiteral("SELECT * FROM PCMaster WHERE Control = ?"), {c.change.text("Control")});
        if (c.master)
            c.addedBill = db::scalar(QStringLiteral("SELECT count(*) FROM PCAdds WHERE Control = ?"),
                                     {c.master->text("Control")}).toInt() > 0;
        out.push_back(std::move(c));
    }
    return out;
}

// Builds each block as lines of text in which the right column starts after 56 characters: an
// indent of 4, a field of 50 and 2 blanks. A block has seven to nine lines, depending on the two
// optional address lines. Like the real-estate version it returns one block per change, in order.
std::vector<QStringList> pcChangeBlocks(const std::vector<PCChange>& changes)
{
    const QString indent(4, u' ');
    const QString hyphens(103, u'-');
    std::vector<QStringList> blocks;
    std::optional<QString> previous;
    for (const PCChange& c : changes) {
        const db::Row& change = c.change;
        QString control, name, addr1, addr2, city;
        // An empty previous differs from any control, so the first change always passes. Later
        // changes of the same control leave the five texts empty, and their fields print as
        // blanks.
        if (sameControl(change.text("Control")) != previous) {
            previous = sameControl(change.text("Control"));
            if (c.master) {
                control = QStringLiteral("Control #: ") + c.master->text("Control");
                // The first change of an added bill has no billed address to show.
                if (!(c.addedBill && change.integer("AddrID") == 1)) {
                    name = c.master->text("Name");
                    addr1 = c.master->text("Addr1");
                    addr2 = c.master->text("Addr2");
                    city = printing::cityLineInChars(addressCityLine(*c.master), 50);
                }
            }
        }
        QStringList lines;
        // 4 + 30 + 22 is 56 again, so the change number stands above the changed name.
        lines << indent + field(control, 30) + QString(22, u' ') + QStringLiteral("Change #: ") + QString::number(change.integer("AddrID"));
        lines << indent + field(name, 50) + QStringLiteral("  ") + change.text("Name");
        // An address line is dropped only when both sides are blank; if one side has text, the
        // other is padded to keep the columns aligned.
        if (!blank(addr1) || !blank(change.text("Addr1")))
            lines << indent + field(addr1, 50) + QStringLiteral("  ") + change.text("Addr1");
        if (!blank(addr2) || !blank(change.text("Addr2")))
            lines << indent + field(addr2, 50) + QStringLiteral("  ") + change.text("Addr2");
        lines << indent + field(city, 50) + QStringLiteral("  ") + field(printing::cityLineInChars(addressCityLine(change), 50), 50);
        // With a date of ten characters, 4 + 13 + 10 + 29 is 56, which puts the reason under the
        // right column.
        lines << indent + QStringLiteral("Change Date: ") + FormatDate(change.date("ADate")) + QString(29, u' ')
                     + QStringLiteral("Reason: ") + change.text("Reason");
        lines << QString() << hyphens << QString();
        blocks.push_back(lines);
    }
    return blocks;
}

QStringList pcPageHeading(const PCReportHeading& h, int page)
{
    const QString hyphens(103, u'-');
    // Spacing is counted in characters to fit the blocks: the second column title starts after 4 +
    // 25 + 27 = 56 characters, where the changed addresses begin. The order title is
    // right-justified to 21, so "Name Order" gets 11 blanks in front, and a longer title would be
    // cut.
    return {QStringLiteral("Date: ") + FormatDate(h.printedOn) + QString(16, u' ')
                + QStringLiteral("Tax Collector Per Capita Address Change Report") + QString(14, u' ') + QStringLiteral("Page: ")
                + FormatRight(page, QString::fromLatin1(mask::PageNumber)),
            h.district + QLatin1Char(' ') + field(h.municipality, 30) + QStringLiteral("    Transactions From ")
                + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed() + QStringLiteral("    ")
                + pcOrderTitle(h.order).rightJustified(21, u' ', true),
            hyphens,
            QString(4, u' ') + QStringLiteral("B E F O R E   C H A N G E") + QString(27, u' ') + QStringLiteral("A F T E R    C H A N G E"),
            hyphens,
            QString()};
}

void drawPCChangeReport(PageSurface& s, const PCReportHeading& heading, const std::vector<PCChange>& changes,
                        const std::function<void(const db::Row&)>& progress)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setCurrentX(0);
    s.setPlainFont();
    // Blocks and heading are aligned by counting characters, which holds only in a fixed-pitch
    // font. The heading function sets no font of its own, so this one has to stay in force for the
    // whole report.
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(9);
    s.setFontBold(true);
    // The break keeps the last block inside the printable area, which the
    // position is counted from.
    ReportPages pages(s, 2000, [&heading](PageSurface& p) {
        // The lines are built anew for each page because the first one carries the page number.
        for (const QString& line : pcPageHeading(heading, p.page()))
            printing::printOneLine(p, line);
    });
    pages.start();
    const std::vector<QStringList> blocks = pcChangeBlocks(changes);
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Asked once per block and not per line, so that a page break falls between two changes.
        pages.beforeBlock();
        if (progress)
            progress(changes[i].change);
        // Name, address and reason on the right are not cut when the block is built; the limit at
        // the sheet's width is applied here.
        for (const QString& line : blocks[i])
            printing::printInRoom(s, 0, s.scaleWidth(), line);
    }
}

} // namespace reports
