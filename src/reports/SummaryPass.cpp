#include "reports/SummaryPass.h"

#include "db/Db.h"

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

    QStringList notBlank, matches;
    for (const QString& k : src.keyColumns) {
        notBlank << QStringLiteral("trim(%1) <> ''").arg(k);
        matches << QStringLiteral("%1 = ?").arg(k);
    }
    const QString cols = src.columns.join(QStringLiteral(", "));
    const QString keys = src.keyColumns.join(QStringLiteral(", "));
    const QString walk = QStringLiteral("SELECT %1, AdjNo, AdjFlag, %2 FROM %3 WHERE %4 ORDER BY %1, AdjNo")
                             .arg(keys, cols, src.adjustTable, notBlank.join(QStringLiteral(" OR ")));
    const QString master = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, src.masterTable, matches.join(QStringLiteral(" AND ")));

    auto closeBill = [&](const db::Row& last) {
        db::Params p;
        for (const QString& k : src.keyColumns)
            p.push_back(last.text(k));
        const auto m = db::selectOne(master, p);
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

    // The walk first keeps each bill's last row; the masters are looked up
    // after it, so no statement runs while the walk's is still open.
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
