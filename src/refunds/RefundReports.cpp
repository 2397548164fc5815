/*
 * Selects refund rows, gathers the heading and caption texts, and lays the rows out as paged
 * reports on a PageSurface. The layouts share no data beyond their arguments, but the surface
 * carries the current position and font from one helper to the next, so the order of calls
 * matters. Each layout sets up the paper, gives ReportPages a function that draws the heading, and
 * starts the pages. For each row it then asks for room, calls the window back, draws the block and
 * adds to the totals; room for the closing lines is requested before they are printed.
 */
#include "refunds/RefundReports.h"

#include "core/FixedText.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "db/Schema.h"
#include "platform/PageRoom.h"
#include "reports/ReportPages.h"
#include "taxbill/RefundRows.h"

#include <algorithm>

namespace refunds {

using printing::PageSurface;

namespace {

// A block may start as low as this above the bottom of the printable area.
constexpr double kBlockRoom = 1000;
constexpr int kPenWidth = 5;

QString money(const QVariant& v) { return FormatNumber(Money::fromVariant(v), QString::fromLatin1(mask::RefundDollars)); }
QString money(Money m) { return FormatNumber(m, QString::fromLatin1(mask::RefundDollars)); }

// Adds the named columns without subtracting anything, so a discount counts with the sign it is
// stored with.
Money sum(const db::Row& row, const QStringList& columns)
{
    Money total;
    for (const QString& c : columns)
        total += row.money(c);
    return total;
}

// A tax column with its discount and penalty twins.
QStringList triple(const QString& face) { return {face, "D" + face, "P" + face}; }
// Flattens the triples in the given order: County and School give County, DCounty, PCounty,
// School, DSchool, PSchool.
QStringList triples(const QStringList& faces)
{
    QStringList out;
    for (const QString& f : faces)
        out << triple(f);
    return out;
}

void printAt(PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x);
    // A stored number of a row (control, receipt) stands on its one line too.
    s.print(printing::oneLine(text));
}

// Proportional reports: the page set up as the old printer was, Arial.
void setUpPortrait(PageSurface& s)
{
    s.setOrientation(printing::Orientation::Portrait);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setDrawWidth(kPenWidth);
    s.setPlainFont();
    s.setFontName(QStringLiteral("ARIAL"));
    s.setCurrentX(0);
}

void rule(PageSurface& s)
{
    s.line(0, s.currentY(), s.scaleWidth(), s.currentY());
    // Back to the left edge, a little below the rule, so that the next text does not touch it.
    s.moveTo(0, s.currentY() + 25);
}

// The heading of the proportional refund reports: date and municipality at
// the left, the page at the right, a centred title of two lines, a rule.
void headingRE(PageSurface& s, const ReportHeading& h, const QString& title, const QString& subtitle)
{
    const double w = s.scaleWidth();
    s.setFontSize(9);
    s.setFontBold(false);
    // The date, page number and title share this first line, so its height is kept and returned to
    // after each piece.
    const double top = s.currentY();
    s.setCurrentX(0);
    s.printLine(QStringLiteral("Date: ") + FormatDate(h.today));
    // The municipality goes on the second line, under the date, and must end before the centred
    // title. The title's start is therefore measured in its own 11-point bold while the surface is
    // still set to 9-point plain.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 11, true, 0, w, {title, subtitle}) - printing::kRoomGap, h.municipality);
    const QString page = QStringLiteral("Page: ") + FormatRight(s.page(), QString::fromLatin1(mask::PageNumber));
    // The width must be taken before the font changes below; measured in the title's font, the
    // page number would not end at the right edge.
    s.moveTo(w - s.textWidth(page), top);
    s.print(page);
    s.setFontSize(11);
    s.setFontBold(true);
    s.moveTo((w - s.textWidth(title)) / 2, top);
    s.printLine(title);
    s.setCurrentX((w - s.textWidth(subtitle)) / 2);
    s.printLine(subtitle);
    s.printLine();
    s.setFontSize(8);
    rule(s);
}

// The five lines of a refund block every proportional report prints at the
// left: payee and address, and beside them the bill, receipt, refund and
// reason. The payee lines end before the middle column; a reason ends at
// reasonEnd (before what stands to its right, or the paper's edge). Returns
// the position below them.
double leftColumns(PageSurface& s, const db::Row& r, double middle, double right, double reasonEnd)
{
    using printing::printInRoom;
    // The gap keeps a long name or address from running into the middle column, which starts at
    // the same place on the first four lines.
    const double payeeEnd = middle - printing::kRoomGap;
    printInRoom(s, 100, payeeEnd, r.text("Name").trimmed(), false);
    printAt(s, middle, QStringLiteral("Bill #: ") + refundBillText(r));
    printAt(s, right, QStringLiteral("Control #: ") + r.text("Control"));
    s.printLine();
    printInRoom(s, 100, payeeEnd, r.text("Addr1").trimmed(), false);
    printAt(s, middle, QStringLiteral("Receipt #: ") + r.text("RecNum"));
    s.printLine();
    printInRoom(s, 100, payeeEnd, r.text("Addr2").trimmed(), false);
    printAt(s, middle, QStringLiteral("Refund: ") + money(r.value("Refund")));
    s.printLine();
    printing::printCityLineInRoom(s, 100, payeeEnd,
                                  {r.text("City").trimmed(),
                                   QStringLiteral(", ") + r.text("State") + QStringLiteral(".  ") + r.text("ZipCode"),
                                   QLatin1Char(' ') + r.text("ZipCode2")},
                                  false);
    // The reason stands on the fourth line, beside the city. paidBlock() relies on that place when
    // it works out reasonEnd, so moving the reason means changing kReasonLine as well.
    printInRoom(s, middle, reasonEnd, QStringLiteral("Reason: ") + r.text("Desc1").trimmed(), false);
    s.printLine();
    printAt(s, 100, QStringLiteral("Refund Date: ") + FormatDate(r.date("RDate")));
    s.printLine();
    return s.currentY();
}

// A caption ending at 2W/3 and an amount ending 1000 twips further, or an empty line.
struct AmountLine {
    QString caption;
    Money amount;
    bool empty = false;
};

// Shared by amountLines(), which ends captions here, and paidBlock(), which must know where a
// caption begins; the two have to agree.
double amountsAt(const PageSurface& s) { return s.scaleWidth() * 2 / 3; }

void amountLines(PageSurface& s, const std::vector<AmountLine>& lines)
{
    const double at = amountsAt(s);
    for (const AmountLine& l : lines) {
        if (!l.empty) {
            printAt(s, at - s.textWidth(l.caption), l.caption);
            const QString amount = money(l.amount);
            // Amounts are right-aligned by their measured width: one 600 wide starts 400 to the
            // right of the captions' end and finishes at 1000.
            printAt(s, at + 1000 - s.textWidth(amount), amount);
        }
        // An empty entry still advances one line, so the entries of the list match the lines of
        // the left columns by index.
        s.printLine();
    }
}

// A block of the paid refunds reports: the left columns, the amounts at
// the right from the same top, then the rule under the longer of the two.
void paidBlock(PageSurface& s, const db::Row& r, const std::vector<AmountLine>& amounts)
{
    // A heading drawn just before leaves the font bold, so the block sets its own. This must
    // precede the caption measurements below.
    s.setFontSize(8);
    s.setFontBold(false);
    const double top = s.currentY();
    const double w = s.scaleWidth();
    // The reason shares its line with the fourth amount line's caption.
    constexpr size_t kReasonLine = 3;
    // Without special taxes the list is County, municipality, School, empty, Total: index 3 is
    // empty and the reason may run to the paper's edge. With a county special it is County,
    // special, municipality, School, so the reason must stop before "School: ".
    const bool besideCaption = amounts.size() > kReasonLine && !amounts[kReasonLine].empty;
    const double reasonEnd =
        besideCaption ? amountsAt(s) - s.textWidth(amounts[kReasonLine].caption) - printing::kRoomGap : w;
    const double leftBottom = leftColumns(s, r, w / 3, w / 3 + 1250, reasonEnd);
    // The left columns have moved the position down five lines; the amounts start again at the
    // block's top.
    s.moveTo(0, top);
    amountLines(s, amounts);
    // Either side may be the longer one. Nine amount lines reach below the five lines at the left,
    // and ruling at the left side's end would strike through them.
    s.moveTo(0, std::max(s.currentY(), leftBottom) + 25);
    rule(s);
}

// The height a block of so many 8-point lines takes down to its rule.
double blockHeight(PageSurface& s, int lines)
{
    // textHeight() follows the current font, so the size is set first. With a line height of 180,
    // five lines give 5 * 180 + 25 = 925.
    s.setFontSize(8);
    return lines * s.textHeight() + 25;
}

void totalsRE(PageSurface& s, reports::ReportPages& pages, const ReportTotals& t)
{
    s.setFontSize(8);
    s.setFontBold(false);
    // Room for the four lines that follow: a blank, the count, a blank and the amount. Change the
    // factor along with the lines.
    pages.beforeClosingLines(4 * s.textHeight());
    s.printLine();
    printAt(s, 100, QStringLiteral("Total Refunds Printed: ") + QString::number(t.count));
    s.printLine();
    s.printLine();
    printAt(s, 100, QStringLiteral("Total Refund Amount: ") + money(t.total));
    s.printLine();
}

// The distributed-refunds report of the per capita refunds: fixed-width lines.
ReportTotals distributedPC(PageSurface& s, const ReportHeading& h, const QString& typedNumber, const std::vector<db::Row>& rows,
                           const BeforeBlock& beforeBlock)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setPlainFont();
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(9);
    s.setFontBold(true);
    s.setCurrentX(0);
    // Under the heading and after each refund the same string serves as the rule, since this
    // report is made of characters and draws no lines.
    const QString hyphens(100, u'-');
    reports::ReportPages pages(s, kBlockRoom, [&](PageSurface& p) {
        p.printLine(QStringLiteral("Date: ") + FormatDate(h.today) +
                    QStringLiteral("            Tax Collector Per Capita Distributed Refunds                Page: ") +
                    FormatRight(p.page(), QString::fromLatin1(mask::PageNumber)));
        printing::printOneLine(p, h.district + QLatin1Char(' ') + FixedText<30>(h.municipality).text() +
                                      QStringLiteral("         Distribution # ") + typedDistributionNumber(typedNumber));
        p.printLine(hyphens);
        p.printLine();
    });
    pages.start();
    ReportTotals t;
    for (const db::Row& r : rows) {
        // Five text lines and the hyphens that close the block; the factor has to follow the
        // number of lines printed below.
        pages.beforeBlock(6 * s.textHeight());
        if (beforeBlock)
            beforeBlock(r);
        // Texts stand untrimmed in a field of 50, cut there (a number before its digits).
        auto left = [](const QString& text) { return printing::fieldOfChars(text, 50); };
        // Nine characters hold the six of the bill number plus an adjustment of up to two digits,
        // such as "-12", so that the control numbers start in one column.
        printing::printOneLine(s, left(r.text("Name")) + QStringLiteral("Bill #: ") + printing::fieldOfChars(refundBillText(r), 9) +
                                      QStringLiteral("     Control #: ") + r.text("Control"));
        printing::printOneLine(s, left(r.text("Addr1")) + QStringLiteral("Receipt #: ") + r.text("RecNum"));
        printing::printOneLine(s, left(r.text("Addr2")) + QStringLiteral("Refund: ") + money(r.value("Refund")));
        printing::printOneLine(s, left(r.text("City") + QLatin1Char(' ') + r.text("State") + QLatin1Char(' ') + r.text("ZipCode") +
                                           QLatin1Char(' ') + r.text("ZipCode2")) +
                                      QStringLiteral("Reason: ") + r.text("Desc1"));
        s.printLine(QStringLiteral("Refund Date: ") + FormatDate(r.date("RDate")));
        s.printLine(hyphens);
        ++t.count;
        t.total += r.money("Refund");
    }
    // A blank line, the count and the amount.
    pages.beforeClosingLines(3 * s.textHeight());
    s.printLine();
    s.printLine(QStringLiteral("Total Refunds Printed: ") + FormatRight(t.count, QString::fromLatin1(mask::Count15)));
    // The two leading blanks make this caption as long as the one above, 23 characters, so in the
    // fixed-width font both figures start in the same column.
    s.printLine(QStringLiteral("  Total Refund Amount: ") + FormatRight(t.total, QString::fromLatin1(mask::RefundDollars)));
    return t;
}

} // namespace

