#include "reports/ReturnsProof.h"

#include "core/Procedures.h"
#include "db/ColumnValues.h"
#include "db/CurrentRowSets.h"
#include "db/CurrentValues.h"
#include "files/ReturnsFile.h"
#include "reports/BillColumns.h"
#include "realestate/TaxColumns.h"

namespace reports::proof {

using re::kTaxColumns;

namespace {

// The rules read a bill as a db::Row (a row read whole) or as db::ColumnValues
// (the run's own statements, with only the columns the proof reads).
template <class R>
bool blankFlag(const R& master, const QString& column) { return master.text(column).trimmed().isEmpty(); }

template <class R>
Money sum(const R& row, std::initializer_list<const char*> columns)
{
    Money s;
    for (const char* c : columns)
        s += row.money(QLatin1String(c));
    return s;
}

QString municipalityKind(const QString& btFlag)
{
    const QString flag = btFlag.trimmed().toUpper();
    return flag == QStringLiteral("T") ? QStringLiteral("Township") : flag == QStringLiteral("B") ? QStringLiteral("Borough") : QStringLiteral("City");
}

template <class R>
QString billNumbers(bool countyOrTwp, bool school, const R& master)
{
    QString text;
    if (countyOrTwp)
        text = QStringLiteral("CT-") + master.text("BillNo").trimmed() + QStringLiteral("   ");
    if (school)
        text += QStringLiteral("SC-") + master.text("SCBillNo").trimmed();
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
// then the bill's rule, whose listed lines it keeps. A failed look-up stops
// the walk with the problem set and no lines, so nothing is printed. The
// current rows of every bill are read before the walk, and the masters as
// they come, each with only the columns the rule reads (select names them
// where it holds "%1"); a bill without a current row of its own is its own
// version.
template <class Proof, class Rule>
void collect(TaxKind kind, const QString& select, const QStringList& masterColumns, const QStringList& versionColumns,
             const Progress& progress, Proof& proof, Rule rule)
{
    try {
        forEachCurrentBill(kind, select.arg(masterColumns.join(QStringLiteral(", "))), masterColumns, versionColumns, {}, progress,
                           [&](const db::ColumnValues& master, const CurrentBillValues& rows) {
            if (auto line = rule(master, rows.version, &proof.totals))
                proof.lines.push_back(std::move(*line));
        });
    } catch (const BillStop& stop) {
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

template <class R>
std::optional<Line> reLineOf(const R& master, const R& version, RETotals* totals)
{
    const bool county = blankFlag(master, "CPayFlag") && sum(version, {"County", "C1Face", "C2Face"}) > Money();
    const bool twp = blankFlag(master, "TPayFlag") &&
                     sum(version, {"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"}) > Money();
    const bool schoolWhole = blankFlag(master, "SPayFlag") && sum(version, {"School", "Sch1Face"}) > Money();
    const bool schoolInstallments = master.text("SPayFlag").trimmed().toUpper() == QStringLiteral("I") &&
                                    db::isBodyUnpaid([&master](const QString& c) { return master.text(c); }, Body::School, TimeFrame::Late) &&
                                    sum(version, {"LatePayment1", "LatePayment2", "LatePayment3"}) > Money();
    if (!county && !twp && !schoolWhole && !schoolInstallments)
        return std::nullopt;

    Line line{billNumbers(county || twp, schoolWhole || schoolInstallments, master), master.text("Control"), master.text("Map"),
              master.text("Name"), std::vector<Money>(11)};
    RETotals t;
    const bool counts[3] = {county, twp, schoolWhole};
    for (int c = 0; c < 11; ++c) {
        if (!counts[re::bodyIndex(kTaxColumns[c].body)])
            continue;
        line.amounts[c] = version.money(QLatin1String(kTaxColumns[c].face));
        t.face[c] = line.amounts[c];
        t.penalty[c] = version.money(re::penaltyColumn(kTaxColumns[c].face));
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
            if (!blankFlag(master, installmentFlagColumn(TimeFrame::Late, n)))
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
        for (int c = 0; c < 11; ++c) {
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

template <class R>
std::optional<Line> pcLineOf(const R& master, const R& version, PCTotals* totals)
{
    // An exonerated current version returns nothing.
    if (master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A") &&
        version.text("ExonFlag").trimmed().toUpper() == QStringLiteral("E"))
        return std::nullopt;
    bool counts[3];
    for (int b = 0; b < 3; ++b)
        counts[b] = blankFlag(master, payFlagColumn(kBodies[b])) &&
                    version.money(QLatin1String(kPCColumns[2 * b])) + version.money(QLatin1String(kPCColumns[2 * b + 1])) > Money();
    if (!counts[0] && !counts[1] && !counts[2])
        return std::nullopt;
    Line line{billNumbers(counts[0] || counts[1], counts[2], master), master.text("Control"), {}, master.text("Name"),
              std::vector<Money>(6)};
    if (totals)
        ++totals->returns;
    for (int c = 0; c < 6; ++c) {
        if (!counts[c / 2])
            continue;
        line.amounts[c] = version.money(QLatin1String(kPCColumns[c]));
        if (totals) {
            totals->face[c] += line.amounts[c];
            totals->penalty[c] += version.money(QStringLiteral("P") + QLatin1String(kPCColumns[c]));
        }
    }
    return line;
}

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

} // namespace

std::optional<Line> reLine(const db::Row& master, const db::Row& version, RETotals* totals) { return reLineOf(master, version, totals); }

std::optional<Line> pcLine(const db::Row& master, const db::Row& version, PCTotals* totals) { return pcLineOf(master, version, totals); }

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
    const QString sql = QStringLiteral("SELECT %1 FROM TCMaster WHERE trim(coalesce(CPayFlag, '')) = '' OR trim(coalesce(TPayFlag, '')) = '' OR %2 "
                                       "ORDER BY Name, BillNo")
                            .arg(QStringLiteral("%1"), db::unpaidCondition(Body::School, TimeFrame::Late));
    collect(TaxKind::RealEstate, sql, files::returnsMasterColumns(), files::returnsVersionColumns(), progress, proof,
            reLineOf<db::ColumnValues>);
    return proof;
}

PCProof buildPCProof(const Progress& progress)
{
    PCProof proof;
    if (!start(readPlace(), proof))
        return proof;
    // On the flags alone: a bill billed at 0 and adjusted to owe is decided by its current version.
    const QString sql = QStringLiteral("SELECT %1 FROM PCMaster WHERE trim(coalesce(CPayFlag, '')) = '' OR trim(coalesce(TPayFlag, '')) = '' "
                                       "OR trim(coalesce(SPayFlag, '')) = '' ORDER BY BillNo");
    collect(TaxKind::PerCapita, sql, pcVersionColumns(true), pcVersionColumns(false), progress, proof, pcLineOf<db::ColumnValues>);
    return proof;
}

} // namespace reports::proof
