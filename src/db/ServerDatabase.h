#pragma once
// The tax database on a database server reached through an ODBC data source:
// making its tables there, and moving a collector's SQLite file into it.

#include <QString>
#include <vector>

namespace db {

struct ServerSetup {
    // The tables were made by this run (else the database had them already).
    bool tablesMade = false;
    // Every table with the rows copied into it, in the schema's order; empty
    // when no file was copied.
    struct CopiedTable {
        QString table;
        long long rows = 0;
    };
    std::vector<CopiedTable> copied;
};

// Opens the data source (a name unixODBC knows, or a connection string) with
// its password as the program's connection and makes the tables there when
// the database has none of them. Given a SQLite file, it also copies every
// table of the file into it, the counters with the rest, and compares each
// table's row count and the sum of each of its money columns with the file's
// before it commits: the tables made and every row copied stand or fall
// together.
//
// Refuses, changing nothing: a file that is no tax database of this schema
// (missing or unknown tables and columns, values that are no amount, date or
// number), a database that holds some of the tables but not all, and a copy
// into a database that already holds bills or any other rows. Throws
// db::Error, whose message() says what was wrong; the connection is closed
// on return either way.
ServerSetup setUpServerDatabase(const QString& dataSource, const QString& password, const QString& sqliteFile = {});

} // namespace db
