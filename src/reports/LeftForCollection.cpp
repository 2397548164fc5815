/*
 * Works out what unpaid real-estate bills still owe and turns them into report entries and totals.
 * readLfcSettings gathers the district's rows, time frames and labels once; leftForCollection then
 * walks TCMaster, finds each bill's current version and address, has billDueOf compute the
 * amounts, adds them to the totals and lets lfcEntryOf build the printed texts. Columns are read
 * by places looked up once in LfcColumns, so values must be in the order of its lists. billDue,
 * lfcEntry and currentRows serve callers holding single rows. A bill that cannot be worked out
 * stops the whole run, and an LfcStop is returned instead of a report.
 */
#include "reports/LeftForCollection.h"

#include "core/Procedures.h"
#include "db/CurrentRowSets.h"
#include "db/CurrentValues.h"
#include "db/IndexOrder.h"
#include "reports/BillColumns.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/TaxColumns.h"

#include <algorithm>
#include <optional>

namespace reports {

using taxbill::kTaxColumns;

// An empty report type gives None, and any text other than the county and school types counts as
// Municipal, so a new type needs its own test before the last line.
LfcBody LfcChoice::body() const
{
    if (reportType == QStringLiteral("County RE"))
        return LfcBody::County;
    if (reportType == kSchoolReportType)
        return LfcBody::School;
    return reportType.isEmpty() ? LfcBody::None : LfcBody::Municipal;
}

// Any flag other than C or B, a blank one included, gets the township label.
QString municipalTaxLabel(const QString& btFlag)
{
    return btFlag == QStringLiteral("C") ? QStringLiteral("City R/E")
           : btFlag == QStringLiteral("B") ? QStringLiteral("Boro R/E")
                                           : QStringLiteral("Twp R/E");
}

// On failure the result is nullopt and *missing names what was not found, ready for
// missingRowText. It is written without a test, so the pointer must not be null; on success it is
// left alone.
std::optional<LfcSettings> readLfcSettings(QString* missing)
{
    QString what;
    const auto in = taxbill::Installation::load(&what);
    if (!in) {
        *missing = what;
        return std::nullopt;
    }
    LfcSettings s;
    s.district = in->districtRow();
    s.twpboro = in->twpboro();
    s.millfile = in->millfile();
    for (Body b : kBodies)
        s.frames[LfcTotals::bodyIndex(b)] = in->frame(b);
    const auto county = db::selectOne(QStringLiteral("SELECT * FROM tbl_County"));
    if (!county) {
        *missing = QStringLiteral("tbl_County");
        return std::nullopt;
    }
    s.county = *county;
    const auto specials = db::select(QStringLiteral("SELECT * FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                     {s.twpboro.text("District"), s.twpboro.text("Ward")});
    // There are always five names, in TaxKey order, each cut or padded to ten characters: an
    // eight-letter name gets two blanks and an absent one is ten blanks. Their position matters,
    // since lfcEntryOf pairs name k - 1 with municipal column k.
    for (int k = 0; k < 5; ++k)
        s.specialNames[k] = k < int(specials.size()) ? ProperCase(specials[k].text("Desc1")).left(10).leftJustified(10)
                                                     : QString(10, u' ');
    return s;
}

// "tbl_County" becomes "tbl_County row"; a name that already ends in " row" is kept, so the word
// is not doubled.
QString missingRowText(const QString& missing)
{
    const QString row = missing.endsWith(QStringLiteral(" row")) ? missing : missing + QStringLiteral(" row");
    return QStringLiteral("Nothing was printed: the %1 is missing from the tax database.").arg(row);
}

// ---------------------------------------------------------------- the columns

// The columns a bill's current version is read with, and its address: what
// the rules and the entry read of them.
static QStringList lfcVersionColumns()
{
    QStringList columns;
    for (const auto& col : kTaxColumns)
        columns << QLatin1String(col.face) << taxbill::penaltyColumn(col.face);
    return columns << QStringLiteral("AssLand") << QStringLiteral("AssImpr");
}

static QStringList lfcAddressColumns()
{
    return {QStringLiteral("Name"), QStringLiteral("CoOwner"), QStringLiteral("Addr1"),   QStringLiteral("Addr2"),
            QStringLiteral("City"), QStringLiteral("State"),   QStringLiteral("ZipCode"), QStringLiteral("ZipCode2")};
}

// The master is its own version and address while neither was changed, so
// it is read with their columns first, then the flags and keys the look-ups
// and the unpaid test read, and the entry's own.
static QStringList lfcMasterColumns()
{
    QStringList columns = lfcVersionColumns() + lfcAddressColumns();
    for (const char* c : {"Control", "District", "Ward", "BillNo", "SCBillNo", "Map", "AdjFlag", "CAddrFlag", "Desc1", "Desc2", "Desc3"})
        columns << QLatin1String(c);
    columns << payFlagColumns();
    // The lists joined here may name a column more than once; each is to be selected a single
    // time. The SELECT and the places are both built from this list.
    columns.removeDuplicates();
    return columns;
}

namespace {

// The run's lists and where the rules read each column of them, found once:
// a bill is read column by column for every body, and finding each column by
// its name cost more than reading it.
struct LfcColumns {
    // This must stay the first member: members are initialised in the order they are declared, and
    // the places below are looked up in its lists.
    db::CurrentRowSets::Layout layout{lfcMasterColumns(), lfcVersionColumns(), lfcAddressColumns()};
    // Of the version's list.
    TaxColumnPlaces tax{layout.version};
    int assLand, assImpr;
    AddressPlaces address{layout.address};
    MasterPlaces master{layout.master};
    std::array<int, 3> description{};
    // Per body (LfcTotals::bodyIndex) and time frame (early, late).
    std::array<std::array<db::UnpaidFlagPlaces, 2>, kBodyCount> unpaid{};

    LfcColumns()
    {
        const auto in = [](const db::ColumnValues::Places& list, const QString& column) { return db::ColumnValues::placeIn(list, column); };
        assLand = in(layout.version, QStringLiteral("AssLand"));
        assImpr = in(layout.version, QStringLiteral("AssImpr"));
        const db::ColumnValues::Places& m = layout.master;
        for (int k = 0; k < 3; ++k)
            description[k] = in(m, QStringLiteral("Desc%1").arg(k + 1));
        // The second index is a bool used as a number, 0 for the early frame and 1 for the late
        // one; billDueOf picks its flags with the same test.
        for (Body b : kBodies)
            for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late})
                unpaid[LfcTotals::bodyIndex(b)][f == TimeFrame::Late] = db::unpaidFlagPlaces(m, b, f);
    }
};

const LfcColumns& lfcColumns()
{
    // Built at the first call and constant afterwards, so the column lookups are made once however
    // many bills are read.
    static const LfcColumns columns;
    return columns;
}

// A row read alone, in the order of a list of the run.
struct ListedValues {
    // The values must be declared before the row, which is constructed from them.
    QVariantList values;
    db::ColumnValues row;
    ListedValues(const db::Row& r, const QStringList& columns, const db::ColumnValues::Places& places)
        : values(db::ColumnValues::valuesOf(r, columns)), row(values, places)
    {
    }
};

} // namespace

// ---------------------------------------------------------------- what a bill owes

// A bill's current faces (kTaxColumns order), read once: the zero test, the
// rules and the bill text each add up a body's.
using Faces = std::array<Money, taxbill::kTaxColumnCount>;
static Money faceSum(const Faces& faces, Body b)
{
    Money sum;
    for (int c = taxbill::firstColumn(b); c < taxbill::firstColumn(b) + taxbill::columnCount(b); ++c)
        sum += faces[c];
    return sum;
}

// The rules read a bill as the run's rows, by the places of its lists.
static std::variant<BillDue, MissingSplit> billDueOf(const db::ColumnValues& master, const db::ColumnValues& version,
                                                      const Faces& faces, const std::array<TimeFrame, kBodyCount>& frames)
{
    const LfcColumns& at = lfcColumns();
    BillDue due;
    // Each body takes one of three ways: a blank pay flag owes the full current amounts, a flag
    // that isBodyUnpaid accepts owes its open installments, and any other owes nothing and keeps
    // its zeros.
    for (Body b : kBodies) {
        const int i = LfcTotals::bodyIndex(b);
        const TimeFrame frame = frames[i];
        const db::UnpaidFlagPlaces& flags = at.unpaid[i][frame == TimeFrame::Late];
        const int first = taxbill::firstColumn(b), last = first + taxbill::columnCount(b);
        // A blank pay flag is unpaid by itself; only another is read for its installments.
        if (master.isBlank(flags.payFlag)) {
            // A body billed at zero or less owes nothing, though the bill may be listed.
            if (faceSum(faces, b) <= Money())
                continue;
            due.unpaid[i] = true;
            // The add-on is the penalty column less the face, not the penalty amount itself: a
            // face of 100.00 with 110.00 in the penalty column gives 10.00.
            for (int c = first; c < last; ++c) {
                due.face[c] = faces[c];
                due.addOn[c] = version.money(at.tax.penalty[c]) - faces[c];
            }
            continue;
        }
        if (!db::isBodyUnpaid(master, flags))
            continue;
        // Both marks are set for a body on installments. LfcTotals::add relies on this and tests
        // the installment mark first, so such a body is not also counted as wholly unpaid.
        due.unpaid[i] = due.installments[i] = true;
        // Installments whose flag is not blank are skipped and the open ones add up, hence +=
        // below. Two open installments of 40.00 face and 44.00 with penalty, both with a
        // PenPayment, give a face of 80.00 and an add-on of 8.00.
        for (int n = 1; n <= 3; ++n) {
            if (!master.isBlank(flags.installmentFlags[n - 1]))
                continue;
            const auto split = taxbill::installmentSplit(keysOf(master, {"District", "Ward", "BillNo", "SCBillNo"}), frame, n);
            // One missing split gives up the whole bill, including the bodies already worked out,
            // so a partial amount is never returned.
            if (!split)
                return MissingSplit{master.text(frame == TimeFrame::Early ? at.master.billNo : at.master.scBillNo), n};
            // An installment that falls due at face only (the first, as billed)
            // carries no penalty-period parts and adds no penalty.
            const bool hasPenalty = !split->money("PenPayment").isZero();
            for (int c = first; c < last; ++c) {
                const char* col = kTaxColumns[c].face;
                const Money face = split->money(QLatin1String(col));
                due.face[c] += face;
                if (hasPenalty)
                    due.addOn[c] += split->money(taxbill::penaltyColumn(col)) - face;
            }
        }
    }
    return due;
}

// Puts the two rows into the order of the run's lists first, so a single bill goes through the
// same rules as the bills of the walk.
std::variant<BillDue, MissingSplit> billDue(const db::Row& master, const db::Row& version,
                                            const std::array<TimeFrame, kBodyCount>& frames)
{
    const db::CurrentRowSets::Layout& lists = lfcColumns().layout;
    const ListedValues m(master, lists.masterColumns, lists.master), v(version, lists.versionColumns, lists.version);
    return billDueOf(m.row, v.row, lfcColumns().tax.faces(v.row), frames);
}

// ---------------------------------------------------------------- totals

void LfcTotals::add(const BillDue& due)
{
    // Every bill passed in is counted, even one that owes nothing. The body counts are separate: a
    // bill with the county on installments and the municipality wholly unpaid raises one of each.
    ++bills;
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        face[c] += due.face[c];
        addOn[c] += due.addOn[c];
    }
    for (int i = 0; i < kBodyCount; ++i) {
        if (due.installments[i])
            ++installmentBills[i];
        else if (due.unpaid[i])
            ++unpaidBills[i];
    }
}

