/*
 * Late-billed taxes are worked out from a bill's master row and written back in bulk, one database
 * transaction per routine. The compute functions only turn settings and a row into pairs of column
 * name and amount; a shared updater then writes those pairs to the master and to the bill's
 * versions. The exoneration routine takes another path: it finds a bill's current version, tests
 * its totals and inserts a copy with the late bodies zeroed. Settings must be loaded before the
 * routines that take them. An exception leaves a routine before its commit, so the bills it had
 * already handled are undone too.
 */
#include "batch/LateBilling.h"

#include "core/Clock.h"
#include "core/Rounding.h"
#include "db/CurrentValues.h"
#include "taxbill/StoredRates.h"

namespace batch {

namespace {

// Uses the same D and P prefixes that addTriple writes, so the two must change together: "School"
// gives School, DSchool, PSchool.
QStringList triples(const QStringList& faces)
{
    QStringList out;
    for (const QString& f : faces)
        out << f << QStringLiteral("D") + f << QStringLiteral("P") + f;
    return out;
}

// An empty callback is allowed; it is what the routines' default argument passes.
void report(const LateProgress& progress, const QString& step, int count)
{
    if (progress)
        progress(step, count);
}

// Face, discount and penalty amounts of one tax under its column names.
// Each beyond what the columns hold stops the routine (MoneyOverflow), never stored.
void addTriple(LateAmounts& out, const QString& face, Money amount, double discPct, double penPct)
{
    // Discount and penalty are both taken from the face amount, so neither percentage builds on
    // the other.
    out.emplace_back(face, taxbill::heldAmount(amount));
    out.emplace_back(QStringLiteral("D") + face, taxbill::heldAmount(taxbill::discounted(amount, discPct)));
    out.emplace_back(QStringLiteral("P") + face, taxbill::heldAmount(taxbill::withPenalty(amount, penPct)));
}

// A real-estate tax from the assessment and a millage, 0 without a millage.
Money faceFromMills(double assessment, double mills)
{
    // Mills are dollars per thousand of assessment: 50,000 at 12.5 mills is 50,000 * 0.0125 =
    // 625.00.
    return mills != 0 ? taxbill::heldAmount(RoundToCents(assessment * (mills / 1000))) : Money();
}

// Placeholders are bound by position, so the amounts go in first, in the order of the SET list,
// and the WHERE values follow. Table, column names and condition become part of the statement
// text; only values are bound.
void setAmounts(const QString& table, const LateAmounts& amounts, const QString& where, const db::Params& whereParams)
{
    QStringList sets;
    db::Params params;
    for (const auto& [column, amount] : amounts) {
        sets << column + QStringLiteral(" = ?");
        params.push_back(amount.toVariant());
    }
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where), params);
}

// The master row and every version of the bill receive the amounts.
void writeToBill(TaxKind kind, const db::Row& master, const LateAmounts& amounts)
{
    // With neither body billing late the list is empty, and an UPDATE without a SET list is not
    // valid SQL.
    if (amounts.empty())
        return;
    setAmounts(db::masterTable(kind), amounts, QStringLiteral("Control = ? AND BillNo = ?"),
               {master.text("Control"), master.text("BillNo")});
    const db::BillRows rows = db::rowsOfBill(master);
    setAmounts(db::adjustTable(kind), amounts, rows.where, rows.params);
}

// The loop behind both added-bill routines; compute receives a master row and returns what to
// write. One transaction spans all bills, so an amount too large on the last bill also undoes the
// first.
void updateAddedBills(TaxKind kind, const QString& step, const std::function<LateAmounts(const db::Row&)>& compute,
                      const LateProgress& progress)
{
    db::Transaction tx;
    report(progress, step, 0);
    // Looks at the very first character, so a number with a leading blank is not taken as an added
    // bill.
    const auto bills = db::select(QStringLiteral("SELECT * FROM %1 WHERE substr(BillNo, 1, 1) = 'A' ORDER BY BillNo")
                                      .arg(db::masterTable(kind)));
    int count = 0;
    for (const db::Row& bill : bills) {
        report(progress, step, ++count);
        writeToBill(kind, bill, compute(bill));
    }
    tx.commit();
}

Money sum(const db::Row& row, const QStringList& columns)
{
    Money total;
    for (const QString& c : columns)
        total += row.money(c);
    return total;
}

} // namespace

