#pragma once
// Every table of the tax database, in one place: the tests, the sample
// database tool and the integrity checks all build from this list.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct ColumnDef {
    const char* name;
    const char* type;   // TEXT, NUMERIC (money), DATE, INTEGER, REAL
    const char* extra;  // e.g. "NOT NULL DEFAULT 0", or ""; a case-blind column starts with "COLLATE NOCASE"
};

struct TableDef {
    const char* name;
    std::vector<ColumnDef> columns;
    std::vector<QStringList> indexes; // each index: the columns it covers
    std::vector<QStringList> uniqueIndexes; // each: columns no two rows may share

    const ColumnDef* column(const QString& name) const; // case-blind, as the database compares names
    bool hasColumn(const QString& name) const { return column(name) != nullptr; }
    QStringList columnNames() const;
};

const std::vector<TableDef>& tables();
const TableDef* findTable(const QString& name);

// The eleven real-estate tax columns (face names, in bill order: county,
// municipal, school) and the seven per capita ones. Each has a D and a P twin.
const QStringList& realEstateTaxColumns();
const QStringList& perCapitaTaxColumns();

// SQLite keeps names, maps and codes case-blind with COLLATE NOCASE and stores
// REAL as a double. The server database (PostgreSQL) keeps them case-blind as
// CITEXT, from its citext extension, and gets DOUBLE PRECISION, whose REAL is
// only single precision.
enum class Dialect { Sqlite, Other };

// CREATE TABLE / CREATE INDEX statements for every table.
QStringList schemaStatements(Dialect dialect = Dialect::Sqlite);
// Creates every table on the open connection, with the rows that come with
// every database, in one transaction. Throws db::Error.
void createSchema();
// The same statements inside a transaction the caller holds, so that making
// the tables and filling them stand or fall together. Throws db::Error.
void writeSchema();
// The table whose one row every database is made with (see writeSchema()).
inline constexpr const char* kTableWithItsOwnRow = "tbl_NoticeComment";
// Makes, empty and with their indexes, the tables of the list that a
// database written by an earlier version lacks (a table added since), so
// that what writes them finds them. Columns are not added. Every opening and
// reopening of the database comes through here (see shell/MissingTables.h,
// which tells the collector). A table that cannot be made (a server login
// that may not create tables) is left out and named in what is returned, so
// this never fails. A copy that can only read the database makes none and
// names them all: the next copy that can write adds them.
QStringList addMissingTables();
// The collector's words for tables addMissingTables() could not make.
QString tablesNotAddedText(const QStringList& tables);
// The planner's statistics, so that a statement finding one bill or receipt
// is planned on that row's own keys whatever the size of the duplicate. SQLite
// only; other databases gather their own. measureTables() measures every table
// now (after a sample or billing data is written); keepTablesMeasured() at
// start-up measures a database that has never been measured and otherwise
// lets SQLite refresh what it finds out of date; it first adds the indexes a
// file written by an earlier version lacks. Statistics and indexes only guide
// the planner: a database that cannot write them works as before, so
// keepTablesMeasured() never fails.
void measureTables();
void keepTablesMeasured();

// Tables (and "table.column") of the list that the open database lacks.
QStringList missingTablesAndColumns();
// The same of another connection; *unknown (when given) gets the tables and
// "table.column" it holds beyond the list, SQLite's own tables left out.
QStringList missingTablesAndColumns(const QSqlDatabase& database, QStringList* unknown = nullptr);

} // namespace db
