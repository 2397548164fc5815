#include "reports/AdjustedBillRows.h"

namespace reports {

AdjustedBillRows::AdjustedBillRows(const AdjustedBillSource& s) : m_keys(s.keyColumns)
{
    QStringList wanted, adjusted, on;
    for (const QString& k : s.keyColumns) {
        wanted << QStringLiteral("m.") + k;
        adjusted << QStringLiteral("a.") + k;
        on << QStringLiteral("m.%1 = k.%1").arg(k);
    }
    for (const QString& c : s.columns)
        if (!s.keyColumns.contains(c, Qt::CaseInsensitive))
            wanted << QStringLiteral("m.") + c;
    // Driven from the adjusted bills' keys, so the bill table is searched by
    // its key index and never read whole.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 m JOIN (SELECT DISTINCT %3 FROM %4 a WHERE %5) k ON %6")
                            .arg(wanted.join(QStringLiteral(", ")), s.masterTable, adjusted.join(QStringLiteral(", ")), s.adjustTable,
                                 s.condition, on.join(QStringLiteral(" AND ")));
    db::forEach(sql, s.params, [&](const db::Row& r) {
        // A key held twice keeps its first row, as a look-up of one row would.
        const QString key = keyOf(r);
        if (!m_rows.contains(key))
            m_rows.insert(key, r);
    });
}

QString AdjustedBillRows::keyOf(const db::Row& row) const
{
    QStringList parts;
    for (const QString& k : m_keys)
        parts << row.text(k).toUpper();
    return parts.join(QChar(0x1f));
}

const db::Row* AdjustedBillRows::find(const db::Row& row) const
{
    const auto found = m_rows.constFind(keyOf(row));
    return found == m_rows.constEnd() ? nullptr : &*found;
}

} // namespace reports
