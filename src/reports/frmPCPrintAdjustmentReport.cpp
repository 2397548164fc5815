/*
 * Prints or previews the added bills and adjustments of a date range, for a user or for a batch
 * run. Both ways go through preparePCRun(), which reads the heading and selects the sections, and
 * then through one drawing routine that reports rows and integrity errors back by callbacks. A
 * batch enters at printForBatch(), which fills in the dates and runs the same code as the Print
 * button. The shared flags gLateBillingRun and gBatchPrint decide which sections are listed and
 * whether a completion message appears.
 */
#include "reports/frmPCPrintAdjustmentReport.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/AdjustmentReports.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmPrintPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;
using formkit::place;

// Adapts the base window: hides the reportable choice, adds a second bill number box and places
// the controls itself, as the base knows nothing of the added pair.
frmPCPrintAdjustmentReport::frmPCPrintAdjustmentReport(QWidget* parent)
    : AddressReportWindow(QStringLiteral("frmPCPrintAdjustmentReport"), 4800, 4395, parent)
{
    setWindowTitle(QStringLiteral("Print Per Capita Adjustment Report"));
    formkit::paintPerCapita(this);
    optControl = addOrderOption("optControl", QStringLiteral("Control #"));
    optName = addOrderOption("optName", QStringLiteral("Name"));
    optBill = addOrderOption("optBill", QStringLiteral("Bill #"));
    cmdExit->setText(QStringLiteral("E&xit"));
    chkReportable->hide();   // this report has no reportable-only choice
    lblBillNo->setText(QStringLiteral("CT Bill #:"));
    lblSCBillNo = formkit::make<QLabel>(this, QStringLiteral("lblSCBillNo"));
    lblSCBillNo->setText(QStringLiteral("SC Bill #:"));
    // The second bill number stays hidden until showProgress() reveals it with the other progress
    // lines.
    lblSCBillNo->hide();
    txtSCBillNo = formkit::make<QLineEdit>(this, QStringLiteral("txtSCBillNo"));
    txtSCBillNo->setMaxLength(6);
    txtSCBillNo->setEnabled(false);
    shell::showFromStart(txtSCBillNo);
    txtSCBillNo->hide();

    place(fraPrintOrder, 240, 240, 1455, 1215);
    place(optControl, 120, 360, 1215, 255);
    place(optName, 120, 600, 1215, 255);
    place(optBill, 120, 840, 1215, 255);
    place(lblStartDate, 1920, 360, 975, 255);
    place(txtStartDate, 3000, 360, 1095, 285);
    place(lblEndDate, 1920, 840, 975, 255);
    place(txtEndDate, 3000, 840, 1095, 285);
    for (QLabel* l : {lblStartDate, lblEndDate, lblControl, lblName, lblBillNo, lblSCBillNo})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(cmdPrint, 1200, 2040, 1140, 375);
    place(cmdExit, 2640, 2040, 1140, 390);
    place(lblControl, 1440, 2760, 735, 255);
    place(txtControl, 2280, 2760, 975, 285);
    place(lblName, 360, 3120, 495, 255);
    place(txtName, 960, 3120, 3255, 285);
    place(lblBillNo, 480, 3480, 735, 255);
    place(txtBillNo, 1320, 3480, 735, 285);
    place(lblSCBillNo, 2520, 3480, 735, 255);
    place(txtSCBillNo, 3360, 3480, 735, 285);
    for (QLineEdit* e : {txtControl, txtName, txtBillNo, txtSCBillNo})
        e->setFont(formkit::designFace(true));

    formkit::tabOrder({optControl, optName, optBill, txtStartDate, txtEndDate, cmdPrint, cmdExit});
    // A freshly opened window prints in Name order.
    optName->setChecked(true);
    optName->setFocus();
}

// The dates go through the text boxes because cmdPrint_Click() reads them back from there with
// readDates(), and the heading takes its texts from the same boxes.
void frmPCPrintAdjustmentReport::printAdjustments(const QDate& start, const QDate& end)
{
    txtStartDate->setText(FormatDate(start));
    txtEndDate->setText(FormatDate(end));
    cmdPrint_Click();
}

