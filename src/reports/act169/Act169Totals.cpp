#include "reports/act169/Act169Totals.h"

#include "core/Windows1252.h"
#include "db/Db.h"
#include "reports/AdjustedBillRows.h"
#include "taxbill/PCTaxColumns.h"
#include "taxbill/TaxColumns.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace act169 {

using reports::AccountSelection;

Month monthWindow(int month, int taxYear)
{
    Month m;
    m.month = month;
    m.year = month == 1 ? taxYear + 1 : taxYear;
    m.start = QDate(m.year, month, 1);
    m.end = m.start.addMonths(1).addDays(-1);
    return m;
}

QString distributionKey(const QString& taxYear, int number)
{
    if (number < 1 || number > 99)
        throw TotalsError(QStringLiteral("Distribution #%1 cannot be reported: a distribution key holds the numbers 1 to 99 only.")
                              .arg(number));
    return taxYear + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

bool Measures::allZero() const
{
    for (Money m : {billed, priorAdded, priorAdjusted, priorDistributed, added, adjusted, exonerated, face, penalty, discount})
        if (!m.isZero())
            return false;
    return true;
}

const Measures& Totals::reColumn(const char* face) const
{
    for (std::size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        if (qstrcmp(taxbill::kTaxColumns[c].face, face) == 0)
            return re[c];
    throw std::out_of_range(face);
}

const Measures& Totals::pcColumn(const char* face) const
{
    for (std::size_t c = 0; c < taxbill::percapita::kTaxColumns.size(); ++c)
        if (qstrcmp(taxbill::percapita::kTaxColumns[c].face, face) == 0)
            return pc[c];
    throw std::out_of_range(face);
}

Money Totals::cash(ReportKind kind) const
{
    Money sum;
    auto add = [&](const Measures& m) { sum += m.line12(); };
    switch (kind) {
    case ReportKind::CountyRE:
        for (int c = taxbill::firstColumn(Body::County); c < taxbill::firstColumn(Body::County) + taxbill::columnCount(Body::County); ++c)
            add(re[c]);
        break;
    case ReportKind::TwpRE:
        // All six municipal columns: special taxes 4 and 5 are remitted too.
        for (int c = taxbill::firstColumn(Body::Twp); c < taxbill::firstColumn(Body::Twp) + taxbill::columnCount(Body::Twp); ++c)
            add(re[c]);
        break;
    case ReportKind::TwpPC:
        for (int c = taxbill::percapita::firstColumn(Body::Twp); c < taxbill::percapita::firstColumn(Body::Twp) + taxbill::percapita::columnCount(Body::Twp); ++c)
            add(pc[c]);
        break;
    case ReportKind::School:
        for (int c = taxbill::firstColumn(Body::School); c < taxbill::firstColumn(Body::School) + taxbill::columnCount(Body::School); ++c)
            add(re[c]);
        for (int c = taxbill::percapita::firstColumn(Body::School); c < taxbill::percapita::firstColumn(Body::School) + taxbill::percapita::columnCount(Body::School); ++c)
            add(pc[c]);
        break;
    }
    return sum;
}

namespace {

// The columns of one tax kind and how its tables are named.
struct TaxKindTables {
    std::vector<const char*> faces;
    std::vector<Body> bodies;
    QString master, adds, adjust, distribution, voidDistribution, disbType;
};

// The tables of a tax kind; the columns in kTaxColumns order.
TaxKindTables tablesOf(TaxKind kind)
{
    TaxKindTables t;
    const bool realEstate = kind == TaxKind::RealEstate;
    auto take = [&t](const auto& columns) {
        for (const auto& c : columns) {
            t.faces.push_back(c.face);
            t.bodies.push_back(c.body);
        }
    };
    if (realEstate)
        take(taxbill::kTaxColumns);
    else
        take(taxbill::percapita::kTaxColumns);
    const QString prefix = realEstate ? QStringLiteral("TC") : QStringLiteral("PC");
    t.master = prefix + "Master";
    t.adds = prefix + "Adds";
    t.adjust = prefix + "Adjust";
    t.distribution = prefix + "Distribution";
    t.voidDistribution = prefix + "VoidDistribution";
    t.disbType = realEstate ? QStringLiteral("RE") : QStringLiteral("PC");
    return t;
}

QString sumList(const std::vector<const char*>& faces, const QString& alias, const QString& prefix = {})
{
    QStringList parts;
    for (const char* f : faces)
        parts << QStringLiteral("coalesce(sum(%1.%2%3), 0) AS T%2%3").arg(alias, prefix, QLatin1String(f));
    return parts.join(QStringLiteral(", "));
}

// How a bill is known and which of its rows the account selection keeps.
// Real estate: by Control and the kind's bill number, filtered on the bill's
// own TCMaster row. Per capita: by Control, BillNo and SCBillNo, every account.
struct BillKey {
    QStringList columns;   // the key columns shared by the bill's rows
    QString billColumn;    // the column that must not be blank
    QString nonTaxableColumn; // a bill number here beginning with 'X' is not taxable
    QString interimColumn; // the TCMaster column the selection tests; empty: none
    AccountSelection accounts = AccountSelection::All;

    QString keyMatch(const QString& a, const QString& b) const
    {
        QStringList parts;
        for (const QString& c : columns)
            parts << QStringLiteral("%1.%3 = %2.%3").arg(a, b, c);
        return parts.join(QStringLiteral(" AND "));
    }
    // The selection on the bill row itself.
    QString onMaster(const QString& alias) const
    {
        if (interimColumn.isEmpty() || accounts == AccountSelection::All)
            return QStringLiteral("1 = 1");
        return QStringLiteral("%1.%2 IS %3NULL").arg(alias, interimColumn,
                                                        accounts == AccountSelection::Interim ? "NOT " : "");
    }
    // The selection on a row of another table, through its bill's TCMaster
    // row: Interim keeps the rows whose bill has an interim date, Regular all
    // others, so every row counts under exactly one of the two.
    QString onRow(const QString& alias, const QString& masterTable) const
    {
        if (interimColumn.isEmpty() || accounts == AccountSelection::All)
            return QStringLiteral("1 = 1");
        return QStringLiteral("%1EXISTS (SELECT 1 FROM %2 bm WHERE %3 AND bm.%4 IS NOT NULL)")
            .arg(accounts == AccountSelection::Interim ? "" : "NOT ", masterTable, keyMatch(QStringLiteral("bm"), alias),
                 interimColumn);
    }
};

using Columns = std::vector<Money>;

Columns readColumns(const db::Row& r, const std::vector<const char*>& faces, const QString& prefix = {})
{
    Columns out;
    for (const char* f : faces)
        out.push_back(r.money(prefix + QLatin1String(f)));
    return out;
}

// The sums of the bills as billed, and of the bills added before or within the month.
void sumBills(const TaxKindTables& t, const BillKey& key, const Month& month, std::vector<Measures*> measures)
{
    const QString notBlank = QStringLiteral("trim(m.%1) <> ''").arg(key.billColumn);
    // A bill's first addition dates it, read once per added bill and not
    // sought again for every bill of the duplicate.
    const QString keys = key.columns.join(QStringLiteral(", "));
    const QString firstAdds = QStringLiteral("SELECT %1, min(AdjDate) AS Added FROM %2 GROUP BY %1").arg(keys, t.adds);
    const QString added = QStringLiteral("ad.Added");
    const QString head = QStringLiteral("SELECT %1 FROM %2 m LEFT JOIN (%3) ad ON %4 WHERE %5 AND %6 AND ")
                             .arg(sumList(t.faces, "m"), t.master, firstAdds, key.keyMatch("m", "ad"), notBlank, key.onMaster("m"));
    // The bills the additions count are exactly the ones left out of the duplicate as billed.
    const auto billed = db::selectOne(head + QStringLiteral("substr(m.%1, 1, 1) <> ? AND %2 IS NULL").arg(key.nonTaxableColumn, added),
                                      {QStringLiteral("X")});
    const auto before = db::selectOne(head + added + QStringLiteral(" < ?"), {db::dateParam(month.start)});
    const auto within = db::selectOne(head + added + QStringLiteral(" >= ? AND ") + added + QStringLiteral(" <= ?"),
                                      {db::dateParam(month.start), db::dateParam(month.end)});
    for (std::size_t c = 0; c < t.faces.size(); ++c) {
        const QString name = QStringLiteral("T") + QLatin1String(t.faces[c]);
        measures[c]->billed = billed->money(name);
        measures[c]->priorAdded = before->money(name);
        measures[c]->added = within->money(name);
    }
}

struct Version {
    int adjNo = 0;
    QDate date;
    Columns amounts;
};

// The adjustments of one bill up to the month's end: the net before the month
// against the bill row, and the month's change split into adjustments and
// exonerations per body (per capita: per column).
void netBill(const TaxKindTables& t, const Columns& master, const std::vector<Version>& rows, const Month& month,
             bool perColumnExoneration, std::vector<Measures*>& measures)
{
    const Version* last = nullptr;      // last row before the month
    const Version* first = nullptr;     // first row of the month
    const Version* lastMonth = nullptr; // last row of the month
    const Version* beforeFirst = nullptr;
    for (const Version& v : rows) {
        if (v.date < month.start) {
            last = &v;
            if (!first)
                beforeFirst = &v;
        } else {
            if (!first)
                first = &v;
            lastMonth = &v;
        }
    }
    const std::size_t n = t.faces.size();
    if (last)
        for (std::size_t c = 0; c < n; ++c)
            measures[c]->priorAdjusted += last->amounts[c] - master[c];
    if (!first)
        return;
    const Columns& before = (first->adjNo > 0 && beforeFirst) ? beforeFirst->amounts : master;
    auto groupOf = [&](std::size_t c) -> std::vector<std::size_t> {
        std::vector<std::size_t> g;
        if (perColumnExoneration)
            return {c};
        for (std::size_t k = 0; k < n; ++k)
            if (t.bodies[k] == t.bodies[c])
                g.push_back(k);
        return g;
    };
    for (std::size_t c = 0; c < n; ++c) {
        Money groupSum;
        for (std::size_t k : groupOf(c))
            groupSum += lastMonth->amounts[k];
        if (groupSum.isZero())
            measures[c]->exonerated -= before[c];
        else
            measures[c]->adjusted += lastMonth->amounts[c] - before[c];
    }
}

QString describeBill(const BillKey& key, const db::Row& r)
{
    QStringList parts;
    for (const QString& c : key.columns)
        parts << QStringLiteral("%1 %2").arg(c, withoutLineBreaks(r.text(c).trimmed()));
    return parts.join(QStringLiteral(", "));
}

void walkAdjustments(const TaxKindTables& t, const BillKey& key, const Month& month, bool perColumnExoneration,
                     std::vector<Measures*> measures)
{
    QStringList faces;
    for (const char* f : t.faces)
        faces << QStringLiteral("a.") + QLatin1String(f);
    QStringList keyCols;
    for (const QString& c : key.columns)
        keyCols << QStringLiteral("a.") + c;
    // Rows flagged 'X' came with the billing data: they are neither netted nor
    // a version anything is netted against, before the month or within it.
    const QString condition = QStringLiteral("a.AdjFlag <> ? AND a.AdjDate <= ? AND trim(a.%1) <> '' AND %2")
                                  .arg(key.billColumn, key.onRow("a", t.master));
    const db::Params params{QStringLiteral("X"), db::dateParam(month.end)};
    const QString sql = QStringLiteral("SELECT %1, a.AdjNo, a.AdjDate, %2 FROM %3 a WHERE %4 ORDER BY %1, a.AdjNo")
                            .arg(keyCols.join(", "), faces.join(", "), t.adjust, condition);
    QStringList columns;
    for (const char* f : t.faces)
        columns << QLatin1String(f);
    const reports::AdjustedBillRows masters({t.master, t.adjust, key.columns, columns, condition, params});

    std::vector<Version> rows;
    std::optional<db::Row> current;
    auto flush = [&] {
        if (!current)
            return;
        const db::Row* masterRow = masters.find(*current);
        if (!masterRow)
            throw TotalsError(QStringLiteral("The adjusted bill with %1 has no row in %2: the report cannot start its balance.")
                                  .arg(describeBill(key, *current), t.master));
        netBill(t, readColumns(*masterRow, t.faces), rows, month, perColumnExoneration, measures);
        rows.clear();
    };
    db::forEach(sql, params, [&](const db::Row& r) {
        bool same = current.has_value();
        for (const QString& c : key.columns)
            same = same && current->value(c).toString() == r.value(c).toString();
        if (!same) {
            flush();
            current = r;
        }
        rows.push_back({int(r.integer("AdjNo")), r.date("AdjDate"), readColumns(r, t.faces)});
    });
    flush();
}

// The register rows of a tax kind up to the month's end: the distributions
// before the month net their face out of line 1, those of the month make the
// lists and lines 4 and 9 to 12.
void sumDistributions(const TaxKindTables& t, const Month& month, const QString& taxYear,
                      const std::function<BillKey(Body)>& keyOf, std::vector<Measures*> measures,
                      std::array<BodyDistributions, kBodyCount>& bodies, bool perCapita)
{
    const auto register_ = db::select(QStringLiteral("SELECT DisbNum, DisbDate, CTS FROM tbl_DisbDates WHERE DisbType = ?"
                                                     " AND DisbDate <= ? ORDER BY DisbDate, DisbNum"),
                                      {t.disbType, db::dateParam(month.end)});
    for (const db::Row& r : register_) {
        const QString cts = r.text("CTS").trimmed().toUpper();
        if (cts.size() != 1 || !QStringLiteral("CTS").contains(cts))
            continue;
        const Body body = cts == "C" ? Body::County : cts == "T" ? Body::Twp : Body::School;
        const int number = int(r.integer("DisbNum"));
        const QString key = distributionKey(taxYear, number);
        std::vector<std::size_t> cols;
        std::vector<const char*> faces;
        for (std::size_t c = 0; c < t.faces.size(); ++c)
            if (t.bodies[c] == body) {
                cols.push_back(c);
                faces.push_back(t.faces[c]);
            }
        const BillKey billKey = keyOf(body);
        const bool inMonth = r.date("DisbDate") >= month.start;
        bool listed = false;
        Money amount;
        for (const QString& table : {t.distribution, t.voidDistribution}) {
            const auto sums = db::selectOne(QStringLiteral("SELECT count(*) AS TBills, %1, %2, %3 FROM %4 d WHERE d.%5DisbNum = ? AND %6")
                                                .arg(sumList(faces, "d"), sumList(faces, "d", "D"), sumList(faces, "d", "P"), table,
                                                     cts, billKey.onRow("d", t.master)),
                                            {key});
            if (sums->integer("TBills") == 0)
                continue;
            listed = true;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const QString f = QLatin1String(faces[i]);
                const Money face = sums->money("T" + f), disc = sums->money("TD" + f), pen = sums->money("TP" + f);
                Measures& m = *measures[cols[i]];
                if (inMonth) {
                    m.face += face;
                    m.discount += disc;
                    m.penalty += pen;
                    amount += face + disc + pen;
                } else {
                    m.priorDistributed += face;
                }
            }
        }
        if (inMonth && listed) {
            auto& list = perCapita ? bodies[std::size_t(int(body))].pc : bodies[std::size_t(int(body))].re;
            list.push_back({number, r.date("DisbDate"), amount});
        }
    }
}

template <std::size_t N>
std::vector<Measures*> pointers(std::array<Measures, N>& a)
{
    std::vector<Measures*> out;
    for (Measures& m : a)
        out.push_back(&m);
    return out;
}

} // namespace

Totals computeTotals(const Request& request)
{
    Totals totals;
    const bool school = request.kind == ReportKind::School;

    const TaxKindTables reTables = tablesOf(TaxKind::RealEstate);
    BillKey reKey;
    reKey.columns = {QStringLiteral("Control"), school ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo")};
    reKey.billColumn = reKey.nonTaxableColumn = reKey.columns[1];
    reKey.interimColumn = school ? QStringLiteral("SCIntDate") : QStringLiteral("CTIntDate");
    reKey.accounts = request.accounts;
    sumBills(reTables, reKey, request.month, pointers(totals.re));
    walkAdjustments(reTables, reKey, request.month, false, pointers(totals.re));
    // Distribution rows follow the account selection through their bill,
    // whatever the report kind: the school's by its school bill number.
    auto reDistributionKey = [&](Body b) {
        BillKey k;
        const bool schoolBody = b == Body::School;
        k.columns = {QStringLiteral("Control"), schoolBody ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo")};
        k.billColumn = k.columns[1];
        k.interimColumn = schoolBody ? QStringLiteral("SCIntDate") : QStringLiteral("CTIntDate");
        k.accounts = request.accounts;
        return k;
    };
    sumDistributions(reTables, request.month, request.taxYear, reDistributionKey, pointers(totals.re), totals.bodies, false);

    // Per capita figures cover every account.
    const TaxKindTables pcTables = tablesOf(TaxKind::PerCapita);
    BillKey pcKey;
    pcKey.columns = {QStringLiteral("Control"), QStringLiteral("BillNo"), QStringLiteral("SCBillNo")};
    pcKey.billColumn = QStringLiteral("Control");
    pcKey.nonTaxableColumn = QStringLiteral("BillNo");
    sumBills(pcTables, pcKey, request.month, pointers(totals.pc));
    walkAdjustments(pcTables, pcKey, request.month, true, pointers(totals.pc));
    sumDistributions(pcTables, request.month, request.taxYear, [&](Body) { return pcKey; }, pointers(totals.pc), totals.bodies,
                     true);
    return totals;
}

} // namespace act169
