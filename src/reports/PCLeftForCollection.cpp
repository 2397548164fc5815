/*
 * Finds the per-capita bills still owing to one side, county with municipality or school, and
 * prints them with their district totals. validatePCLfc comes first: it leaves one side ticked and
 * the typed dates readable, which pcLeftForCollection and cutOff count on. The query picks
 * candidates, pcBodyDueOf decides for each body, and a bill that passes becomes an entry and a
 * share of the totals, which drawPCLeftForCollection prints. pcBodyDue and pcLfcEntry lay a single
 * bill out in the run's column lists, so they go through the same rules.
 */
#include "reports/PCLeftForCollection.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "db/CurrentRowSets.h"
#include "db/CurrentValues.h"
#include "reports/BillColumns.h"
#include "reports/CollectionPages.h"
#include "reports/ReportPages.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace reports {

using namespace collection;
using printing::PageSurface;

static const QString kEnterInterimDate = QStringLiteral("Enter Interim Date");

std::optional<LfcStop> validatePCLfc(PCLfcInput& in)
{
    // Equal means both or neither: exactly one side has to be ticked, and pcLeftForCollection
    // later picks the side by printSchool alone.
    if (in.printCounty == in.printSchool)
        return LfcStop{QStringLiteral("Either Print County/Municipal or Print School must be checked"), kLeftForCollectionTitle};
    struct Pair {
        QString *date, *year;
        const char *bothText, *invalidText;
    };
    const Pair pairs[] = {
        {&in.ctIntDate, &in.ctTaxYear, "County Interim Date and Tax Year must both be specified", "Invalid County Interim Date."},
        {&in.scIntDate, &in.scTaxYear,
         "School Interim Date and Tax Year must both be specified in order to record an interim tax.", "Invalid School Interim Date."},
    };
    for (const Pair& p : pairs) {
        // Date and year go together: both blank means no cut-off for the side, one of them alone
        // is refused. Both sides are checked, also the one that is not printed, so a lone school
        // year stops a county report.
        const bool date = !p.date->trimmed().isEmpty(), year = !p.year->trimmed().isEmpty();
        if (!date && !year)
            continue;
        if (!date || !year)
            return LfcStop{QLatin1String(p.bothText), kEnterInterimDate};
        if (!ParseDate(*p.date))
            return LfcStop{QLatin1String(p.invalidText), kEnterInterimDate};
    }
    // Rewrites the dates in FormatDate's form after both pairs have passed, so a refused input
    // goes back unchanged. The result of ParseDate can be used unchecked because each date that is
    // not blank was parsed in the loop above.
    for (const Pair& p : pairs)
        if (!p.date->trimmed().isEmpty())
            *p.date = FormatDate(*ParseDate(*p.date));
    return std::nullopt;
}

// The six columns stand in pairs: county 0 and 1, municipality 2 and 3, school 4 and 5.
// bodyOfColumn is the way back, and the two must change together.
static int firstPCColumn(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 2 : 4; }

// The columns a bill's current version is read with (an adjustment row besides
// says whether it exonerates), its address's, and the master's: its own
// version and address while neither was changed, read with their columns
// first, then the flags and keys.
static QStringList pcLfcVersionColumns(bool adjustment)
{
    QStringList columns;
    for (const char* c : kPCLfcColumns)
        columns << QLatin1String(c) << QStringLiteral("P") + QLatin1String(c);
    for (const char* c : {"OccuValue", "CTIntDate", "CTTaxYear", "SCIntDate", "SCTaxYear"})
        columns << QLatin1String(c);
    if (adjustment) {
        columns << QStringLiteral("ExonFlag");
        for (Body b : kBodies)
            columns << QString(bodyLetter(b)) + QStringLiteral("Flag");
    }
    return columns;
}

static QStringList pcLfcAddressColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("Addr1"), QStringLiteral("Addr2"), QStringLiteral("City"),
            QStringLiteral("State"), QStringLiteral("ZipCode"), QStringLiteral("ZipCode2")};
}

static QStringList pcLfcMasterColumns()
{
    QStringList columns = pcLfcVersionColumns(false) + pcLfcAddressColumns();
    for (const char* c : {"Control", "District", "BillNo", "SCBillNo", "AdjFlag", "CAddrFlag"})
        columns << QLatin1String(c);
    for (Body b : kBodies)
        columns << payFlagColumn(b);
    return columns;
}

