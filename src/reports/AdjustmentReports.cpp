/*
 * Selects the bills added, adjusted and exonerated in a date range and prints them with their
 * amounts before and after, for real estate and for per capita taxes. Both halves work the same
 * way: a select function turns database rows into transactions holding a previous and an adjusted
 * side, a sums function adds up a section, and a draw function hands each block's height to
 * ReportPages before printing it. The real-estate half places measured text on the surface, while
 * the per capita half builds fixed-pitch lines of 146 characters. Amounts are kept in arrays whose
 * index also picks the column name and the label, so those tables have to stay in the same order.
 * The installation or heading data is read separately and passed to the draw function.
 */
#include "reports/AdjustmentReports.h"

#include "core/Bodies.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "db/CurrentValues.h"
#include "platform/PageRoom.h"
#include "reports/ReportPages.h"
#include "taxbill/TaxColumns.h"

#include <algorithm>

namespace reports {

namespace {

using printing::PageSurface;

// A fixed-pitch column: a number stored with a break is cut before its run of digits, never inside it.
QString field(const QString& text, int width) { return printing::fieldOfChars(text, width); }
// The per capita report's lines and rules are this many columns wide.
constexpr int kPCLineChars = 146;
// A column holding only spaces counts as blank, so a bill number stored as spaces is treated as no
// bill number.
bool blank(const QString& t) { return t.trimmed().isEmpty(); }
QString blanks(int n) { return QString(n, u' '); }
// For the fixed-pitch lines, where an amount has to fill its character column. The drawn
// real-estate columns take dollars() instead and are aligned by measured width.
QString money13(Money m) { return FormatRight(m, QString::fromLatin1(mask::Dollars13)); }
QString dollars(Money m) { return FormatNumber(m, QString::fromLatin1(mask::Dollars13)); }
QString assessment(long long v) { return FormatNumber(v, QStringLiteral("#,###,###,##0")); }

// Both bounds of a date range are bound as dates.
db::Params range(const QDate& start, const QDate& end) { return {db::dateParam(start), db::dateParam(end)}; }

// A missing or invalid date gives an empty text, so its column prints blank.
QString dateText(const db::Row& row, const char* column)
{
    const QDate d = row.date(QLatin1String(column));
    return d.isValid() ? FormatDate(d) : QString();
}

} // namespace

// ---------------------------------------------------------------- real estate

QString reAdjOrderTitle(REAdjOrder order)
{
    switch (order) {
    case REAdjOrder::Control: return QStringLiteral("Control Number Order");
    case REAdjOrder::Map: return QStringLiteral("Map Number Order");
    case REAdjOrder::Name: return QStringLiteral("Name Order");
    case REAdjOrder::Bill: return QStringLiteral("Bill Number Order");
    }
    return {};
}

QString reSectionTitle(RESectionKind kind)
{
    switch (kind) {
    case RESectionKind::Added: return QStringLiteral("Added Bills");
    case RESectionKind::Adjusted: return QStringLiteral("Adjusted Bills");
    case RESectionKind::Exonerated: return QStringLiteral("Exonerated Bills");
    }
    return {};
}

// Adds the tax columns only; land and improvement are assessments and stay out of the total.
Money REVersion::total() const
{
    Money t;
    for (Money m : tax)
        t += m;
    return t;
}

// Reads any row that has the assessment and face columns, so a bill row, an adjustment row and the
// joined row of an added bill all pass through here. tax[c] belongs to kTaxColumns[c], the index
// that the labels and the pay notes use as well.
REVersion REVersion::of(const db::Row& row)
{
    REVersion v;
    v.land = row.integer("AssLand");
    v.impr = row.integer("AssImpr");
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        v.tax[c] = row.money(QLatin1String(taxbill::kTaxColumns[c].face));
    return v;
}

// The assessments add up together with the taxes, as the totals line prints both.
REVersion& REVersion::operator+=(const REVersion& o)
{
    land += o.land;
    impr += o.impr;
    for (size_t c = 0; c < tax.size(); ++c)
        tax[c] += o.tax[c];
    return *this;
}

// What is left at zero carries meaning here. An added bill has no previous side, so its whole tax
// is the net change; an exonerated one has no adjusted side, so its whole previous tax is taken
// off. An earlier version of 450.00 prints as 450.00, 0.00 and a net change of -450.00.
RESection selectRESection(RESectionKind kind, const QDate& start, const QDate& end, REAdjOrder order)
{
    RESection section;
    section.kind = kind;
    if (kind == RESectionKind::Added) {
        // int(order) is the index, so the entries must follow the enumerators' order; the same
        // holds for the other tables of sort orders below. upper() makes the sort ignore case, and
        // the bill number settles ties.
        static const char* const tails[] = {"upper(M.Control), M.BillNo", "upper(M.Map), M.BillNo", "upper(M.Name), M.BillNo",
                                            "M.BillNo"};
        // The join drops an entry of TCAdds that has no bill row. Reason and date get names of
        // their own so that they cannot be confused with columns that come in through M.*.
        const auto rows = db::select(
            QStringLiteral("SELECT M.*, A.Reason AS AddReason, A.AdjDate AS AddDate FROM TCAdds A INNER JOIN TCMaster M"
                           " ON A.BillNo = M.BillNo AND A.Control = M.Control"
                           " WHERE A.AdjDate >= ? AND A.AdjDate <= ? ORDER BY %1")
                .arg(QLatin1String(tails[int(order)])),
            range(start, end));
        for (const db::Row& r : rows) {
            RETransaction t;
            t.row = r;
            t.bill = r;
            t.hasMaster = true;
            t.reason = field(r.text("AddReason"), 30);
            t.dateText = dateText(r, "AddDate");
            t.adj = REVersion::of(r);
            section.rows.push_back(std::move(t));
        }
        return section;
    }
    static const char* const tails[] = {"upper(Control), BillNo, AdjNo", "upper(Map), BillNo, AdjNo",
                                        "upper(Name), BillNo, AdjNo", "BillNo, AdjNo"};
    const bool exonerations = kind == RESectionKind::Exonerated;
    // Exonerations and other adjustments share the table and are told apart by AdjFlag alone. Only
    // fixed texts are put into the statement; the two dates are bound as parameters in the order
    // of their question marks.
    const auto rows = db::select(QStringLiteral("SELECT * FROM TCAdjust WHERE AdjDate >= ? AND AdjDate <= ? AND %1 ORDER BY %2")
                                     .arg(exonerations ? QStringLiteral("AdjFlag = 'X'") : QStringLiteral("AdjFlag <> 'X'"),
                                          QLatin1String(tails[int(order)])),
                                 range(start, end));
    for (const db::Row& r : rows) {
        RETransaction t;
        t.row = r;
        // Control and BillNo together name the bill. Without a bill row the adjustment row stands
        // in for it, so name, map and bill number still print, and hasMaster stays false to
        // suppress the pay notes.
        const auto master = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE Control = ? AND BillNo = ?"),
                                          {r.text("Control"), r.text("BillNo")});
        t.hasMaster = master.has_value();
        t.bill = master.value_or(r);
        // The version this one replaced: the bill's row numbered just below,
        // whatever its flag, else the bill as billed.
        const auto earlier = db::selectOne(QStringLiteral("SELECT * FROM TCAdjust WHERE Control = ? AND BillNo = ? AND AdjNo < ?"
                                                          " ORDER BY AdjNo DESC LIMIT 1"),
                                           {r.text("Control"), r.text("BillNo"), r.integer("AdjNo")});
        // Adjustment numbers may have gaps: with 1, 2 and 4 stored, 4 is measured against 2, 2
        // against 1, and 1 against the TCMaster row. The earlier row may be dated before the
        // range. With neither an earlier row nor a bill, the previous side stays zero.
        if (earlier)
            t.prev = REVersion::of(*earlier);
        else if (master)
            t.prev = REVersion::of(*master);
        // An exoneration's own amounts are not read; its adjusted side stays zero and the net
        // change is the full previous tax, negative.
        if (!exonerations)
            t.adj = REVersion::of(r);
        t.adjNo = int(r.integer("AdjNo"));
        t.reason = field(r.text("Reason"), 30);
        t.dateText = dateText(r, "AdjDate");
        section.rows.push_back(std::move(t));
    }
    return section;
}

