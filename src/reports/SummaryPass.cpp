#include "reports/SummaryPass.h"

#include "db/Db.h"
#include "reports/AdjustedBillRows.h"

namespace summary {

namespace {

QString keyOf(const db::Row& row, const QStringList& keys)
{
    QStringList parts;
    for (const QString& k : keys)
        parts << row.text(k).toUpper();   // bill numbers compare case-blind, as the database keeps them
    return parts.join(QChar(0x1f));
}

// The number a collector knows the bill by: the first key that is not blank.
QString shownNumber(const db::Row& row, const QStringList& keys)
{
    for (const QString& k : keys)
        if (!row.text(k).trimmed().isEmpty())
            return row.text(k);
    return row.text(keys.first());
}

// A row's tax columns, each read once.
struct Amounts {
    std::vector<Money> money;
    std::vector<bool> null;
};

// Where the tax columns stand in the rows of one statement, found on its
// first row: a pass reads every column of thousands of rows, and finding a
// column by its name costs more than reading it.
class Columns {
public:
    explicit Columns(const QStringList& names) : m_names(names) {}
    Amounts of(const db::Row& row)
    {
        const QSqlRecord& r = row.record();
        if (m_at.empty())
            for (const QString& c : m_names)
                m_at.push_back(r.indexOf(c));
        Amounts a;
        a.money.reserve(m_at.size());
        a.null.reserve(m_at.size());
        for (int i : m_at) {
            const QVariant v = i < 0 ? QVariant() : r.value(i);
            a.null.push_back(v.isNull());
            a.money.push_back(Money::fromVariant(v));
        }
        return a;
    }
private:
    QStringList m_names;
    std::vector<int> m_at;
};

} // namespace

PassResults runPass(const PassSource& src)
{
    const int n = int(src.columns.size());
    PassResults r;
    r.adjNet.assign(n, Money());
    r.exonCount.assign(n, 0);
    r.exonAmount.assign(n, Money());

    QStringList notBlank;
    for (const QString& k : src.keyColumns)
        notBlank << QStringLiteral("trim(%1) <> ''").arg(k);
    const QString condition = notBlank.join(QStringLiteral(" OR "));
    const QString walk = QStringLiteral("SELECT %1, AdjNo, AdjFlag, %2 FROM %3 WHERE %4 ORDER BY %1, AdjNo")
                             .arg(src.keyColumns.join(QStringLiteral(", ")), src.columns.join(QStringLiteral(", ")), src.adjustTable,
                                  condition);
    // The bills as billed are read before the walk, so no statement runs
    // while the walk's is still open.
    const reports::AdjustedBillRows masters({src.masterTable, src.adjustTable, src.keyColumns, src.columns, condition, {}});

    Columns walked(src.columns), asBilled(src.columns);
    auto closeBill = [&](const db::Row& last) {
        const db::Row* m = masters.find(last);
        if (!m)
            throw MissingMaster(shownNumber(last, src.keyColumns), src.masterTable);
        const Amounts now = walked.of(last), billed = asBilled.of(*m);
        for (int c = 0; c < n; ++c) {
            r.adjNet[c] += now.money[c] - billed.money[c];
            if (!billed.null[c] && !now.null[c] && !billed.money[c].isZero() && now.money[c].isZero()) {
                ++r.exonCount[c];
                r.exonAmount[c] += billed.money[c];
            }
        }
    };

    // Each bill's last row is kept; the bills are measured in walk order once it is read.
    std::vector<db::Row> lastRows;
    QString previousKey;
    db::forEach(walk, {}, [&](const db::Row& row) {
        const QString key = keyOf(row, src.keyColumns);
        if (lastRows.empty() || key != previousKey)
            lastRows.push_back(row);
        else
            lastRows.back() = row;
        if (row.text(QStringLiteral("AdjFlag")) != QLatin1String("X"))
            ++r.adjCount;
        previousKey = key;
    });
    for (const db::Row& last : lastRows)
        closeBill(last);
    return r;
}

} // namespace summary