Money LfcTotals::bodyFace(Body b) const { return taxbill::bodyTotals(face).of(b); }
Money LfcTotals::bodyAddOn(Body b) const { return taxbill::bodyTotals(addOn).of(b); }

// ---------------------------------------------------------------- entry

int LfcEntry::rows() const
{
    const int taxLines = int(lines.size());
    // An entry takes at least four rows; a third or fourth address line, or more tax lines, raises
    // that, and one row is added at the end. A third address line with two tax lines gives 5 + 1 =
    // 6; seven tax lines give 7 + 1 = 8.
    int rows = 4;
    if (!address[2].trimmed().isEmpty() || taxLines >= 5)
        rows = 5;
    if (!address[3].trimmed().isEmpty() || taxLines >= 6)
        rows = 6;
    rows = std::max(rows, taxLines);
    return rows + 1;
}

// Whether a municipal column takes a line under the street-light choice
// (S1Face is the street-light tax).
static bool municipalColumnShown(int column, StreetLights choice)
{
    const bool streetLight = column == taxbill::firstColumn(Body::Twp) + 1;
    switch (choice) {
    case StreetLights::All: return true;
    case StreetLights::TwpOnly: return !streetLight;
    case StreetLights::StreetLightsOnly: return streetLight;
    }
    return true;
}