// A bill adjusted twice in the range enters twice, and the net change still comes out right: steps
// from 100.00 to 80.00 and from 80.00 to 70.00 give a previous sum of 180.00, an adjusted sum of
// 150.00 and a net of -30.00.
RESums reSums(const RESection& section)
{
    RESums s;
    for (const RETransaction& t : section.rows) {
        s.prev += t.prev;
        s.adj += t.adj;
        ++s.count;
    }
    return s;
}

// Returns nothing as soon as a required row is absent and describes that row in *missing, which
// may be null when the caller does not want the text. The district comes first because its
// District and Ward are the key of the later look-ups. The Spectax rows are not required: without
// them the special names stay empty.
std::optional<REInstallation> readREInstallation(QString* missing)
{
    auto fail = [&](const QString& what) -> std::optional<REInstallation> {
        if (missing)
            *missing = what;
        return std::nullopt;
    };
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("tbl_District row"));
    const QString d = district->text("District"), w = district->text("Ward");
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twpboro)
        return fail(QStringLiteral("tbl_Twpboro row of district %1 ward %2").arg(d, w));
    const auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
    if (!county)
        return fail(QStringLiteral("county row of Millfile (district 00 ward 0)"));
    const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {d, w});
    if (!mill)
        return fail(QStringLiteral("Millfile row of district %1 ward %2").arg(d, w));

    REInstallation in;
    in.municipality = twpboro->text("Twpboro");
    const QString flag = twpboro->text("BTFlag");
    // Any flag other than B or C, a blank one included, gives Township.
    in.municipalKind = flag == QStringLiteral("B")   ? QStringLiteral("Borough")
                       : flag == QStringLiteral("C") ? QStringLiteral("City")
                                                     : QStringLiteral("Township");
    // A NULL stays apart from a stored 0: reHeading prints an interim heading without a number for
    // the first and none at all for the second.
    if (!district->isNull("IntNo"))
        in.intNo = int(district->integer("IntNo"));
    in.countySpecialName = blank(county->text("S1TaxName")) ? QString() : county->text("S1TaxName").left(10);
    in.schoolSpecialName = mill->text("S1TaxName");
    // The county's first special tax takes slot 0, which is why the municipal ones start at slot
    // 1.
    const auto countySpecial = db::selectOne(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
    if (countySpecial)
        in.specialNames[0] = ProperCase(countySpecial->text("Desc1")).left(10);
    // Only the first five municipal special taxes have a column.
    const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {d, w});
    // The third municipal tax (k = 2) goes to specialNames[3], and reColumnLabels puts that in
    // label 6.
    for (size_t k = 0; k < specials.size() && k < 5; ++k)
        in.specialNames[k + 1] = ProperCase(specials[k].text("Desc1")).left(10);
    return in;
}

// Label c describes tax[c], so the sequence has to match kTaxColumns: three county columns, the
// municipality with its five special taxes, then the two school columns. A tax without a name
// leaves a bare colon.
std::array<QString, taxbill::kTaxColumnCount> reColumnLabels(const REInstallation& in)
{
    const QString colon = QStringLiteral(":");
    std::array<QString, taxbill::kTaxColumnCount> l;
    l[0] = QStringLiteral("County:");
    l[1] = in.countySpecialName.trimmed() + colon;
    l[2] = in.specialNames[0].trimmed() + colon;
    l[3] = in.municipalKind.trimmed() + colon;
    for (int k = 1; k <= 5; ++k)
        l[3 + k] = in.specialNames[k].trimmed() + colon;
    l[9] = QStringLiteral("School:");
    l[10] = in.schoolSpecialName.trimmed() + colon;
    return l;
}

