#pragma once
// The readers a report's rules need besides text, money and date, for both
// shapes a bill reaches them in: a db::Row read whole (the rules' own tests,
// the look-ups bill by bill) and db::ColumnValues (a run over the duplicate
// that names its columns). Both read Null as zero or as Null alike, and the
// named columns fail loudly for a column the run did not read.

#include "core/Bodies.h"
#include "db/ColumnValues.h"
#include "db/Db.h"

#include <functional>

namespace reports {

inline double numberOf(const db::Row& row, const QString& column) { return row.number(column); }
inline double numberOf(const db::ColumnValues& row, const QString& column)
{
    const QVariant& v = row.value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

inline bool isNullOf(const db::Row& row, const QString& column) { return row.isNull(column); }
inline bool isNullOf(const db::ColumnValues& row, const QString& column) { return row.value(column).isNull(); }

// A row holding only the given columns of a bill, for the look-ups that take a db::Row.
inline db::Row keysOf(const db::Row& row, std::initializer_list<const char*>) { return row; }
inline db::Row keysOf(const db::ColumnValues& row, std::initializer_list<const char*> columns)
{
    db::Row keys;
    for (const char* column : columns)
        keys.set(QLatin1String(column), row.value(QLatin1String(column)));
    return keys;
}

// What stops a run before anything is printed: the box's text and title.
struct BillStop {
    QString text, title;
};

// Told of each selected master before its look-ups (map is blank for per capita).
using BillProgress = std::function<void(const QString& control, const QString& map, const QString& name)>;

// A master's current address and version; a master without a current row of
// its own stands for it. adjusted: the version is an adjustment row.
struct CurrentBillValues {
    db::ColumnValues address, version;
    bool adjusted = false;
};

// Walks the masters sql selects (masterColumns, in that order), each told to
// progress (with its Map where it was read) and handed with its current
// address and version from rows read once for the run, never a statement a
// bill. An interrupted address change or adjustment throws its BillStop, as
// each may throw its own.
void forEachCurrentBill(TaxKind kind, const QString& sql, const QStringList& masterColumns, const QStringList& versionColumns,
                        const QStringList& addressColumns, const BillProgress& progress,
                        const std::function<void(const db::ColumnValues& master, const CurrentBillValues& rows)>& each);

} // namespace reports