static LfcEntry lfcEntryOf(const LfcChoice& choice, const LfcSettings& settings, const QString& municipalLabel,
                           const db::ColumnValues& master, const db::ColumnValues& version, const Faces& faces,
                           const db::ColumnValues& address, const BillDue& due)
{
    const LfcColumns& at = lfcColumns();
    LfcEntry e;
    e.billNo = master.text(at.master.billNo);
    const bool school = choice.schoolReport();
    const int county = LfcTotals::bodyIndex(Body::County), twp = LfcTotals::bodyIndex(Body::Twp),
              sch = LfcTotals::bodyIndex(Body::School);
    // The sum takes the current faces of both bodies, not the amounts due, so a paid county still
    // counts in it when only the municipality is unpaid.
    if (!school && (due.unpaid[county] || due.unpaid[twp]) && faceSum(faces, Body::County) + faceSum(faces, Body::Twp) > Money())
        e.billText = QLatin1String("CT - ") % e.billNo.trimmed() % QLatin1String("  ");
    if (school && due.unpaid[sch] && !faceSum(faces, Body::School).isZero())
        e.billText += QLatin1String("SC - ") % master.text(at.master.scBillNo).trimmed();
    e.districtControl = master.text(at.master.district) % QLatin1Char('-') % master.text(at.master.control);
    e.map = master.text(at.master.map);
    e.name = address.text(at.address.name);
    e.citySlot = int(at.address.fill(e.address, e.city, address));
    e.description = {master.text(at.description[0]), master.text(at.description[1]), master.text(at.description[2])};
    // A whole assessment prints as a plain integer, as 45000; NumberText is used only when
    // wholeNumber gives no value.
    const double assessed = version.number(at.assLand) + version.number(at.assImpr);
    const auto whole = wholeNumber(assessed);
    e.assessed = whole ? QString::number(*whole) : NumberText(assessed);

    // At most nine lines: room for them all at once.
    e.lines.reserve(std::count_if(due.face.begin(), due.face.end(), [](Money m) { return m > Money(); }));
    // A column with nothing due gets no line. This also drops the columns of a body that owes
    // nothing, since billDueOf leaves them at zero.
    auto addLine = [&](int c, const QString& label) {
        if (due.face[c] > Money())
            e.lines.push_back({label, due.face[c], due.addOn[c]});
    };
    if (!school) {
        if (due.unpaid[county]) {
            const QString labels[] = {QStringLiteral("County R/E"), QStringLiteral("Library"), QStringLiteral("County Debt")};
            for (int k = 0; k < 3; ++k)
                addLine(taxbill::firstColumn(Body::County) + k, labels[k]);
        }
        if (due.unpaid[twp]) {
            const StreetLights lights = choice.effectiveStreetLights();
            const int first = taxbill::firstColumn(Body::Twp);
            // Column 0 is the municipal tax itself and columns 1 to 5 are the special taxes, so
            // the name index is one lower. The street-light choice drops lines only; the BillDue
            // added to the totals keeps all its columns.
            for (int k = 0; k < 6; ++k)
                if (municipalColumnShown(first + k, lights))
                    addLine(first + k, k == 0 ? municipalLabel : settings.specialNames[k - 1]);
        }
    } else if (due.unpaid[sch]) {
        const int first = taxbill::firstColumn(Body::School);
        // The (I) tells the reader that the amount is the sum of open installments and not the
        // full bill.
        addLine(first, due.installments[sch] ? QStringLiteral("School R/E (I)") : QStringLiteral("School R/E"));
        addLine(first + 1, QStringLiteral("School Debt"));
    }
    return e;
}