namespace {

// What Print and the preview share: the selection, the progress boxes and the integrity message.
struct PCRun {
    // Heading and sections are held by value, so the drawing needs no further selection once this
    // is filled.
    PCHeading heading;
    std::vector<PCSection> sections;
};

// Reads the heading first and stops with a message naming what is missing, before any section is
// selected. The window is passed in only for its order options and date texts.
std::optional<PCRun> preparePCRun(frmPCPrintAdjustmentReport* w, const QDate& start, const QDate& end)
{
    QString missing;
    auto heading = readPCHeading(&missing);
    if (!heading) {
        ui::error(QStringLiteral("Nothing was printed: the %1 could not be read from the tax database.").arg(missing),
                  kAdjustmentReportTitle);
        return std::nullopt;
    }
    const PCAdjOrder order = w->optControl->isChecked() ? PCAdjOrder::Control
                             : w->optBill->isChecked()  ? PCAdjOrder::Bill
                                                        : PCAdjOrder::Name;
    heading->printedOn = Clock::today();
    heading->startText = w->txtStartDate->text();
    heading->endText = w->txtEndDate->text();
    heading->order = order;
    PCRun run{*heading, {}};
    // A late-billing run gets one section, the adjustments; otherwise there are two, added bills
    // first and adjustments second. The flag also goes to selectPCAdjusted(), which narrows its
    // selection by it.
    const bool lateBilling = shared().gLateBillingRun;
    if (!lateBilling)
        run.sections.push_back(selectPCAdded(start, end, order));
    run.sections.push_back(selectPCAdjusted(start, end, order, lateBilling));
    return run;
}

// Called back during drawing to show the row in hand. Each box is repainted directly, since the
// event loop does not run until the report is done.
void showPCRow(frmPCPrintAdjustmentReport* w, const db::Row& row)
{
    w->txtControl->setText(row.text("Control"));
    w->txtName->setText(row.text("Name"));
    w->txtBillNo->setText(row.text("BillNo"));
    w->txtSCBillNo->setText(row.text("SCBillNo"));
    for (QLineEdit* e : {w->txtControl, w->txtName, w->txtBillNo, w->txtSCBillNo})
        e->repaint();
}

// Handed to the drawing routine by both Print and preview, so an incomplete address is reported
// with its bill number in the same words either way.
void tellIntegrityError(const PCTransaction& t)
{
    ui::error(db::integrityStopText(db::IntegrityError::IncompleteAddress, t.bill), db::kIntegrityErrorTitle);
}

} // namespace

// Returns false for refused dates, no printer, a missing heading or a database error, as
// m_ranThrough is set only after endDoc(). The flag is read after cmdPrint_Click() has closed the
// window, so the object must outlive closeWindow().
bool frmPCPrintAdjustmentReport::printForBatch(const QDate& start, const QDate& end)
{
    printAdjustments(start, end);
    return m_ranThrough;
}

void frmPCPrintAdjustmentReport::cmdPrint_Click()
{
    // Cleared before the first early return, so that a failed run cannot pass on the success of an
    // earlier one.
    m_ranThrough = false;
    QDate start, end;
    if (!readDates(&start, &end))
        return;
    const SharedState& g = shared();
    try {
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            closeWindow();
            return;
        }
        // The data is selected before the printer is opened, so a missing heading ends the run
        // without a print job.
        const auto run = preparePCRun(this, start, end);
        if (!run) {
            closeWindow();
            return;
        }
        showProgress();
        auto surface = printing::openCurrentPrinter(QStringLiteral("Per Capita Adjustments"));
        drawPCAdjustmentReport(*surface, run->heading, run->sections, [this](const db::Row& r) { showPCRow(this, r); },
                               tellIntegrityError);
        surface->endDoc();
    } catch (const db::Error& e) {
        ui::error(e.message(), kAdjustmentReportTitle);
        closeWindow();
        return;
    }
    m_ranThrough = true;
    // A message box here would hold up a batch until someone answered it, so it appears only when
    // neither shared flag is set.
    if (!g.gBatchPrint && !g.gLateBillingRun)
        ui::msg(QStringLiteral("Printing complete."), ui::Buttons::Ok, ui::Icon::None, kAdjustmentReportTitle);
    closeWindow();
}

void frmPCPrintAdjustmentReport::showProgress()
{
    showLine(lblControl, txtControl);
    showLine(lblName, txtName);
    showLine(lblBillNo, txtBillNo);
    showLine(lblSCBillNo, txtSCBillNo);
    repaint();
}

// Unlike Print, this selects no printer, leaves m_ranThrough alone and keeps the window open even
// after an error, so the user can change the dates or the order and preview again.
void frmPCPrintAdjustmentReport::PreviewReport()
{
    QDate start, end;
    if (!readDates(&start, &end))
        return;
    try {
        const auto run = preparePCRun(this, start, end);
        if (!run)
            return;
        // The sheet gives the preview its page and the drawing its printable height, so the pages
        // break by the current printer's paper.
        const printing::SheetSize sheet = printing::currentLandscapeLetter(windowTitle());
        showProgress();
        printing::PreviewSurface& surface = frmPrintPreview::begin(this, windowTitle(), sheet.page);
        drawPCAdjustmentReport(surface, run->heading, run->sections, [this](const db::Row& r) { showPCRow(this, r); },
                               tellIntegrityError, sheet.printableHeight);
    } catch (const db::Error& e) {
        ui::error(e.message(), kAdjustmentReportTitle);
    }
}
