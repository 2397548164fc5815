#include "reports/BillColumns.h"

#include "db/CurrentRowSets.h"

namespace reports {

void forEachCurrentBill(TaxKind kind, const QString& sql, const QStringList& masterColumns, const QStringList& versionColumns,
                        const QStringList& addressColumns, const BillProgress& progress,
                        const std::function<void(const db::ColumnValues& master, const CurrentBillValues& rows)>& each)
{
    const db::CurrentRowSets current(kind, versionColumns, addressColumns);
    const auto masterPlaces = db::ColumnValues::placesOf(masterColumns), versionPlaces = db::ColumnValues::placesOf(versionColumns),
               addressPlaces = db::ColumnValues::placesOf(addressColumns);
    const bool hasMap = masterPlaces.contains(QStringLiteral("Map"));
    db::forEachValues(sql, {}, [&](const QVariantList& values) {
        const db::ColumnValues master(values, masterPlaces);
        if (progress)
            progress(master.text(QStringLiteral("Control")), hasMap ? master.text(QStringLiteral("Map")) : QString(),
                     master.text(QStringLiteral("Name")));
        const db::CurrentRowSets::BillValues rows = current.of(master, versionPlaces, addressPlaces);
        if (!rows.ok())
            throw BillStop{db::integrityErrorText(rows.error), db::kIntegrityErrorTitle};
        each(master, {rows.address, rows.version, rows.adjusted});
    });
}

} // namespace reports
