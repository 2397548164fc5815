/*
 * Works out which bodies levy anything on a per capita bill and what each body's columns add up
 * to, both driven by kTaxColumns. leviedBodies asks the database once, over the bill and its
 * adjustments together; bodyTotals only adds amounts already at hand.
 */
#include "taxbill/PCTaxColumns.h"

#include "db/CurrentValues.h"

#include <QStringList>

namespace taxbill::percapita {

std::array<bool, kBodyCount> leviedBodies(const db::Row& bill, int upToAdjNo)
{
    QStringList any;
    for (Body body : kBodies) {
        QStringList nonZero;
        for (const TaxColumn& c : kTaxColumns)
            if (c.body == body)
                nonZero << QStringLiteral("coalesce(%1, 0) <> 0").arg(QLatin1String(c.face));
        // The flag is numbered by the body's position in kBodies, so the loop at the end can read
        // it back by index.
        any << QStringLiteral("max(CASE WHEN %1 THEN 1 ELSE 0 END) AS Levied%2").arg(nonZero.join(QStringLiteral(" OR "))).arg(any.size());
    }
    QStringList faces;
    for (const TaxColumn& c : kTaxColumns)
        faces << QLatin1String(c.face);
    const db::BillRows rows = db::rowsOfBill(bill);
    db::Params params = rows.params;
    // The WHERE text stands in both halves of the UNION, so its parameters are bound twice; the
    // AdjNo limit follows because its placeholder comes last.
    params.insert(params.end(), rows.params.begin(), rows.params.end());
    params.push_back(upToAdjNo);
    const QString columns = faces.join(QStringLiteral(", "));
    const auto r = db::selectOne(QStringLiteral("SELECT %1 FROM (SELECT %2 FROM PCMaster WHERE %3 UNION ALL SELECT %2 FROM PCAdjust WHERE %3 AND AdjNo <= ?) v")
                                     .arg(any.join(QStringLiteral(", ")), columns, rows.where),
                                 params);
    std::array<bool, kBodyCount> levied{};
    for (int b = 0; b < kBodyCount; ++b)
        levied[size_t(b)] = r && r->integer(QStringLiteral("Levied%1").arg(b)) == 1;
    return levied;
}

BodyTotals bodyTotals(std::span<const Money, kTaxColumnCount> columns)
{
    BodyTotals t;
    for (int c = 0; c < kTaxColumnCount; ++c) {
        const Body b = kTaxColumns[size_t(c)].body;
        (b == Body::County ? t.county : b == Body::Twp ? t.twp : t.school) += columns[size_t(c)];
    }
    return t;
}

} // namespace taxbill::percapita
