#pragma once
// The checks of the integrity check, each over one tax kind's tables:
//
// - bill flag repair: an adjustment, address or pay flag on a bill without
//   the rows it promises is the trace of a write that stopped between the
//   flag and the row; the flag is cleared and the log asks for the entry again.
// - receipt cross-reference: a bill's county receipts, live or voided,
//   against its county pay flag.
// - adjustment cross-reference: adjustment rows under a bill whose flag is
//   blank are removed; otherwise the bill's current version against its last
//   live receipt.
// - distribution check: each distributed receipt against its distribution rows.
//
// The two that write run each pass in one transaction and give their log
// entries only once it is committed, so the log never tells of a repair that
// was rolled back. Findings are told in message boxes; a statement that fails
// throws db::Error, and the pass's writes are undone.

#include "core/Bodies.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace printing {
class PageSurface;
}

namespace care {

// The counters of the integrity check window, one set per tax kind.
enum class Counter {
    Bills, Adjustments, AdjCorrected, Addresses, AddrCorrected, Receipts, RecCorrected,
    Receipts2, RecCorrected2, Adjustments2, AdjCorrected2, Distributions, DisbCorrected,
};

// What the checks show while they work.
class CheckProgress {
public:
    virtual ~CheckProgress() = default;
    virtual void raise(TaxKind kind, Counter counter) = 0;
    // The Null fill: its two counters are written "0" and its labels cleared
    // when it starts, then raised for each table and column walked.
    virtual void startNullFill() {}
    virtual void nullFillTable(const QString& table) { Q_UNUSED(table) }
    virtual void nullFillColumn(const QString& column) { Q_UNUSED(column) }
    // Once per row: repaints go through, the collector's input does not.
    // Once the window the run shows in has closed under one of the run's
    // boxes, it throws WindowClosed: the run ends there, the step under way
    // taken back, and no box is asked of a window that has gone.
    virtual void breathe() {}
};

struct WindowClosed {};

// One finding of the printed log: four lines.
struct LogEntry {
    QString label;     // "Bill # ", "Real Estate Bill # ", "Per Capita Bill # "
    QString billNo;    // as stored
    QString finding;   // "adjustment", "address change", "township receipt", ...
    QStringList lines() const;
};

// "Township", "Borough" or "City" for tbl_Twpboro's BTFlag.
QString municipalityWordFor(const QString& btFlag);
// The installation's word: the BTFlag of the tbl_Twpboro row of the first
// tbl_District row's district and ward ("City" without either row).
QString municipalityWord();

// The log's page: landscape letter, Courier New 8 bold, from the top left.
void setUpLogPage(printing::PageSurface& surface);
// Prints entries one line under the other; a line that does not fit goes to the next page.
void printLogEntries(printing::PageSurface& surface, const std::vector<LogEntry>& entries);

// Bill flag repair of one tax kind, in bill number order. Pay flags count
// when they hold more than blanks; an exonerated body ('X') has no receipt
// and stays exonerated.
std::vector<LogEntry> repairBillFlags(TaxKind kind, const QString& municipalityWord, CheckProgress& progress);

// Whether a bill's county receipts disagree with its county pay flag: the
// last receipt live or voided, a live one before it, the master's flag
// (blanks removed). Installments ('I') are paid by one live receipt each.
bool countyReceiptsDisagree(bool lastLive, bool earlierLive, const QString& masterFlag);
// Receipt cross-reference check of one tax kind; changes nothing.
void checkReceiptCrossReference(TaxKind kind, CheckProgress& progress);

// Adjustment cross-reference check of one tax kind.
std::vector<LogEntry> checkAdjustmentCrossReference(TaxKind kind, CheckProgress& progress);

// Distribution check of one tax kind; changes nothing. One message at most
// per receipt: a keyed body without its row first, else a row that differs.
void checkDistributions(TaxKind kind, CheckProgress& progress);

}  // namespace care
