/*
 * Answers which numbered row is current for bill after bill without a query for each. Construction
 * runs one query per table and keeps each bill's last row in a hash, keyed by the bill's three
 * numbers; look-ups afterwards only read those hashes, so rows written later are not seen. A run
 * builds a Layout once from its column lists and passes it with every master row to get address
 * and version together. Rows found point into the hashes and must not outlive the object.
 */
#include "db/CurrentRowSets.h"

#include <optional>
#include <stdexcept>

namespace db {

namespace {

QString keyText(const CurrentRowSets::BillKeys& bill)
{
    // The separator keeps neighbouring numbers apart: without it "1" and "23" would make the same
    // key as "12" and "3". Nothing is trimmed, so a look-up must pass the numbers as the master
    // row stores them.
    return bill.control + QChar(0x1f) + bill.billNo + QChar(0x1f) + bill.scBillNo;
}

// Where a list's leading columns stand together in the master's list.
void placeIn(const ColumnValues::Places& master, const QStringList& list, int* first, int* count)
{
    *first = list.isEmpty() ? 0 : int(master.value(list.first(), -1));
    *count = 0;
    if (*first < 0) {
        *first = 0;
        return;
    }
    // Stops at the first column out of step: the list A, B, C in a master list X, A, B, D, C gives
    // first 1 and count 2.
    while (*count < list.size() && master.value(list[*count], -1) == *first + *count)
        ++*count;
}

QHash<QString, QVariantList> lastRowsByBill(TaxKind kind, const QString& table, const QString& numberColumn, const QStringList& columns)
{
    // The keys come from the master, not the numbered row, which may carry just one of the bill's
    // numbers and would then be filed under a key its bill does not ask for.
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
    forEachRow(sql, {}, {}, [&](const ColumnValues& row) {
        QVariantList values;
        values.reserve(row.size() - 3);
        for (int i = 3; i < row.size(); ++i)
            values << row.at(i);
        rows.insert(keyText({row.text(0), row.text(1), row.text(2)}), values);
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
    // The pointer is set even when no columns were asked for and the list is empty; that is how a
    // caller tells a numbered row from the master row.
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

CurrentRowSets::Layout::Layout(const QStringList& masterColumns, const QStringList& versionColumns, const QStringList& addressColumns)
    : masterColumns(masterColumns), versionColumns(versionColumns), addressColumns(addressColumns),
      master(ColumnValues::placesOf(masterColumns)), version(ColumnValues::placesOf(versionColumns)),
      address(ColumnValues::placesOf(addressColumns))
{
    placeIn(master, versionColumns, &versionFirst, &versionCount);
    placeIn(master, addressColumns, &addressFirst, &addressCount);
    const auto place = [this](const char* column) { return ColumnValues::placeIn(master, QLatin1String(column)); };
    control = place("Control");
    billNo = place("BillNo");
    scBillNo = place("SCBillNo");
    adjFlag = place("AdjFlag");
    cAddrFlag = place("CAddrFlag");
}

CurrentRowSets::BillValues CurrentRowSets::of(const ColumnValues& master, const Layout& layout) const
{
    // Most bills were neither moved nor adjusted: their keys are read only
    // for the look-ups.
    std::optional<BillKeys> keys;
    const auto look = [&](const QHash<QString, QVariantList>& rows, int flag, IntegrityError missing) -> Found {
        if (!master.isFlag(flag, 'A'))
            return {};
        // Filled by whichever look-up first finds its flag set, then shared by the other.
        if (!keys)
            keys = BillKeys{master.text(layout.control), master.text(layout.billNo), master.text(layout.scBillNo)};
        return lookUp(rows, QStringLiteral("A"), *keys, missing);
    };
    const Found address = look(m_addresses, layout.cAddrFlag, IntegrityError::IncompleteAddress);
    // With both changes interrupted the address error is the one reported, and the version is not
    // looked up.
    if (!address.ok())
        return {master, master, false, address.error};
    const Found version = look(m_versions, layout.adjFlag, IntegrityError::IncompleteAdjustment);
    if (!version.ok())
        return {master, master, false, version.error};
    return {address.values ? ColumnValues(*address.values, layout.address)
                           : master.part(layout.address, layout.addressFirst, layout.addressCount),
            version.values ? ColumnValues(*version.values, layout.version)
                           : master.part(layout.version, layout.versionFirst, layout.versionCount),
            version.values != nullptr};
}

} // namespace db
