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
//
// The program serves one collector at a time, so one copy of it works on a
// database: the open claims the database for this run, with a lock file
// beside the built-in file or a lock the server holds for the connection's
// session (PostgreSQL's advisory lock). Both go with the copy that holds
// them, however it ends, so a killed copy never blocks the next start. A
// database another running copy holds is not opened: *heldElsewhere is set
// and *error says so in the collector's words. Opening the same database
// again in this run (restore, the reopen after a backup or a compaction)
// keeps or takes the claim again. A built-in file this run cannot write
// opens for reading only (db::readOnlyReason() says why) and claims nothing:
// it cannot harm what another copy writes. *error names the file or data
// source and says why it did not open.
bool openTaxDatabase(QString* error = nullptr, bool* heldElsewhere = nullptr);
// The collector's words when another copy holds the database.
QString heldByAnotherCopyText();
// The end of the run: closes the connection and lets go of the claim.
void closeTaxDatabase();

struct CountyFacts {
    QString taxYear;   // TaxYear of the county row of Millfile, as stored
    QString county;    // County of tbl_County, as stored
};

// Reads the county row of Millfile and the row of tbl_County from the open
// connection. A database that lacks either table, either row or the tax year
// gives nullopt and a message for the user in *problem. Writes nothing.
std::optional<CountyFacts> readCountyFacts(QString* problem);

} // namespace db
