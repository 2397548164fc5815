/*
 * Offers three sort orders on top of the shared address report window and prints the address
 * changes of a date range. A click on Print checks the dates, selects the letter printer, reveals
 * the progress boxes, fetches the changes and draws them, passing rows back to the boxes on the
 * way. The window closes after printing, after an empty result or without a printer; it stays open
 * when the dates are refused or the database fails.
 */
#include "reports/frmPCPrintAddressReport.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "reports/AddressChangeReports.h"
#include "shell/FormKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;

frmPCPrintAddressReport::frmPCPrintAddressReport(QWidget* parent)
    : AddressReportWindow(QStringLiteral("frmPCPrintAddressReport"), 4800, 4335, parent)
{
    // The per capita windows' light cyan.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(p);

    optControl = addOrderOption("optControl", QStringLiteral("Control #"));
    optName = addOrderOption("optName", QStringLiteral("Name"));
    optBill = addOrderOption("optBill", QStringLiteral("Bill #"));
    formkit::exclusiveGroup(this, {optControl, optName, optBill});
    optName->setChecked(true);
    cmdExit->setText(QStringLiteral("E&xit"));
    layOut();

    formkit::tabOrder({optControl, optName, optBill, txtStartDate, txtEndDate, chkReportable, cmdPrint, cmdExit});
    txtStartDate->setFocus();   // where the work starts when the window opens
}

void frmPCPrintAddressReport::cmdPrint_Click()
{
    QDate start, end;
    if (!readDates(&start, &end))
        return;
    // Name is the fallback as well as the option checked at opening, so an order is set in every
    // case.
    const PCChangeOrder order = optControl->isChecked() ? PCChangeOrder::Control
                                : optBill->isChecked()  ? PCChangeOrder::Bill
                                                        : PCChangeOrder::Name;
    try {
        const Installation in = installation();
        // Without a letter printer the run ends here, and so does the window.
        if (printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter)) {
            showLine(lblControl, txtControl);
            showLine(lblName, txtName);
            showLine(lblBillNo, txtBillNo);
            // Paints at once, because the query and the drawing below keep the event loop from
            // doing it.
            repaint();
            const PCReportHeading heading{Clock::today(), in.district.text("District"), in.municipality.text("Twpboro"),
                                          txtStartDate->text(), txtEndDate->text(), order};
            const std::vector<PCChange> changes = selectPCChanges(start, end, order, chkReportable->isChecked());
            // An empty selection gives a warning and no print job, so no page with a bare heading
            // comes out.
            if (changes.empty())
                ui::warn(kNoAddressChanges, kAddressReportTitle);
            else
                printReport(QStringLiteral("Per Capita Address Changes"), [&](printing::PageSurface& s) {
                    drawPCChangeReport(s, heading, changes, [this](const db::Row& change) { showChange(change); });
                });
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kAddressReportTitle);
        // Returning here skips closeWindow(), so the dates typed are still there for another try.
        return;
    }
    closeWindow();
}