namespace {

// The run's lists and where the rules read each column of them, found once
// (see LfcColumns).
struct PCLfcColumns {
    // Has to be declared before address and master below: they are initialised from it, and
    // members are initialised in the order they are declared.
    db::CurrentRowSets::Layout layout{pcLfcMasterColumns(), pcLfcVersionColumns(true), pcLfcAddressColumns()};
    // Of the version's list: each tax column's face and penalty-period amount,
    // the dates and years of the interim cut-off (county, school), and the
    // exoneration flags of an adjustment row (per body).
    std::array<int, 6> face{}, penalty{};
    int occuValue, exonFlag;
    std::array<int, 2> intDate{}, taxYear{};
    std::array<int, kBodyCount> bodyFlag{};
    AddressPlaces address{layout.address};
    MasterPlaces master{layout.master};

    PCLfcColumns()
    {
        const auto in = [](const db::ColumnValues::Places& list, const QString& column) { return db::ColumnValues::placeIn(list, column); };
        const db::ColumnValues::Places& v = layout.version;
        for (int c = 0; c < 6; ++c) {
            face[c] = in(v, QLatin1String(kPCLfcColumns[c]));
            penalty[c] = in(v, QStringLiteral("P") + QLatin1String(kPCLfcColumns[c]));
        }
        occuValue = in(v, QStringLiteral("OccuValue"));
        exonFlag = in(v, QStringLiteral("ExonFlag"));
        // Slot 0 is the county side and 1 the school side, so cutOff can index with its bool:
        // false reads CTIntDate and true SCIntDate.
        intDate = {in(v, QStringLiteral("CTIntDate")), in(v, QStringLiteral("SCIntDate"))};
        taxYear = {in(v, QStringLiteral("CTTaxYear")), in(v, QStringLiteral("SCTaxYear"))};
        for (Body b : kBodies)
            bodyFlag[LfcTotals::bodyIndex(b)] = in(v, QString(bodyLetter(b)) + QStringLiteral("Flag"));
    }
};

const PCLfcColumns& pcLfcColumns()
{
    static const PCLfcColumns columns;
    return columns;
}

// A bill read alone, in the order of the run's lists.
struct PCLfcRows {
    QVariantList master, version, address;
    PCLfcRows(const db::Row& m, const db::Row& v, const db::Row& a)
        : master(db::ColumnValues::valuesOf(m, pcLfcColumns().layout.masterColumns)),
          version(db::ColumnValues::valuesOf(v, pcLfcColumns().layout.versionColumns)),
          address(db::ColumnValues::valuesOf(a, pcLfcColumns().layout.addressColumns))
    {
    }
    db::ColumnValues masterRow() const { return {master, pcLfcColumns().layout.master}; }
    db::ColumnValues versionRow() const { return {version, pcLfcColumns().layout.version}; }
    db::ColumnValues addressRow() const { return {address, pcLfcColumns().layout.address}; }
};

} // namespace

// A bill's six tax columns (kPCLfcColumns order) as the run reads them, each
// once: every face for the due test of each body, and the penalty-period
// amounts of the bodies due, which the entry and the totals both read.
using PCAmounts = std::array<Money, 6>;

static PCAmounts pcFaces(const db::ColumnValues& version)
{
    const PCLfcColumns& at = pcLfcColumns();
    PCAmounts faces;
    for (int c = 0; c < 6; ++c)
        faces[c] = version.money(at.face[c]);
    return faces;
}

static Money pcFace(const PCAmounts& faces, Body b) { return faces[firstPCColumn(b)] + faces[firstPCColumn(b) + 1]; }

// The rules read a bill as the run's rows, by the places of its lists;
// adjusted: the version is an adjustment row (only those say whether they exonerate).
static bool pcBodyDueOf(const db::ColumnValues& master, const db::ColumnValues& version, const PCAmounts& faces, bool adjusted,
                        Body b)
{
    const PCLfcColumns& at = pcLfcColumns();
    const int i = LfcTotals::bodyIndex(b);
    // Any mark in the pay flag takes the body off the list, and so does a face that adds up to
    // zero or less.
    if (!master.isBlank(at.master.payFlag[i]) || !(pcFace(faces, b) > Money()))
        return false;
    // The last adjustment exonerated this body: nothing of it is due.
    const bool exonerated = adjusted && version.isFlag(at.exonFlag, 'E') && version.isFlag(at.bodyFlag[i], 'A');
    // Both flags have to agree: ExonFlag 'E' on the adjustment and 'A' on the body's own flag, so
    // an exoneration of the school leaves the county due. adjusted is tested first because the
    // master's column list has none of these flags.
    return !exonerated;
}

