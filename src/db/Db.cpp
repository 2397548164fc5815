#include "db/Db.h"
#include "db/ColumnValues.h"
#include "db/WriteFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cerrno>
#include <unistd.h>

namespace db {

QSqlDatabase connection()
{
    if (!QSqlDatabase::contains(kConnectionName))
        return {};
    return QSqlDatabase::database(kConnectionName, false);
}

bool isOpen() { return connection().isOpen(); }

static bool finishOpen(QSqlDatabase& d, QString* error)
{
    if (!d.open()) {
        if (error)
            *error = d.lastError().text();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnectionName);
        return false;
    }
    return true;
}

namespace {

sqlite3* sqliteHandle(const QSqlDatabase& d);

// Why the open connection takes no writes, in the collector's words; empty
// while it takes them.
QString& readOnlyWhy()
{
    static QString why;
    return why;
}

ReaderCopy& lastOpen()
{
    static ReaderCopy open;
    return open;
}

// Why this user cannot write the file as SQLite would find out only at the
// first write: the file itself, or its folder, where SQLite makes the journal
// of every write beside it. Empty when both can be written.
QString unwritableBecause(const QFileInfo& file)
{
    const auto denied = [](const QString& path) -> int {
        return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
    };
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (const int e = denied(file.absoluteFilePath()))
        return e == EROFS ? QStringLiteral("the disk or share that holds it can only be read")
                          : QStringLiteral("this user may only read the file");
    if (const int e = denied(file.absolutePath()))
        return e == EROFS ? QStringLiteral("the disk or share that holds it can only be read")
                          : QStringLiteral("nothing can be written in its folder %1, where every change is first "
                                           "kept beside the file").arg(folder);
    return {};
}

} // namespace