std::array<QString, kBodyCount> rePayNotes(const db::Row& bill, bool hasMaster)
{
    std::array<QString, kBodyCount> notes;
    if (!hasMaster)
        return notes;
    auto note = [](const QString& flag, const QString& body, bool installments) -> QString {
        if (flag == QStringLiteral("D"))
            return QStringLiteral("***  %1 Paid at Discount  ***").arg(body);
        if (flag == QStringLiteral("F"))
            return QStringLiteral("***  %1 Paid at Face  ***").arg(body);
        if (flag == QStringLiteral("P"))
            return QStringLiteral("***  %1 Paid at Penalty  ***").arg(body);
        if (installments && flag == QStringLiteral("I"))
            return QStringLiteral("***  %1 Installments Paid  ***").arg(body);
        return {};
    };
    notes[0] = note(bill.text("CPayFlag"), QStringLiteral("County"), false);
    notes[1] = note(bill.text("TPayFlag"), QStringLiteral("Township"), false);
    notes[2] = note(bill.text("SPayFlag"), QStringLiteral("School"), true);
    return notes;
}

// The first text goes on the block's second line, the other on the line below it. BillNo 1234,
// SCBillNo 5678 and adjustment 2 give CT-1234-2 and SC-5678-2. With no BillNo the school number
// moves up to the first place, so that line is not left empty while a number exists.
std::pair<QString, QString> reBillLabels(const RETransaction& t)
{
    const QString bill = t.bill.text("BillNo").trimmed(), school = t.bill.text("SCBillNo").trimmed();
    const QString suffix = QLatin1Char('-') + QString::number(t.adjNo);
    if (!bill.isEmpty())
        return {QStringLiteral("CT-") + bill + suffix, school.isEmpty() ? QString() : QStringLiteral("SC-") + school + suffix};
    if (!school.isEmpty())
        return {QStringLiteral("SC-") + school + suffix, QString()};
    return {};
}

namespace {

// Draws at the current height and then sets the position itself, so the next text starts at the
// left edge whatever the drawing did to the position. It does not advance; callers add the space
// they want.
void reRule(PageSurface& s)
{
    const double y = s.currentY();
    s.line(0, y, s.scaleWidth(), y, QColor(Qt::black));
    s.setCurrentX(0);
    s.setCurrentY(y);
}

// Each placed text on one line (printing::oneLine): a bill number, a label
// or a note built of stored texts stays where it is placed.
void at(PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x);
    printing::printOneLine(s, text, false);
}
// x is the right edge. The width is measured on the same one-line form that gets printed;
// measuring the stored text would misplace one that contains a line break.
void rightAt(PageSurface& s, double x, const QString& text)
{
    at(s, x - s.textWidth(printing::oneLine(text)), text);
}
// Like rightAt, but ends the line, so it serves the last text of a line.
void rightAtEnd(PageSurface& s, double x, const QString& text)
{
    s.setCurrentX(x - s.textWidth(printing::oneLine(text)));
    printing::printOneLine(s, text);
}
void centredOn(PageSurface& s, double x, const QString& text, bool endLine)
{
    s.setCurrentX(x - s.textWidth(printing::oneLine(text)) / 2);
    printing::printOneLine(s, text, endLine);
}

// The two top lines are written in three passes, left, right and centre, and each pass goes back
// to the same height. The size is 8 at the end, which the blocks rely on, but bold is still on, so
// whatever follows a heading has to switch it off itself.
void reHeading(PageSurface& s, const REHeading& h, const REInstallation& in, const QString& sectionTitle)
{
    const double W = s.scaleWidth();
    s.setFontSize(9);
    s.setFontBold(false);
    const double top = qRound(s.currentY());
    s.setCurrentY(top);
    s.setCurrentX(0);
    QString title = QStringLiteral("Tax Collector Adjustment Report");
    // Interim number 3 adds "Interim #3", 0 adds nothing, and a number that is not set adds the
    // words with nothing after them.
    if (!in.intNo || *in.intNo != 0)
        title += QStringLiteral(" Interim #") + (in.intNo ? QString::number(*in.intNo) : QString());
    const QStringList titles{title, QStringLiteral("Transactions From ") + h.startText.trimmed() + QStringLiteral(" To ") + h.endText.trimmed()};
    s.printLine(QStringLiteral("Date: ") + FormatDate(h.printedOn));
    // The municipality may run only up to the centred titles. These are printed later in 12 point
    // bold, so their start is worked out for that font and not for the one now set.
    printing::printInRoom(s, 0, printing::centredLinesStart(s, 12, true, 0, W, titles) - printing::kRoomGap, field(in.municipality, 30));
    s.setCurrentY(top);
    rightAtEnd(s, W, QStringLiteral("Page: ") + FormatRight(s.page(), QString::fromLatin1(mask::PageNumber)));
    rightAtEnd(s, W, reAdjOrderTitle(h.order));
    s.setCurrentY(top);
    s.setFontSize(12);
    s.setFontBold(true);
    for (const QString& t : titles)
        centredOn(s, W / 2, t, true);
    s.setFontSize(10);
    s.setCurrentX(0);
    s.printLine(field(sectionTitle, 16));
    s.setFontSize(8);
    reRule(s);
    s.setCurrentY(s.currentY() + 25);
    at(s, 0, QStringLiteral("Control #"));
    centredOn(s, 2300, QStringLiteral("Name"), false);
    // The offsets from the right edge are repeated in reAmounts, reBlock and reTotals; moving a
    // column means changing it in each of them.
    rightAt(s, W - 7900, QStringLiteral("-----  Previous Assessment  -----"));
    rightAt(s, W - 4900, QStringLiteral("-----  Adjusted Assessment  -----"));
    rightAt(s, W - 3900, QStringLiteral("Net"));
    rightAtEnd(s, W, QStringLiteral("Adjust"));
    at(s, 0, QStringLiteral("Bill #"));
    centredOn(s, 2300, QStringLiteral("Map #"), false);
    rightAt(s, W - 9900, QStringLiteral("Land"));
    rightAt(s, W - 8900, QStringLiteral("Impr"));
    rightAt(s, W - 7900, QStringLiteral("Tax"));
    rightAt(s, W - 6900, QStringLiteral("Land"));
    rightAt(s, W - 5900, QStringLiteral("Impr"));
    rightAt(s, W - 4900, QStringLiteral("Tax"));
    rightAt(s, W - 3900, QStringLiteral("Change"));
    centredOn(s, W - 2350, QStringLiteral("Reason"), false);
    rightAtEnd(s, W, QStringLiteral("Date"));
    s.setCurrentY(s.currentY() + 25);
    reRule(s);
    s.printLine();
}

