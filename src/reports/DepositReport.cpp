/*
 * Turns a deposit run's options into database selections and then into a stream of page items
 * handed to a sink. Entries are checked first, then made into options, because the conversion
 * itself refuses nothing. A run reads the receipts, pairs each with its void in the range, then
 * reads the voids again for those not yet printed, and ends with a summary. Range conditions and
 * row filters are built apart and joined in one statement, so receipts, voids and single look-ups
 * share the same bounds. Section totals restart between receipts and voids while the report totals
 * run through both.
 */
#include "reports/DepositReport.h"

#include "core/Parse.h"
#include "core/Windows1252.h"
#include "db/Schema.h"
#include "taxbill/TaxColumns.h"

#include <QSet>

namespace reports::deposit {

namespace {

QString receiptTable(TaxKind k) { return k == TaxKind::RealEstate ? QStringLiteral("TCReceipt") : QStringLiteral("PCReceipt"); }
QString voidTable(TaxKind k) { return k == TaxKind::RealEstate ? QStringLiteral("TCVoidReceipt") : QStringLiteral("PCVoidReceipt"); }

bool isSet(const QString& flag) { return !flag.trimmed().isEmpty(); }
bool paidCountyOrMunicipality(const db::Row& r) { return isSet(r.text("CPayFlag")) || isSet(r.text("TPayFlag")); }

// Removes only the blank character, and only at the end: leading blanks, tabs and line breaks
// stay. Text made of blanks alone comes back empty, and the isEmpty test keeps back() from being
// called on it.
QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// Judges the shape alone: "202407160001" passes, and so does "999999999999", since the first eight
// digits are not tested as a date. The comparison with '0' and '9' keeps out digits of other
// scripts, which would not sort with the stored numbers.
bool isReceiptNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 12)
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The range of a selection, and the row filter laid on both selections.
struct Where {
    // A range holds a bare condition, while a row filter starts with " AND " or is empty, so a
    // filter can only be appended after a range. The question marks must stand in the order of
    // params.
    QString sql;
    db::Params params;
    // A range of receipt numbers whose start key ends in blanks ("yyyymmdd"
    // and four blanks): a row's number is judged as it prints, on one line.
    QString recnumFrom;
};

// Whether a row the statement of a range read lies in it. A number stored by
// hand with a line break ("20240716" LF "0002") sorts below the blanks of a
// start key though it prints as a number of that day; the statement reads
// from the key's digits and the row's number, with each break a blank, then
// decides. A blank only raises a number, so the end bound holds either way.
bool inRange(const Where& where, const db::Row& row)
{
    return where.recnumFrom.isEmpty() || withoutLineBreaks(row.text("Recnum")) >= where.recnumFrom;
}

Where rowFilter(const Options& o)
{
    // A check number takes the place of the flag filters: with one given, the county and school
    // boxes no longer choose rows, though figures() still uses them to choose amounts.
    const QString check = withoutTrailingBlanks(o.checknum);
    if (!check.trimmed().isEmpty())
        return {QStringLiteral(" AND upper(Checknum) = upper(?)"), {check}, {}};
    // A Null flag fails the <> test just as a blank one does, so a row without a flag is left out
    // here. With both boxes ticked no condition is added.
    if (o.county && !o.school)
        return {QStringLiteral(" AND (trim(CPayFlag) <> '' OR trim(TPayFlag) <> '')"), {}, {}};
    if (o.school && !o.county)
        return {QStringLiteral(" AND trim(SPayFlag) <> ''"), {}, {}};
    return {};
}

// A range of receipt numbers, or of days in a date column. A receipt's entry
// day is the start of its number, so receipts entered on a range of days are
// a range of numbers; a void's entry day is its system date.
Where range(const Options& o, const QString& dateColumn, bool entryDaysByNumber)
{
    // A date-entered range becomes a number range only where the caller allows it, as
    // forEachReceipt does. Voids pass false and are then picked by their date column.
    if (o.by == PrintBy::ReceiptNumber || (o.by == PrintBy::DateEntered && entryDaysByNumber)) {
        const QString digits = withoutTrailingBlanks(o.startKey);
        // For the key "20240716    " the statement compares from "20240716" and recnumFrom keeps
        // the padded key for inRange(). A typed "202407160001" has no blanks to lose, so
        // recnumFrom stays empty and the statement alone decides.
        return {QStringLiteral("Recnum >= ? AND Recnum <= ?"), {digits, o.endKey}, digits == o.startKey ? QString() : o.startKey};
    }
    return {dateColumn + QStringLiteral(" >= ? AND ") + dateColumn + QStringLiteral(" <= ?"), {db::dateParam(o.start), db::dateParam(o.end)}, {}};
}

// Voids by the void date typed (Date Credited) or the day the void was made (Date Entered).
Where voidRange(const Options& o)
{
    // With a range of receipt numbers the column named here goes unused, because range() returns
    // the Recnum bounds before it looks at it.
    return range(o, o.by == PrintBy::DateCredited ? QStringLiteral("VDate") : QStringLiteral("SysDate"), false);
}

// The columns the report reads of a receipt or void row. Naming them keeps a
// long run and its look-ups from reading every column of every row.
QString columnsRead(TaxKind kind, bool receipts)
{
    // Whatever line(), figures() and leftOut() read from a row has to be named here. Map and
    // MortgageCo are asked of real-estate tables only, and MortgageCo of receipts only.
    QStringList c{"Recnum", "BillNo", "SCBillNo", "AdjNo", "Control", "Name", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag",
                  "Overage", "Refund"};
    if (kind == TaxKind::RealEstate) {
        c << QStringLiteral("Map");
        if (receipts)
            c << QStringLiteral("MortgageCo");
    }
    // The face SPerCapita, for instance, brings in SPerCapita, DSPerCapita and PSPerCapita.
    for (const TaxColumnRef& t : taxColumns(kind))
        c << t.face << QLatin1Char('D') + t.face << QLatin1Char('P') + t.face;
    return c.join(QStringLiteral(", "));
}

void forEachIn(TaxKind kind, bool receipts, const Where& where, const Where& filter, const QString& order,
               const std::function<void(const db::Row&)>& each)
{
    // The range's values come first because its condition stands first in the statement. Only the
    // range's recnumFrom is judged per row; a filter carries none.
    db::Params params = where.params;
    params.insert(params.end(), filter.params.begin(), filter.params.end());
    const QString table = receipts ? receiptTable(kind) : voidTable(kind);
    db::forEach(QStringLiteral("SELECT ") + columnsRead(kind, receipts) + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where.sql + filter.sql +
                    QStringLiteral(" ORDER BY ") + order,
                params, [&where, &each](const db::Row& r) {
                    if (inRange(where, r))
                        each(r);
                });
}

} // namespace

