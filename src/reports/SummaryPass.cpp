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

    auto closeBill = [&](const db::Row& last) {
        const db::Row* m = masters.find(last);
        if (!m)
            throw MissingMaster(shownNumber(last, src.keyColumns), src.masterTable);
        for (int c = 0; c < n; ++c) {
            const QString& col = src.columns.at(c);
            r.adjNet[c] += last.money(col) - m->money(col);
            if (!m->isNull(col) && !last.isNull(col) && !m->money(col).isZero() && last.money(col).isZero()) {
                ++r.exonCount[c];
                r.exonAmount[c] += m->money(col);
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