// --- Selections ---------------------------------------------------------------

QString typedDistributionNumber(const QString& typed)
{
    if (const auto n = ParseNumber(typed))
        return FormatNumber(*n, QString::fromLatin1(mask::TwoDigits));
    return typed;
}

std::vector<db::Row> distributedRefunds(TaxKind kind, const QString& key)
{
    // The table name cannot be a bound parameter and is put into the text from the tax kind; the
    // key is bound.
    return db::select(QStringLiteral("SELECT * FROM %1 WHERE DisbNum = ? ORDER BY RecNum, RecNumID").arg(taxbill::refundTable(kind)), {key});
}

std::vector<db::Row> paidRefunds(TaxKind kind, const QDate& start, const QDate& end, PaidSelection selection)
{
    // Both ends are compared inclusively, so equal start and end dates select that one day. A
    // start after the end selects nothing.
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE RDate >= ? AND RDate <= ?")
                      .arg(kind == TaxKind::RealEstate ? QStringLiteral("TCRefundPaid") : QStringLiteral("PCRefundPaid"));
    // Comparing NULL with 'Y' is neither true nor false in SQL and would drop refunds without a
    // flag; coalesce turns NULL into a blank, which counts as not 'Y'. A lower-case 'y' is treated
    // like 'Y' in both selections.
    if (selection == PaidSelection::RefundsOnly)
        sql += QStringLiteral(" AND upper(coalesce(CDA, ' ')) <> 'Y'");
    else if (selection == PaidSelection::CDAsOnly)
        sql += QStringLiteral(" AND upper(CDA) = 'Y'");
    return db::select(sql + QStringLiteral(" ORDER BY BillNo"), {db::dateParam(start), db::dateParam(end)});
}

