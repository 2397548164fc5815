#include "care/Compaction.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <map>

namespace care {

namespace {

Q_LOGGING_CATEGORY(lcCompaction, "quarne.compaction")

using Counts = std::map<QString, qint64>;

// A connection of the compaction's own on a file that must exist.
class FileConnection {
public:
    FileConnection(const QString& name, const QString& file, bool readOnly) : m_name(name)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                          (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=500"));
        m_open = d.open();
        if (!m_open)
            m_error = d.lastError().text();
    }
    ~FileConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool open() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

// Every table of the file with its number of rows; nullopt when one cannot be read.
std::optional<Counts> tableCounts(const QSqlDatabase& d, QString* why)
{
    QSqlQuery names(d);
    names.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"));
    names.addBindValue(QStringLiteral("table"));
    if (!names.exec()) {
        *why = names.lastError().text();
        return std::nullopt;
    }
    QStringList tables;
    while (names.next())
        tables << names.value(0).toString();
    Counts counts;
    for (const QString& t : tables) {
        // A name read from the file itself, quoted as an identifier.
        QSqlQuery count(d);
        if (!count.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")))) ||
            !count.next()) {
            *why = t + QStringLiteral(": ") + count.lastError().text();
            return std::nullopt;
        }
        counts[t] = count.value(0).toLongLong();
    }
    return counts;
}

// The copy opens, SQLite finds it whole, its county row reads and it holds
// what the file held.
bool copyReadsBack(const QString& copy, const Counts& expected, QString* why)
{
    FileConnection c(QStringLiteral("care-compaction-check"), copy, true);
    if (!c.open()) {
        *why = c.error();
        return false;
    }
    {
        QSqlQuery check(c.db());
        if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next() || check.value(0).toString() != QLatin1String("ok")) {
            *why = QStringLiteral("integrity check: ") + (check.isActive() ? check.value(0).toString() : check.lastError().text());
            return false;
        }
    }
    {
        QSqlQuery county(c.db());
        county.prepare(QStringLiteral("SELECT TaxYear FROM Millfile WHERE District = ? AND Ward = ?"));
        county.addBindValue(QStringLiteral("00"));
        county.addBindValue(QStringLiteral("0"));
        if (!county.exec() || !county.next() || county.value(0).toString().trimmed().isEmpty()) {
            *why = QStringLiteral("no county row");
            return false;
        }
    }
    const std::optional<Counts> counts = tableCounts(c.db(), why);
    if (!counts)
        return false;
    if (*counts != expected) {
        *why = QStringLiteral("its tables or row counts differ from the database's");
        return false;
    }
    return true;
}

using Failure = std::optional<std::pair<CompactionResult::Outcome, QString>>;

// SQLite writes the compact copy, a consistent picture of the file; the
// file's tables and row counts are read first, to check the copy against.
Failure writeCopy(const QString& file, const QString& copy, Counts* counts)
{
    FileConnection c(QStringLiteral("care-compaction"), file, false);
    if (!c.open())
        return std::pair{CompactionResult::Outcome::CopyFailed, c.error()};
    QString why;
    const std::optional<Counts> read = tableCounts(c.db(), &why);
    if (!read)
        return std::pair{CompactionResult::Outcome::CopyFailed, why};
    *counts = *read;
    QSqlQuery vacuum(c.db());
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(copy);
    if (vacuum.exec())
        return std::nullopt;
    // SQLite says "full" only of its own files; a disk that refused the copy
    // for room shows in what is left on it.
    const bool full = (vacuum.lastError().nativeErrorCode().toInt() & 0xff) == 13 ||
                      QStorageInfo(QFileInfo(file).absolutePath()).bytesAvailable() < QFileInfo(file).size();
    return std::pair{full ? CompactionResult::Outcome::NoRoom : CompactionResult::Outcome::CopyFailed, vacuum.lastError().text()};
}

}  // namespace

QString compactionCopyPath(const DatabaseFile& database) { return database.folder + database.stem + QStringLiteral(".tmp"); }

CompactionResult compactDatabase(const DatabaseFile& database, const ShellHooks& hooks, const CompactionSeams& seams)
{
    if (hooks.closeOtherWindows)
        hooks.closeOtherWindows();
    const QStringList others = closeEveryHandle(database.path());
    const QString copy = compactionCopyPath(database);

    CompactionResult result;
    const auto finish = [&](CompactionResult::Outcome outcome, const QString& detail) {
        if (outcome != CompactionResult::Outcome::Compacted) {
            qCWarning(lcCompaction).noquote() << "database not compacted:" << detail;
            platform::removeFile(copy);
        }
        result.outcome = outcome;
        result.detail = detail;
        const Reopened r = openAgain(others, hooks);
        result.reopened = r.open;
        result.reopenDetail = r.detail;
        result.taxYear = r.taxYear;
        return result;
    };

    if (stillInUse(database.path()))
        return finish(CompactionResult::Outcome::InUse, database.path());
    // A copy left by a run that stopped; its name is the compaction's alone.
    if (QFileInfo::exists(copy) && !platform::removeFile(copy))
        return finish(CompactionResult::Outcome::CopyFailed, copy + QStringLiteral(": an old copy could not be removed"));

    // The copy is SQLite's own writing, not one of the safe files.
    if (const QString why = platform::unchangeableBecause(copy); !why.isEmpty())
        return finish(CompactionResult::Outcome::CopyFailed, copy + QStringLiteral(": ") + why);
    Counts counts;
    if (const auto failed = writeCopy(database.path(), copy, &counts))
        return finish(failed->first, failed->second);
    if (seams.copyMade)
        seams.copyMade(copy);

    QString why;
    if (!copyReadsBack(copy, counts, &why))
        return finish(CompactionResult::Outcome::CopyRejected, why);
    const platform::CopyResult published =
        seams.publish ? seams.publish(copy, database.path()) : platform::publishFile(copy, database.path());
    if (!published)
        return finish(published.failure == platform::CopyFailure::NoRoom ? CompactionResult::Outcome::NoRoom
                                                                         : CompactionResult::Outcome::NotReplaced,
                      published.detail);
    return finish(CompactionResult::Outcome::Compacted, {});
}

}  // namespace care