bool pcBodyDue(const db::Row& master, const db::Row& version, Body b)
{
    // The due test reads no address, so an empty row is passed. A version with an ExonFlag column
    // counts as an adjustment row here.
    const PCLfcRows rows(master, version, {});
    return pcBodyDueOf(rows.masterRow(), rows.versionRow(), pcFaces(rows.versionRow()), version.has(QStringLiteral("ExonFlag")), b);
}

int PCLfcEntry::rows() const
{
    // Three rows are the least: bill number, name and first address line. A filled address[1] asks
    // for four and a filled address[2] for five, even with address[1] blank; more tax lines than
    // that stretch the entry further. The one added is the closing empty row: address[2] filled
    // and two tax lines give 5 + 1 = 6, six tax lines give 7.
    const int taxLines = int(lines.size());
    int rows = 3;
    if (!address[1].trimmed().isEmpty() || taxLines >= 4)
        rows = 4;
    if (!address[2].trimmed().isEmpty() || taxLines >= 5)
        rows = 5;
    return std::max(rows, taxLines) + 1;
}

static QString municipalWord(const QString& btFlag)
{
    return btFlag == QStringLiteral("C") ? QStringLiteral("City") : btFlag == QStringLiteral("B") ? QStringLiteral("Boro") : QStringLiteral("Twp");
}

static QString columnLabel(const QString& btFlag, int c)
{
    // The pair gives the body and the even or odd place the tax: column 3 with flag B is "Boro
    // Occ".
    const QString body = c < 2 ? QStringLiteral("County") : c < 4 ? municipalWord(btFlag) : QStringLiteral("School");
    return body + (c % 2 == 0 ? QStringLiteral(" P/C") : QStringLiteral(" Occ"));
}

static Body bodyOfColumn(int c) { return c < 2 ? Body::County : c < 4 ? Body::Twp : Body::School; }

// The due test of each body (LfcTotals::bodyIndex order).
using BodiesDue = std::array<bool, kBodyCount>;
static BodiesDue pcBodiesDue(const db::ColumnValues& master, const db::ColumnValues& version, const PCAmounts& faces, bool adjusted)
{
    BodiesDue due{};
    for (Body b : kBodies)
        due[LfcTotals::bodyIndex(b)] = pcBodyDueOf(master, version, faces, adjusted, b);
    return due;
}

// The penalty-period amounts of the bodies due (zero for the others).
static PCAmounts pcPenalties(const db::ColumnValues& version, const BodiesDue& due)
{
    const PCLfcColumns& at = pcLfcColumns();
    // These are the full penalty-period amounts, not the add-ons; the callers take the face off. A
    // body not due stays at zero, so a caller has to check due before subtracting, or it would get
    // the face as a negative add-on.
    PCAmounts penalties{};
    for (int c = 0; c < 6; ++c)
        if (due[LfcTotals::bodyIndex(bodyOfColumn(c))])
            penalties[c] = version.money(at.penalty[c]);
    return penalties;
}

// The labels of the six tax columns (kPCLfcColumns order).
using ColumnLabels = std::array<QString, 6>;
static ColumnLabels columnLabels(const QString& btFlag)
{
    ColumnLabels labels;
    for (int c = 0; c < 6; ++c)
        labels[c] = columnLabel(btFlag, c);
    return labels;
}

static PCLfcEntry pcLfcEntryOf(bool printCounty, bool printSchool, const ColumnLabels& labels, const db::ColumnValues& master,
                               const db::ColumnValues& version, const PCAmounts& faces, const PCAmounts& penalties,
                               const BodiesDue& due, const db::ColumnValues& address)
{
    const PCLfcColumns& at = pcLfcColumns();
    PCLfcEntry e;
    // One CT number serves the county and the municipality, so either of them due shows it. With
    // both sides ticked and due the text reads "CT - 1234  SC - 5678"; the two spaces keep the
    // numbers apart.
    if (printCounty && (due[0] || due[1]))
        e.billText = QLatin1String("CT - ") % master.text(at.master.billNo).trimmed() % QLatin1String("  ");
    if (printSchool && due[2])
        e.billText += QLatin1String("SC - ") % master.text(at.master.scBillNo).trimmed();
    e.districtControl = master.text(at.master.district) % QLatin1Char('-') % master.text(at.master.control);
    e.name = address.text(at.address.name);
    e.citySlot = int(at.address.fill(e.address, e.city, address));
    static const QString occupationMask = QString::fromLatin1(mask::Whole11);
    const double occupation = version.number(at.occuValue);
    const auto whole = wholeNumber(occupation);
    e.occupationValue = whole ? FormatNumber(std::int64_t(*whole), occupationMask) : FormatNumber(occupation, occupationMask);
    for (int c = 0; c < 6; ++c) {
        const Body b = bodyOfColumn(c);
        if (!(b == Body::School ? printSchool : printCounty) || !due[LfcTotals::bodyIndex(b)] || !(faces[c] > Money()))
            continue;
        // A face of 10.00 with a penalty-period amount of 11.00 gives an add-on of 1.00.
        e.lines.push_back({labels[c], faces[c], penalties[c] - faces[c]});
    }
    return e;
}