// The columns whose amounts differ between the two sides.
std::vector<int> changedColumns(const REVersion& prev, const REVersion& adj)
{
    // The draw function counts these columns to reserve the height and the block prints one line
    // for each, so both must go through this function.
    std::vector<int> out;
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
        if (adj.tax[c] - prev.tax[c] != Money())
            out.push_back(c);
    return out;
}

// Leaves the line open, so the caller can still add the net change and has to end the line.
void reAmounts(PageSurface& s, const REVersion& prev, const REVersion& adj)
{
    const double W = s.scaleWidth();
    rightAt(s, W - 9900, assessment(prev.land));
    rightAt(s, W - 8900, assessment(prev.impr));
    rightAt(s, W - 7900, dollars(prev.total()));
    rightAt(s, W - 6900, assessment(adj.land));
    rightAt(s, W - 5900, assessment(adj.impr));
    rightAt(s, W - 4900, dollars(adj.total()));
}

// Prints four lines plus one per changed column: amounts, map, the changed columns, the line after
// them and a blank one. Three changed columns make seven lines. drawREAdjustmentReport reserves
// this height beforehand, so a line added here must be added to its count too.
void reBlock(PageSurface& s, const RETransaction& t, const std::array<QString, taxbill::kTaxColumnCount>& labels)
{
    const double W = s.scaleWidth();
    // Taken as copies, since slot2 is emptied below once it has been printed.
    auto [slot1, slot2] = reBillLabels(t);
    const auto notes = rePayNotes(t.bill, t.hasMaster);
    // The page heading leaves bold on, and a new page may have started just before this block.
    s.setFontBold(false);
    // The control ends before the name, the name before the previous land
    // value, the reason before the date.
    printing::printInRoom(s, 0, 1100 - printing::kRoomGap, t.bill.text("Control"), false);
    // The room for the name depends on the width of the previous land value printed to its right:
    // a larger assessment leaves less for the name.
    printing::printInRoom(s, 1100, W - 9900 - s.textWidth(assessment(t.prev.land)) - printing::kRoomGap, t.bill.text("Name").trimmed(),
                          false);
    reAmounts(s, t.prev, t.adj);
    rightAt(s, W - 3900, dollars(t.adj.total() - t.prev.total()));
    const QString date = field(t.dateText, 10);
    printing::printInRoom(s, W - 3700, W - s.textWidth(date) - printing::kRoomGap, t.reason.trimmed(), false);
    rightAtEnd(s, W, date);
    at(s, 0, slot1);
    printing::printInRoom(s, 1100, W, t.bill.text("Map").trimmed());
    for (int c : changedColumns(t.prev, t.adj)) {
        // The second bill number shares the first changed column's line and is then cleared, so
        // the later lines print an empty text there. When no column changed, it is still filled
        // after the loop and gets the line that follows.
        at(s, 0, slot2);
        slot2.clear();
        rightAt(s, W - 10900, labels[c]);
        rightAt(s, W - 7900, dollars(t.prev.tax[c]));
        rightAt(s, W - 4900, dollars(t.adj.tax[c]));
        rightAt(s, W - 3900, dollars(t.adj.tax[c] - t.prev.tax[c]));
        s.setCurrentX(W - 3700);
        // Ends the line even when the note is empty; without this call the next column would print
        // over this one.
        printing::printOneLine(s, notes[taxbill::bodyIndex(taxbill::kTaxColumns[c].body)]);
    }
    s.setCurrentX(0);
    printing::printOneLine(s, slot2);
    reRule(s);
    s.printLine();
}

// Takes three lines plus one per changed column, the height the draw function reserves for it.
// Columns are compared by their sums: if one bill gains 10.00 in a column and another loses 10.00,
// that column is not listed.
void reTotals(PageSurface& s, const RESums& sums, const std::array<QString, taxbill::kTaxColumnCount>& labels)
{
    const double W = s.scaleWidth();
    s.setFontBold(false);
    at(s, 900, QStringLiteral("Total Transactions: ") + FormatNumber(sums.count, QString::fromLatin1(mask::Count)));
    reAmounts(s, sums.prev, sums.adj);
    rightAtEnd(s, W - 3900, dollars(sums.adj.total() - sums.prev.total()));
    s.printLine();
    s.printLine();
    for (int c : changedColumns(sums.prev, sums.adj)) {
        rightAt(s, W - 10900, labels[c]);
        rightAt(s, W - 7900, dollars(sums.prev.tax[c]));
        rightAt(s, W - 4900, dollars(sums.adj.tax[c]));
        rightAtEnd(s, W - 3900, dollars(sums.adj.tax[c] - sums.prev.tax[c]));
    }
}

} // namespace

