#pragma once
// The integrity check's run, apart from its window: the letter printer and
// the log's page, the checks in their order (bill flag repair, receipt and
// adjustment cross-references, distribution check, each real estate then per
// capita), the end of the log, the Null fill, and the compaction with the
// connection opened again. It works on the open connection, tells the
// collector through the message service and shows its progress on the
// counters it is given.
//
// A statement that fails stops the run where it is: the step's writes are
// undone, the log is ended with what the steps before it committed, the
// collector is told which step stopped, and nothing after it runs. The
// window closed under one of the run's boxes stops it the same way, but
// without a word: nothing is asked of a window that has gone.

#include "care/Compaction.h"
#include "care/IntegrityChecks.h"
#include "care/ShellHooks.h"

#include <functional>

namespace printing {
class PageSurface;
}

namespace care {

struct IntegritySetup {
    ShellHooks shell;
    // The log's surface on the current printer, asked for once the letter
    // printer has been made current; the caller keeps it.
    std::function<printing::PageSurface*()> openLog;
    CompactionSeams compaction;
    int fillAttempts = 10000;
};

enum class IntegrityOutcome {
    NoPrinter,     // no letter printer assigned: nothing done
    Stopped,       // a statement failed; the steps after it did not run
    Closed,        // the window closed under a box; the step under way was undone, nothing after it ran
    FillFailed,    // the Null fill was taken back; nothing compacted
    NotCompacted,  // checked and filled, the file kept as it was
    NotReopened,   // the connection could not be opened again
    Completed,
};

IntegrityOutcome runIntegrityCheck(const IntegritySetup& setup, CheckProgress& progress);

}  // namespace care
