#pragma once
// The bill rows (TCMaster, PCMaster) of the bills an adjustment walk meets,
// read in one statement before the walk and found by the bill's key. A report
// over the duplicate measures each adjusted bill against its bill as billed;
// looking each one up on its own costs a statement per adjusted bill.

#include "db/Db.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace reports {

struct AdjustedBillSource {
    QString masterTable;     // TCMaster, PCMaster
    QString adjustTable;     // TCAdjust, PCAdjust
    QStringList keyColumns;  // the columns that name a bill together
    QStringList columns;     // the bill row's columns wanted
    // The walk's condition on the adjustment rows (alias a), with its values:
    // only the bills of the rows it keeps are read.
    QString condition = QStringLiteral("1 = 1");
    db::Params params;
};

class AdjustedBillRows {
public:
    // Throws db::Error.
    explicit AdjustedBillRows(const AdjustedBillSource& source);
    // The bill row of the bill that `row` (any row holding the key columns)
    // names, or nullptr when it has none. Keys compare case-blind, as the
    // database compares bill numbers and control numbers.
    const db::Row* find(const db::Row& row) const;

private:
    QString keyOf(const db::Row& row) const;
    QStringList m_keys;
    QHash<QString, db::Row> m_rows;
};

} // namespace reports