bool openSqliteFile(const QString& file, QString* error)
{
    close();
    const QFileInfo info(file);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (file.isEmpty())
        return fail(QStringLiteral("The settings name no database file."));
    if (!info.exists())
        return fail(QStringLiteral("The database file %1 does not exist.").arg(shown));
    if (!info.isFile())
        return fail(QStringLiteral("%1 is not a database file.").arg(shown));
    if (!info.isReadable())
        return fail(QStringLiteral("The database file %1 cannot be read: this user may not read it.").arg(shown));
    const QString unwritable = unwritableBecause(info);
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", kConnectionName);
    d.setDatabaseName(info.absoluteFilePath());
    // A file that cannot be written is opened for reading only, so that the
    // program knows it from the start instead of at the first write.
    d.setConnectOptions(unwritable.isEmpty() ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                                             : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY"));
    if (!d.open()) {
        const Error e = Error::fromDriver(d.lastError());
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(kConnectionName);
        return fail(QStringLiteral("The database file %1 could not be opened. %2").arg(shown, e.message()));
    }
    QSqlQuery q(d);
    q.exec("PRAGMA foreign_keys=OFF");
    // A file that is not a database opens lazily; make it say so now.
    if (!q.exec("SELECT count(*) FROM sqlite_master")) {
        const QSqlError driverError = q.lastError();
        const Error e = Error::fromDriver(driverError);
        q = QSqlQuery();
        close();
        if ((driverError.nativeErrorCode().toInt() & 0xff) == SQLITE_NOTADB)
            return fail(QStringLiteral("The file %1 is not a tax database: it is not a database file at all.").arg(shown));
        return fail(QStringLiteral("The database file %1 could not be read. %2").arg(shown, e.message()));
    }
    q = QSqlQuery();
    readOnlyWhy() = unwritable;
    // SQLite itself falls back to reading when it cannot open the file for writing.
    if (readOnlyWhy().isEmpty() && sqlite3_db_readonly(sqliteHandle(d), "main") == 1)
        readOnlyWhy() = QStringLiteral("the file could be opened for reading only");
    lastOpen() = {readOnlyWhy(), info.absoluteFilePath()};
    return true;
}

QString readOnlyReason() { return readOnlyWhy(); }

const ReaderCopy& readerCopy() { return lastOpen(); }

bool openOdbc(const QString& dataSource, const QString& password, QString* error)
{
    close();
    QSqlDatabase d = QSqlDatabase::addDatabase("QODBC", kConnectionName);
    d.setDatabaseName(dataSource);
    d.setPassword(password);
    if (!finishOpen(d, error))
        return false;
    lastOpen() = {};
    return true;
}

void close()
{
    readOnlyWhy().clear();
    if (!QSqlDatabase::contains(kConnectionName))
        return;
    {
        QSqlDatabase d = QSqlDatabase::database(kConnectionName, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
}

bool isSqlite() { return connection().driverName() == "QSQLITE"; }

QString databaseFile()
{
    const QSqlDatabase d = connection();
    return d.driverName() == "QSQLITE" ? d.databaseName() : QString();
}

int Row::position(const QString& column) const
{
    if (!m_positions)
        m_positions = std::make_shared<Positions>();
    // A position is trusted only where the record has that column, so a
    // statement whose rows changed shape (another database, a row's own set())
    // is looked up again.
    const auto known = m_positions->constFind(column);
    if (known != m_positions->constEnd() && *known >= 0 && *known < m_record.count()) {
        // Names mostly come back as the program spells them; the case-blind
        // comparison is the slow one.
        const QString name = m_record.fieldName(*known);
        if (name == column || name.compare(column, Qt::CaseInsensitive) == 0)
            return *known;
    }
    const int i = m_record.indexOf(column);
    m_positions->insert(column, i);
    return i;
}

QVariant Row::at(const QString& column) const
{
    const int i = position(column);
    return i < 0 ? QVariant() : m_record.value(i);
}

QVariant Row::value(const QString& column) const { return at(column); }
bool Row::isNull(const QString& column) const
{
    const int i = position(column);
    return i < 0 || m_record.isNull(i);
}
QString Row::text(const QString& column) const
{
    const QVariant v = at(column);
    return v.isNull() ? QString() : v.toString();
}
Money Row::money(const QString& column) const { return Money::fromVariant(at(column)); }
double Row::number(const QString& column) const
{
    const QVariant v = at(column);
    return v.isNull() ? 0.0 : v.toDouble();
}
long long Row::integer(const QString& column) const
{
    const QVariant v = at(column);
    return v.isNull() ? 0 : v.toLongLong();
}
QDate Row::date(const QString& column) const { return toDate(at(column)); }
void Row::set(const QString& column, const QVariant& value)
{
    const int i = position(column);
    if (i < 0) {
        QSqlField f(column, value.metaType());
        f.setValue(value);
        m_record.append(f);
        // This row's columns no longer stand where its statement's other rows have theirs.
        m_positions.reset();
    } else {
        m_record.setValue(i, value);
    }
}

namespace {

Q_LOGGING_CATEGORY(lcDatabase, "quarne.db")

// What a failure means to the collector, by SQLite's primary result code.
// Other drivers' codes are no SQLite codes; they get the general words.
QString plainWords(const QSqlError& error, bool sqlite)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (sqlite && numeric) {
        switch (code) {
        case 13: // SQLITE_FULL
            return QStringLiteral("There is no room left on the disk that holds the tax database.");
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return QStringLiteral("The tax database is in use by another program. Try again in a moment.");
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
            return QStringLiteral("The tax database file could not be read or written.");
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return QStringLiteral("The tax database file is damaged.");
        case 19: // SQLITE_CONSTRAINT
            return QStringLiteral("The tax database refused the change, because it conflicts with what is already stored.");
        default:
            break;
        }
    }
    if (error.type() == QSqlError::ConnectionError && !sqlite)
        return QStringLiteral("The connection to the tax database failed.");
    return QStringLiteral("The tax database could not carry out the request.");
}

} // namespace

Error Error::fromDriver(const QSqlError& error, const QString& statement)
{
    // Statements carry their values as parameters, so the text logged holds
    // no typed data and no password.
    QString detail = error.text();
    if (!error.nativeErrorCode().isEmpty())
        detail += QStringLiteral(" (code %1)").arg(error.nativeErrorCode());
    if (!statement.isEmpty())
        detail += QStringLiteral(" [") + statement + QStringLiteral("]");
    qCWarning(lcDatabase).noquote() << detail;
    return Error(plainWords(error, isSqlite()), detail);
}

static StatementWatcher& watcher()
{
    static StatementWatcher w;
    return w;
}

void setStatementWatcher(StatementWatcher w) { watcher() = std::move(w); }

static QSqlQuery run(const QString& sql, const Params& params)
{
    if (watcher())
        watcher()(sql, params);
    QSqlDatabase d = connection();
    if (!d.isOpen())
        throw Error(QStringLiteral("The tax database is not open."));
    QSqlQuery q(d);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error::fromDriver(q.lastError(), sql);
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw Error::fromDriver(q.lastError(), sql);
    return q;
}

namespace {

struct WriteFault {
    int failAt = 0;
    int seen = 0;
};

WriteFault& writeFault()
{
    static WriteFault f;
    return f;
}

// Counts a write and fails it when it is the one asked for.
void countWrite(const QString& what)
{
    WriteFault& f = writeFault();
    ++f.seen;
    if (f.failAt > 0 && f.seen == f.failAt)
        throw Error(QStringLiteral("There is no room left on the disk that holds the tax database."),
                    QStringLiteral("write %1 failed on purpose [%2]").arg(f.seen).arg(what));
}

} // namespace

void failNthWrite(int n) { writeFault() = {n, 0}; }
int writesSinceFault() { return writeFault().seen; }

int exec(const QString& sql, const Params& params)
{
    countWrite(sql);
    QSqlQuery q = run(sql, params);
    return q.numRowsAffected();
}

std::vector<Row> select(const QString& sql, const Params& params)
{
    QSqlQuery q = run(sql, params);
    std::vector<Row> rows;
    const auto positions = std::make_shared<Row::Positions>();
    while (q.next())
        rows.emplace_back(q.record(), positions);
    return rows;
}

void forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& each)
{
    QSqlQuery q = run(sql, params);
    const auto positions = std::make_shared<Row::Positions>();
    while (q.next())
        each(Row(q.record(), positions));
    if (q.lastError().isValid())
        throw Error::fromDriver(q.lastError(), sql);
}

namespace {

// The SQLite connection under the open Qt connection, or nullptr for another
// driver. Both link the one SQLite library of the system.
sqlite3* sqliteHandle(const QSqlDatabase& d)
{
    if (!d.isOpen() || !d.driver())
        return nullptr;
    const QVariant handle = d.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

Error sqliteError(sqlite3* handle, const QString& sql)
{
    return Error::fromDriver(QSqlError(QStringLiteral("Unable to execute statement"), QString::fromUtf8(sqlite3_errmsg(handle)),
                                       QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle))),
                             sql);
}

// A statement of our own on the driver's connection, finalized however the
// walk over its rows ends.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* handle, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
            throw sqliteError(handle, sql);
    }
    ~SqliteStatement() { sqlite3_finalize(m_statement); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

    // Binds a value as the Qt driver would (see bindsAsTheDriver).
    void bind(int place, const QVariant& v)
    {
        if (v.isNull() || !v.isValid())
            sqlite3_bind_null(m_statement, place);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(m_statement, place, v.toDouble());
        else if (v.typeId() == QMetaType::QString)
            sqlite3_bind_text16(m_statement, place, v.toString().utf16(), int(v.toString().size() * sizeof(QChar)), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(m_statement, place, v.toLongLong());
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The kinds of value bound here exactly as the driver binds them; a
// statement with others is left to the driver.
bool bindsAsTheDriver(const Params& params)
{
    for (const QVariant& v : params) {
        if (v.isNull() || !v.isValid())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::QString:
            continue;
        default:
            return false;
        }
    }
    return true;
}

// Reads the rows straight from SQLite: the driver keeps a copy of every cell
// of a row as it converts it, which a file of the whole duplicate pays on
// millions of cells. false when the statement's values need the driver.
bool sqliteRows(const QString& sql, const Params& params, const ColumnValues::Places& places,
                const std::function<void(const ColumnValues&)>& each)
{
    sqlite3* handle = sqliteHandle(connection());
    if (!handle || !bindsAsTheDriver(params))
        return false;
    if (watcher())
        watcher()(sql, params);
    SqliteStatement statement(handle, sql);
    for (size_t i = 0; i < params.size(); ++i)
        statement.bind(int(i) + 1, params[i]);
    sqlite3_stmt* s = statement.get();
    const ColumnValues row(s, places);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        each(row);
    if (rc != SQLITE_DONE)
        throw sqliteError(handle, sql);
    return true;
}

} // namespace

void forEachRow(const QString& sql, const Params& params, const ColumnValues::Places& places,
                const std::function<void(const ColumnValues&)>& each)
{
    if (sqliteRows(sql, params, places, each))
        return;
    QSqlQuery q = run(sql, params);
    QVariantList values(q.record().count());
    const ColumnValues row(values, places);
    while (q.next()) {
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i] = q.value(int(i));
        each(row);
    }
    if (q.lastError().isValid())
        throw Error::fromDriver(q.lastError(), sql);
}