std::optional<LateBillingSettings> LateBillingSettings::load(QString* missing)
{
    // The pointer is handed on to the rates loader, which names the missing row; nothing else here
    // returns nullopt.
    auto rates = taxbill::AdjustRates::load(missing);
    if (!rates)
        return std::nullopt;
    LateBillingSettings s;
    s.rates = std::move(*rates);
    // The reference points into s.rates, so the rates have to be moved in before this line.
    const db::Row& m = s.rates.districtMillRow;
    // Just a capital L counts as late; a blank or another letter leaves the body out of the run.
    s.twpLate = m.text("BillTwp") == QLatin1String("L");
    s.schoolLate = m.text("BillSchool") == QLatin1String("L");
    s.tmo = m.money("TMO");
    s.tpc = m.money("TPC");
    s.tpc2 = m.money("TPC2");
    s.smo = m.money("SMO");
    s.spc = m.money("SPC");
    s.pctd = m.number("PCTD");
    s.pctp = m.number("PCTP");
    s.pcsd = m.number("PCSD");
    s.pcsp = m.number("PCSP");
    return s;
}

// An exempt bill still yields entries, with zero amounts, so older amounts in its columns are
// overwritten. A body that does not bill late yields no entries, and its columns stay as they are.
LateAmounts ComputeRELateTaxes(const LateBillingSettings& s, const db::Row& bill)
{
    const taxbill::AdjustRates& r = s.rates;
    const bool exempt = bill.text("Exempt") == QLatin1String("E");
    const double assessment = bill.number("AssLand") + bill.number("AssImpr");
    auto face = [&](double mills) { return exempt ? Money() : faceFromMills(assessment, mills); };
    LateAmounts out;
    if (s.twpLate) {
        addTriple(out, QStringLiteral("Twp"), face(r.tmr), r.td, r.tp);
        for (int n = 1; n <= 3; ++n) {
            // A slot is charged when its key is not blank and its flag is not Y. Otherwise zeros
            // are written to its three columns instead of leaving them out.
            const bool rated = !r.specTaxKey[n].trimmed().isEmpty() && r.specTaxFlag[n] != QLatin1Char('Y');
            addTriple(out, QStringLiteral("S%1Face").arg(n), rated ? face(r.specTaxMill[n]) : Money(), r.td, r.tp);
        }
    }
    if (s.schoolLate) {
        addTriple(out, QStringLiteral("School"), face(r.smr), r.sd, r.sp);
        addTriple(out, QStringLiteral("Sch1Face"), face(r.s1mr), r.sd, r.sp);
    }
    return out;
}

// The assessment plays no part here. The code is trimmed first, so one made of blanks is taxed;
// the comparison is case-sensitive, so "tax" gets zeros.
LateAmounts ComputePCLateTaxes(const LateBillingSettings& s, const db::Row& bill)
{
    const QString code = bill.text("OccuCode").trimmed();
    const bool taxed = code.isEmpty() || code == QLatin1String("TAX");
    auto face = [taxed](Money amount) { return taxed ? amount : Money(); };
    LateAmounts out;
    if (s.twpLate) {
        addTriple(out, QStringLiteral("TOccupation"), face(s.tmo), s.pctd, s.pctp);
        addTriple(out, QStringLiteral("TPerCapita"), face(s.tpc), s.pctd, s.pctp);
        addTriple(out, QStringLiteral("TPerCapita2"), face(s.tpc2), s.pctd, s.pctp);
    }
    if (s.schoolLate) {
        addTriple(out, QStringLiteral("SOccupation"), face(s.smo), s.pcsd, s.pcsp);
        addTriple(out, QStringLiteral("SPerCapita"), face(s.spc), s.pcsd, s.pcsp);
    }
    return out;
}

void CalculateREAddedBillTaxes(const LateBillingSettings& s, const LateProgress& progress)
{
    updateAddedBills(TaxKind::RealEstate, kREAddsStep, [&s](const db::Row& b) { return ComputeRELateTaxes(s, b); }, progress);
}

void CalculatePCAddedBillTaxes(const LateBillingSettings& s, const LateProgress& progress)
{
    updateAddedBills(TaxKind::PerCapita, kPCAddsStep, [&s](const db::Row& b) { return ComputePCLateTaxes(s, b); }, progress);
}

