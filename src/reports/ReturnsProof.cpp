#include "reports/ReturnsProof.h"

#include "core/Procedures.h"
#include "db/ColumnValues.h"
#include "db/CurrentRowSets.h"
#include "db/CurrentValues.h"
#include "db/IndexOrder.h"
#include "files/ReturnsFile.h"
#include "reports/BillColumns.h"
#include "taxbill/TaxColumns.h"

namespace reports::proof {

using taxbill::kTaxColumns;

namespace {

QString municipalityKind(const QString& btFlag)
{
    const QString flag = btFlag.trimmed().toUpper();
    return flag == QStringLiteral("T") ? QStringLiteral("Township") : flag == QStringLiteral("B") ? QStringLiteral("Borough") : QStringLiteral("City");
}

QString billNumbers(bool countyOrTwp, bool school, const db::ColumnValues& master, const MasterPlaces& at)
{
    QString text;
    if (countyOrTwp)
        text = QStringLiteral("CT-") + master.text(at.billNo).trimmed() + QStringLiteral("   ");
    if (school)
        text += QStringLiteral("SC-") + master.text(at.scBillNo).trimmed();
    return text.trimmed();
}

// The installation's district and municipality; a problem names a missing row.
struct Place {
    QString district, ward;
    Heading heading;
    QString problem;
};
Place readPlace()
{
    Place p;
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district) {
        p.problem = QStringLiteral("The installation's settings could not be read: the tbl_District row is missing.");
        return p;
    }
    p.district = district->text("District");
    p.ward = district->text("Ward");
    const auto twp = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {p.district, p.ward});
    if (!twp) {
        p.problem = QStringLiteral("The installation's settings could not be read: the tbl_Twpboro row is missing.");
        return p;
    }
    p.heading = {twp->text("Twpboro").left(30), municipalityKind(twp->text("BTFlag"))};
    return p;
}

// The heading of a proof, or the problem of a missing row.
template <class Proof>
bool start(const Place& place, Proof& proof)
{
    proof.problem = place.problem;
    proof.problemTitle = place.problem.isEmpty() ? QString() : QStringLiteral("Print Returns - Proof");
    proof.heading = place.heading;
    return place.problem.isEmpty();
}

// Walks the selected masters: both look-ups of each (the address first),
// then the bill's rule, whose listed lines it keeps, in the select's order
// (db::inIndexOrder; the totals are whole cents, the same in any order). A
// failed look-up stops the walk with the problem set and no lines, so nothing
// is printed. The current rows of every bill are read before the walk, and
// the masters as they come, each with only the columns the rule reads; a bill
// without a current row of its own is its own version.
template <class Proof, class Rule>
void collect(TaxKind kind, const QString& where, const QString& order, const db::CurrentRowSets::Layout& layout, const Progress& progress,
             Proof& proof, Rule rule)
{
    using Line = typename decltype(proof.lines)::value_type;
    try {
        const CurrentBills bills(kind, layout, progress);
        proof.lines = db::inIndexOrder<Line>({layout.masterColumns.join(QStringLiteral(", ")), db::masterTable(kind), where, order}, layout.master,
                                             [&](const db::ColumnValues& master) { return rule(master, bills.of(master).version, &proof.totals); });
    } catch (const BillStop& stop) {
        tellStoppedBill(stop, progress);
        proof.problem = stop.text;
        proof.problemTitle = stop.title;
        proof.lines.clear();
    }
}

} // namespace

Money Line::total() const
{
    Money t;
    for (Money m : amounts)
        t += m;
    return t;
}

