#include "db/TaxDatabase.h"

#include "core/Settings.h"
#include "db/Db.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLockFile>
#include <QSqlDatabase>

#include <memory>

#include <sql.h>
#include <sqlext.h>

namespace db {

QStringList odbcDataSources()
{
    // The driver manager is loaded only to ask for the list; the QODBC
    // driver loads it anyway when a data source is opened.
    QLibrary odbc(QStringLiteral("odbc"), 2);
    if (!odbc.load())
        return {};
    using AllocHandle = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    using SetEnvAttr = SQLRETURN (*)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    using DataSources = SQLRETURN (*)(SQLHENV, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLCHAR*,
                                      SQLSMALLINT, SQLSMALLINT*);
    using FreeHandle = SQLRETURN (*)(SQLSMALLINT, SQLHANDLE);
    auto allocHandle = reinterpret_cast<AllocHandle>(odbc.resolve("SQLAllocHandle"));
    auto setEnvAttr = reinterpret_cast<SetEnvAttr>(odbc.resolve("SQLSetEnvAttr"));
    auto dataSources = reinterpret_cast<DataSources>(odbc.resolve("SQLDataSources"));
    auto freeHandle = reinterpret_cast<FreeHandle>(odbc.resolve("SQLFreeHandle"));
    if (!allocHandle || !setEnvAttr || !dataSources || !freeHandle)
        return {};

    SQLHANDLE env = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return {};
    setEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QStringList names;
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        const SQLRETURN rc = dataSources(env, direction, name, sizeof name, &nameLength, description,
                                         sizeof description, &descriptionLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        names << QString::fromLocal8Bit(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    freeHandle(SQL_HANDLE_ENV, env);
    return names;
}

bool isOdbcDataSource(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    // Data-source names are matched without regard to case, as the driver manager does.
    return odbcDataSources().contains(name.trimmed(), Qt::CaseInsensitive);
}

namespace {

// The lock beside the built-in file this run holds, kept from the open that
// took it to the end of the run (or to the open of another file).
std::unique_ptr<QLockFile>& fileClaim()
{
    static std::unique_ptr<QLockFile> claim;
    return claim;
}

bool claimFile(const QString& file)
{
    // Hidden beside the file, so that it stands in no list of files the
    // collector picks from.
    const QFileInfo info(QFileInfo(file).canonicalFilePath().isEmpty() ? file : QFileInfo(file).canonicalFilePath());
    const QString lockFile = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
    std::unique_ptr<QLockFile>& claim = fileClaim();
    if (claim && claim->fileName() == lockFile && claim->isLocked())
        return true;
    claim.reset();
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Held for the whole run: only a copy no longer running leaves a stale
    // lock, whatever its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        claim = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return false;
    // A lock file that cannot be made beside a file that can be written (a
    // stale one of another user that this user may not replace) leaves the
    // database unclaimed rather than unusable.
    qWarning().noquote() << "no lock file could be made beside the database:" << lockFile;
    return true;
}

// A session lock on the server database: the server lets go of it when the
// connection ends, however the program ended. The key is the program's own;
// advisory locks are kept per database, so other databases on the server do
// not meet it.
constexpr qint64 kOneCopyKey = 0x5154415843504459;   // "QTAXCPDY"

bool claimServer()
{
    try {
        return db::scalar(QStringLiteral("SELECT CASE WHEN pg_try_advisory_lock(?) THEN 1 ELSE 0 END"), {kOneCopyKey}).toInt() == 1;
    } catch (const db::Error&) {
        // A server without advisory locks opens as it always did.
        return true;
    }
}

} // namespace

bool openTaxDatabase(QString* error, bool* heldElsewhere)
{
    if (heldElsewhere)
        *heldElsewhere = false;
    const QString dataSource = settings::dataSource();
    const bool server = isOdbcDataSource(dataSource);
    if (server) {
        QString driverText;
        if (!db::openOdbc(dataSource.trimmed(), settings::password(), &driverText)) {
            qWarning().noquote() << "the data source did not open:" << driverText;
            if (error)
                *error = QStringLiteral("The data source %1 did not open: the connection to the tax database failed.")
                             .arg(dataSource.trimmed());
            return false;
        }
    } else if (!db::openSqliteFile(settings::databaseFile(), error)) {
        return false;
    } else if (const QFileInfo file(db::databaseFile()); file.size() == 0) {
        // SQLite takes an empty file for a database without tables, and
        // would make the tables in it; an empty file is not the collector's
        // database, whatever the settings call it.
        db::close();
        if (error)
            *error = QStringLiteral("The database file %1 is empty (0 bytes): it holds no tax database.")
                         .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
        return false;
    }
    if (!server && !db::readOnlyReason().isEmpty()) {
        // A copy that cannot write cannot spoil what another copy writes, and
        // SQLite's own locks keep each of its reads whole: it neither claims
        // the database nor is kept out by a claim, so a collector may look up
        // and print beside the copy that takes the payments.
        fileClaim().reset();
        return true;
    }
    if (server ? claimServer() : claimFile(db::databaseFile()))
        return true;
    db::close();
    if (error)
        *error = heldByAnotherCopyText();
    if (heldElsewhere)
        *heldElsewhere = true;
    return false;
}

QString heldByAnotherCopyText()
{
    return QStringLiteral("The Tax Collector program is already running on this database. Only one copy may use it at a time.");
}

void closeTaxDatabase()
{
    // The server's lock ends with the connection's session.
    db::close();
    fileClaim().reset();
}

namespace {

bool hasTable(const QStringList& tables, const QString& name)
{
    return tables.contains(name, Qt::CaseInsensitive);
}

} // namespace

std::optional<CountyFacts> readCountyFacts(QString* problem)
{
    auto fail = [problem](const QString& text) -> std::optional<CountyFacts> {
        if (problem)
            *problem = text;
        return std::nullopt;
    };
    if (!db::isOpen())
        return fail(QStringLiteral("The tax database is not open."));
    const QStringList tables = db::connection().tables(QSql::Tables);
    for (const char* table : {"Millfile", "tbl_County"}) {
        if (!hasTable(tables, QLatin1String(table)))
            return fail((db::isSqlite() ? QStringLiteral("The file %1 is not a tax database: it has no %2 table.")
                                        : QStringLiteral("The data source %1 is not a tax database: it has no %2 table."))
                            .arg(db::isSqlite() ? QDir::toNativeSeparators(db::databaseFile()) : settings::dataSource().trimmed(),
                                 QLatin1String(table)));
    }
    try {
        const auto countyRow = db::selectOne(
            QStringLiteral("SELECT TaxYear FROM Millfile WHERE District = ? AND Ward = ?"),
            {QStringLiteral("00"), QStringLiteral("0")});
        if (!countyRow)
            return fail(QStringLiteral("The tax database has no county row in Millfile (District '00', Ward '0')."));
        if (countyRow->isNull(QStringLiteral("TaxYear")) || countyRow->text(QStringLiteral("TaxYear")).trimmed().isEmpty())
            return fail(QStringLiteral("The county row of Millfile has no tax year."));
        const auto countyTable = db::selectOne(QStringLiteral("SELECT County FROM tbl_County"));
        if (!countyTable)
            return fail(QStringLiteral("The tax database has no row in tbl_County."));
        return CountyFacts{countyRow->text(QStringLiteral("TaxYear")), countyTable->text(QStringLiteral("County"))};
    } catch (const db::Error& e) {
        return fail(QStringLiteral("The tax database could not be read: ") + e.message());
    }
}

} // namespace db
