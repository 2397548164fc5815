#include "care/DatabaseFile.h"

#include "care/Connection.h"
#include "db/Db.h"
#include "shell/MissingTables.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>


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

namespace {

// SQLite's rule: a journal counts only when its header was written. One left
// empty or zeroed by a writer that stopped early is ignored at the next open.
bool hotJournal(const QString& file)
{
    QFile journal(file + QStringLiteral("-journal"));
    if (!journal.exists())
        return false;
    if (!journal.open(QIODevice::ReadOnly))
        return true;   // there, but not ours to read: something else owns it
    char first = 0;
    return journal.read(&first, 1) == 1 && first != 0;
}

// Asks SQLite for the file to itself: it refuses while any connection, of
// this program or of another, reads or writes it, and it knows the locks of
// both kinds. The lock is let go at once; nothing is written.
bool lockedElsewhere(const QString& file)
{
    static const QString kProbe = QStringLiteral("care-in-use-probe");
    bool locked = false;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kProbe);
        // mode=rw: a file that went missing is never made anew here.
        probe.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
                              + QStringLiteral("?mode=rw"));
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=500"));
        if (probe.open()) {
            QSqlQuery q(probe);
            if (q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
                q.exec(QStringLiteral("ROLLBACK"));
            } else {
                // Only "busy" and "locked" mean someone else; any other
                // refusal is left for the copy to report.
                const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
                locked = code == 5 || code == 6;
            }
        }
        probe.close();
    }
    QSqlDatabase::removeDatabase(kProbe);
    return locked;
}

} // namespace

bool stillInUse(const QString& file)
{
    if (hotJournal(file) || lockedElsewhere(file))
        return true;
    // The probe was the last connection of this program; a write-ahead log
    // still there belongs to a connection of another.
    return QFileInfo::exists(file + QStringLiteral("-wal"));
}

namespace {

void openOthers(const QStringList& others)
{
    for (const QString& name : others) {
        QSqlDatabase d = QSqlDatabase::database(name, false);
        if (d.isValid() && !d.isOpen())
            d.open();
    }
}

} // namespace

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
            shell::addMissingTables();
        } catch (const db::Error& e) {
            r.detail = e.message();
        }
    }
    return r;
}

namespace {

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
    } else if (const CopyResult copy = copyFileSafely(database.path(), result.folder + name); !copy) {
        result.outcome = copy.failure == CopyFailure::NoRoom ? BackupResult::Outcome::NoRoom
                                                             : BackupResult::Outcome::CopyFailed;
        result.detail = copy.detail;
    } else {
        result.outcome = BackupResult::Outcome::BackedUp;
        if (request.desktopCopy) {
            const QString desktop = normaliseFolder(request.desktopFolder);
            const CopyResult second = desktop.isEmpty()
                ? CopyResult{CopyFailure::BadTarget, QStringLiteral("no desktop folder")}
                : copyFileSafely(database.path(), desktop + name);
            result.desktopFailed = !second;
            result.desktopFailure = second.failure;
            result.desktopDetail = second.detail;
        }
    }
    finish(result, others, hooks);
    return result;
}

QString backupRefusal(const BackupRequest& request)
{
    const QString folder = normaliseFolder(request.folder), name = request.fileName.trimmed();
    if (folder.isEmpty() || name.isEmpty())
        return {};
    // A backup is no printed document: the PDF folder inside the program folder is guarded from it too.
    return platform::refusedText(QStringLiteral("The backup %1 cannot be written"), folder + name, platform::PdfFolder::Guarded);
}

QString restoreRefusal(const DatabaseFile& database)
{
    return platform::refusedText(QStringLiteral("No backup can be restored over %1"), database.path());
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
    if (const CopyResult copy = copyFileSafely(database.path(), safety); !copy) {
        result.outcome = copy.failure == CopyFailure::NoRoom ? RestoreResult::Outcome::NoRoom
                                                             : RestoreResult::Outcome::SafetyCopyFailed;
        result.detail = copy.detail;
        finish(result, others, hooks);
        return result;
    }
    result.safetyCopy = safety;

    // The database file is replaced in one rename, so a backup that cannot be
    // read, or does not fit, leaves it exactly as it was.
    if (const CopyResult copy = copyFileSafely(backupPath, database.path()); !copy) {
        switch (copy.failure) {
        case CopyFailure::NoSource: result.outcome = RestoreResult::Outcome::BackupUnreadable; break;
        case CopyFailure::NoRoom: result.outcome = RestoreResult::Outcome::NoRoom; break;
        default: result.outcome = RestoreResult::Outcome::DatabaseNotWritten; break;
        }
        result.detail = copy.detail;
        finish(result, others, hooks);
        return result;
    }

    QString why;
    if (reopenConnection(&why)) {
        try {
            result.taxYear = refreshTaxYearCaption(hooks);
            // A backup made before a table was added comes back without it.
            shell::addMissingTables();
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
    const CopyResult putBack = copyFileSafely(safety, database.path());
    result.putBack = bool(putBack);
    if (!result.putBack)
        result.detail = putBack.detail;
    finish(result, others, hooks);
    return result;
}

} // namespace care