// ---------------------------------------------------------------- the checks

std::optional<Refusal> checkEntries(Entries& e)
{
    // Rewrites the text only after it parses, so a refused box keeps what the user typed.
    auto date = [](QString& text, Box box, bool start) -> std::optional<Refusal> {
        const std::optional<QDate> d = ParseDate(text);
        if (!d)
            return Refusal{start ? QStringLiteral("Start Date Must Be A Valid Date") : QStringLiteral("End Date Must Be A Valid Date"),
                           start ? QStringLiteral("Enter Start Date") : QStringLiteral("Enter End Date"), box};
        text = FormatDate(*d);
        return std::nullopt;
    };
    auto receiptNumber = [](const QString& text, Box box, bool start) -> std::optional<Refusal> {
        if (isReceiptNumber(text))
            return std::nullopt;
        return Refusal{start ? QStringLiteral("Start Receipt Number Must Be A Valid Receipt Number")
                             : QStringLiteral("End Receipt Number Must Be A Valid Receipt Number"),
                       start ? QStringLiteral("Enter Start Receipt Number") : QStringLiteral("Enter End Receipt Number"), box};
    };
    std::optional<Refusal> refused;
    switch (e.by) {
    case PrintBy::DateEntered:
        // The assignment inside the condition keeps the first refusal: the end box is neither
        // checked nor rewritten once the start box has failed.
        if (!(refused = date(e.startEntered, Box::StartDateEntered, true)))
            refused = date(e.endEntered, Box::EndDateEntered, false);
        break;
    case PrintBy::DateCredited:
        if (!(refused = date(e.startCredited, Box::StartDateCredited, true)))
            refused = date(e.endCredited, Box::EndDateCredited, false);
        break;
    case PrintBy::ReceiptNumber:
        if (!(refused = receiptNumber(e.startRecNum, Box::StartRecNum, true)))
            refused = receiptNumber(e.endRecNum, Box::EndRecNum, false);
        break;
    }
    // Runs last, so a bad range is reported before the missing tick. Box::None leaves the focus
    // alone, as no range box is at fault.
    if (!refused && !e.county && !e.school)
        refused = Refusal{QStringLiteral("Either Print County Amounts or Print School Amounts must be checked"), kTitle, Box::None};
    return refused;
}

