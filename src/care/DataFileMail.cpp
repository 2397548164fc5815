/*
 * Mails the tax database as a zip in three steps that share one DataFilePlan. planDataFileMail
 * gathers and checks what the run needs and refuses with text for the collector; zipDataFile then
 * builds the archive, and sendDataFile attaches whatever lies at the plan's archivePath. Sending
 * does not look at the zip's outcome, so the caller must go on only after Zipped. Any other
 * outcome is turned into words by dataFileZipFailureText, while its technical detail goes to the
 * log.
 */
#include "care/DataFileMail.h"

#include "care/DatabaseFile.h"
#include "core/Settings.h"
#include "db/Db.h"
#include "platform/Zip.h"
#include "taxbill/FileNameParts.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>

namespace care {

namespace {

Q_LOGGING_CATEGORY(lcDataFile, "quarne.datafile")

bool noRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Every failing return of zipDataFile goes through here, so none leaves without a log line.
DataFileZip failed(DataFileZip::Outcome outcome, const QString& detail)
{
    qCWarning(lcDataFile).noquote() << "data file not zipped:" << detail;
    return DataFileZip{outcome, detail};
}

// The archive under its temporary name holds the database and nothing else.
bool readsBackAsDatabase(const QString& archive, const QString& database, QString* why)
{
    const QString name = QFileInfo(database).fileName();
    const auto entries = platform::readZipEntries(archive, why);
    if (!entries)
        return false;
    // The size is compared before the contents, so a short or foreign archive is refused without
    // reading its bytes. A second entry is refused even when the first is right.
    if (entries->size() != 1 || entries->front().name != name || entries->front().size != QFileInfo(database).size()) {
        *why = QStringLiteral("%1 does not hold %2 alone, at its size").arg(archive, name);
        return false;
    }
    return platform::zipEntryMatchesFile(archive, name, database, why);
}

}  // namespace

const DataFileVariant& vornDataFile()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const DataFileVariant v{QStringLiteral("frmEmailDataFile"), QStringLiteral("Zip And Email Data File"), QString(),
                                   QStringLiteral("Tax Collector Data File has been E-Mailed")};
    return v;
}

const DataFileVariant& countyDataFile()
{
    // The county is fixed here, so planning for this variant does not read tbl_County.
    static const DataFileVariant v{QStringLiteral("frmEmailDataFileCounty"), QStringLiteral("Zip And Email Data File To County"),
                                   QStringLiteral("Quarne County"),
                                   QStringLiteral("Quarne County Tax Collector Data File has been E-Mailed")};
    return v;
}

QString dataFileSubject(const QString& county, const QString& district)
{
    // Only the county is trimmed. " Quarne County " with district "05" gives "Quarne County Tax
    // Collector Data File - District 05".
    return county.trimmed() + QStringLiteral(" Tax Collector Data File - District ") + district;
}

QString dataFileArchiveName(const QString& taxYear)
{
    // Tax year "2024" gives Taxcoll2024.zip, so a second run for the same year replaces the first
    // archive.
    return QStringLiteral("Taxcoll") + taxYear + QStringLiteral(".zip");
}

std::optional<DataFilePlan> planDataFileMail(const DataFileVariant& variant, const QString& taxYear, QString* problem)
{
    // Writes through problem without a null test: callers must pass a valid pointer.
    const auto refuse = [problem](const QString& text) -> std::optional<DataFilePlan> {
        *problem = text;
        return std::nullopt;
    };
    DataFilePlan plan;
    try {
        QString county = variant.county;
        if (county.isEmpty()) {
            const auto row = db::selectOne(QStringLiteral("SELECT County FROM tbl_County"));
            // A missing row becomes an empty string, so no row and a blank county end in the same
            // refusal.
            county = row ? row->text(QStringLiteral("County")) : QString();
            if (county.trimmed().isEmpty())
                return refuse(QStringLiteral("The county's name could not be read: tbl_County has no county. Nothing was zipped or sent."));
        }
        const auto district = db::selectOne(QStringLiteral("SELECT District FROM tbl_District"));
        if (!district || district->text(QStringLiteral("District")).trimmed().isEmpty())
            return refuse(QStringLiteral("The district could not be read: tbl_District has no district. Nothing was zipped or sent."));
        plan.subject = dataFileSubject(county, district->text(QStringLiteral("District")));
    } catch (const db::Error& e) {
        return refuse(QStringLiteral("The tax database could not be read: ") + e.message() + QStringLiteral(" Nothing was zipped or sent."));
    }

    // Asked before locateDatabaseFile, whose own ODBC text speaks of backup and restore. A closed
    // connection passes this test and is refused there.
    if (db::isOpen() && !db::isSqlite())
        return refuse(QStringLiteral("The data file can be zipped and e-mailed only when it is the built-in database file. "
                                     "This data source is reached through ODBC and has no file here; nothing was zipped or sent."));
    QString why;
    const auto database = locateDatabaseFile(&why);
    if (!database)
        return refuse(why);
    plan.databasePath = database->path();

    plan.support = settings::value(QStringLiteral("Mail/Support")).trimmed();
    plan.account = mail::accountFromSettings();
    // Empty settings are collected, not refused one by one, so the collector sees them together:
    // "Mail/Server, Mail/Sender".
    QStringList empty;
    if (plan.support.isEmpty())
        empty << QStringLiteral("Mail/Support");
    if (plan.account.server.isEmpty())
        empty << QStringLiteral("Mail/Server");
    if (plan.account.sender.isEmpty())
        empty << QStringLiteral("Mail/Sender");
    if (!empty.isEmpty())
        return refuse((empty.size() == 1 ? QStringLiteral("Nothing was zipped or sent: the setting %1 in %2 is empty.")
                                         : QStringLiteral("Nothing was zipped or sent: the settings %1 in %2 are empty."))
                          .arg(empty.join(QStringLiteral(", ")), QDir::toNativeSeparators(settings::filePath())));

    // The tax year becomes part of a file name, so it is checked before any path is built from it.
    if (const QString why = taxbill::unfitForFileNames(taxbill::NamePart::TaxYear, taxYear); !why.isEmpty())
        return refuse(why + QStringLiteral(" Nothing was zipped or sent."));
    plan.archiveName = dataFileArchiveName(taxYear);
    plan.archivePath = QDir(settings::programFolder()).filePath(plan.archiveName);
    if (const QString why = platform::unchangeableBecause(plan.archivePath); !why.isEmpty())
        return refuse(QStringLiteral("The data file cannot be zipped into %1: %2. Nothing was zipped or sent.")
                          .arg(QDir::toNativeSeparators(plan.archivePath), why));
    return plan;
}