PCLfcEntry pcLfcEntry(bool printCounty, bool printSchool, const QString& btFlag, const db::Row& master, const db::Row& version,
                      const db::Row& address)
{
    const PCLfcRows rows(master, version, address);
    const PCAmounts faces = pcFaces(rows.versionRow());
    const BodiesDue due = pcBodiesDue(rows.masterRow(), rows.versionRow(), faces, version.has(QStringLiteral("ExonFlag")));
    return pcLfcEntryOf(printCounty, printSchool, columnLabels(btFlag), rows.masterRow(), rows.versionRow(), faces,
                        pcPenalties(rows.versionRow(), due), due, rows.addressRow());
}

Money PCLfcTotals::bodyFace(Body b) const { return face[firstPCColumn(b)] + face[firstPCColumn(b) + 1]; }
Money PCLfcTotals::bodyAddOn(Body b) const { return addOn[firstPCColumn(b)] + addOn[firstPCColumn(b) + 1]; }

// Skipped by the typed interim cut-off of the side: an interim bill dated on
// or after the typed date, or of the typed tax year or a later one.
static bool cutOff(const db::ColumnValues& version, const QString& typedDate, const QString& typedYear, bool school)
{
    if (typedDate.trimmed().isEmpty())
        return false;
    const PCLfcColumns& at = pcLfcColumns();
    const int dateCol = at.intDate[school];
    // A bill without an interim date for this side is not an interim bill and stays, whatever its
    // tax year.
    if (version.isNull(dateCol) || version.isBlank(dateCol))
        return false;
    const QDate interim = version.date(dateCol);
    // Either test is enough. A bill dated on the typed day is skipped; one dated the day before is
    // skipped too when its tax year is 2022 and the typed year 2022 or 2021. An invalid date
    // leaves the year, compared as text, to decide. typedDate must have passed validatePCLfc,
    // since the result of ParseDate is used unchecked.
    return (interim.isValid() && interim >= *ParseDate(typedDate)) || version.text(at.taxYear[school]) >= typedYear;
}

