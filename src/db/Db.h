#pragma once
// The one connection of the run and the only way statements reach it.
// Every value goes in as a bound parameter; no statement text is ever built
// from data.

#include "core/Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {

inline constexpr const char* kConnectionName = "tax";

// The open connection (invalid when none is open).
QSqlDatabase connection();
bool isOpen();

// Opens a SQLite file that must already exist (a missing file is a data
// source that does not open, never a new empty database). *error names the
// file and says why it did not open, in the collector's words. A file this
// user cannot write, or one in a folder where nothing can be written, opens
// for reading only, and readOnlyReason() says why.
bool openSqliteFile(const QString& file, QString* error = nullptr);
// Why the open database takes no writes, in the collector's words ("this
// user may only read the file"); empty when it takes them.
QString readOnlyReason();
// A copy of the program whose database could only be read stays a reader
// while its connection is closed for a backup, a restore or a compaction:
// what it does meanwhile may not change what the copies that write share.
// The reason and the file of the last open; the reason is empty when that
// open could write (a server database always can, as far as the open knows).
struct ReaderCopy {
    QString reason;
    QString file;
};
const ReaderCopy& readerCopy();
// Opens a named ODBC data source with its password.
bool openOdbc(const QString& dataSource, const QString& password, QString* error = nullptr);
// Closes the connection and lets go of the file.
void close();
// The SQLite file behind the open connection; empty for ODBC.
QString databaseFile();
bool isSqlite();

// A statement or the connection failed. message() says what failed in the
// collector's words and is what a box may show; the driver's text and the
// statement are technical detail, kept for the debug log and never shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, const QString& detail = {})
        : std::runtime_error(message.toStdString()), m_detail(detail) {}
    // Put in plain words from what the driver reported (and written to the
    // debug log with the statement that failed).
    static Error fromDriver(const QSqlError& error, const QString& statement = {});
    QString message() const { return QString::fromStdString(what()); }
    QString detail() const { return m_detail; }
private:
    QString m_detail;
};

using Params = std::vector<QVariant>;

// One row read from a query, with the readers every caller needs.
class Row {
public:
    // Where each column name asked for stands in the record (-1: not there).
    // Rows read by one statement share it: the record's own look-up compares
    // the name with every column, which a report over a whole duplicate of
    // wide rows pays hundreds of times a row.
    using Positions = QHash<QString, int>;
    Row() = default;
    explicit Row(QSqlRecord record, std::shared_ptr<Positions> positions = {})
        : m_record(std::move(record)), m_positions(std::move(positions)) {}
    bool has(const QString& column) const { return position(column) >= 0; }
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    // NullToString: Null reads as "".
    QString text(const QString& column) const;
    // NullToZero for money columns.
    Money money(const QString& column) const;
    // NullToZero for numbers.
    double number(const QString& column) const;
    long long integer(const QString& column) const;
    // Null or unreadable reads as an invalid date.
    QDate date(const QString& column) const;
    const QSqlRecord& record() const { return m_record; }
    void set(const QString& column, const QVariant& value);
private:
    int position(const QString& column) const;
    QVariant at(const QString& column) const;
    QSqlRecord m_record;
    mutable std::shared_ptr<Positions> m_positions;
};

// Sees every statement with its values just before it runs. The program
// sets none; the query-plan test reads the plans of what an action runs.
using StatementWatcher = std::function<void(const QString& sql, const Params& params)>;
void setStatementWatcher(StatementWatcher watcher);

// Runs a statement that writes; returns the rows affected. Throws db::Error.
int exec(const QString& sql, const Params& params = {});
// Runs a query; throws db::Error.
std::vector<Row> select(const QString& sql, const Params& params = {});
std::optional<Row> selectOne(const QString& sql, const Params& params = {});
// Runs a query and hands on each row as it is read, so a long listing is never
// held whole. Throws db::Error, also when reading stops part-way.
void forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& each);
// Runs a query and hands on each row as its values, in the order the
// statement names its columns: a file written from every row of the duplicate
// names its columns itself and need not pay for a record of names per row.
// Throws db::Error, also when reading stops part-way.
void forEachValues(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& each);
// First column of the first row, or an invalid QVariant.
QVariant scalar(const QString& sql, const Params& params = {});

// Inserts one row; column names come from the program (checked to be plain
// identifiers), values are bound. Throws db::Error.
using Fields = std::vector<std::pair<QString, QVariant>>;
void insert(const QString& table, const Fields& fields);
// Sets a column of a row being prepared, replacing one of the same name
// (names compare case-blind, as the database's do).
void put(Fields& fields, const QString& name, const QVariant& value);

// A date as the database stores it (ISO text in SQLite), Null when invalid.
QVariant dateParam(const QDate& date);
// A date read back from a column.
QDate toDate(const QVariant& value);
// A typed text as stored: an empty box is an empty text, never a Null.
QVariant textParam(const QString& text);

// The writes of one user action: begun on construction, rolled back on
// destruction unless committed.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
private:
    bool m_done = false;
};

} // namespace db