// The caller chooses the sections and their sequence. Sections without rows are skipped and cost
// no page; if all are empty, no heading or text is drawn. Ending the document is not done here.
void drawREAdjustmentReport(PageSurface& s, const REHeading& heading, const REInstallation& in, const std::vector<RESection>& sections,
                            const RowProgress& progress)
{
    // Orientation, paper and font are set before anything is measured, because the columns are
    // counted from the page width.
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setDrawWidth(5);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(QStringLiteral("ARIAL"));
    s.setFontSize(9);
    s.setFontBold(true);
    const auto labels = reColumnLabels(in);
    QString title;
    // The heading function holds title by reference and reads it whenever a page begins. The title
    // therefore has to be changed before the new section's page is started.
    ReportPages pages(s, 1000, [&](PageSurface& p) { reHeading(p, heading, in, title); });
    bool first = true;
    for (const RESection& section : sections) {
        if (section.rows.empty())
            continue;
        title = reSectionTitle(section.kind);
        if (!first)
            s.newPage();
        first = false;
        pages.start();
        for (const RETransaction& t : section.rows) {
            if (progress)
                progress(t.row);
            // The line height must be that of the font the block prints in, so size and weight are
            // set before textHeight is asked.
            s.setFontSize(8);
            s.setFontBold(false);
            const double line = s.textHeight();
            pages.beforeBlock((4 + changedColumns(t.prev, t.adj).size()) * line);
            reBlock(s, t, labels);
        }
        const RESums sums = reSums(section);
        s.setFontBold(false);
        // Keeps the totals together; the 3 stands for the amounts line and the two blank lines
        // after it.
        pages.beforeClosingLines((3 + changedColumns(sums.prev, sums.adj).size()) * s.textHeight());
        reTotals(s, sums, labels);
    }
}

// ---------------------------------------------------------------- per capita

namespace {

// The index is shared by prev, adj and pcLabel. The first five entries belong to the bill numbered
// BillNo and the last two to the one numbered SCBillNo; takeParts depends on that split at 5.
const std::array<const char*, taxbill::percapita::kTaxColumnCount> kPCColumns = {"CPerCapita", "COccupation", "TPerCapita", "TPerCapita2",
                                                                  "TOccupation", "SPerCapita", "SOccupation"};

// The county and municipal part rides on BillNo, the school part on SCBillNo.
void takeParts(PCTransaction& t, const db::Row& bill, const db::Row* prevRow, const db::Row* adjRow)
{
    const bool ct = !blank(bill.text("BillNo")), school = !blank(bill.text("SCBillNo"));
    for (size_t c = 0; c < kPCColumns.size(); ++c) {
        // With a blank BillNo and a filled SCBillNo only entries 5 and 6 are read. The others stay
        // zero on both sides, so they count as unchanged and do not print.
        if (!(c < 5 ? ct : school))
            continue;
        // A null row leaves its side at zero; an added bill passes none for the previous side.
        if (prevRow)
            t.prev[c] = prevRow->money(QLatin1String(kPCColumns[c]));
        if (adjRow)
            t.adj[c] = adjRow->money(QLatin1String(kPCColumns[c]));
    }
}

// Needs row, bill and hasMaster to be set already. Without a bill row the adjustment row supplies
// address and name. When the current address cannot be determined, addressError is set for the
// draw function to report, the address stays unset, and the name of the row still serves for
// sorting.
void findAddress(PCTransaction& t)
{
    if (!t.hasMaster) {
        t.address = t.row;
        t.currentName = t.row.text("Name");
        return;
    }
    const db::CurrentRow current = db::currentAddress(TaxKind::PerCapita, t.bill);
    if (!current.ok()) {
        t.addressError = true;
        t.currentName = t.row.text("Name");
        return;
    }
    t.address = *current.row;
    t.currentName = t.address.text("Name");
}

// The adjusted and exonerated rows of a range; the Name order is applied by the caller.
std::vector<db::Row> pcAdjustRows(const QDate& start, const QDate& end, const QString& condition, PCAdjOrder order)
{
    static const char* const tails[] = {"upper(Control), BillNo, SCBillNo, AdjNo", "upper(Name), BillNo, SCBillNo, AdjNo",
                                        "BillNo, SCBillNo, AdjNo"};
    // The condition is one of the fixed texts given by the select functions and goes into the
    // statement as it is; the dates are bound.
    return db::select(QStringLiteral("SELECT * FROM PCAdjust WHERE AdjDate >= ? AND AdjDate <= ? AND %1 ORDER BY %2")
                          .arg(condition, QLatin1String(tails[int(order)])),
                      range(start, end));
}

// All three parts of the key have to agree, so a row whose school bill number differs from the
// bill's finds nothing.
std::optional<db::Row> pcMaster(const db::Row& r)
{
    return db::selectOne(QStringLiteral("SELECT * FROM PCMaster WHERE Control = ? AND BillNo = ? AND SCBillNo = ?"),
                         {r.text("Control"), r.text("BillNo"), r.text("SCBillNo")});
}

} // namespace

QString pcAdjOrderTitle(PCAdjOrder order)
{
    switch (order) {
    case PCAdjOrder::Control: return QStringLiteral("Control Number Order");
    case PCAdjOrder::Name: return QStringLiteral("Name Order");
    case PCAdjOrder::Bill: return QStringLiteral("Bill Number Order");
    }
    return {};
}

QString pcSectionTitle(PCSectionKind kind)
{
    switch (kind) {
    case PCSectionKind::Added: return QStringLiteral("ADDED BILLS");
    case PCSectionKind::Adjusted: return QStringLiteral("ADJUSTED BILLS");
    case PCSectionKind::Exonerated: return QStringLiteral("EXONERATED BILLS");
    }
    return {};
}

Money PCTransaction::prevTotal() const
{
    Money t;
    for (Money m : prev)
        t += m;
    return t;
}

Money PCTransaction::adjTotal() const
{
    Money t;
    for (Money m : adj)
        t += m;
    return t;
}

// An added bill has no previous amounts, so its full tax shows as the change. The bill row is both
// row and bill here, and the join leaves out entries of PCAdds without one.
PCSection selectPCAdded(const QDate& start, const QDate& end, PCAdjOrder order)
{
    static const char* const tails[] = {"upper(M.Control), M.BillNo, M.SCBillNo", "upper(M.Name), M.BillNo, M.SCBillNo",
                                        "M.BillNo, M.SCBillNo"};
    PCSection section;
    section.kind = PCSectionKind::Added;
    const auto rows = db::select(
        QStringLiteral("SELECT M.*, A.Reason AS AddReason, A.AdjDate AS AddDate FROM PCAdds A INNER JOIN PCMaster M"
                       " ON A.BillNo = M.BillNo AND A.SCBillNo = M.SCBillNo AND A.Control = M.Control"
                       " WHERE A.AdjDate >= ? AND A.AdjDate <= ? ORDER BY %1")
            .arg(QLatin1String(tails[int(order)])),
        range(start, end));
    for (const db::Row& r : rows) {
        PCTransaction t;
        t.row = r;
        t.bill = r;
        t.hasMaster = true;
        takeParts(t, r, nullptr, &r);
        t.reason = field(r.text("AddReason"), 30);
        t.dateText = dateText(r, "AddDate");
        findAddress(t);
        section.rows.push_back(std::move(t));
    }
    return section;
}

