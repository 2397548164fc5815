#include "reports/BillColumns.h"

#include "db/CurrentRowSets.h"

namespace reports {

CurrentBillValues currentValues(const db::CurrentRowSets& current, const db::ColumnValues& master,
                                const db::ColumnValues::Places& versionPlaces, const db::ColumnValues::Places& addressPlaces)
{
    const db::CurrentRowSets::BillKeys keys{master.text(QStringLiteral("Control")), master.text(QStringLiteral("BillNo")),
                                            master.text(QStringLiteral("SCBillNo"))};
    const auto address = current.address(master.text(QStringLiteral("CAddrFlag")), keys);
    if (!address.ok())
        throw BillStop{db::integrityErrorText(address.error), db::kIntegrityErrorTitle};
    const auto version = current.version(master.text(QStringLiteral("AdjFlag")), keys);
    if (!version.ok())
        throw BillStop{db::integrityErrorText(version.error), db::kIntegrityErrorTitle};
    return {address.values ? db::ColumnValues(*address.values, addressPlaces) : master,
            version.values ? db::ColumnValues(*version.values, versionPlaces) : master, version.values != nullptr};
}

} // namespace reports