// --- What the pages show besides the rows ---------------------------------------

QString municipalLabel(const QString& btFlag)
{
    return btFlag.trimmed().toUpper() == QStringLiteral("B") ? QStringLiteral("Borough") : QStringLiteral("Township");
}

QString refundBillText(const db::Row& r)
{
    // The county bill number only: a refund of a payment taken under the
    // school bill number prints its blank county number as six blanks.
    QString text = BillNumberText(r.text("BillNo"));
    // Bill 1234 with adjustment 2 gives "  1234-2"; with adjustment 0 it stays "  1234".
    if (r.integer("AdjNo") > 0)
        text += QLatin1Char('-') + QString::number(r.integer("AdjNo"));
    return text;
}

std::optional<ReportHeading> readReportHeading(const QDate& today, QString* missing)
{
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district) {
        if (missing)
            *missing = QStringLiteral("tbl_District row");
        return std::nullopt;
    }
    const QString d = district->text("District"), w = district->text("Ward");
    // The district and ward of the tbl_District row choose the municipality, so that row has to be
    // read first.
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twpboro) {
        if (missing)
            *missing = QStringLiteral("tbl_Twpboro row of district %1 ward %2").arg(d, w);
        return std::nullopt;
    }
    ReportHeading h;
    h.today = today;
    h.district = d;
    h.intNo = int(district->integer("IntNo"));
    h.municipality = twpboro->text("Twpboro");
    h.label = municipalLabel(twpboro->text("BTFlag"));
    return h;
}

