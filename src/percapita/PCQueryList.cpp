/*
 * Builds the SQL of the per capita bill listing and the value that places the grid in it.
 * listedRows() joins two selects made by part(), one for the billed names and one for other names
 * from the address versions, and totals() puts the same three sums in both. placeMasterListing()
 * takes search type and value from one MasterFind, so the sort order and the value sought agree.
 */
#include "percapita/PCQueryList.h"

#include "db/CurrentValues.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/BillLookup.h"

namespace pc {

namespace {

QString sumOf(const QString& alias, const QString& prefix)
{
    QStringList terms;
    for (const TaxColumn& c : kTaxColumns)
        terms << alias + '.' + prefix + QLatin1String(c.face);
    return terms.join(QStringLiteral(" + "));
}

// The whole bill in each period; the master's amounts where the bill has no adjustment row.
QString totals()
{
    // The outer join leaves A's columns NULL for a bill without an adjustment, and a NULL
    // CPerCapita of the period then selects the master's sum.
    QStringList parts;
    for (const auto& [prefix, name] : {std::pair{"D", "Discount"}, std::pair{"", "Face"}, std::pair{"P", "Penalty"}})
        parts << QStringLiteral("CASE WHEN A.%1CPerCapita IS NULL THEN %2 ELSE %3 END AS %4")
                     .arg(QLatin1String(prefix), sumOf(QStringLiteral("M"), QLatin1String(prefix)),
                          sumOf(QStringLiteral("A"), QLatin1String(prefix)), QLatin1String(name));
    return parts.join(QStringLiteral(", "));
}

QString part(const QString& owner, bool billed)
{
    // Both halves of the UNION ALL come from this one template, because SQL matches them by column
    // position. A row under another name shows no street but keeps the bill's UStreetName, so in
    // street order it still sorts with its bill.
    return QStringLiteral("SELECT M.Control AS Control, M.BillNo AS BillNo, M.SCBillNo AS SCBillNo, %1.Name AS Name, "
                          "%1.Addr2 AS Addr2, %2 AS Street, %3 AS StreetName, %4, M.CPayFlag AS CPayFlag, "
                          "M.TPayFlag AS TPayFlag, M.SPayFlag AS SPayFlag, M.AdjFlag AS AdjFlag, M.CAddrFlag AS CAddrFlag, "
                          "coalesce(A.ExonFlag, ' ') AS ExonFlag, upper(%1.Name) AS UName, upper(M.StreetName) AS UStreetName, "
                          "%5 AS AddrID")
        .arg(owner, billed ? QStringLiteral("trim(coalesce(M.StreetNumber, '') || ' ' || coalesce(M.StreetName, ''))") : QStringLiteral("''"),
             billed ? QStringLiteral("M.StreetName") : QStringLiteral("''"), totals(),
             billed ? QStringLiteral("CAST(0 AS INTEGER)") : QStringLiteral("X.AddrID"));
}

// A bill to A whose versions 1, 2 and 3 are named A, B and B at one Addr2 is listed twice: as A
// with AddrID 0, and as B with AddrID 2.
QString listedRows()
{
    // The latest adjustment of the bill's own rows, whatever the master's flag says.
    const QString latest = QStringLiteral("LEFT OUTER JOIN PCAdjust A ON %1 AND A.AdjNo = (SELECT max(A2.AdjNo) FROM PCAdjust A2 WHERE %2)")
                               .arg(db::rowBelongsToBill(QStringLiteral("A"), QStringLiteral("M")),
                                    db::rowBelongsToBill(QStringLiteral("A2"), QStringLiteral("M")));
    // A later name once, by its first version with that name and street line.
    const QString renamed = QStringLiteral("FROM PCAddress X JOIN PCMaster M ON %1 AND X.Name <> M.Name %2 WHERE NOT EXISTS "
                                           "(SELECT 1 FROM PCAddress X2 WHERE %3 AND X2.Name = X.Name AND X2.AddrID < X.AddrID "
                                           "AND (X2.Addr2 = X.Addr2 OR (X2.Addr2 IS NULL AND X.Addr2 IS NULL)))")
                                .arg(db::rowBelongsToBill(QStringLiteral("X"), QStringLiteral("M")), latest,
                                     db::rowBelongsToBill(QStringLiteral("X2"), QStringLiteral("M")));
    return QStringLiteral("SELECT * FROM (%1 FROM PCMaster M %2 UNION ALL %3 %4) L")
        .arg(part(QStringLiteral("M"), true), latest, part(QStringLiteral("X"), false), renamed);
}

QStringList keysOf(MasterSearch s)
{
    // These keys follow the searched column as tie-breakers. AddrID comes last, so on equal values
    // the billed row with its 0 stands before the bill's other names.
    const QStringList bill{"BillNo", "SCBillNo", "Control", "AddrID"};
    switch (s) {
    case MasterSearch::Name: return QStringList{"UName"} + bill;
    case MasterSearch::Street: return QStringList{"UStreetName", "Street", "Name"} + bill;
    case MasterSearch::CTBill: return QStringList{"BillNo", "Name", "SCBillNo", "Control", "AddrID"};
    case MasterSearch::SCBill: return QStringList{"SCBillNo", "Name", "BillNo", "Control", "AddrID"};
    case MasterSearch::Control: return {"Control", "BillNo", "SCBillNo", "AddrID"};
    }
    return bill;
}

} // namespace

MasterFind masterFind(MasterSearch search, const MasterCriteria& c)
{
    switch (search) {
    case MasterSearch::Name: return {search, c.name.toUpper()};
    case MasterSearch::Street: return {search, c.street.toUpper()};
    case MasterSearch::Control: return {search, c.control};
    case MasterSearch::CTBill:
    case MasterSearch::SCBill:
        break;
    }
    // For a bill number the filled box decides, not the search type passed in: SCBill with both
    // numbers typed returns CTBill, and so does a search with neither. Callers must go on with the
    // returned type.
    const QString ct = taxbill::typedBillNumber(c.ctBill), sc = taxbill::typedBillNumber(c.scBill);
    if (!ct.trimmed().isEmpty() || sc.trimmed().isEmpty())
        return {MasterSearch::CTBill, ct};
    return {MasterSearch::SCBill, sc};
}

db::ListingOrder masterListing(MasterSearch search) { return {listedRows(), keysOf(search)}; }

bool placeMasterListing(db::PagedListing& listing, const MasterFind& find)
{
    return listing.place(masterListing(find.search), find.value);
}

} // namespace pc