PCSection selectPCAdjusted(const QDate& start, const QDate& end, PCAdjOrder order, bool lateBilling)
{
    PCSection section;
    section.kind = PCSectionKind::Adjusted;
    // The late-billing condition replaces the flag test and is not added to it, so it also admits
    // rows flagged X. It keeps rows whose two county amounts add up to zero, with NULL counted as
    // zero: NULL and 0.00 qualify, 5.00 and 0.00 do not.
    const QString condition = lateBilling ? QStringLiteral("coalesce(CPerCapita, 0) + coalesce(COccupation, 0) = 0")
                                          : QStringLiteral("AdjFlag <> 'X'");
    for (const db::Row& r : pcAdjustRows(start, end, condition, order)) {
        PCTransaction t;
        t.row = r;
        const auto master = pcMaster(r);
        t.hasMaster = master.has_value();
        t.bill = master.value_or(r);
        const auto earlier = db::selectOne(QStringLiteral("SELECT * FROM PCAdjust WHERE Control = ? AND BillNo = ? AND SCBillNo = ?"
                                                          " AND AdjNo < ? ORDER BY AdjNo DESC LIMIT 1"),
                                           {r.text("Control"), r.text("BillNo"), r.text("SCBillNo"), r.integer("AdjNo")});
        // The latest lower-numbered adjustment comes first, then the bill as billed, then nothing,
        // which leaves the previous side at zero. The pointer refers to earlier or master, which
        // last until the end of this pass of the loop.
        const db::Row* previous = earlier ? &*earlier : master ? &*master : nullptr;
        takeParts(t, r, previous, &r);
        // Set only after takeParts has filled both sides. The draw function reads it to decide
        // whether an address error is worth reporting.
        t.changed = t.prev != t.adj;
        t.adjNo = int(r.integer("AdjNo"));
        t.reason = field(r.text("Reason"), 30);
        t.dateText = dateText(r, "AdjDate");
        findAddress(t);
        section.rows.push_back(std::move(t));
    }
    // This sort has to wait until findAddress has run for the whole section: the current name may
    // differ from the name stored in the adjustment row, by which the statement sorted.
    if (order == PCAdjOrder::Name) {
        // Each adjustment once, under its own bill's current name.
        std::stable_sort(section.rows.begin(), section.rows.end(), [](const PCTransaction& a, const PCTransaction& b) {
            // Names that differ only in case count as equal and go on to the bill numbers,
            // compared as text, and then the adjustment number, so the versions of one bill stay
            // in sequence.
            const int byName = QString::compare(a.currentName, b.currentName, Qt::CaseInsensitive);
            if (byName != 0)
                return byName < 0;
            const auto key = [](const PCTransaction& t) {
                return std::tuple(t.row.text("BillNo"), t.row.text("SCBillNo"), t.row.integer("AdjNo"));
            };
            return key(a) < key(b);
        });
    }
    return section;
}

// The previous side is taken from the exoneration row itself, not from an earlier version as for
// real estate, and covers all seven columns whether or not a bill number is blank. The adjusted
// side stays zero. The bill row is looked up by Control alone and supplies the bill numbers, pay
// flags and address.
PCSection selectPCExonerated(const QDate& start, const QDate& end, PCAdjOrder order)
{
    PCSection section;
    section.kind = PCSectionKind::Exonerated;
    for (const db::Row& r : pcAdjustRows(start, end, QStringLiteral("AdjFlag = 'X'"), order)) {
        PCTransaction t;
        t.row = r;
        const auto master = db::selectOne(QStringLiteral("SELECT * FROM PCMaster WHERE Control = ?"), {r.text("Control")});
        t.hasMaster = master.has_value();
        t.bill = master.value_or(r);
        for (size_t c = 0; c < kPCColumns.size(); ++c)
            t.prev[c] = r.money(QLatin1String(kPCColumns[c]));
        t.adjNo = int(r.integer("AdjNo"));
        t.reason = field(r.text("Reason"), 30);
        t.dateText = dateText(r, "AdjDate");
        findAddress(t);
        section.rows.push_back(std::move(t));
    }
    return section;
}

// The amounts of all rows are added, but only the rows that print are counted. The count thus
// agrees with the blocks on paper, and a row left out of print still has its amounts in the sums.
PCSums pcSums(const PCSection& section)
{
    PCSums s;
    for (const PCTransaction& t : section.rows) {
        for (size_t c = 0; c < taxbill::percapita::kTaxColumnCount; ++c) {
            s.prev[c] += t.prev[c];
            s.adj[c] += t.adj[c];
        }
        s.prevTotal += t.prevTotal();
        s.adjTotal += t.adjTotal();
        if (t.prints())
            ++s.count;
    }
    return s;
}

// Fills only the district, the municipality and its kind; print date, range texts and order are
// left for the caller to set. On an absent row it returns nothing and describes the row in
// *missing, unless that pointer is null.
std::optional<PCHeading> readPCHeading(QString* missing)
{
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district) {
        if (missing)
            *missing = QStringLiteral("tbl_District row");
        return std::nullopt;
    }
    const QString d = district->text("District"), w = district->text("Ward");
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {d, w});
    if (!twpboro) {
        if (missing)
            *missing = QStringLiteral("tbl_Twpboro row of district %1 ward %2").arg(d, w);
        return std::nullopt;
    }
    PCHeading h;
    h.district = d;
    h.municipality = twpboro->text("Twpboro");
    const QString flag = twpboro->text("BTFlag");
    // The kind is in capitals because pcLabel puts it into the tax labels. A city also gets its
    // prefix in the heading. A flag other than C, B or T leaves the kind as it was constructed.
    if (flag == QStringLiteral("C")) {
        h.kind = QStringLiteral("CITY");
        h.municipality = QStringLiteral("City Of ") + h.municipality.trimmed();
    } else if (flag == QStringLiteral("B")) {
        h.kind = QStringLiteral("BOROUGH");
    } else if (flag == QStringLiteral("T")) {
        h.kind = QStringLiteral("TOWNSHIP");
    }
    return h;
}

