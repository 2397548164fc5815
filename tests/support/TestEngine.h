#pragma once
// Which database engine the tests run on. CTest registers the suite twice:
// once on SQLite files, once with TAX_TEST_ENGINE=postgresql on a throw-away
// PostgreSQL cluster reached through its ODBC data source (TAX_TEST_ODBC,
// started by scripts/pgcluster, which scripts/test runs). TestDatabase opens
// whichever engine the run names, so a test written on TestDatabase runs on
// both without further work.
//
// A test that cannot run on the server database (it works on the SQLite file
// itself: backup, restore, compaction) says why:
//   TAX_SQLITE_ONLY("backs up the database file");

#include <QString>
#include <gtest/gtest.h>

namespace test {

// True in the run on the server database.
bool onServer();

// A new server database with the whole schema (copied from a template made
// once per cluster from the schema file), opened as the program's
// connection. Returns its name. Throws when the cluster is not reachable.
QString openNewServerDatabase();
// Closes the connection and drops a database made by openNewServerDatabase().
void dropServerDatabase(const QString& name);
// Gives a closed server database another name (replacing one of that name):
// a test fills its database and hands it to the program under the name the
// program's data source opens.
void renameServerDatabase(const QString& from, const QString& to);
// Makes a write fail from inside the database, on either engine. Takes the
// SQLite form
//   CREATE TRIGGER name BEFORE|AFTER INSERT|DELETE|UPDATE [OF cols] ON table
//   [WHEN condition] BEGIN SELECT RAISE(ABORT, 'words'); END
// and on the server database makes the same refusal as a PL/pgSQL trigger.
void createRefusingTrigger(const QString& sqliteTrigger);
void dropRefusingTrigger(const QString& name);

// The cluster's data source the program's settings name; it opens the
// server database named "taxprogram".
QString programDataSource();
QString programDatabase();
// The cluster's data source the setup command moves a SQLite file to; it
// opens the server database named "taxmoved".
QString movedDataSource();
QString movedDatabase();

// A connection string that opens the named database of the cluster.
QString serverConnectionString(const QString& database);
// Makes an empty database on the cluster (replacing one of that name), with
// none of the tax database's tables.
void createEmptyServerDatabase(const QString& name);

} // namespace test

#define TAX_SQLITE_ONLY(reason)                                                           \
    do {                                                                                  \
        if (::test::onServer())                                                           \
            GTEST_SKIP() << "runs on SQLite only: " << (reason);                          \
    } while (false)
