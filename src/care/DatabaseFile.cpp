#include "care/DatabaseFile.h"

#include "care/Connection.h"
#include "db/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>


namespace care {

DatabaseFile splitDatabasePath(const QString& path)
{
    DatabaseFile f;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    f.folder = slash < 0 ? QString() : path.left(slash + 1);
    f.fileName = path.mid(slash + 1);
    const int dot = f.fileName.lastIndexOf(QLatin1Char('.'));
    f.stem = dot <= 0 ? f.fileName : f.fileName.left(dot);
    return f;
}

std::optional<DatabaseFile> locateDatabaseFile(QString* why)
{
    const QSqlDatabase d = db::connection();
    if (!d.isOpen()) {
        if (why)
            *why = QStringLiteral("The Tax Collector database is not open.");
        return std::nullopt;
    }
    if (!db::isSqlite()) {
        if (why)
            *why = QStringLiteral("Backup and restore work on the built-in database file only. "
                                  "The data source \"%1\" is reached through ODBC and has no file here; "
                                  "back it up with the tools of its own database server.")
                       .arg(d.databaseName());
        return std::nullopt;
    }
    return splitDatabasePath(QFileInfo(db::databaseFile()).absoluteFilePath());
}

QString normaliseFolder(const QString& typed)
{
    QString folder = typed.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString safetyCopyName(const QDateTime& at)
{
    return QStringLiteral("Taxcoll ") + at.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + at.toString(QStringLiteral("hh-mm-ss AP")) + QStringLiteral(".tmp");
}

QStringList closeEveryHandle(const QString& file)
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    QStringList others;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name == QLatin1String(db::kConnectionName))
            continue;
        QSqlDatabase d = QSqlDatabase::database(name, false);
        if (d.isOpen() && d.driverName() == QLatin1String("QSQLITE")
            && QFileInfo(d.databaseName()).canonicalFilePath() == canonical) {
            d.close();
            others << name;
        }
    }
    db::close();
    return others;
}

bool stillInUse(const QString& file)
{
    return QFileInfo::exists(file + QStringLiteral("-wal")) || QFileInfo::exists(file + QStringLiteral("-journal"));
}

namespace {

struct Reopened {
    bool open = false;
    QString detail;
    std::optional<TaxYearInfo> taxYear;
};

void openOthers(const QStringList& others)
{
    for (const QString& name : others) {
        QSqlDatabase d = QSqlDatabase::database(name, false);
        if (d.isValid() && !d.isOpen())
            d.open();
    }
}

// Every path of a run ends here: the main connection, the other connections
// that were closed, then the tax year and the caption.
Reopened openAgain(const QStringList& others, const ShellHooks& hooks)
{
    Reopened r;
    r.open = reopenConnection(&r.detail);
    openOthers(others);
    if (r.open) {
        try {
            r.taxYear = refreshTaxYearCaption(hooks);
        } catch (const db::Error& e) {
            r.detail = e.message();
        }
    }
    return r;
}

template <class Result>
void finish(Result& result, const QStringList& others, const ShellHooks& hooks)
{
    Reopened r = openAgain(others, hooks);
    result.reopened = r.open;
    result.reopenDetail = r.detail;
    result.taxYear = r.taxYear;
}

} // namespace

BackupResult backupDatabase(const DatabaseFile& database, const BackupRequest& request, const ShellHooks& hooks)
{
    BackupResult result;
    result.folder = normaliseFolder(request.folder);
    if (hooks.closeOtherWindows)
        hooks.closeOtherWindows();
    const QStringList others = closeEveryHandle(database.path());

    const QString name = request.fileName.trimmed();
    if (stillInUse(database.path())) {
        result.outcome = BackupResult::Outcome::InUse;
    } else if (result.folder.isEmpty() || name.isEmpty()) {
        result.outcome = BackupResult::Outcome::CopyFailed;
        result.detail = QStringLiteral("no file name or folder");
    } else if (!copyFileSafely(database.path(), result.folder + name, &result.detail)) {
        result.outcome = BackupResult::Outcome::CopyFailed;
    } else {
        result.outcome = BackupResult::Outcome::BackedUp;
        if (request.desktopCopy) {
            const QString desktop = normaliseFolder(request.desktopFolder);
            if (desktop.isEmpty()) {
                result.desktopFailed = true;
                result.desktopDetail = QStringLiteral("no desktop folder");
            } else if (!copyFileSafely(database.path(), desktop + name, &result.desktopDetail)) {
                result.desktopFailed = true;
            }
        }
    }
    finish(result, others, hooks);
    return result;
}

RestoreResult restoreDatabase(const DatabaseFile& database, const QString& backupPath,
                              const QDateTime& now, const ShellHooks& hooks)
{
    RestoreResult result;
    if (hooks.closeOtherWindows)
        hooks.closeOtherWindows();
    const QStringList others = closeEveryHandle(database.path());

    if (stillInUse(database.path())) {
        result.outcome = RestoreResult::Outcome::InUse;
        finish(result, others, hooks);
        return result;
    }

    const QString safety = database.folder + safetyCopyName(now);
    if (!copyFileSafely(database.path(), safety, &result.detail)) {
        result.outcome = RestoreResult::Outcome::SafetyCopyFailed;
        finish(result, others, hooks);
        return result;
    }
    result.safetyCopy = safety;

    // The database file is replaced in one rename, so a backup that cannot be
    // read leaves it exactly as it was.
    if (!copyFileSafely(backupPath, database.path(), &result.detail)) {
        result.outcome = RestoreResult::Outcome::BackupUnreadable;
        finish(result, others, hooks);
        return result;
    }

    QString why;
    if (reopenConnection(&why)) {
        try {
            result.taxYear = refreshTaxYearCaption(hooks);
            result.outcome = RestoreResult::Outcome::Restored;
            result.reopened = true;
            openOthers(others);
            return result;
        } catch (const db::Error& e) {
            why = e.message();
        }
    }

    // Not a tax database: the previous file comes back from the safety copy,
    // which stays beside it.
    result.outcome = RestoreResult::Outcome::NotValid;
    result.detail = why;
    db::close();
    QString putBackWhy;
    result.putBack = copyFileSafely(safety, database.path(), &putBackWhy);
    if (!result.putBack)
        result.detail = putBackWhy;
    finish(result, others, hooks);
    return result;
}

} // namespace care
