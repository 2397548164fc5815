#include "reports/BillColumns.h"

#include "db/CurrentRowSets.h"

namespace reports {

CurrentBillValues currentValues(const db::CurrentRowSets& current, const db::ColumnValues& master,
                                const db::ColumnValues::Places& versionPlaces, const db::ColumnValues::Places& addressPlaces)
{
    const db::CurrentRowSets::BillValues rows = current.of(master, versionPlaces, addressPlaces);
    if (!rows.ok())
        throw BillStop{db::integrityErrorText(rows.error), db::kIntegrityErrorTitle};
    return {rows.address, rows.version, rows.adjusted};
}

} // namespace reports