namespace {

// The real-estate rule reads the returns file's columns: the same amounts, flags and keys.
struct REColumns {
    db::CurrentRowSets::Layout layout{files::returnsMasterColumns(), files::returnsVersionColumns(), {}};
    MasterPlaces master{layout.master};
    TaxColumnPlaces tax{layout.version};
    std::array<int, 3> latePayment{};
    db::UnpaidFlagPlaces schoolLate = db::unpaidFlagPlaces(layout.master, Body::School, TimeFrame::Late);
    REColumns()
    {
        for (int n = 1; n <= 3; ++n)
            latePayment[n - 1] = db::ColumnValues::placeIn(layout.version, QStringLiteral("LatePayment%1").arg(n));
    }
};
const REColumns& reColumns()
{
    static const REColumns columns;
    return columns;
}

std::optional<Line> reLineOf(const db::ColumnValues& master, const db::ColumnValues& version, RETotals* totals)
{
    const REColumns& at = reColumns();
    const auto due = [&](Body b) { return master.isBlank(at.master.payFlag[taxbill::bodyIndex(b)]) && at.tax.faceSum(version, b) > Money(); };
    const bool county = due(Body::County), twp = due(Body::Twp), schoolWhole = due(Body::School);
    const bool schoolInstallments = master.isFlag(at.master.payFlag[taxbill::bodyIndex(Body::School)], 'I') &&
                                    db::isBodyUnpaid(master, at.schoolLate) &&
                                    version.money(at.latePayment[0]) + version.money(at.latePayment[1]) + version.money(at.latePayment[2]) >
                                        Money();
    if (!county && !twp && !schoolWhole && !schoolInstallments)
        return std::nullopt;

    Line line{billNumbers(county || twp, schoolWhole || schoolInstallments, master, at.master), master.text(at.master.control),
              master.text(at.master.map), master.text(at.master.name), std::vector<Money>(taxbill::kTaxColumnCount)};
    RETotals t;
    const bool counts[kBodyCount] = {county, twp, schoolWhole};
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        if (!counts[taxbill::bodyIndex(kTaxColumns[c].body)])
            continue;
        line.amounts[c] = version.money(at.tax.face[c]);
        t.face[c] = line.amounts[c];
        t.penalty[c] = version.money(at.tax.penalty[c]);
    }
    t.returns = 1;
    t.county = county;
    t.twp = twp;
    t.schoolWhole = schoolWhole;
    t.schoolInstallments = schoolInstallments;
    if (schoolWhole) {
        t.schoolWholeFace = t.face[9];
        t.schoolWholePenalty = t.penalty[9];
    }
    if (schoolInstallments) {
        for (int n = 1; n <= 3; ++n) {
            if (!master.isBlank(at.schoolLate.installmentFlags[n - 1]))
                continue;
            const files::InstallmentAmounts i = files::lateInstallment(version, n);
            t.installmentFace[n - 1] = i.face;
            t.installmentPenalty[n - 1] = i.penalty;
            line.amounts[9] += i.face;
            t.face[9] += i.face;
            t.penalty[9] += i.penalty;
        }
    }
    if (totals) {
        totals->returns += t.returns;
        totals->county += t.county;
        totals->twp += t.twp;
        totals->schoolWhole += t.schoolWhole;
        totals->schoolInstallments += t.schoolInstallments;
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
            totals->face[c] += t.face[c];
            totals->penalty[c] += t.penalty[c];
        }
        totals->schoolWholeFace += t.schoolWholeFace;
        totals->schoolWholePenalty += t.schoolWholePenalty;
        for (int n = 0; n < 3; ++n) {
            totals->installmentFace[n] += t.installmentFace[n];
            totals->installmentPenalty[n] += t.installmentPenalty[n];
        }
    }
    return line;
}

// The six per capita columns in print order, by body.
const std::array<const char*, 6> kPCColumns = {"CPerCapita", "COccupation", "TPerCapita", "TOccupation", "SPerCapita", "SOccupation"};

// The columns the per capita rule reads of a bill's current version, and
// those it reads of the master besides (the master is the version of a bill
// never adjusted; only an adjustment row says whether it exonerates).
QStringList pcVersionColumns(bool master)
{
    QStringList columns;
    for (const char* c : kPCColumns)
        columns << QLatin1String(c) << QStringLiteral("P") + QLatin1String(c);
    if (!master)
        return columns << QStringLiteral("ExonFlag");
    columns << QStringLiteral("Control") << QStringLiteral("BillNo") << QStringLiteral("SCBillNo") << QStringLiteral("Name")
            << QStringLiteral("AdjFlag") << QStringLiteral("CAddrFlag");
    for (Body body : kBodies)
        columns << payFlagColumn(body);
    return columns;
}

struct PCColumns {
    db::CurrentRowSets::Layout layout{pcVersionColumns(true), pcVersionColumns(false), {}};
    MasterPlaces master{layout.master};
    std::array<int, 6> face{}, penalty{};
    int exonFlag = db::ColumnValues::placeIn(layout.version, QStringLiteral("ExonFlag"));
    int adjFlag = db::ColumnValues::placeIn(layout.master, QStringLiteral("AdjFlag"));
    PCColumns()
    {
        for (int c = 0; c < 6; ++c) {
            face[c] = db::ColumnValues::placeIn(layout.version, QLatin1String(kPCColumns[c]));
            penalty[c] = db::ColumnValues::placeIn(layout.version, QStringLiteral("P") + QLatin1String(kPCColumns[c]));
        }
    }
};
const PCColumns& pcColumns()
{
    static const PCColumns columns;
    return columns;
}