// The second line adds up to the full width: 2 + 1 + 30 + 19 + 18 + 10 + 4 + 10 + 31 + 21 = 146. A
// change to one text or width has to be made up in the blanks beside it.
QStringList pcPageHeading(const PCHeading& h, int page)
{
    return {QStringLiteral("Date: ") + FormatDate(h.printedOn) + blanks(36) + QStringLiteral("Tax Collector Per Capita Adjustment Report")
                + blanks(42) + QStringLiteral("Page: ") + FormatRight(page, QString::fromLatin1(mask::PageNumber)),
            field(h.district, 2) + QLatin1Char(' ') + field(h.municipality, 30) + blanks(19) + QStringLiteral("Transactions From ")
                + field(h.startText.trimmed(), 10) + QStringLiteral(" To ") + field(h.endText.trimmed(), 10) + blanks(31)
                + pcAdjOrderTitle(h.order).rightJustified(21, u' ', true),
            QString()};
}

// The column titles end where the amounts end: the first Tax in column 93, the second in 132 and
// Change in 146, matching 80 label columns followed by the amounts of pcAmounts.
QStringList pcColumnHeadings(const QString& sectionTitle)
{
    const QString rule(kPCLineChars, u'=');
    return {rule,
            field(sectionTitle, 16) + blanks(70) + QStringLiteral("Previous") + blanks(31) + QStringLiteral("Adjusted") + blanks(9)
                + QStringLiteral("Net"),
            QStringLiteral("Control #") + blanks(15) + QStringLiteral("Name") + blanks(17) + QStringLiteral("Bill # Adj") + blanks(35)
                + QStringLiteral("Tax") + blanks(36) + QStringLiteral("Tax") + blanks(8) + QStringLiteral("Change"),
            rule};
}

namespace {

// The 80-column label part of a tax line, every colon in column 54.
QString pcLabel(int column, const QString& kind, const std::array<QString, kBodyCount>& notes)
{
    // Eight places hold the longest kind, TOWNSHIP; shorter ones get blanks in front, so the colon
    // does not move. For column 2 that is 1 + 29 + 4 + 8 + 12 = 54, and the 26 blanks at the end
    // make 80.
    const QString k = kind.rightJustified(8, u' ', true);
    QString label;
    switch (column) {
    // The pay note rides on the first per capita line of its body, here and in cases 2 and 5, so
    // it prints only when that very column changed. The longest note, "* Township Paid at Discount
    // *", fills the 29 places exactly.
    case 0: label = QLatin1Char(' ') + field(notes[0], 29) + blanks(6) + QStringLiteral("COUNTY PER CAPITA:"); break;
    case 1: label = blanks(36) + QStringLiteral("COUNTY OCCUPATION:"); break;
    case 2: label = QLatin1Char(' ') + field(notes[1], 29) + blanks(4) + k + QStringLiteral(" PER CAPITA:"); break;
    case 3: label = blanks(32) + k + QStringLiteral(" PER CAPITA 2:"); break;
    case 4: label = blanks(34) + k + QStringLiteral(" OCCUPATION:"); break;
    case 5: label = QLatin1Char(' ') + field(notes[2], 29) + blanks(6) + QStringLiteral("SCHOOL PER CAPITA:"); break;
    default: label = blanks(36) + QStringLiteral("SCHOOL OCCUPATION:"); break;
    }
    return label + blanks(26);
}

// With 13 characters to an amount this takes 13 + 26 + 13 + 1 + 13 = 66 columns, which after the
// 80 of the label reach the line's 146.
QString pcAmounts(Money prev, Money adj) { return money13(prev) + blanks(26) + money13(adj) + QLatin1Char(' ') + money13(adj - prev); }

std::array<QString, kBodyCount> pcPayNotes(const PCTransaction& t)
{
    std::array<QString, kBodyCount> notes;
    // The adjustment row stands in for an absent bill row, and its flags are not taken for
    // payments.
    if (!t.hasMaster)
        return notes;
    const char* const flags[] = {"CPayFlag", "TPayFlag", "SPayFlag"};
    const char* const bodies[] = {"County", "Township", "School"};
    for (int b = 0; b < kBodyCount; ++b) {
        const QString flag = t.bill.text(QLatin1String(flags[b]));
        const QString when = flag == QStringLiteral("D")   ? QStringLiteral("Discount")
                             : flag == QStringLiteral("F") ? QStringLiteral("Face")
                             : flag == QStringLiteral("P") ? QStringLiteral("Penalty")
                                                           : QString();
        if (!when.isEmpty())
            notes[b] = QStringLiteral("* %1 Paid at %2 *").arg(QLatin1String(bodies[b]), when);
    }
    return notes;
}

} // namespace

