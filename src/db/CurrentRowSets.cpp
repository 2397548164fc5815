#include "db/CurrentRowSets.h"

namespace db {

namespace {

QString keyText(const CurrentRowSets::BillKeys& bill)
{
    return bill.control + QChar(0x1f) + bill.billNo + QChar(0x1f) + bill.scBillNo;
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QHash<QString, QVariantList> lastRowsByBill(TaxKind kind, const QString& table, const QString& numberColumn, const QStringList& columns)
{
    QStringList wanted{QStringLiteral("M.Control"), QStringLiteral("M.BillNo"), QStringLiteral("M.SCBillNo")};
    for (const QString& c : columns)
        wanted << QStringLiteral("R.%1 AS %1").arg(c);
    // Every row that belongs to some bill, lowest number first, so the last
    // one kept for a bill's keys is its current one. Bills with the same keys
    // own the same rows.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 M JOIN %3 R ON %4 ORDER BY R.%5")
                            .arg(wanted.join(QStringLiteral(", ")), masterTable(kind), table,
                                 rowBelongsToBill(QStringLiteral("R"), QStringLiteral("M")), numberColumn);
    QHash<QString, QVariantList> rows;
    forEachValues(sql, {}, [&](const QVariantList& values) {
        rows.insert(keyText({text(values[0]), text(values[1]), text(values[2])}), values.mid(3));
    });
    return rows;
}

CurrentRowSets::Found lookUp(const QHash<QString, QVariantList>& rows, const QString& flag, const CurrentRowSets::BillKeys& bill,
                             IntegrityError missing)
{
    if (!isFlagSet(flag))
        return {};
    const auto found = rows.constFind(keyText(bill));
    if (found == rows.constEnd())
        return {nullptr, missing};
    return {&*found, IntegrityError::None};
}

} // namespace

CurrentRowSets::CurrentRowSets(TaxKind kind, const QStringList& versionColumns, const QStringList& addressColumns)
    : m_versions(lastRowsByBill(kind, adjustTable(kind), QStringLiteral("AdjNo"), versionColumns)),
      m_addresses(lastRowsByBill(kind, addressTable(kind), QStringLiteral("AddrID"), addressColumns))
{
}

CurrentRowSets::Found CurrentRowSets::version(const QString& adjFlag, const BillKeys& bill) const
{
    return lookUp(m_versions, adjFlag, bill, IntegrityError::IncompleteAdjustment);
}

CurrentRowSets::Found CurrentRowSets::address(const QString& cAddrFlag, const BillKeys& bill) const
{
    return lookUp(m_addresses, cAddrFlag, bill, IntegrityError::IncompleteAddress);
}

CurrentRowSets::BillValues CurrentRowSets::of(const ColumnValues& master, const ColumnValues::Places& versionPlaces,
                                               const ColumnValues::Places& addressPlaces) const
{
    const BillKeys keys{master.text(QStringLiteral("Control")), master.text(QStringLiteral("BillNo")),
                        master.text(QStringLiteral("SCBillNo"))};
    const Found address = this->address(master.text(QStringLiteral("CAddrFlag")), keys);
    if (!address.ok())
        return {master, master, false, address.error};
    const Found version = this->version(master.text(QStringLiteral("AdjFlag")), keys);
    if (!version.ok())
        return {master, master, false, version.error};
    return {address.values ? ColumnValues(*address.values, addressPlaces) : master,
            version.values ? ColumnValues(*version.values, versionPlaces) : master, version.values != nullptr};
}

} // namespace db
