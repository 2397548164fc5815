#include "reports/SummaryTotals.h"

namespace summary {

QString selectList(const QStringList& columns, SumKind kind)
{
    QStringList items{QStringLiteral("count(*) AS TBills")};
    auto sums = [&](const QString& prefix, const QString& aliasPrefix) {
        for (const QString& c : columns)
            items << QStringLiteral("coalesce(sum(%1%2), 0) AS %3%2").arg(prefix, c, aliasPrefix);
    };
    sums(QString(), QStringLiteral("T"));
    if (kind == SumKind::Discount)
        sums(QStringLiteral("D"), QStringLiteral("TD"));
    else if (kind == SumKind::Penalty)
        sums(QStringLiteral("P"), QStringLiteral("TP"));
    return items.join(QStringLiteral(", "));
}

void Totals::add(const Totals& other)
{
    count += other.count;
    for (auto s = other.sums.cbegin(); s != other.sums.cend(); ++s)
        sums[s.key()] += s.value();
}

Totals totalsOf(const db::Row& row, int from)
{
    Totals t;
    const QSqlRecord& r = row.record();
    for (int i = from; i < r.count(); ++i) {
        const QString alias = r.fieldName(i);
        if (alias.compare(QLatin1String("TBills"), Qt::CaseInsensitive) == 0)
            t.count = int(row.integer(alias));
        else
            t.sums.insert(alias.toLower(), Money::fromVariant(r.value(i)));
    }
    return t;
}

Totals readTotals(const QString& list, const QString& source, const db::Params& params)
{
    const auto row = db::selectOne(QStringLiteral("SELECT %1 FROM %2").arg(list, source), params);
    return row ? totalsOf(*row) : Totals{};
}

int readCount(const QString& source, const db::Params& params)
{
    return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(source), params).toInt();
}

BodySets readBodySets(const BodySource& src)
{
    const QString flag = src.payFlag;
    const QString list[3] = {selectList(src.columns, SumKind::Face), selectList(src.columns, SumKind::Discount),
                             selectList(src.columns, SumKind::Penalty)};
    QStringList twins;
    for (const QString& c : src.bodyColumns)
        twins << QLatin1Char('P') + c;
    const QString penaltyTwins = twins.join(QLatin1String(" + "));
    // Face, discount and penalty conditions; the flag values are bound.
    auto where = [&](int period) -> std::pair<QString, db::Params> {
        const QString letter = period == 0 ? QStringLiteral("F") : period == 1 ? QStringLiteral("D") : QStringLiteral("P");
        if (!src.installmentsInSets || period == 1)
            return {QStringLiteral("%1 = ?").arg(flag), {letter}};
        return {QStringLiteral("(%1 = ? OR (%1 = ? AND %2 %3 0))").arg(flag, penaltyTwins, QLatin1String(period == 0 ? "=" : "<>")),
                {letter, QStringLiteral("I")}};
    };
    auto set = [&](const QString& table, int period) {
        const auto [cond, params] = where(period);
        return readTotals(list[period], QStringLiteral("%1 WHERE %2").arg(table, cond), params);
    };
    const QString zero = QStringLiteral("%2 WHERE trim(%1) <> '' AND %3 = 0").arg(flag);
    const QString bodySum = src.bodyColumns.join(QLatin1String(" + "));

    // Face, discount and penalty sets of one table.
    auto periods = [&](const QString& table, Totals& face, Totals& discount, Totals& penalty) {
        face = set(table, 0);
        discount = set(table, 1);
        penalty = set(table, 2);
    };
    BodySets s;
    periods(src.tables[0], s.receiptsFace, s.receiptsDiscount, s.receiptsPenalty);
    periods(src.tables[1], s.voidsFace, s.voidsDiscount, s.voidsPenalty);
    s.zeroReceipts = readCount(zero.arg(src.tables[0], bodySum));
    s.zeroVoids = readCount(zero.arg(src.tables[1], bodySum));
    periods(src.tables[2], s.distributedFace, s.distributedDiscount, s.distributedPenalty);
    periods(src.tables[3], s.voidDistributedFace, s.voidDistributedDiscount, s.voidDistributedPenalty);
    return s;
}

} // namespace summary