void forEachValues(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& each)
{
    QVariantList values;
    forEachRow(sql, params, {}, [&](const ColumnValues& row) {
        values.resize(row.size());
        for (int i = 0; i < row.size(); ++i)
            values[i] = row.at(i);
        each(values);
    });
}

std::optional<Row> selectOne(const QString& sql, const Params& params)
{
    // A look-up of one row runs once a bill in a report over the duplicate:
    // its rows share their column positions by statement.
    static QHash<QString, std::shared_ptr<Row::Positions>> positions;
    QSqlQuery q = run(sql, params);
    if (!q.next())
        return std::nullopt;
    std::shared_ptr<Row::Positions>& shared = positions[sql];
    if (!shared)
        shared = std::make_shared<Row::Positions>();
    return Row(q.record(), shared);
}

QVariant scalar(const QString& sql, const Params& params)
{
    QSqlQuery q = run(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

static bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == '_'))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == '_'))
            return false;
    return true;
}

void insert(const QString& table, const Fields& fields)
{
    if (!isIdentifier(table))
        throw Error(QStringLiteral("Invalid table name: ") + table);
    QStringList names, marks;
    Params params;
    for (const auto& [name, value] : fields) {
        if (!isIdentifier(name))
            throw Error(QStringLiteral("Invalid column name: ") + name);
        names << name;
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(',')), params);
}

void put(Fields& fields, const QString& name, const QVariant& value)
{
    for (auto& [n, v] : fields) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    fields.emplace_back(name, value);
}

QVariant dateParam(const QDate& date)
{
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return QVariant(date.toString(Qt::ISODate));
}

QVariant textParam(const QString& text) { return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text); }

QDate toDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, "MM/dd/yyyy");
    return d;
}

Transaction::Transaction()
{
    QSqlDatabase d = connection();
    if (!d.isOpen())
        throw Error(QStringLiteral("The tax database is not open."));
    if (!d.transaction())
        throw Error::fromDriver(d.lastError(), QStringLiteral("begin transaction"));
}

Transaction::~Transaction()
{
    if (!m_done) {
        QSqlDatabase d = connection();
        if (d.isOpen())
            d.rollback();
    }
}

void Transaction::commit()
{
    countWrite(QStringLiteral("commit"));
    QSqlDatabase d = connection();
    if (!d.commit())
        throw Error::fromDriver(d.lastError(), QStringLiteral("commit"));
    m_done = true;
}

} // namespace db
