#pragma once
// The readers a report's rules need besides text, money and date, for both
// shapes a bill reaches them in: a db::Row read whole (the rules' own tests,
// the look-ups bill by bill) and db::ColumnValues (a run over the duplicate
// that names its columns). Both read Null as zero or as Null alike, and the
// named columns fail loudly for a column the run did not read.

#include "db/ColumnValues.h"
#include "db/Db.h"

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

} // namespace reports