std::variant<PCLfcReport, LfcStop> pcLeftForCollection(const PCLfcInput& in, const PCLfcSettings& settings,
                                                        const BillProgress& progress)
{
    const bool school = in.printSchool;
    // Takes the value of the joined current version where there is one and the master's otherwise,
    // so the query weighs the amounts of an adjusted bill as they stand after the adjustment.
    auto current = [](const char* col) { return QStringLiteral("coalesce(a.%1, m.%1)").arg(QLatin1String(col)); };
    auto bodySum = [&](Body b) {
        const int c = firstPCColumn(b);
        return QStringLiteral("%1 + %2 > 0").arg(current(kPCLfcColumns[c]), current(kPCLfcColumns[c + 1]));
    };
    // A first sieve, looser than the due test: for the county side it asks for a blank flag of
    // either body and an amount of either body. A bill with a blank CPayFlag but no county tax,
    // whose municipal tax has its flag set, comes through here and is dropped by pcBodiesDue in
    // the walk.
    const QString flags = school ? QStringLiteral("trim(coalesce(m.SPayFlag, '')) = ''")
                                 : QStringLiteral("(trim(coalesce(m.CPayFlag, '')) = '' OR trim(coalesce(m.TPayFlag, '')) = '')");
    const QString amounts = school ? bodySum(Body::School) : QStringLiteral("(%1 OR %2)").arg(bodySum(Body::County), bodySum(Body::Twp));
    const QString billNo = school ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo");
    const PCLfcColumns& at = pcLfcColumns();
    // The selected columns follow layout.masterColumns, because the walk reads the row by place
    // and not by name. Bills without a number for the side are left out. The sorting here is the
    // final one for the order "BILL".
    const QString sql = QStringLiteral("SELECT m.%1 FROM PCMaster m %2 WHERE %3 AND trim(coalesce(m.%4, '')) <> '' AND %5 ORDER BY m.%4")
                            .arg(at.layout.masterColumns.join(QStringLiteral(", m.")),
                                 db::currentVersionJoin(TaxKind::PerCapita, QStringLiteral("m"), QStringLiteral("a")), flags, billNo,
                                 amounts);
    // The name order's keys, one an entry, read only for that order.
    const bool nameOrder = in.order != QStringLiteral("BILL");
    // Any order but "BILL" is sorted by these keys.
    struct SortKey {
        QString name, control;
    };
    std::vector<SortKey> keys;
    PCLfcReport report;
    const ColumnLabels labels = columnLabels(settings.twpboro.text("BTFlag"));
    // A bill that stops the run throws its stop out of the walk.
    try {
        forEachCurrentBill(TaxKind::PerCapita, sql, at.layout, progress, [&](const db::ColumnValues& master, const CurrentBillValues& rows) {
            const db::ColumnValues &v = rows.version, &address = rows.address;
            const PCAmounts faces = pcFaces(v);
            const BodiesDue bodies = pcBodiesDue(master, v, faces, rows.adjusted);
            const bool listedForSide = school ? bodies[LfcTotals::bodyIndex(Body::School)]
                                              : bodies[LfcTotals::bodyIndex(Body::County)] || bodies[LfcTotals::bodyIndex(Body::Twp)];
            if (!listedForSide)
                return;
            if (school ? cutOff(v, in.scIntDate, in.scTaxYear, true) : cutOff(v, in.ctIntDate, in.ctTaxYear, false))
                return;
            const PCAmounts penalties = pcPenalties(v, bodies);
            report.entries.push_back(pcLfcEntryOf(in.printCounty, in.printSchool, labels, master, v, faces, penalties, bodies, address));
            // Pushed right after its entry: keys[i] has to belong to entries[i] for the sort
            // below.
            if (nameOrder)
                keys.push_back({address.text(at.address.name).toUpper(), master.text(at.master.control)});
            ++report.totals.bills;
            for (int c = 0; c < 6; ++c) {
                // Adds each body due, also one of the side not printed: a school run sums the
                // county tax still open on its listed bills, and the totals lines leave it out by
                // sideTicked.
                if (!bodies[LfcTotals::bodyIndex(bodyOfColumn(c))])
                    continue;
                report.totals.face[c] += faces[c];
                report.totals.addOn[c] += penalties[c] - faces[c];
            }
        });
    } catch (const LfcStop& stop) {
        return stop;
    }
    // Name order: each bill by its own current name, then its control number.
    if (nameOrder) {
        // Sorts places and not the entries, so the keys stay unmoved while they are compared.
        // Names SMITH, ADAMS, SMITH with controls 20, 05, 10 give the order 1, 2, 0. The stable
        // sort keeps bills with equal name and control in the bill-number order of the query.
        std::vector<int> order(report.entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
            return std::tie(keys[a].name, keys[a].control) < std::tie(keys[b].name, keys[b].control);
        });
        std::vector<PCLfcEntry> sorted;
        sorted.reserve(order.size());
        for (int i : order)
            sorted.push_back(std::move(report.entries[i]));
        report.entries = std::move(sorted);
    }
    return report;
}

// ---------------------------------------------------------------- pages

PCLfcPages pcLfcPages(const PCLfcInput& in, const PCLfcSettings& settings, const QDate& today)
{
    PCLfcPages p;
    p.district = settings.twpboro.text("District");
    p.twpboro = settings.twpboro.text("Twpboro");
    p.btFlag = settings.twpboro.text("BTFlag");
    p.line1 = settings.millfile.text("Line1");
    p.taxYear = settings.millfile.text("TaxYear");
    p.county = settings.county.text("County");
    p.order = in.order;
    p.today = today;
    p.printCounty = in.printCounty;
    p.printSchool = in.printSchool;
    return p;
}

