/*
 * Runs the whole integrity check in a fixed order: letter printer, municipality word, four checks
 * over both tax kinds, Null fill, then compaction of the database file or, without a file, a
 * refresh of the caption. The steps up to the Null fill go through run(), which turns a database
 * error or a closed window into a Stop that ends the run. The log surface is shared by the
 * repairing steps and is closed before any stop is reported. The returned outcome tells the caller
 * how far the run came.
 */
#include "care/IntegrityRun.h"

#include "care/Connection.h"
#include "care/NullFill.h"
#include "care/WindowParts.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/PageSurface.h"
#include "platform/PrinterRoles.h"

#include <QLoggingCategory>

namespace care {

namespace {

// Qt's logging rules select these messages by this category name.
Q_LOGGING_CATEGORY(lcIntegrity, "quarne.integrity")

const QString kTitle = QStringLiteral("Verify Data Integrity");

QString kindWords(TaxKind kind) { return kind == TaxKind::RealEstate ? QStringLiteral("real estate") : QStringLiteral("per capita"); }

// The step that stopped: said to the collector, and no further step runs.
struct Stop {
    // Worded to follow "stopped during", as in "the Null fill".
    QString step;
    bool wrote;   // its writes were taken back
    db::Error error;
    bool windowClosed = false;
};

// A closed window gets only a log line, since there is no window left to show a box over.
void tellStop(const Stop& stop)
{
    if (stop.windowClosed) {
        qCInfo(lcIntegrity).noquote() << "integrity check ended during" << stop.step << ": its window was closed";
        return;
    }
    qCWarning(lcIntegrity).noquote() << "integrity check stopped during" << stop.step << ":" << stop.error.detail();
    // The sentence about undone repairs appears only for a step that writes. Filling all three
    // places in one arg() call keeps a percent sign in the database's message from being read as a
    // place.
    ui::error(QStringLiteral("The Data Integrity Check stopped during %1: %2\n\n%3Nothing after it was done.")
                  .arg(stop.step, stop.error.message(),
                       stop.wrote ? QStringLiteral("The repairs of that step were undone. ") : QString()),
              kTitle);
}

// Each phrase completes "the database file was not compacted: ...", so it begins in lower case and
// has no full stop.
QString notCompactedReason(CompactionResult::Outcome outcome)
{
    switch (outcome) {
    case CompactionResult::Outcome::InUse: return QStringLiteral("the Tax Collector database is in use by another program");
    case CompactionResult::Outcome::NoRoom: return QStringLiteral("there is not enough room on the disk for its compacted copy");
    case CompactionResult::Outcome::CopyRejected: return QStringLiteral("its compacted copy did not read back as the database");
    case CompactionResult::Outcome::NotReplaced: return QStringLiteral("its compacted copy could not take its place");
    // CopyFailed takes the general sentence at the end. The caller does not ask for a reason when
    // the outcome is Compacted.
    case CompactionResult::Outcome::CopyFailed:
    case CompactionResult::Outcome::Compacted: break;
    }
    return QStringLiteral("its compacted copy could not be written");
}

// Runs one step; a failed statement, or the window closed under a box of
// an earlier step or of this one, becomes the run's stop.
template <class Step>
bool run(const QString& name, bool writes, CheckProgress& progress, std::optional<Stop>& stop, Step step)
{
    try {
        // Comes before the step, so a window closed meanwhile stops the run before this step has
        // read or written anything.
        progress.breathe();
        step();
        return true;
    } catch (const db::Error& e) {
        stop = Stop{name, writes, e};
        return false;
    } catch (const WindowClosed&) {
        // The error here only fills the member; tellStop looks at windowClosed first and does not
        // show it.
        stop = Stop{name, writes, db::Error(QStringLiteral("the window was closed")), true};
        return false;
    }
}

IntegrityOutcome stopped(const Stop& stop)
{
    tellStop(stop);
    return stop.windowClosed ? IntegrityOutcome::Closed : IntegrityOutcome::Stopped;
}

}  // namespace

// Returns early at the first step that fails. Repairs committed by earlier steps stay, because
// each writing check has its own transaction.
IntegrityOutcome runIntegrityCheck(const IntegritySetup& setup, CheckProgress& progress)
{
    std::optional<Stop> stop;
    bool printer = false;
    if (!run(QStringLiteral("the reading of the letter printer"), false, progress, stop, [&] {
            printer = printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter);
        }))
        return stopped(*stop);
    // Nothing has been written at this point.
    if (!printer)
        return IntegrityOutcome::NoPrinter;

