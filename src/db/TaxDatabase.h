#pragma once
// Opening the tax database the settings name, and reading the facts that
// title the run (tax year and county).

#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// The data-source names unixODBC knows (user and system data sources).
QStringList odbcDataSources();
bool isOdbcDataSource(const QString& name);

// Opens the one connection: a data-source name unixODBC knows is opened
// through ODBC with its password, any other name opens the built-in SQLite
// file of the settings, which must already exist. Shows nothing; only the
// result counts.
bool openTaxDatabase(QString* error = nullptr);

struct CountyFacts {
    QString taxYear;   // TaxYear of the county row of Millfile, as stored
    QString county;    // County of tbl_County, as stored
};

// Reads the county row of Millfile and the row of tbl_County from the open
// connection. A database that lacks either table, either row or the tax year
// gives nullopt and a message for the user in *problem. Writes nothing.
std::optional<CountyFacts> readCountyFacts(QString* problem);

} // namespace db
