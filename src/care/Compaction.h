#pragma once
// Compaction of the tax database file: SQLite writes a compact copy of it
// (VACUUM INTO "<stem>.tmp" beside it); the copy takes the file's name in one
// rename only after it has opened, passed SQLite's integrity check, read the
// county row and shown the same tables with the same row counts. On any
// failure the copy goes and the file stays as it was. Like the backup, the
// work is done with every other window and handle on the file closed, and
// ends with the connection open again and the caption refreshed.

#include "care/DatabaseFile.h"
#include "care/ShellHooks.h"
#include "platform/SafeFile.h"

#include <functional>
#include <optional>

namespace care {

// "<folder><stem>.tmp": the compaction copy. Only this name is ever removed;
// the restore's safety copies also end in ".tmp" and stay.
QString compactionCopyPath(const DatabaseFile& database);

// Where a test steps in: after the copy is written, and in place of the rename.
struct CompactionSeams {
    std::function<void(const QString& copy)> copyMade;
    std::function<platform::CopyResult(const QString& copy, const QString& database)> publish;
};

struct CompactionResult {
    // InUse: another program is in the middle of work on the file. CopyFailed,
    // NoRoom: the copy could not be written. CopyRejected: it did not read back
    // as the database. NotReplaced: it could not take the file's name. None
    // of these changes the database file.
    enum class Outcome { Compacted, InUse, CopyFailed, NoRoom, CopyRejected, NotReplaced };
    Outcome outcome = Outcome::CopyFailed;
    QString detail;   // for the debug log
    bool reopened = false;
    QString reopenDetail;
    std::optional<TaxYearInfo> taxYear;
};

// Closes the other windows and every handle on the file, compacts it, and
// opens the connection again, whatever came of it.
CompactionResult compactDatabase(const DatabaseFile& database, const ShellHooks& hooks, const CompactionSeams& seams = {});

}  // namespace care
