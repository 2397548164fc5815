/*
 * Prints the per capita exonerations of a date range from a single click. The constructor only
 * arranges controls; cmdPrint_Click then carries the whole run, from the typed dates to the
 * finished print document. Its steps go from cheap to costly: dates, municipality row, printer,
 * rows, and only then an open document, so an early stop leaves nothing half printed. The same
 * order value goes to the query and to the heading, which keeps the printed description in step
 * with the rows.
 */
#include "reports/frmPCPrintExonerationReport.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/ExonerationReport.h"
#include "reports/ReportPages.h"
#include "shell/FormKit.h"
#include "taxbill/TaxNames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;
using formkit::place;

namespace {
const QString kTitle = QStringLiteral("Print Exoneration Report");
}

// The date boxes, buttons and progress lines already exist when the body starts, made by the
// AddressReportWindow constructor. The body adds the three order options and moves everything into
// place.
frmPCPrintExonerationReport::frmPCPrintExonerationReport(QWidget* parent)
    : AddressReportWindow(QStringLiteral("frmPCPrintExonerationReport"), 4800, 4335, parent)
{
    setWindowTitle(kTitle);
    formkit::paintPerCapita(this);
    optControl = addOrderOption("optControl", QStringLiteral("Control #"));
    optName = addOrderOption("optName", QStringLiteral("Name"));
    optBill = addOrderOption("optBill", QStringLiteral("Bill #"));
    cmdExit->setText(QStringLiteral("E&xit"));
    chkReportable->hide();   // this report has no reportable-only choice

    place(fraPrintOrder, 240, 240, 1455, 1215);
    place(optControl, 120, 360, 1215, 255);
    place(optName, 120, 600, 1215, 255);
    place(optBill, 120, 840, 1215, 255);
    place(lblStartDate, 1920, 360, 975, 255);
    place(txtStartDate, 3000, 360, 975, 285);
    place(lblEndDate, 1920, 840, 975, 255);
    place(txtEndDate, 3000, 840, 975, 285);
    place(cmdPrint, 1080, 2040, 1140, 375);
    place(cmdExit, 2520, 2040, 1140, 390);
    place(lblControl, 1440, 2760, 735, 255);
    place(txtControl, 2280, 2760, 972, 285);
    place(lblName, 360, 3120, 495, 255);
    place(txtName, 960, 3120, 3255, 285);
    place(lblBillNo, 1560, 3480, 615, 255);
    place(txtBillNo, 2280, 3480, 735, 285);
    for (QLabel* l : {lblStartDate, lblEndDate, lblControl, lblName, lblBillNo})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* e : {txtControl, txtName, txtBillNo})
        e->setFont(formkit::designFace(true));

    formkit::tabOrder({optControl, optName, optBill, txtStartDate, txtEndDate, cmdPrint, cmdExit});
    // Name is also what cmdPrint_Click falls back to, so the initial mark and the fallback agree.
    optName->setChecked(true);
    optName->setFocus();
}

void frmPCPrintExonerationReport::cmdPrint_Click()
{
    QDate start, end;
    // Unlike the later exits, refused dates leave the window open so they can be corrected.
    if (!readDates(&start, &end))
        return;
    // Control is tested first, then Bill; whatever is left, even no option checked, means Name.
    const ExonOrder order = optControl->isChecked() ? ExonOrder::Control : optBill->isChecked() ? ExonOrder::Bill : ExonOrder::Name;
    try {
        QString missing;
        const auto municipality = taxbill::readMunicipality(&missing);
        if (!municipality) {
            ui::error(QStringLiteral("Nothing was printed: the %1 row could not be read from the tax database.").arg(missing), kTitle);
            closeWindow();
            return;
        }
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            closeWindow();
            return;
        }
        // The heading shows the dates as the boxes hold them, while the query below gets the
        // parsed QDate values.
        const ExonerationHeading heading{Clock::today(), municipality->twpboro.text("Twpboro"),
                                         taxbill::municipalityKind(municipality->twpboro.text("BTFlag")), txtStartDate->text(),
                                         txtEndDate->text(), order};
        // The run holds up the event loop, so painting has to be forced for the window to show its
        // progress.
        repaint();
        showLine(lblControl, txtControl);
        showLine(lblName, txtName);
        showLine(lblBillNo, txtBillNo);
        repaint();

        const std::vector<db::Row> rows = selectExonerations(start, end, order);
        // Checked before the printer is opened, so an empty range starts no document.
        if (rows.empty()) {
            ui::warn(QStringLiteral("There are no exeonerations made in this date range."), kTitle);
            closeWindow();
            return;
        }
        auto surface = printing::openCurrentPrinter(QStringLiteral("Per Capita Exonerations"));
        setUpArialLetterReport(*surface);
        drawExonerationReport(*surface, heading, rows, [this](const db::Row& row) { showChange(row); });
        // Taken before the document ends. A failure only withholds the completion message; the
        // window closes either way.
        const bool failed = surface->failed();
        surface->endDoc();
        if (!failed)
            ui::msg(QStringLiteral("Printing complete."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
    }
    closeWindow();
}