DataFileZip zipDataFile(const DataFilePlan& plan)
{
    // Must come before the read transaction below: the probe asks for an exclusive lock, which our
    // own shared lock would deny, and the file would seem in use.
    if (stillInUse(plan.databasePath))
        return failed(DataFileZip::Outcome::InUse, plan.databasePath);

    // Made beside the archive, on the same file system, so that it can take the final name by a
    // rename. Each failing return below lets the destructor delete it.
    QTemporaryFile temp(plan.archivePath + QStringLiteral(".XXXXXX"));
    // Cleared so that an old error code is not taken for a full disk when opening fails.
    errno = 0;
    if (!temp.open()) {
        // Kept at once, because building the failure text may change errno.
        const int error = errno;
        return failed(noRoom(error) ? DataFileZip::Outcome::NoRoom : DataFileZip::Outcome::NotWritten,
                      temp.fileTemplate() + QStringLiteral(": ") + temp.errorString());
    }
    // Only the handle is closed; the file and its name last as long as temp does, and cZip writes
    // to it by name.
    temp.close();
    {
        // A read transaction holds the file's shared lock: no writer, of this
        // program or another, changes it while it is zipped and read back.
        db::Transaction readLock;
        // SQLite's plain BEGIN takes no lock until the first read, so this query is what obtains
        // it; its result is not needed.
        db::scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        cZip zip;
        zip.setZipFile(temp.fileName());
        // The entry must carry the bare file name, since readsBackAsDatabase compares it with the
        // name without folders.
        zip.setStoreFolderNames(false);
        zip.setRecurseSubDirs(false);
        zip.ClearFileSpecs();
        zip.AddFileSpec(plan.databasePath);
        if (!zip.Zip())
            return failed(noRoom(zip.lastSystemError()) ? DataFileZip::Outcome::NoRoom : DataFileZip::Outcome::NotWritten,
                          zip.lastError());
        QString why;
        if (!readsBackAsDatabase(temp.fileName(), plan.databasePath, &why))
            return failed(DataFileZip::Outcome::NotReadBack, why);
    }
    // The archive is a file like any other of the collector's, not private as a temporary file is.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temp.fileName()).constData(), 0666 & ~mask);
    // Comes after the mode is set, so the archive does not appear under its final name with the
    // temporary file's private mode.
    const platform::CopyResult published = platform::publishFile(temp.fileName(), plan.archivePath);
    if (!published)
        return failed(published.failure == platform::CopyFailure::NoRoom ? DataFileZip::Outcome::NoRoom
                                                                         : DataFileZip::Outcome::NotWritten,
                      published.detail);
    // Only now, with the archive published, is the clean-up switched off.
    temp.setAutoRemove(false);
    return DataFileZip{DataFileZip::Outcome::Zipped, {}};
}

mail::Result sendDataFile(const DataFilePlan& plan)
{
    // The subject is passed twice because it also serves as the message's text.
    mail::Message message{plan.support, plan.subject, plan.subject, plan.archivePath, plan.archiveName};
    message.attachmentType = QStringLiteral("application/zip");
    return mail::send(plan.account, message);
}

QString dataFileZipFailureText(const DataFileZip& zip, const DataFilePlan& plan)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(plan.archivePath).absolutePath());
    switch (zip.outcome) {
    case DataFileZip::Outcome::InUse:
        return QStringLiteral("The Tax Collector database is in use by another program, so it was not zipped. Nothing was sent.");
    case DataFileZip::Outcome::NoRoom:
        return QStringLiteral("There is not enough room on the disk in %1 for the zipped data file. Nothing was sent.").arg(folder);
    case DataFileZip::Outcome::NotReadBack:
        return QStringLiteral("The zipped data file did not read back as the database, so it was not kept. Nothing was sent.");
    // Zipped has no failure to tell and shares the general sentence below. Without a default
    // label, compilers can warn when a new outcome is not handled.
    case DataFileZip::Outcome::NotWritten:
    case DataFileZip::Outcome::Zipped:
        break;
    }
    return QStringLiteral("The data file could not be zipped into %1. Nothing was sent.")
        .arg(QDir::toNativeSeparators(plan.archivePath));
}

}  // namespace care
