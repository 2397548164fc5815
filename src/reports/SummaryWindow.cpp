/*
 * Runs the printing of a balance summary from the button click to the closing of the window.
 * cmdPrint_Click picks the printer, gathers all figures through the derived window's gather(), and
 * only then opens the document, so a failed gathering sends nothing to the printer. Errors end in
 * a message and leave the window open; a finished run closes it.
 */
#include "reports/SummaryWindow.h"

#include "core/Windows1252.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/frmTaxCollector.h"

#include <QPushButton>

namespace summary {

namespace {
constexpr int kWidth = 4800, kHeight = 3600;
const QString kCompleteTitle = QStringLiteral("Print Receipt Report");
} // namespace

SummaryReportWindow::SummaryReportWindow(const QString& name, int printLeft, int exitLeft, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(kCaption);
    // Qt deletes the window once it is closed, so it must live on the heap, and the slots touch no
    // member after closeWindow().
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMainWhenShown(this, kWidth, kHeight);
    cmdPrint = formkit::make<QPushButton>(this, "cmdPrint");
    cmdPrint->setText(QStringLiteral("&Print"));
    formkit::place(cmdPrint, printLeft, 1320, 1140, 495);
    cmdExit = formkit::make<QPushButton>(this, "cmdExit");
    cmdExit->setText(QStringLiteral("E&xit"));
    formkit::place(cmdExit, exitLeft, 1320, 1140, 495);
    shell::buttonKeys(this, nullptr, cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, &SummaryReportWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &SummaryReportWindow::cmdExit_Click);
    setTabOrder(cmdPrint, cmdExit);
    cmdPrint->setFocus();
}

void SummaryReportWindow::cmdExit_Click() { closeWindow(); }

void SummaryReportWindow::closeWindow() { frmTaxCollector::closeChild(this); }

std::optional<SummaryRun> SummaryReportWindow::gatherRun()
{
    try {
        QString missing;
        // gather() fills in the missing name only when it gives nullopt, so the message below is
        // reached with a name to show.
        if (auto run = gather(&missing))
            return run;
        ui::error(QStringLiteral("Nothing was printed: the tax database has no %1.").arg(missing), kCaption);
    } catch (const MissingMaster& e) {
        ui::error(QStringLiteral("Nothing was printed: bill %1 has adjustments but no %2 row.").arg(withoutLineBreaks(e.billNo()), e.masterTable()),
                  kCaption);
    } catch (const db::Error& e) {
        ui::error(e.message(), kCaption);
    }
    return std::nullopt;
}

void SummaryReportWindow::cmdPrint_Click()
{
    try {
        // A false result closes the window, while a database error below leaves it open for
        // another try.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            closeWindow();
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), printing::kPrinterErrorTitle);
        return;
    }
    // Paints the window at once, because gathering and drawing keep the event loop from doing it
    // until the slot returns.
    repaint();
    const auto run = gatherRun();
    if (!run)
        return;
    auto surface = printing::openCurrentPrinter(kCaption);
    setUpSummaryPage(*surface);
    drawSummaryPages(*surface, run->heading, run->pages);
    // The surface tells of a refused document (and has said so) until the document ends.
    const bool refused = surface->failed();
    surface->endDoc();
    // A refused document gets no completion message, and the window stays open.
    if (refused)
        return;
    ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, kCompleteTitle);
    closeWindow();
}

} // namespace summary