    // Opened only once a printer has been selected.
    printing::PageSurface& log = *setup.openLog();
    setUpLogPage(log);
    QString word;
    // From here on "checked &&" skips the remaining checks after a failure but still lets control
    // reach endDoc(). An early return here would leave the log open.
    bool checked = run(QStringLiteral("the reading of the municipality"), false, progress, stop, [&] { word = municipalityWord(); });
    // The repair returns only after its commit, so what is printed has been stored. If the per
    // capita pass then fails, the real estate entries are already on the log.
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        checked = checked && run(QStringLiteral("the bill flag repair (%1)").arg(kindWords(kind)), true, progress, stop,
                                 [&] { printLogEntries(log, repairBillFlags(kind, word, progress)); });
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        checked = checked && run(QStringLiteral("the receipt cross-reference check (%1)").arg(kindWords(kind)), false, progress, stop,
                                 [&] { checkReceiptCrossReference(kind, progress); });
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        checked = checked && run(QStringLiteral("the adjustment cross-reference check (%1)").arg(kindWords(kind)), true, progress, stop,
                                 [&] { printLogEntries(log, checkAdjustmentCrossReference(kind, progress)); });
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        checked = checked && run(QStringLiteral("the distribution check (%1)").arg(kindWords(kind)), false, progress, stop,
                                 [&] { checkDistributions(kind, progress); });
    // The log comes out with every entry committed so far, whether or not the checks got to the end.
    log.endDoc();
    if (!checked)
        return stopped(*stop);

    NullFillResult fill;
    // The fill can fail in two ways: an exception becomes a Stop, while a fill that gives up by
    // itself returns normally with filled false and is handled below.
    if (!run(QStringLiteral("the Null fill"), true, progress, stop, [&] { fill = fillNulls(progress, setup.fillAttempts); }))
        return stopped(*stop);
    if (!fill.filled) {
        qCWarning(lcIntegrity).noquote() << "Null fill taken back at" << fill.table << fill.column << ":" << fill.detail;
        ui::error(QStringLiteral("Data Integrity Check DID NOT Complete Succesfully!"), kTitle);
        return IntegrityOutcome::FillFailed;
    }

    // A data source reached through ODBC has no file here to compact.
    if (const std::optional<DatabaseFile> file = locateDatabaseFile()) {
        const CompactionResult compacted = compactDatabase(*file, setup.shell, setup.compaction);
        if (compacted.outcome != CompactionResult::Outcome::Compacted)
            ui::warn(QStringLiteral("The data was checked, but the database file was not compacted: %1. "
                                    "It is kept as it was.")
                         .arg(notCompactedReason(compacted.outcome)),
                     kTitle);
        // Tested after the warning but before the NotCompacted return, so both boxes can appear,
        // and a connection that is not open outranks a file that was not compacted.
        if (!compacted.reopened) {
            ui::error(notReopenedText(), kTitle);
            return IntegrityOutcome::NotReopened;
        }
        if (compacted.outcome != CompactionResult::Outcome::Compacted)
            return IntegrityOutcome::NotCompacted;
    } else {
        // The caption is an extra here: if the tax year cannot be read, this is logged and the
        // check still ends as Completed.
        try {
            refreshTaxYearCaption(setup.shell);
        } catch (const db::Error& e) {
            qCWarning(lcIntegrity).noquote() << "tax year not read again:" << e.message();
        }
    }
    ui::inform(QStringLiteral("Data Integrity Check Completed Succesfully!"), kTitle);
    return IntegrityOutcome::Completed;
}

}  // namespace care