void printPCLfcHeading(PageSurface& s, const PCLfcPages& p)
{
    printHeadingTop(s, p.district + QLatin1Char(' ') + p.twpboro, p.line1, p.today,
                    {p.county.toUpper(), QStringLiteral("PER CAPITA"), QStringLiteral("LEFT FOR COLLECTION REPORT FOR TAX YEAR ") + p.taxYear});
    s.setFontSize(8);
    s.printLine();
    printOrderLine(s, p.order);
    s.setFontSize(8);
    printRule(s);
    printAt(s, 500, QStringLiteral("Bill Number"), false);
    printAt(s, 6500, QStringLiteral("P/C"), false);
    printRightTo(s, 9000, QStringLiteral("Unpaid"), false);
    printRightTo(s, 10000, QStringLiteral("Unpaid"));
    printAt(s, 500, QStringLiteral("Name and Address"), false);
    printAt(s, 3500, QStringLiteral("Control Number"), false);
    printAt(s, 6500, QStringLiteral("Tax"), false);
    printRightTo(s, 9000, QStringLiteral("Face"), false);
    printRightTo(s, 10000, QStringLiteral("Penalty"), false);
    printRightTo(s, 11000, QStringLiteral("Total"));
    printRule(s);
}

void printPCLfcEntry(PageSurface& s, const PCLfcEntry& e)
{
    // The closing empty row that rows() counts is printed after the loop. Each pass must close its
    // row once, because drawPCLeftForCollection reserves height by that count.
    const int rows = e.rows() - 1;
    for (int row = 1; row <= rows; ++row) {
        // Each text is cut to the room before the next column: the control
        // number's at 3500, the tax lines' at 6250.
        if (row == 1) {
            printNumbersBefore(s, 500, 3500, e.billText);
            printBefore(s, 3500, 6250, e.districtControl);
        } else if (row == 2) {
            printBefore(s, 500, 6250, e.name);
        } else if (row <= 5) {
            // Rows 3 to 5 take address slots 0 to 2. Nothing stands at 3500 below row 1, so the
            // text may run up to the tax lines at 6250.
            printAddressLine(s, e, row - 3, 6250);
        }
        const bool hasLine = row <= int(e.lines.size());
        if (row == 1 || hasLine) {
            printAt(s, 6250, hasLine ? e.lines[row - 1].label : QString(), false);
            // Row 1 shows the occupation value even when the bill has no tax line; the value then
            // closes the row itself. With a tax line the row stays open for the amounts, which
            // close it.
            printRightTo(s, 8000, e.occupationValue, !hasLine);
            if (hasLine)
                printAmounts(s, e.lines[row - 1].face, e.lines[row - 1].addOn);
        } else {
            s.printLine();
        }
    }
    s.printLine();
}

static bool sideTicked(const PCLfcPages& p, Body b) { return b == Body::School ? p.printSchool : p.printCounty; }

void printPCLfcDistrictTotals(PageSurface& s, const PCLfcPages& p, const PCLfcTotals& t)
{
    s.printLine();
    printAt(s, 500, QStringLiteral("District Totals: ") + QString::number(t.bills), false);
    for (int c = 0; c < 6; ++c) {
        if (!(t.face[c] > Money()) || !sideTicked(p, bodyOfColumn(c)))
            continue;
        printAt(s, 6250, columnLabel(p.btFlag, c), false);
        printAmounts(s, t.face[c], t.addOn[c]);
    }
}

void printPCLfcPageTotals(PageSurface& s, const PCLfcPages& p, const PCLfcTotals& t)
{
    s.moveTo(500, 14000);
    printRule(s);
    s.printLine();
    printAt(s, 500, QStringLiteral("Page Totals: ") + QString::number(t.bills), false);
    for (Body b : kBodies) {
        if (!(t.bodyFace(b) > Money()) || !sideTicked(p, b))
            continue;
        printAt(s, 6250, columnLabel(p.btFlag, firstPCColumn(b)), false);
        printAmounts(s, t.bodyFace(b), t.bodyAddOn(b));
    }
}

void drawPCLeftForCollection(PageSurface& s, const PCLfcPages& p, const PCLfcReport& report)
{
    setUpLetter(s, 8);
    // A height set in p goes before the surface's own; pcLfcPages sets neither.
    const double sheet = p.sheetHeight.value_or(s.pageHeight()), printable = p.printableHeight.value_or(s.scaleHeight());
    auto heading = [&](PageSurface& surface) { printPCLfcHeading(surface, p); };
    ReportPages pages(s, roomForSheetLess(printable, sheet, 3000), heading);
    pages.setPrintableHeight(printable);
    pages.start();
    for (const PCLfcEntry& e : report.entries) {
        pages.beforeBlock(e.rows() * s.textHeight());
        printPCLfcEntry(s, e);
    }
    // The totals page comes also when no bill is listed. newPage is called here directly and not
    // through pages, so the heading is printed by hand.
    s.newPage();
    heading(s);
    printPCLfcDistrictTotals(s, p, report.totals);
}

} // namespace reports
