#pragma once
// The current versions and addresses of many bills at once. A file written
// from the whole duplicate that asked db::currentBillVersion and
// db::currentAddress bill by bill would send two statements for every
// adjusted or moved bill; this reads every numbered row that is some bill's
// in one statement per table, with only the columns the file reads, and
// answers by the bill's flag and keys with the same rule: the row with the
// highest number among the bill's rows while the flag is 'A', else the
// master row itself; a flag without rows is an integrity error.

#include "core/Bodies.h"
#include "db/ColumnValues.h"
#include "db/CurrentValues.h"

#include <QHash>
#include <QStringList>

namespace db {

class CurrentRowSets {
public:
    // Reads the numbered rows of the kind's bills: versionColumns of the
    // adjustment table, addressColumns of the address table (either may be
    // empty when only the rule's answer is wanted). Throws db::Error.
    CurrentRowSets(TaxKind kind, const QStringList& versionColumns, const QStringList& addressColumns);

    // The keys that say which numbered rows are a bill's (see rowsOfBill).
    struct BillKeys {
        QString control, billNo, scBillNo;
    };
    // values: the current row's values in the order of the columns given, or
    // nullptr when the master row is the current one.
    struct Found {
        const QVariantList* values = nullptr;
        IntegrityError error = IntegrityError::None;
        bool ok() const { return error == IntegrityError::None; }
    };
    Found version(const QString& adjFlag, const BillKeys& bill) const;
    Found address(const QString& cAddrFlag, const BillKeys& bill) const;

    // A master's current address and version (the address looked up first),
    // read from a master row that holds Control, BillNo, SCBillNo, AdjFlag and
    // CAddrFlag; a master without a current row of its own stands for it.
    // adjusted: the version is an adjustment row. error: the interrupted
    // address change or adjustment that stops a run (the rows are the master's then).
    struct BillValues {
        ColumnValues address, version;
        bool adjusted = false;
        IntegrityError error = IntegrityError::None;
        bool ok() const { return error == IntegrityError::None; }
    };
    BillValues of(const ColumnValues& master, const ColumnValues::Places& versionPlaces,
                  const ColumnValues::Places& addressPlaces) const;

private:
    QHash<QString, QVariantList> m_versions, m_addresses;
};

} // namespace db
