#pragma once
// Every table of the tax database, in one place: the tests, the sample
// database tool and the integrity checks all build from this list.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct ColumnDef {
    const char* name;
    const char* type;   // TEXT, NUMERIC (money), DATE, INTEGER, REAL
    const char* extra;  // e.g. "NOT NULL DEFAULT 0", or ""
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
    std::vector<QStringList> indexes; // each index: the columns it covers
};

const std::vector<TableDef>& tables();
const TableDef* findTable(const QString& name);

// CREATE TABLE / CREATE INDEX statements for every table.
QStringList schemaStatements();
// Creates every table on the open connection, in one transaction. Throws db::Error.
void createSchema();
// Tables (and "table.column") of the list that the open database lacks.
QStringList missingTablesAndColumns();

} // namespace db