LfcEntry lfcEntry(const LfcChoice& choice, const LfcSettings& settings, const db::Row& master, const db::Row& version,
                  const db::Row& address, const BillDue& due)
{
    const db::CurrentRowSets::Layout& lists = lfcColumns().layout;
    const ListedValues m(master, lists.masterColumns, lists.master), v(version, lists.versionColumns, lists.version),
        a(address, lists.addressColumns, lists.address);
    return lfcEntryOf(choice, settings, municipalTaxLabel(settings.twpboro.text("BTFlag")), m.row, v.row, lfcColumns().tax.faces(v.row),
                      a.row, due);
}

// ---------------------------------------------------------------- the run

std::variant<CurrentRows, LfcStop> currentRows(TaxKind kind, const db::Row& master)
{
    // The address is looked up before the version, so a bill that fails on both reports the
    // address error. The rows are dereferenced only after both have passed ok().
    const db::CurrentRow address = db::currentAddress(kind, master);
    if (!address.ok())
        return LfcStop{db::integrityStopText(address.error, master), db::kIntegrityErrorTitle};
    const db::CurrentRow version = db::currentBillVersion(kind, master);
    if (!version.ok())
        return LfcStop{db::integrityStopText(version.error, master), db::kIntegrityErrorTitle};
    return CurrentRows{*address.row, *version.row};
}

