#include "realestate/QueryMasterList.h"

#include "core/FixedText.h"
#include "core/Parse.h"
#include "db/CurrentValues.h"
#include "db/Schema.h"
#include "taxbill/BillLookup.h"

namespace re {

namespace {

// The whole bill's amount of a period in one version alias: its eleven tax columns added up.
QString sumOf(const QString& alias, const QString& prefix)
{
    QStringList terms;
    for (const QString& face : db::realEstateTaxColumns())
        terms << alias + '.' + prefix + face;
    return terms.join(QStringLiteral(" + "));
}

QString totals()
{
    QStringList parts;
    for (const auto& [prefix, name] : {std::pair{"D", "Discount"}, std::pair{"", "Face"}, std::pair{"P", "Penalty"}})
        parts << QStringLiteral("CASE WHEN A.AdjNo IS NULL THEN %1 ELSE %2 END AS %3")
                     .arg(sumOf(QStringLiteral("M"), QLatin1String(prefix)), sumOf(QStringLiteral("A"), QLatin1String(prefix)),
                          QLatin1String(name));
    return parts.join(QStringLiteral(", "));
}

// One part of the listing: the bill's columns with the name and map of
// `owner` (the master or an address version) and the version number of the
// row. Both parts give every column the same kind, so the database reads
// them in order side by side instead of sorting the whole duplicate.
QString part(const QString& owner, const QString& addrId)
{
    QStringList flags;
    for (const char* f : {"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "LatePay1Flag", "LatePay2Flag",
                          "LatePay3Flag", "AdjFlag", "CAddrFlag"})
        flags << QStringLiteral("M.%1 AS %1").arg(QLatin1String(f));
    return QStringLiteral("SELECT M.Control AS Control, M.BillNo AS BillNo, M.SCBillNo AS SCBillNo, %1.Name AS Name, %1.Map AS Map, "
                          "M.SitusDesc1 AS SitusDesc1, %2, %3, CASE WHEN A.AdjNo IS NULL THEN M.HFFlag ELSE A.HFFlag END AS HFFlag, "
                          "M.LateHFFlag AS LateHFFlag, M.SitusStreet AS SitusStreet, M.SitusStreetNumber AS SitusStreetNumber, "
                          "%4 AS AddrID")
        .arg(owner, totals(), flags.join(QStringLiteral(", ")), addrId);
}

// A bill under its billed name, and under each other name an address change
// gave it: one row per name and map, which the first version with them stands
// for. Each part is read in the order of the search, a row at a time, so the
// changed names are walked from the side that holds the sort columns: the
// address versions for names and maps, the bills (the join written so that
// they come first) for the others.
QString listedRows(MasterSearch search)
{
    const QString current = db::currentVersionJoin(TaxKind::RealEstate, QStringLiteral("M"), QStringLiteral("A"));
    const QString belongs = db::rowBelongsToBill(QStringLiteral("X"), QStringLiteral("M")) + QStringLiteral(" AND X.Name <> M.Name");
    const bool byAddress = search == MasterSearch::Name || search == MasterSearch::Map;
    const QString renamed = byAddress
        ? QStringLiteral("FROM TCAddress X JOIN TCMaster M ON %1 %2 WHERE ").arg(belongs, current)
        : QStringLiteral("FROM TCMaster M CROSS JOIN TCAddress X %2 WHERE %1 AND ").arg(belongs, current);
    return QStringLiteral("SELECT * FROM (%1 FROM TCMaster M %2 UNION ALL %3 %4"
                          "NOT EXISTS (SELECT 1 FROM TCAddress X2 WHERE %5 AND X2.Name = X.Name "
                          "AND (X2.Map = X.Map OR (X2.Map IS NULL AND X.Map IS NULL)) AND X2.AddrID < X.AddrID)) L")
        .arg(part(QStringLiteral("M"), QStringLiteral("CAST(0 AS INTEGER)")), current, part(QStringLiteral("X"), QStringLiteral("X.AddrID")),
             renamed, db::rowBelongsToBill(QStringLiteral("X2"), QStringLiteral("M")));
}

QStringList keysOf(MasterSearch s)
{
    const QStringList bill{"BillNo", "SCBillNo", "Control", "AddrID"};
    switch (s) {
    case MasterSearch::Name: return QStringList{"Name"} + bill;
    case MasterSearch::Situs: return QStringList{"SitusStreet", "SitusStreetNumber", "SitusDesc1", "Name"} + bill;
    case MasterSearch::Map: return QStringList{"Map", "Name"} + bill;
    case MasterSearch::Control: return {"Control", "BillNo", "SCBillNo", "AddrID"};
    case MasterSearch::CTBill: return bill;
    case MasterSearch::SCBill: return {"SCBillNo", "BillNo", "Control", "AddrID"};
    }
    return bill;
}

} // namespace

MasterFind masterFind(MasterSearch search, const MasterCriteria& c)
{
    switch (search) {
    case MasterSearch::Name: return {search, c.name.toUpper(), {}};
    case MasterSearch::Situs:
        return {search, c.street.toUpper(), (c.streetNumber.trimmed() + u' ' + c.street.toUpper()).trimmed()};
    case MasterSearch::Map: return {search, c.map, {}};
    case MasterSearch::Control: return {search, c.control, {}};
    case MasterSearch::CTBill:
    case MasterSearch::SCBill:
        break;
    }
    const QString ct = taxbill::typedBillNumber(c.ctBill), sc = taxbill::typedBillNumber(c.scBill);
    if (!ct.trimmed().isEmpty() || sc.trimmed().isEmpty())
        return {MasterSearch::CTBill, ct, {}};
    return {MasterSearch::SCBill, sc, {}};
}

db::ListingOrder masterListing(MasterSearch search) { return {listedRows(search), keysOf(search)}; }

bool placeMasterListing(db::PagedListing& listing, const MasterFind& find)
{
    const db::ListingOrder order = masterListing(find.search);
    if (find.search == MasterSearch::Situs && !find.situs.isEmpty()
        && listing.placeOn(order, QStringLiteral("SitusDesc1 = ?"), {find.situs}))
        return true;
    return listing.place(order, find.value);
}

} // namespace re