// A blank sorts below '0', so the start key lies before every counter of its day and "9999" closes
// the day. For July 16, 2024 the bounds are "20240716    " and "202407169999".
QString startKey(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("    "); }
QString endKey(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999"); }

Options optionsFor(TaxKind kind, const Entries& e)
{
    Options o;
    o.kind = kind;
    o.by = e.by;
    o.county = e.county;
    o.school = e.school;
    switch (e.by) {
    case PrintBy::DateEntered:
        // Date Entered fills both forms of the range: receipts are selected by the keys, voids by
        // the days. Text that does not parse gives a null date instead of a refusal, so
        // checkEntries() must have passed first.
        o.start = ParseDate(e.startEntered).value_or(QDate());
        o.end = ParseDate(e.endEntered).value_or(QDate());
        o.startKey = startKey(o.start);
        o.endKey = endKey(o.end);
        break;
    case PrintBy::DateCredited:
        o.start = ParseDate(e.startCredited).value_or(QDate());
        o.end = ParseDate(e.endCredited).value_or(QDate());
        break;
    case PrintBy::ReceiptNumber:
        // Trimmed because the check accepts blanks around the number, while the comparison in the
        // statement would count them.
        o.startKey = e.startRecNum.trimmed();
        o.endKey = e.endRecNum.trimmed();
        break;
    }
    return o;
}

// ---------------------------------------------------------------- selections

void forEachReceipt(const Options& o, const std::function<void(const db::Row&)>& each)
{
    // The order names are matched exactly, and any other text sorts by receipt number. Recnum ends
    // each list so that rows of one bill or day keep a fixed order.
    const QString order = o.order == QLatin1String("BILL")   ? QStringLiteral("BillNo, SCBillNo, AdjNo, Recnum")
                          : o.order == QLatin1String("DATE") ? QStringLiteral("RDate, Recnum")
                                                             : QStringLiteral("Recnum");
    forEachIn(o.kind, true, range(o, QStringLiteral("RDate"), true), rowFilter(o), order, each);
}

void forEachVoid(const Options& o, const std::function<void(const db::Row&)>& each)
{
    QString order = QStringLiteral("Recnum");
    if (o.order == QLatin1String("BILL"))
        order = o.by == PrintBy::ReceiptNumber ? QStringLiteral("BillNo, AdjNo, Recnum") : QStringLiteral("BillNo, SCBillNo, AdjNo, Recnum");
    else if (o.order == QLatin1String("DATE"))
        order = QStringLiteral("VDate, Recnum");
    forEachIn(o.kind, false, voidRange(o), rowFilter(o), order, each);
}

std::vector<db::Row> selectReceipts(const Options& o)
{
    std::vector<db::Row> rows;
    forEachReceipt(o, [&rows](const db::Row& r) { rows.push_back(r); });
    return rows;
}

std::vector<db::Row> selectVoids(const Options& o)
{
    std::vector<db::Row> rows;
    forEachVoid(o, [&rows](const db::Row& r) { rows.push_back(r); });
    return rows;
}

// The row filter is not applied, so a listed receipt still finds its void when the void's check
// number or pay flags differ from what was asked.
std::optional<db::Row> voidWithinRange(const Options& o, const QString& recnum)
{
    const Where within = voidRange(o);
    // The receipt number goes in ahead of the range's values, matching the first question mark in
    // the statement.
    db::Params params{recnum};
    params.insert(params.end(), within.params.begin(), within.params.end());
    const auto found = db::selectOne(QStringLiteral("SELECT ") + columnsRead(o.kind, false) + QStringLiteral(" FROM ") + voidTable(o.kind) +
                                         QStringLiteral(" WHERE Recnum = ? AND ") + within.sql,
                                     params);
    if (found && !inRange(within, *found))
        return std::nullopt;
    return found;
}

std::optional<db::Row> receiptOfVoid(const Options& o, const QString& recnum)
{
    return db::selectOne(QStringLiteral("SELECT ") + columnsRead(o.kind, true) + QStringLiteral(" FROM ") + receiptTable(o.kind) +
                             QStringLiteral(" WHERE Recnum = ?"),
                         {recnum});
}

// ---------------------------------------------------------------- add rule

const std::vector<TaxColumnRef>& taxColumns(TaxKind kind)
{
    // Built once, on the first call, and kept for the life of the program, so callers may hold the
    // reference. The order fixed here is the index shared by the face, discount and penalty
    // vectors.
    static const std::vector<TaxColumnRef> realEstate = [] {
        std::vector<TaxColumnRef> out;
        for (const taxbill::TaxColumn& c : taxbill::kTaxColumns)
            out.push_back({QLatin1String(c.face), c.body});
        return out;
    }();
    // A per capita column's first letter names its body: CPerCapita, TOccupation, SPerCapita.
    static const std::vector<TaxColumnRef> perCapita = [] {
        std::vector<TaxColumnRef> out;
        // A face that starts with neither C nor T counts as a school column.
        for (const QString& face : db::perCapitaTaxColumns())
            out.push_back({face, face.startsWith(u'C') ? Body::County : face.startsWith(u'T') ? Body::Twp : Body::School});
        return out;
    }();
    return kind == TaxKind::RealEstate ? realEstate : perCapita;
}

Amounts::Amounts(TaxKind kind)
    : face(taxColumns(kind).size()), discount(taxColumns(kind).size()), penalty(taxColumns(kind).size())
{
}

static Money sum(const std::vector<Money>& values)
{
    Money total;
    for (Money m : values)
        total += m;
    return total;
}

Money Amounts::discounts() const { return sum(discount); }
Money Amounts::penalties() const { return sum(penalty); }
// Discounts are added, not subtracted: a face of 100.00 with a discount stored as -2.00 gives
// 98.00, so the sign in the record decides.
Money Amounts::totalDue() const { return sum(face) + discounts() + penalties(); }

Figures figures(TaxKind kind, const db::Row& row, const db::Row& receipt, bool county, bool school)
{
    Figures f(kind);
    const std::vector<TaxColumnRef>& columns = taxColumns(kind);
    for (size_t c = 0; c < columns.size(); ++c) {
        // The county box governs the municipal columns too; only school columns follow the school
        // box. Skipped columns keep their initial value, so every index still lines up with
        // taxColumns().
        if (!(columns[c].body == Body::School ? school : county))
            continue;
        f.face[c] = row.money(columns[c].face);
        f.discount[c] = row.money(QLatin1Char('D') + columns[c].face);
        f.penalty[c] = row.money(QLatin1Char('P') + columns[c].face);
    }
    // The overage goes whole to one side. If a receipt paid both county and school, a school-only
    // run leaves its overage and refund out, and a county-only run counts them; with both boxes
    // ticked they are counted once.
    const bool countySide = paidCountyOrMunicipality(receipt);
    if ((county && countySide) || (school && !countySide)) {
        f.overage = row.money("Overage");
        f.refund = row.money("Refund");
    }
    f.cash = row.text("Checknum").trimmed().toUpper() == QLatin1String("CASH");
    return f;
}

// The figures must be of the same kind as these totals, since the loop indexes them by this
// object's column count. Each row's total received goes whole into cash or into checks, so the two
// together equal totalReceived() of the totals.
void Totals::add(const Figures& f)
{
    for (size_t c = 0; c < face.size(); ++c) {
        face[c] += f.face[c];
        discount[c] += f.discount[c];
        penalty[c] += f.penalty[c];
    }
    overage += f.overage;
    refund += f.refund;
    (f.cash ? cash : checks) += f.totalReceived();
}

// ---------------------------------------------------------------- the run

namespace {

// Good for one run: the totals and both number sets only grow. It keeps references to the options
// and the sink, which must outlive it.
class Runner {
public:
    Runner(const Options& o, const std::function<void(const Item&)>& sink) : o(o), sink(sink), totals{Totals(o.kind), Totals(o.kind)} {}

    RunTotals run()
    {
        // The voids of the range, by receipt number: a listed receipt is looked
        // up among them only when it is one of them.
        const Where voids = voidRange(o);
        // Reads the range without the row filter, in line with voidWithinRange(), so that no void
        // the look-up would find is missed.
        db::forEach(QStringLiteral("SELECT Recnum FROM ") + voidTable(o.kind) + QStringLiteral(" WHERE ") + voids.sql, voids.params,
                    [this, &voids](const db::Row& v) {
                        if (inRange(voids, v))
                            voidedInRange.insert(v.text("Recnum"));
                    });
        heading(u'R');
        bool anyReceipt = false;
        forEachReceipt(o, [this, &anyReceipt](const db::Row& r) {
            // Set even for a receipt that leftOut() then drops, so a section whose receipts were
            // all dropped closes with a totals block and not with the not-found line.
            anyReceipt = true;
            receipt(r);
        });
        if (anyReceipt)
            closeSection(u'R');
        else
            notFound(u'R', kNoReceipts);
        // The kind must be passed again, as a default Totals is sized for real estate. The report
        // totals are left running.
        totals.section = Totals(o.kind);

        // The real-estate void section holds its heading back until a void
        // prints; the per capita one opens with it.
        bool anyVoid = false, voidHeading = false;
        forEachVoid(o, [&](const db::Row& v) {
            // Set before any skipping: voids already printed under their receipts still count as
            // found, so the not-found line stays away.
            anyVoid = true;
            if (o.kind == TaxKind::PerCapita && !voidHeading) {
                heading(u'V');
                voidHeading = true;
            }
            // This void already stands under its receipt; printing it here would count its line
            // twice and take its money off a total that never included the receipt.
            if (printedVoids.contains(v.text("Recnum")))
                return;
            const std::optional<db::Row> r = receiptOfVoid(o, v.text("Recnum"));
            // A void of a receipt left out (gone, or a mortgage posting the
            // collector leaves out) is left out with it.
            if (!r || leftOut(*r))
                return;
            if (!voidHeading) {
                heading(u'V');
                voidHeading = true;
            }
            Item row = item(Item::Kind::Row, u'V');
            row.lines.push_back(line(v, *r, true));
            count(1);
            // The void's amounts are added as stored, with no change of sign here.
            add(row.lines.back().figures);
            sink(row);
        });
        if (!anyVoid) {
            if (!o.noEmptyVoidPage) {
                heading(u'V');
                notFound(u'V', kNoVoids);
            }
        } else if (o.kind == TaxKind::PerCapita || totals.section.count > 0 || !o.noEmptyVoidPage) {
            closeSection(u'V');
        }

        // The summary takes the receipts' section letter, and its heading comes even when nothing
        // was found.
        heading(u'R');
        Item summary = item(Item::Kind::Summary, u'R');
        summary.totals = totals.report;
        sink(summary);
        return totals;
    }

private:
    Item item(Item::Kind kind, QChar section) const
    {
        Item i;
        i.kind = kind;
        i.section = section;
        return i;
    }
    void heading(QChar section) { sink(item(Item::Kind::Heading, section)); }
    void notFound(QChar section, const QString& text)
    {
        Item i = item(Item::Kind::NotFound, section);
        i.text = text;
        sink(i);
    }
    void closeSection(QChar section)
    {
        Item i = item(Item::Kind::SectionTotals, section);
        i.totals = totals.section;
        sink(i);
    }
    void count(int lines)
    {
        totals.section.count += lines;
        totals.report.count += lines;
    }
    void add(const Figures& f)
    {
        totals.section.add(f);
        totals.report.add(f);
    }
    bool leftOut(const db::Row& receipt) const
    {
        // The option is tested first, so MortgageCo is not read when it is off; the per capita
        // selections do not fetch that column.
        return o.leaveOutMortgage && receipt.text("MortgageCo").trimmed() == QLatin1String("M");
    }

    void receipt(const db::Row& r)
    {
        if (leftOut(r))
            return;
        Item row = item(Item::Kind::Row, u'R');
        row.lines.push_back(line(r, r, false));
        count(1);
        std::optional<db::Row> v;
        // The set saves a query for each receipt without a void; the look-up then brings the
        // void's full row.
        if (voidedInRange.contains(r.text("Recnum")))
            v = voidWithinRange(o, r.text("Recnum"));
        if (v) {
            // Voided within the range: printed with its void, and no money counted.
            row.lines.push_back(line(*v, r, true));
            // A voided pair counts two lines and no money: a 100.00 receipt voided within the
            // range raises the count by 2 and leaves the amounts alone. Both lines still carry
            // their figures for printing.
            count(1);
            // Must be noted before the void selection runs, which checks this set to avoid a
            // second printing.
            printedVoids.insert(r.text("Recnum"));
        } else {
            add(row.lines.back().figures);
        }
        sink(row);
    }

    Line line(const db::Row& row, const db::Row& receipt, bool isVoid) const
    {
        Line l;
        l.isVoid = isVoid;
        // The row's own flags decide which bill numbers show, whereas the receipt's flags decide
        // where the overage belongs.
        if (paidCountyOrMunicipality(row))
            l.billNo = row.text("BillNo").trimmed();
        if (isSet(row.text("SPayFlag")))
            l.scBillNo = row.text("SCBillNo").trimmed();
        l.control = row.text("Control").trimmed();
        l.name = row.text("Name");
        l.map = row.text("Map");
        l.recnum = row.text("Recnum");
        // A real-estate void line shows the check number of its receipt.
        l.checknum = isVoid && o.kind == TaxKind::RealEstate ? receipt.text("Checknum") : row.text("Checknum");
        // Cash or check is judged from the row's own Checknum, even on a real-estate void line
        // that shows the receipt's number.
        l.figures = figures(o.kind, row, receipt, o.county, o.school);
        return l;
    }

    const Options& o;
    const std::function<void(const Item&)>& sink;
    RunTotals totals;
    QSet<QString> voidedInRange, printedVoids;
};

} // namespace

// The Runner is a temporary that lives until run() returns, so the references it holds stay valid
// throughout.
RunTotals run(const Options& o, const std::function<void(const Item&)>& sink) { return Runner(o, sink).run(); }

std::vector<Item> runItems(const Options& o, RunTotals* totals)
{
    std::vector<Item> items;
    // The totals are copied out only after the run ends; if it throws, the caller's totals stay as
    // they were. A null pointer means they are not wanted.
    const RunTotals t = run(o, [&items](const Item& i) { items.push_back(i); });
    if (totals)
        *totals = t;
    return items;
}

} // namespace reports::deposit