// Takes the master's amounts as they stand and asks no settings, so it copies them whether or not
// the school bills late.
void CopyRESchoolAmountsToAdjustments(const LateProgress& progress)
{
    db::Transaction tx;
    report(progress, kREExonerationsStep, 0);
    const QStringList school = triples({QStringLiteral("School"), QStringLiteral("Sch1Face")});
    for (const db::Row& master : db::select(QStringLiteral("SELECT * FROM TCMaster WHERE AdjFlag = 'A' ORDER BY BillNo"))) {
        LateAmounts amounts;
        for (const QString& c : school)
            amounts.emplace_back(c, master.money(c));
        // Only the versions of this bill: bills without a county number
        // share the blank one, so the number alone would reach other bills.
        const db::BillRows rows = db::rowsOfBill(master);
        setAmounts(QStringLiteral("TCAdjust"), amounts, rows.where, rows.params);
    }
    tx.commit();
}

// The face lists decide whether a bill qualifies, while the column lists, widened with the D and P
// names, are what gets zeroed. Initializers are matched by position and must follow the field
// order of the struct. The statics live until the program ends, so callers may hold the reference.
const LateExonerationColumns& lateExonerationColumns(TaxKind kind)
{
    static const LateExonerationColumns perCapita{
        {"CPerCapita", "COccupation"},
        {"TPerCapita", "TPerCapita2", "TOccupation"},
        {"SPerCapita", "SOccupation"},
        triples({"TPerCapita", "TPerCapita2", "TOccupation"}),
        triples({"SPerCapita", "SOccupation"}),
        // What the adjustment window records of a collector's own change.
        {"ExonFlag", "CFlag", "TFlag", "SFlag"},
    };
    static const LateExonerationColumns realEstate{
        {"County", "C1Face", "C2Face"},
        {"Twp", "S1Face", "S2Face", "S3Face"},
        {"School", "Sch1Face"},
        triples({"Twp", "S1Face", "S2Face", "S3Face"}),
        triples({"School", "Sch1Face"}),
        {"CFlag", "TFlag", "SFlag"},
    };
    return kind == TaxKind::PerCapita ? perCapita : realEstate;
}

int RunLateExonerations(TaxKind kind, const LateBillingSettings& s, const LateProgress& progress)
{
    const LateExonerationColumns& cols = lateExonerationColumns(kind);
    const QString step = kind == TaxKind::PerCapita ? kPCExonerationsStep : kREExonerationsStep;
    db::Transaction tx;
    report(progress, step, 0);
    int added = 0;
    const auto masters = db::select(QStringLiteral("SELECT * FROM %1 WHERE AdjFlag = 'A' ORDER BY BillNo").arg(db::masterTable(kind)));
    for (const db::Row& master : masters) {
        const db::CurrentRow current = db::currentBillVersion(kind, master);
        // A missing row without a named error is reported as an incomplete adjustment, so the
        // message still states a cause.
        if (!current.ok())
            throw db::Error(db::integrityStopText(
                current.error == db::IntegrityError::None ? db::IntegrityError::IncompleteAdjustment : current.error, master));
        const db::Row& last = *current.row;
        Money lateTotal;
        if (s.twpLate)
            lateTotal += sum(last, cols.twpFaces);
        if (s.schoolLate)
            lateTotal += sum(last, cols.schoolFaces);
        // County 0.00 with late faces of 120.00 gets a new version; county 35.00, or a late total
        // of 0.00, does not. Since the new version has a late total of zero, running the routine
        // again with the same settings adds nothing for that bill.
        if (sum(last, cols.county) != Money() || lateTotal <= Money())
            continue;

        report(progress, step, ++added);
        // The whole current version, so the copy keeps the bill's numbers,
        // interim dates and tax years, and stays the version every window reads.
        db::Fields fields;
        const QSqlRecord& record = last.record();
        // Columns left out of the insert take the table's own defaults. Names are compared without
        // regard to case, because the record gives them as the database spells them.
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i);
            if (!cols.leftToDefault.contains(name, Qt::CaseInsensitive))
                fields.emplace_back(name, record.value(i));
        }
        // Follows the copy loop, which brought along the current version's number: version 2 leads
        // to version 3.
        db::put(fields, QStringLiteral("AdjNo"), last.integer("AdjNo") + 1);
        // A body that does not bill late keeps the amounts copied from the current version.
        for (const QString& c : (s.twpLate ? cols.twpColumns : QStringList()) + (s.schoolLate ? cols.schoolColumns : QStringList()))
            db::put(fields, c, Money().toVariant());
        db::put(fields, QStringLiteral("AdjDate"), db::dateParam(Clock::today()));
        db::put(fields, QStringLiteral("Reason"), kLateExonerationReason);
        db::put(fields, QStringLiteral("AdjFlag"), QStringLiteral("A"));
        db::insert(db::adjustTable(kind), fields);
    }
    tx.commit();
    return added;
}

} // namespace batch
