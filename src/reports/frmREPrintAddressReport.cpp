/*
 * Prints the real estate address changes of a date range. Construction adds an order by map number
 * and a map line to what AddressReportWindow provides; cmdPrint_Click checks the dates and
 * printer, selects the changes and hands them to the drawing routine, which calls back for each
 * change so the window can show it. Bad dates, a refused printer or a database error leave the
 * window open for another try, while a completed or empty run closes it.
 */
#include "reports/frmREPrintAddressReport.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "reports/AddressChangeReports.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;

frmREPrintAddressReport::frmREPrintAddressReport(QWidget* parent)
    : AddressReportWindow(QStringLiteral("frmREPrintAddressReport"), 4800, 4620, parent)
{
    optControl = addOrderOption("optControl", QStringLiteral("Control #"));
    optMap = addOrderOption("optMap", QStringLiteral("Map #"));
    optName = addOrderOption("optName", QStringLiteral("Name"));
    optBill = addOrderOption("optBill", QStringLiteral("Bill #"));
    // Control is also the fallback in cmdPrint_Click, so an untouched window prints in that order.
    optControl->setChecked(true);
    cmdExit->setText(QStringLiteral("&Exit"));
    lblMap = formkit::make<QLabel>(this, QStringLiteral("lblMap"));
    lblMap->setText(QStringLiteral("Map #:"));
    lblMap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The map line stays hidden until a run reveals it with showLine.
    lblMap->hide();
    txtMap = formkit::make<QLineEdit>(this, QStringLiteral("txtMap"));
    txtMap->setEnabled(false);
    shell::showFromStart(txtMap);
    txtMap->hide();
    // The base arranges the window, so the two map controls it does not own are handed to it and
    // must exist by now.
    layOut(lblMap, txtMap);

    formkit::tabOrder({optControl, optMap, optName, optBill, txtStartDate, txtEndDate, chkReportable, cmdPrint, cmdExit});
    optControl->setFocus();   // where the work starts when the window opens
}

void frmREPrintAddressReport::cmdPrint_Click()
{
    QDate start, end;
    if (!readDates(&start, &end))
        return;
    // Map, Name and Bill are tested in turn; Control needs no test because it is what remains.
    const REChangeOrder order = optMap->isChecked()    ? REChangeOrder::Map
                                : optName->isChecked() ? REChangeOrder::Name
                                : optBill->isChecked() ? REChangeOrder::Bill
                                                       : REChangeOrder::Control;
    try {
        // A missing letter printer, or one without a device, leaves the window open.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter,
                                            printing::NullDevice::Refuse))
            return;
        // The progress lines are shown and painted before the database work, since no ordinary
        // repaint happens while this method runs.
        showLine(lblControl, txtControl);
        showLine(lblMap, txtMap);
        showLine(lblName, txtName);
        showLine(lblBillNo, txtBillNo);
        repaint();

        const Installation in = installation();
        // The heading reads the same check box and order as the query below, so the printed
        // description matches the rows selected.
        const REReportHeading heading{Clock::today(), in.municipality.text("Twpboro"), in.municipality.text("BTFlag"),
                                      int(in.district.integer("IntNo")), chkReportable->isChecked(), txtStartDate->text(),
                                      txtEndDate->text(), order};
        const std::vector<REChange> changes = selectREChanges(start, end, order, chkReportable->isChecked());
        // An empty range is a warning and not an error: no document is started, and the window
        // still closes at the end.
        if (changes.empty())
            ui::warn(kNoAddressChanges, kAddressReportTitle);
        else
            printReport(QStringLiteral("Real Estate Address Changes"), [&](printing::PageSurface& s) {
                // showChange fills the lines the base knows about; the map number is added here
                // and painted at once, or it would not appear until the run was over.
                drawREChangeReport(s, heading, changes, [this](const db::Row& change) {
                    showChange(change);
                    txtMap->setText(change.text("Map"));
                    txtMap->repaint();
                });
            });
    } catch (const db::Error& e) {
        ui::error(e.message(), kAddressReportTitle);
        // Skips the close below, which keeps the dates and options in place for a retry.
        return;
    }
    closeWindow();
}