// Returns six lines plus one per changed column, the first five always present. The draw function
// takes the block's height from this list, so a line added here is reserved for without further
// change.
QStringList pcTransactionLines(const PCTransaction& t, const QString& kind)
{
    const QString billNo = t.bill.text("BillNo"), scBillNo = t.bill.text("SCBillNo");
    const QString adjNo = FormatRight(t.adjNo, QString::fromLatin1(mask::Number2));
    QString slot1, slot2;
    // The county and municipal bill number comes first, the school number goes below it or takes
    // its place when BillNo is blank. The printed field has 12 places: "CT-", a six-character
    // number, a blank and a two-character adjustment number fill it.
    if (!blank(billNo)) {
        slot1 = QStringLiteral("CT-") + billNo + QLatin1Char(' ') + adjNo;
        if (!blank(scBillNo))
            slot2 = QStringLiteral("SC-") + scBillNo + QLatin1Char(' ') + adjNo;
    } else if (!blank(scBillNo)) {
        slot1 = QStringLiteral("SC-") + scBillNo + QLatin1Char(' ') + adjNo;
    }
    const db::Row& a = t.address;
    QString addr1 = a.text("Addr1"), addr2 = a.text("Addr2");
    // A blank first address line is closed up by moving the second one into it. The line set free
    // still prints, blank, so the city stays on the fourth line.
    if (blank(addr1)) {
        addr1 = addr2;
        addr2.clear();
    }
    QStringList lines;
    // The parts before the amounts add up to 1 + 8 + 3 + 30 + 2 + 12 + 9 + 10 + 5 = 80, the width
    // of a tax label, so the totals stand directly above the column amounts.
    lines << QLatin1Char(' ') + field(t.bill.text("Control"), 8) + blanks(3) + field(a.text("Name"), 30) + blanks(2) + field(slot1, 12)
                 + blanks(9) + QStringLiteral("Total Tax:") + blanks(5) + pcAmounts(t.prevTotal(), t.adjTotal());
    lines << blanks(12) + field(addr1, 30) + blanks(2) + field(slot2, 12);
    lines << blanks(12) + field(addr2, 30);
    // Nothing stands beside the city line but the line's end: a city too long
    // for it is cut, the state and the ZIP print.
    const printing::CityLine city{a.text("City").trimmed(), QStringLiteral(", ") + a.text("State") + QStringLiteral(".  ") + a.text("ZipCode"),
                                  {}};
    lines << blanks(12) + printing::cityLineInChars(city, kPCLineChars - 12);
    lines << QStringLiteral(" Reason:") + blanks(4) + field(t.reason, 30) + QLatin1Char(' ') + t.dateText.rightJustified(10, u' ', true);
    const auto notes = pcPayNotes(t);
    for (int c = 0; c < taxbill::percapita::kTaxColumnCount; ++c)
        if (t.prev[c] != t.adj[c])
            lines << pcLabel(c, kind, notes) + pcAmounts(t.prev[c], t.adj[c]);
    lines << QString(kPCLineChars, u'-');
    return lines;
}

// The labels get empty notes because a sum covers many bills, each with its own payment state.
// Columns are chosen by comparing the sums, so changes that cancel out across bills do not appear.
QStringList pcTotalsLines(const PCSums& sums, const QString& kind)
{
    QStringList lines;
    lines << QString();
    lines << blanks(12) + QStringLiteral("Total Transactions: ") + FormatRight(sums.count, QString::fromLatin1(mask::Count)) + blanks(26)
                 + QStringLiteral("Total Tax:") + blanks(5) + pcAmounts(sums.prevTotal, sums.adjTotal);
    lines << QString();
    for (int c = 0; c < taxbill::percapita::kTaxColumnCount; ++c)
        if (sums.prev[c] != sums.adj[c])
            lines << pcLabel(c, kind, {}) + pcAmounts(sums.prev[c], sums.adj[c]);
    lines << QString(kPCLineChars, u'-');
    return lines;
}

QString pcNothingFoundLine() { return blanks(67) + QStringLiteral("***  NO ADJUSTMENTS FOUND  ***"); }

// Transactions that do not print are still passed to progress and to the integrity check. A
// section whose rows are all of that kind still gets its page, heading and totals. Ending the
// document is left to the caller.
void drawPCAdjustmentReport(PageSurface& s, const PCHeading& heading, const std::vector<PCSection>& sections, const RowProgress& progress,
                            const std::function<void(const PCTransaction&)>& integrityError, std::optional<double> printableHeight)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setCurrentX(0);
    s.setPlainFont();
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(8);
    s.setFontBold(true);
    // The caller can give a height of its own for the paper in use; otherwise the surface's scale
    // height counts.
    const double printable = printableHeight.value_or(s.scaleHeight());
    // A block starts on a new page past 1500 twips above the sheet's foot, and
    // also when it would end below the printable height.
    QString title = pcSectionTitle(PCSectionKind::Adjusted);
    auto printLines = [&s](const QStringList& lines) {
        for (const QString& line : lines)
            printing::printOneLine(s, line);
    };
    ReportPages pages(s, roomForSheetLess(printable, s.pageHeight(), 1500), [&](PageSurface& p) {
        for (const QString& line : pcPageHeading(heading, p.page()) + pcColumnHeadings(title))
            printing::printOneLine(p, line);
    });
    pages.setPrintableHeight(printable);
    // One measurement serves the whole report, since the font does not change after this point.
    const double line = s.textHeight();
    bool found = false;
    for (const PCSection& section : sections) {
        if (section.rows.empty())
            continue;
        title = pcSectionTitle(section.kind);
        if (found)
            s.newPage();
        found = true;
        pages.start();
        for (const PCTransaction& t : section.rows) {
            if (progress)
                progress(t.row);
            // Comes before the prints() test on purpose: an unresolved address is reported for a
            // changed bill even if its block is left out. An unchanged bill with the same trouble
            // is passed over without a word.
            if (t.addressError && t.changed && integrityError)
                integrityError(t);
            if (!t.prints())
                continue;
            const QStringList lines = pcTransactionLines(t, heading.kind);
            pages.beforeBlock(lines.size() * line);
            printLines(lines);
        }
        const QStringList totals = pcTotalsLines(pcSums(section), heading.kind);
        // The totals are treated as one block, so they move to a new page whole and are not split
        // from their first line.
        pages.beforeBlock(totals.size() * line);
        printLines(totals);
    }
    // Reached with found still false when there were no sections or only empty ones; the page then
    // carries its normal heading, a blank line and the message.
    if (!found) {
        pages.start();
        s.printLine();
        s.printLine(pcNothingFoundLine());
    }
}

} // namespace reports