std::optional<SpecialTitles> readSpecialTitles(QString* missing)
{
    // Names what is missing if the caller wants to know, and yields the empty result, so each
    // failed lookup can end the function in one statement.
    auto fail = [&](const QString& what) -> std::optional<SpecialTitles> {
        if (missing)
            *missing = what;
        return std::nullopt;
    };
    const auto district = db::selectOne(QStringLiteral("SELECT District, Ward FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("tbl_District row"));
    const QString d = district->text("District"), w = district->text("Ward");
    const auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
    if (!county)
        return fail(QStringLiteral("county row of Millfile (district 00 ward 0)"));
    // This row supplies the tax year for both Spectax queries as well as the school's title, so
    // its absence ends the reading.
    const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    if (!mill)
        return fail(QStringLiteral("Millfile row of district %1 ward %2").arg(d, w));
    // The cut comes after the change of case: "STREET LIGHTING" becomes "Street Lig".
    auto title = [](const QString& name) { return ProperCase(name).left(10); };
    SpecialTitles t;
    t.countySpecial = title(county->text("S1TaxName"));
    const QVariant year = mill->value("TaxYear");
    const auto countySpecial =
        db::selectOne(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = '00' AND Ward = '0' AND TaxYear = ? ORDER BY TaxKey"),
                      {year});
    // Spectax rows are optional, unlike the rows above: without one the title stays empty and
    // reading goes on.
    if (countySpecial)
        t.special[0] = title(countySpecial->text("ShortDesc1"));
    const auto specials =
        db::select(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = ? AND Ward = ? AND TaxYear = ? ORDER BY TaxKey"),
                   {d, w, year});
    // Titles are matched by position, not by key value: the first row in TaxKey order names
    // S1Face, the fifth S5Face. Further rows are ignored, which keeps k + 1 within the array of
    // six.
    for (size_t k = 0; k < specials.size() && k < 5; ++k)
        t.special[k + 1] = title(specials[k].text("ShortDesc1"));
    t.schoolSpecial = mill->text("S1TaxName").trimmed();
    return t;
}

// --- Layouts --------------------------------------------------------------------

ReportTotals printDistributedRefunds(PageSurface& s, TaxKind kind, const ReportHeading& h, const QString& typedNumber,
                                     const std::vector<db::Row>& rows, const BeforeBlock& beforeBlock)
{
    // The per capita layout sets its own paper, orientation and font, so it branches off before
    // the portrait setup.
    if (kind == TaxKind::PerCapita)
        return distributedPC(s, h, typedNumber, rows, beforeBlock);
    setUpPortrait(s);
    QString title = QStringLiteral("Tax Collector Distributed Refunds - County/") + h.label;
    if (h.intNo != 0)
        title += QStringLiteral(" Interim #") + QString::number(h.intNo);
    // A typed 07 appears here as 7, while the per capita heading shows it as 07. Text that is not
    // a number is shown as typed.
    const auto number = ParseNumber(typedNumber);
    const QString subtitle = QStringLiteral("Distribution # ") + (number ? FormatNumber(*number, QStringLiteral("##0")) : typedNumber);
    // The heading function holds references to h, title and subtitle and is used again on later
    // pages, so these must outlive pages.
    reports::ReportPages pages(s, kBlockRoom, [&](PageSurface& p) { headingRE(p, h, title, subtitle); });
    pages.start();
    ReportTotals t;
    for (const db::Row& r : rows) {
        pages.beforeBlock(blockHeight(s, 5));
        // The callback is optional, and calling an empty std::function throws, hence the test. It
        // runs before the refund is drawn, so the window names the refund about to print.
        if (beforeBlock)
            beforeBlock(r);
        s.setFontSize(8);
        s.setFontBold(false);
        const double w = s.scaleWidth();
        // No amounts stand to the right in this report, so the columns start past the middle of
        // the page and the reason may use the full width.
        leftColumns(s, r, w / 2 + 100, w / 2 + 1600, w);
        s.moveTo(0, s.currentY() + 25);
        rule(s);
        ++t.count;
        t.total += r.money("Refund");
    }
    totalsRE(s, pages, t);
    return t;
}

ReportTotals printPaidRefundsRE(PageSurface& s, const ReportHeading& h, const SpecialTitles& titles, const QString& startText,
                                const QString& endText, const std::vector<db::Row>& rows, const BeforeBlock& beforeBlock)
{
    setUpPortrait(s);
    const QString period = QStringLiteral("Transactions From ") + startText.trimmed() + QStringLiteral(" To ") + endText.trimmed();
    reports::ReportPages pages(s, kBlockRoom,
                               [&](PageSurface& p) { headingRE(p, h, QStringLiteral("Tax Collector Paid Real Estate Refunds"), period); });
    pages.start();
    const QStringList specials{"S1Face", "S2Face", "S3Face", "S4Face", "S5Face"};
    ReportTotals t;
    for (const db::Row& r : rows) {
        auto caption = [](const QString& title) { return title.trimmed() + QStringLiteral(": "); };
        // A special tax has its own line only when its face is not 0; its
        // discount or penalty still counts in its body's line and the total.
        std::vector<AmountLine> lines{{QStringLiteral("County: "), sum(r, triple("County"))}};
        if (!r.money("C1Face").isZero())
            lines.push_back({caption(titles.countySpecial), sum(r, triple("C1Face"))});
        if (!r.money("C2Face").isZero())
            lines.push_back({caption(titles.special[0]), sum(r, triple("C2Face"))});
        lines.push_back({caption(h.label), sum(r, triple("Twp") + triples(specials))});
        // k numbers the taxes 1 to 5 and indexes the titles directly, since title 0 belongs to
        // C2Face; the column list starts at 0, hence k - 1.
        for (int k = 1; k <= 5; ++k)
            if (!r.money(specials[k - 1]).isZero())
                lines.push_back({caption(titles.special[k]), sum(r, triple(specials[k - 1]))});
        lines.push_back({QStringLiteral("School: "), sum(r, triple("School"))});
        if (!r.money("Sch1Face").isZero())
            lines.push_back({caption(titles.schoolSpecial), sum(r, triple("Sch1Face"))});
        lines.push_back({{}, {}, true});
        // Summed afresh from the tax columns; adding up the printed lines would count the
        // municipality's specials twice.
        lines.push_back({QStringLiteral("Total: "), sum(r, triples(db::realEstateTaxColumns()))});

        // The list runs from 5 entries without special taxes to 13 with all eight, and the block
        // needs room for the longer side. The lines are therefore built before the room is
        // requested.
        pages.beforeBlock(blockHeight(s, std::max<int>(5, int(lines.size()))));
        if (beforeBlock)
            beforeBlock(r);
        paidBlock(s, r, lines);
        ++t.count;
        // The closing total adds the Refund column, not the "Total: " figures of the blocks, which
        // come from the tax columns.
        t.total += r.money("Refund");
    }
    totalsRE(s, pages, t);
    return t;
}

ReportTotals printPaidRefundsPC(PageSurface& s, const ReportHeading& h, const QString& startText, const QString& endText,
                                const std::vector<db::Row>& rows, const BeforeBlock& beforeBlock)
{
    setUpPortrait(s);
    const QString period = QStringLiteral("Transactions From ") + startText.trimmed() + QStringLiteral(" To ") + endText.trimmed();
    ReportHeading shown = h;
    // The cut is made on a copy, so the caller's heading keeps the whole name.
    shown.municipality = h.municipality.left(30);
    reports::ReportPages pages(s, kBlockRoom, [&](PageSurface& p) {
        headingRE(p, shown, QStringLiteral("Tax Collector Per Capita/Occupation Paid Refunds"), period);
    });
    pages.start();
    const QStringList county = triples({"CPerCapita", "COccupation"});
    const QStringList twp = triples({"TPerCapita", "TPerCapita2", "TOccupation"});
    const QStringList school = triples({"SPerCapita", "SOccupation"});
    ReportTotals t;
    for (const db::Row& r : rows) {
        // Left columns and amounts both take five lines here whatever the row holds, so the height
        // is fixed.
        pages.beforeBlock(blockHeight(s, 5));
        if (beforeBlock)
            beforeBlock(r);
        // The fourth entry is the empty one, which leaves the reason the full width. The three
        // lines above it use separate columns, so here they do add up to the total.
        paidBlock(s, r,
                  {{QStringLiteral("County: "), sum(r, county)},
                   {h.label.trimmed() + QStringLiteral(": "), sum(r, twp)},
                   {QStringLiteral("School: "), sum(r, school)},
                   {{}, {}, true},
                   {QStringLiteral("Total: "), sum(r, county + twp + school)}});
        ++t.count;
        t.total += r.money("Refund");
    }
    totalsRE(s, pages, t);
    return t;
}

} // namespace refunds