std::optional<Line> pcLineOf(const db::ColumnValues& master, const db::ColumnValues& version, PCTotals* totals)
{
    const PCColumns& at = pcColumns();
    // An exonerated current version returns nothing.
    if (master.isFlag(at.adjFlag, 'A') && version.isFlag(at.exonFlag, 'E'))
        return std::nullopt;
    bool counts[kBodyCount];
    for (int b = 0; b < kBodyCount; ++b)
        counts[b] = master.isBlank(at.master.payFlag[b]) && version.money(at.face[2 * b]) + version.money(at.face[2 * b + 1]) > Money();
    if (!counts[0] && !counts[1] && !counts[2])
        return std::nullopt;
    Line line{billNumbers(counts[0] || counts[1], counts[2], master, at.master), master.text(at.master.control), {},
              master.text(at.master.name), std::vector<Money>(6)};
    if (totals)
        ++totals->returns;
    for (int c = 0; c < 6; ++c) {
        if (!counts[c / 2])
            continue;
        line.amounts[c] = version.money(at.face[c]);
        if (totals) {
            totals->face[c] += line.amounts[c];
            totals->penalty[c] += version.money(at.penalty[c]);
        }
    }
    return line;
}

// The rules on a bill read alone, in the order of a run's lists.
template <class Rule, class Totals>
std::optional<Line> lineOfRows(const db::CurrentRowSets::Layout& layout, const db::Row& master, const db::Row& version, Totals* totals,
                               Rule rule)
{
    const QVariantList m = db::ColumnValues::valuesOf(master, layout.masterColumns),
                       v = db::ColumnValues::valuesOf(version, layout.versionColumns);
    return rule(db::ColumnValues(m, layout.master), db::ColumnValues(v, layout.version), totals);
}

} // namespace

std::optional<Line> reLine(const db::Row& master, const db::Row& version, RETotals* totals)
{
    return lineOfRows(reColumns().layout, master, version, totals, reLineOf);
}

std::optional<Line> pcLine(const db::Row& master, const db::Row& version, PCTotals* totals)
{
    return lineOfRows(pcColumns().layout, master, version, totals, pcLineOf);
}

REProof buildREProof(const Progress& progress)
{
    REProof proof;
    const Place place = readPlace();
    if (!start(place, proof))
        return proof;
    const auto specials = db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                     {place.district, place.ward});
    // The proof has five special-tax columns; rows past them have none.
    for (size_t k = 0; k < specials.size() && k < proof.specialTitles.size(); ++k)
        proof.specialTitles[k] = ProperCase(specials[k].text("Desc1")).rightJustified(10, QLatin1Char(' '), true);
    if (const auto mill = db::selectOne(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = ? AND Ward = ?"),
                                        {place.district, place.ward}))
        proof.s1TaxName = mill->text("S1TaxName").trimmed();

    // The returns file's columns are the rule's: the same amounts, flags and keys.
    const QString where = QStringLiteral("trim(coalesce(CPayFlag, '')) = '' OR trim(coalesce(TPayFlag, '')) = '' OR %1")
                              .arg(db::unpaidCondition(Body::School, TimeFrame::Late));
    collect(TaxKind::RealEstate, where, QStringLiteral("Name, BillNo, SCBillNo, Control"), reColumns().layout, progress, proof, reLineOf);
    return proof;
}

PCProof buildPCProof(const Progress& progress)
{
    PCProof proof;
    if (!start(readPlace(), proof))
        return proof;
    // On the flags alone: a bill billed at 0 and adjusted to owe is decided by its current version.
    const QString where = QStringLiteral("trim(coalesce(CPayFlag, '')) = '' OR trim(coalesce(TPayFlag, '')) = '' "
                                         "OR trim(coalesce(SPayFlag, '')) = ''");
    collect(TaxKind::PerCapita, where, QStringLiteral("BillNo"), pcColumns().layout, progress, proof, pcLineOf);
    return proof;
}

} // namespace reports::proof
