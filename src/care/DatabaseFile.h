#pragma once
// The tax database file and its copies: the backup beside it (or wherever the
// user puts it), and the safety copy a restore leaves in its folder.
// These work on the SQLite file of the open connection only; a data source
// reached through ODBC has no file here to copy.

#include "care/ShellHooks.h"
#include "platform/SafeFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace care {

struct DatabaseFile {
    QString folder;    // with its trailing "/"; "" when the path names no folder
    QString fileName;  // the file's own name
    QString stem;      // the name without its last extension
    QString path() const { return folder + fileName; }
    QString backupName() const { return stem + QStringLiteral(".bkp"); }
};

// Splits a full path into folder, name and stem; the name is never shortened.
DatabaseFile splitDatabasePath(const QString& path);

// LocateDatabaseFile: the file of the open connection. Without one (no
// connection, or an ODBC data source) gives nullopt and says why.
std::optional<DatabaseFile> locateDatabaseFile(QString* why = nullptr);

// A typed folder, trimmed and ending in "/" ("" stays "", which no copy accepts).
QString normaliseFolder(const QString& typed);

// The backups are copied the way every published file is written (platform/SafeFile.h).
using platform::CopyFailure;
using platform::CopyResult;
using platform::copyFileSafely;

// The name of the copy a restore keeps of the database it replaces:
// "Taxcoll yyyy-mm-dd hh-mm-ss AM.tmp" on a 12-hour clock.
QString safetyCopyName(const QDateTime& at);

// Closes the main connection and every other connection on the file, so that
// nothing holds it while it is copied. Gives the names of the other
// connections, to be opened again afterwards.
QStringList closeEveryHandle(const QString& file);

// Whether something else is in the middle of work on the closed file, decided
// as SQLite decides it: a hot journal beside it (one whose header was
// written), or a lock that another connection, of this program or another,
// holds on it. Copying it then would take or destroy half a transaction. A
// journal left empty or zeroed by a writer that stopped early is no sign of use.
bool stillInUse(const QString& file);

// The file work is over: opens the main connection again, then the other
// connections closeEveryHandle() closed, then reads the tax year and hands it
// to the main window and adds the tables the database lacks
// (shell::addMissingTables). Whatever the work did, every run ends here.
struct Reopened {
    bool open = false;      // the main connection is open again
    QString detail;         // why it, or the tax year, could not be read
    std::optional<TaxYearInfo> taxYear;
};
Reopened openAgain(const QStringList& others, const ShellHooks& hooks);

struct BackupRequest {
    QString folder;        // as typed
    QString fileName;
    bool desktopCopy = false;
    QString desktopFolder;
};

struct BackupResult {
    enum class Outcome { BackedUp, CopyFailed, NoRoom, InUse };
    Outcome outcome = Outcome::CopyFailed;
    QString folder;              // the folder as used, ending in "/"
    QString detail;              // why the copy failed, for the debug log
    bool desktopFailed = false;  // the backup was made, its desktop copy was not
    CopyFailure desktopFailure = CopyFailure::None;
    QString desktopDetail;
    bool reopened = false;       // the main connection is open again
    QString reopenDetail;
    std::optional<TaxYearInfo> taxYear;
};

// The backup run: closes the other windows and every handle on the file,
// copies it (and a second time to the desktop on request), then opens the
// connections again and refreshes the tax year and caption, whatever the copy did.
BackupResult backupDatabase(const DatabaseFile& database, const BackupRequest& request, const ShellHooks& hooks);
// A copy that can only read the tax database writes no backup into the
// program folder (its PDF folder included) or the database's folder: what it says, naming the backup,
// before anything is closed or copied (platform::refusedText); empty when
// the backup may be written there.
QString backupRefusal(const BackupRequest& request);

struct RestoreResult {
    // NoRoom: the safety copy or the backup did not fit on the disk.
    // DatabaseNotWritten: the disk refused the backup's bytes for another reason.
    // Neither changes the database.
    enum class Outcome { Restored, NotValid, SafetyCopyFailed, BackupUnreadable, NoRoom, DatabaseNotWritten, InUse };
    Outcome outcome = Outcome::NotValid;
    QString safetyCopy;          // full path of the safety copy, once made
    QString detail;              // for the debug log
    bool putBack = true;         // false when the previous file could not be put back
    bool reopened = false;
    QString reopenDetail;
    std::optional<TaxYearInfo> taxYear;
};

// The restore run: closes the other windows and every handle on the file,
// keeps a safety copy of the database, copies the backup over it and accepts
// it only when it opens and its county row reads, then adds the tables the
// backup lacks; otherwise the safety copy is put back. The connection is open again (and the caption refreshed) at the end
// of every path.
RestoreResult restoreDatabase(const DatabaseFile& database, const QString& backupPath,
                              const QDateTime& now, const ShellHooks& hooks);
// A restore rewrites the database, which such a copy only reads: what it
// says, naming the database, before the restore's question; empty when the
// database may be restored.
QString restoreRefusal(const DatabaseFile& database);

} // namespace care
