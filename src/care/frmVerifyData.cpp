/*
 * Lays out the window of the integrity check, starts the check from its button and shows how far
 * it has come. The constructor fills m_counters, which leads from a tax kind and a counter to the
 * box on screen. cmdVerify_Click gathers the hooks, the log opener and the compaction seams and
 * hands the window itself to care::runIntegrityCheck as its CheckProgress. The run reports back
 * through the overridden methods, and its outcome decides whether the window closes.
 */
#include "care/frmVerifyData.h"

#include "platform/Printers.h"
#include "platform/SafeFile.h"
#include "shell/HandlerWait.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace taxforms::receiptui;
using care::Counter;

namespace {

// The box starts at "0" because raiseBox reads the text back as the number to add to.
QLineEdit* counter(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = make<QLineEdit>(parent, name);
    box->setText(QStringLiteral("0"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    place(box, left, top, width, 285);
    return box;
}

}  // namespace

frmVerifyData::frmVerifyData(care::ShellHooks hooks, QWidget* parent) : QWidget(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmVerifyData"));
    setWindowTitle(QStringLiteral("Verify Data Integrity"));
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 8600, 6330);
    // The defaults go in when both hooks are missing; a caller that gives just one gets no default
    // for the other. Each looks up the main window when it is called and does nothing if there is
    // none.
    if (!m_hooks.closeOtherWindows && !m_hooks.refreshTaxYearCaption) {
        m_hooks.closeOtherWindows = [this] {
            if (frmTaxCollector* main = frmTaxCollector::instance())
                main->closeOtherWindows(this);
        };
        m_hooks.refreshTaxYearCaption = [](const care::TaxYearInfo&) {
            if (frmTaxCollector* main = frmTaxCollector::instance())
                main->refreshTaxYearCaption();
        };
    }

    lblWarning = label(this, "lblWarning",
                       QStringLiteral("IT IS HIGHLY RECOMMENDED THAT YOU BACK UP YOUR DATABASE BEFORE RUNNING THIS UTILITY.  "
                                      "To backup, Select \"BACKUP DATABASE\" from the \"UTILITIES\" menu."),
                       360, 240, 4695, 255, Qt::AlignLeft | Qt::AlignTop);
    lblWarning->setWordWrap(true);
    lblWarning->setFont(boldFace(this));
    // Same corner and width as before, but 855 high instead of 255, which leaves room for the
    // wrapped text.
    place(lblWarning, 360, 240, 4695, 855);
    cmdVerify = button(this, "cmdVerify", QStringLiteral("&Verify Data"), 5400, 360, 1935, 495);
    lblRealEstate = label(this, "lblRealEstate", QStringLiteral("Real Estate:"), 360, 1320, 975, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblPerCapita = label(this, "lblPerCapita", QStringLiteral("Per Capita:"), 4440, 1320, 975, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblRECorrected = label(this, "lblRECorrected", QStringLiteral("Corrected:"), 3360, 1800, 855, 255, Qt::AlignLeft | Qt::AlignVCenter);
    Label4 = label(this, "Label4", QStringLiteral("Corrected:"), 7440, 1800, 855, 255, Qt::AlignLeft | Qt::AlignVCenter);

    // Seven rows 360 apart: caption, count box and (but on the first row) corrected box, for each tax kind.
    struct Row {
        // The Out members point at the window's own fields, so the loop below can set lblREBills
        // and the rest from one table.
        const char *reCaption, *pcCaption, *reLabel, *pcLabel, *reCount, *reCorrected, *pcCount, *pcCorrected;
        Counter count, corrected;
        QLabel **reLabelOut, **pcLabelOut;
        QLineEdit **reCountOut, **reCorrectedOut, **pcCountOut, **pcCorrectedOut;
    };
    // Fills the corrected slots of the Total Bills row. The loop never writes through it, because
    // that row's corrected names are null.
    QLineEdit* none = nullptr;
    const Row rows[] = {
        {"Total Bills:", "Total Bills:", "lblREBills", "lblPCBills", "txtREBills", nullptr, "txtPCBills", nullptr,
         Counter::Bills, Counter::Bills, &lblREBills, &lblPCBills, &txtREBills, &none, &txtPCBills, &none},
        {"Adjustments:", "Adjustments:", "lblREAdjustments", "lblPCAdjustments", "txtREAdjustments", "txtREAdjCorrected",
         "txtPCAdjustments", "txtPCAdjCorrected", Counter::Adjustments, Counter::AdjCorrected, &lblREAdjustments,
         &lblPCAdjustments, &txtREAdjustments, &txtREAdjCorrected, &txtPCAdjustments, &txtPCAdjCorrected},
        {"Address Changes:", "Address Changes:", "lblREAddresses", "lblPCAddresses", "txtREAddresses", "txtREAddrCorrected",
         "txtPCAddresses", "txtPCAddrCorrected", Counter::Addresses, Counter::AddrCorrected, &lblREAddresses, &lblPCAddresses,
         &txtREAddresses, &txtREAddrCorrected, &txtPCAddresses, &txtPCAddrCorrected},
        {"Receipts:", "Receipts:", "lblREReceipts", "lblPCReceipts", "txtREReceipts", "txtRERecCorrected", "txtPCReceipts",
         "txtPCRecCorrected", Counter::Receipts, Counter::RecCorrected, &lblREReceipts, &lblPCReceipts, &txtREReceipts,
         &txtRERecCorrected, &txtPCReceipts, &txtPCRecCorrected},
        {"Receipts Cross Ref:", "Receipts Cross Ref:", "lblREReceipts2", "lbPCReceipts2", "txtREReceipts2", "txtRERecCorrected2",
         "txtPCReceipts2", "txtPCRecCorrected2", Counter::Receipts2, Counter::RecCorrected2, &lblREReceipts2, &lbPCReceipts2,
         &txtREReceipts2, &txtRERecCorrected2, &txtPCReceipts2, &txtPCRecCorrected2},
        {"Adjustments Cross Ref:", "Adjudtments Cross Ref:", "lblREAdjustments2", "Label1", "txtREAdjustments2",
         "txtREAdjCorrected2", "txtPCAdjustments2", "txtPCAdjCorrected2", Counter::Adjustments2, Counter::AdjCorrected2,
         &lblREAdjustments2, &Label1, &txtREAdjustments2, &txtREAdjCorrected2, &txtPCAdjustments2, &txtPCAdjCorrected2},
        {"Distributions:", "Distributions:", "lblREDistributions", "Label3", "txtREDistributions", "txtREDisbCorrected",
         "txtPCDistributions", "txtPCDisbCorrected", Counter::Distributions, Counter::DisbCorrected, &lblREDistributions,
         &Label3, &txtREDistributions, &txtREDisbCorrected, &txtPCDistributions, &txtPCDisbCorrected},
    };
    int top = 1800;
    for (const Row& r : rows) {
        *r.reLabelOut = label(this, r.reLabel, QLatin1String(r.reCaption), 0, top, 1815);
        *r.pcLabelOut = label(this, r.pcLabel, QLatin1String(r.pcCaption), 4080, top, 1815);
        *r.reCountOut = counter(this, r.reCount, 1920, top, 1215);
        *r.pcCountOut = counter(this, r.pcCount, 6000, top, 1215);
        m_counters[{TaxKind::RealEstate, r.count}] = *r.reCountOut;
        m_counters[{TaxKind::PerCapita, r.count}] = *r.pcCountOut;
        // Tests the real estate name alone, so a row must give both corrected names or neither.
        if (r.reCorrected) {
            *r.reCorrectedOut = counter(this, r.reCorrected, 3360, top, 735);
            *r.pcCorrectedOut = counter(this, r.pcCorrected, 7440, top, 735);
            m_counters[{TaxKind::RealEstate, r.corrected}] = *r.reCorrectedOut;
            m_counters[{TaxKind::PerCapita, r.corrected}] = *r.pcCorrectedOut;
        }
        top += 360;
    }
    lblTables = label(this, "lblTables", QStringLiteral("Data Tables:"), 4560, 4560, 975, 255, Qt::AlignLeft | Qt::AlignVCenter);
    lblTableName = label(this, "lblTableName", QString(), 3240, 5040, 1095, 255, Qt::AlignRight | Qt::AlignVCenter);
    txtNullCount = counter(this, "txtNullCount", 4440, 5040, 1095);
    lblColumnName = label(this, "lblColumnName", QString(), 3240, 5400, 1095, 255, Qt::AlignRight | Qt::AlignVCenter);
    txtNullCount2 = counter(this, "txtNullCount2", 4440, 5400, 1095);

    connect(cmdVerify, &QPushButton::clicked, this, &frmVerifyData::cmdVerify_Click);
}

// Defined here and not in the header, where PrinterSurface is merely declared: unique_ptr needs
// the full type to delete m_log.
frmVerifyData::~frmVerifyData() = default;

// Empty until a run has opened a log; m_log outlives the run, so the file can still be asked for
// afterwards.
QString frmVerifyData::logPdfFile() const { return m_log ? m_log->lastPdfFile() : QString(); }

// The box text is the count itself: "41" is read, raised and written back as "42". repaint draws
// at once instead of waiting for the event loop.
void frmVerifyData::raiseBox(QLineEdit* box)
{
    box->setText(QString::number(box->text().toLongLong() + 1));
    box->repaint();
}

// at() throws std::out_of_range for a pair the constructor did not register, so a new Counter
// needs a row in its table first.
void frmVerifyData::raise(TaxKind kind, Counter counter) { raiseBox(m_counters.at({kind, counter})); }

void frmVerifyData::startNullFill()
{
    txtNullCount->setText(QStringLiteral("0"));
    txtNullCount2->setText(QStringLiteral("0"));
    lblTableName->clear();
    lblColumnName->clear();
    repaint();
}

void frmVerifyData::nullFillTable(const QString& table)
{
    lblTableName->setText(table);
    lblTableName->repaint();
    raiseBox(txtNullCount);
}

// txtNullCount2 goes on counting from one table to the next; startNullFill is what sets it back to
// 0.
void frmVerifyData::nullFillColumn(const QString& column)
{
    lblColumnName->setText(column);
    lblColumnName->repaint();
    raiseBox(txtNullCount2);
}

// Paints and timers go on; the collector's clicks and keys wait, since another
// window's write would join the run's transaction.
void frmVerifyData::breathe()
{
    // Input events are held back, not dropped: Qt delivers them once events are processed without
    // this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Asked after the events, since one of them may have closed the window. The exception leaves
    // the run from however deep it called.
    if (shell::closedWhileWaiting(this))
        throw care::WindowClosed{};
}

void frmVerifyData::cmdVerify_Click()
{
    if (m_running)
        return;
    // The check mends what it finds and compacts the file.
    if (platform::readerCopyStops(QStringLiteral("The tax database %1 cannot be checked and mended"), windowTitle()))
        return;
    // Set before the run, because breathe processes events in the middle of it and a second call
    // of this slot must return at the guard above.
    m_running = true;
    cmdVerify->setEnabled(false);
    care::IntegritySetup setup;
    setup.shell = m_hooks;
    // Wraps the hook in the setup's copy alone; m_hooks stays as it was, so a second run does not
    // wrap it twice.
    setup.shell.closeOtherWindows = [this] {
        if (m_hooks.closeOtherWindows)
            m_hooks.closeOtherWindows();
        repaint();
    };
    // The window keeps the log in m_log and lends the run a bare pointer, null if no printer was
    // opened.
    setup.openLog = [this]() -> printing::PageSurface* {
        m_log = printing::openCurrentPrinter(QStringLiteral("Data Integrity Check"));
        return m_log.get();
    };
    setup.compaction = m_seams;
    const care::IntegrityOutcome outcome = care::runIntegrityCheck(setup, *this);
    m_running = false;
    cmdVerify->setEnabled(true);
    // The run ends with the window, but where nothing was done or it stopped
    // part way: the counters then show how far it came.
    if (outcome != care::IntegrityOutcome::NoPrinter && outcome != care::IntegrityOutcome::Stopped &&
        outcome != care::IntegrityOutcome::Closed)
        frmTaxCollector::closeChild(this);
}
