#pragma once
// The Null fill of the integrity check: every user table of the connection,
// every column but those the fill passes over, its Nulls replaced by the
// empty text or 0 by the column's kind, all in one transaction.
//
// Column definitions are not changed: SQLite cannot alter a column, and the
// schema already declares the money and count columns NOT NULL with 0. What
// the fill mends is data written before those declarations, or by other means.

#include <QString>
#include <vector>

namespace care {

class CheckProgress;

// What a column's Nulls become: text '' and numbers (money included) 0;
// dates keep theirs; any other kind is told and left.
enum class FillKind { Text, Number, Date, Other };
// The kind of an SQLite column from its declared type (TEXT, INTEGER, REAL, NUMERIC, DATE).
FillKind fillKindOfDeclared(const QString& declaredType);

struct FillColumn {
    QString name;
    FillKind kind;
};
struct FillTable {
    QString name;
    std::vector<FillColumn> columns;
};
// The tables the fill walks, in the database's order: the database's own
// tables and those whose name holds "MSys" are left out, and so are columns
// whose name holds "s_" or "Gen_" (in any case).
std::vector<FillTable> fillTables();

struct NullFillResult {
    bool filled = false;
    QString table, column;   // the column that could not be filled
    QString detail;          // its last error, for the debug log
};

// Fills the Nulls. A column whose statement fails is tried again, up to
// attemptsPerColumn times; then the whole fill is rolled back. A column of
// another kind shows "Invalid Field Type" and is left as it is.
NullFillResult fillNulls(CheckProgress& progress, int attemptsPerColumn = 10000);

}  // namespace care
