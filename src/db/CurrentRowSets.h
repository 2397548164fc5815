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

    // Where a run's lists of columns stand: its masters' list, and the
    // version's and address's lists, each read of a numbered row on its own
    // and of a master that stands for its own row as the run of places it
    // holds in the master's list (the leading columns of the list, in its
    // order, that the master's list holds together; none when the first is
    // missing). The master's list holds Control, BillNo, SCBillNo, AdjFlag
    // and CAddrFlag.
    struct Layout {
        Layout(const QStringList& master, const QStringList& version, const QStringList& address);
        QStringList masterColumns, versionColumns, addressColumns;
        ColumnValues::Places master, version, address;
        int versionFirst = 0, versionCount = 0, addressFirst = 0, addressCount = 0;
        int control, billNo, scBillNo, adjFlag, cAddrFlag;
    };

    // A master's current address and version (the address looked up first);
    // a master without a current row of its own stands for it.
    // adjusted: the version is an adjustment row. error: the interrupted
    // address change or adjustment that stops a run (the rows are the master's then).
    struct BillValues {
        ColumnValues address, version;
        bool adjusted = false;
        IntegrityError error = IntegrityError::None;
        bool ok() const { return error == IntegrityError::None; }
    };
    BillValues of(const ColumnValues& master, const Layout& layout) const;

private:
    QHash<QString, QVariantList> m_versions, m_addresses;
};

} // namespace db