// None shares the municipal body with Municipal. leftForCollection therefore selects by the
// municipal pay flag in both cases and keeps the original choice for the zero test.
static Body bodyOf(LfcBody b)
{
    return b == LfcBody::County ? Body::County : b == LfcBody::School ? Body::School : Body::Twp;
}

std::variant<LfcReport, LfcStop> leftForCollection(const LfcChoice& choice, const LfcSettings& settings,
                                                    const BillProgress& progress)
{
    const LfcBody chosen = choice.body();
    const Body body = bodyOf(chosen);
    const bool school = body == Body::School;
    const LfcColumns& at = lfcColumns();
    const db::CurrentRowSets::Layout& layout = at.layout;
    // Bills with a blank or Null number are left out: the school report tests SCBillNo, the others
    // BillNo. The unpaid condition covers only the chosen body, in that body's time frame.
    QString where = QStringLiteral("%1 AND trim(coalesce(%2, '')) <> ''")
                        .arg(db::unpaidCondition(body, settings.frames[LfcTotals::bodyIndex(body)]),
                             school ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo"));
    // An interim bill is known by its date: Regular takes rows where it is Null, Interim those
    // where it is set, and any other choice adds no condition.
    const QString interim = school ? QStringLiteral("SCIntDate") : QStringLiteral("CTIntDate");
    if (choice.kind == AccountSelection::Regular)
        where += QStringLiteral(" AND %1 IS NULL").arg(interim);
    else if (choice.kind == AccountSelection::Interim)
        where += QStringLiteral(" AND %1 IS NOT NULL").arg(interim);
    const QString columns = layout.masterColumns.join(QStringLiteral(", "));

    // A bill that stops the run throws its stop out of the walk.
    LfcReport report;
    const QString municipalLabel = municipalTaxLabel(settings.twpboro.text("BTFlag"));
    const CurrentBills bills(TaxKind::RealEstate, layout, progress);
    // Both walks below call this for each selected row. It returns nullopt for a bill that is not
    // to be listed and adds the others to the totals as it goes, so it must run exactly once per
    // bill.
    const auto entry = [&](const db::ColumnValues& master) -> std::optional<LfcEntry> {
        const CurrentBillValues rows = bills.of(master);
        const db::ColumnValues &address = rows.address, &version = rows.version;
        const Faces faces = at.tax.faces(version);
        // This test comes before the totals, so a bill with zero faces for the chosen body is
        // neither listed nor counted. Only an exact zero is dropped: a sum of -5.00 stays in the
        // list, though with a blank pay flag billDueOf finds nothing due for that body.
        if (chosen != LfcBody::None && faceSum(faces, body).isZero())
            return std::nullopt;
        const auto due = billDueOf(master, version, faces, settings.frames);
        // Throwing is the way out of both walks, as their callbacks have no result that means
        // stop. The control, map and name go along to identify the bill.
        if (const auto* missing = std::get_if<MissingSplit>(&due))
            throw LfcStop{QStringLiteral("Nothing was printed: bill %1 has no installment split for its installment %2.")
                              .arg(missing->billNo.trimmed())
                              .arg(missing->installment),
                          kLeftForCollectionTitle, master.text(at.master.control), master.text(at.master.map),
                          master.text(at.master.name)};
        const BillDue& d = std::get<BillDue>(due);
        // Whole cents: the totals come out the same in any order of bills.
        report.totals.add(d);
        return lfcEntryOf(choice, settings, municipalLabel, master, version, faces, address, d);
    };
    // Only an LfcStop is turned into a result here; other exceptions pass on to the caller. The
    // entries and totals gathered so far are dropped with the report.
    try {
        // The name order sorts on the name as billed, case-blind, then the
        // bill number; SQLite sorts that itself from the table's own order.
        if (choice.nameOrder())
            db::forEachRow(QStringLiteral("SELECT %1 FROM TCMaster WHERE %2 ORDER BY upper(Name), BillNo").arg(columns, where), {}, layout.master,
                           [&](const db::ColumnValues& master) {
                               if (std::optional<LfcEntry> e = entry(master))
                                   report.entries.push_back(std::move(*e));
                           });
        else
            report.entries = db::inIndexOrder<LfcEntry>({columns, QStringLiteral("TCMaster"), where, QStringLiteral("BillNo")}, layout.master, entry);
    } catch (const LfcStop& stop) {
        // The progress callback is told of the bill before the stop is returned.
        tellStoppedBill(stop, progress);
        return stop;
    }
    return report;
}

} // namespace reports
