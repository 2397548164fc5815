/*
 * Prints added, adjusted and exonerated real estate bills as one report, either from the Print
 * button or for a caller that supplies the dates. The caller's way goes through the same boxes and
 * the same click handler, so there is just one path to maintain. That handler records in
 * m_ranThrough whether it reached its end, and printForBatch passes the answer on. Since the click
 * handler returns nothing, that member is the only link between the two.
 */
#include "reports/frmREPrintAdjustmentReport.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "reports/AdjustmentReports.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

using namespace reports;
using formkit::place;

frmREPrintAdjustmentReport::frmREPrintAdjustmentReport(QWidget* parent)
    : AddressReportWindow(QStringLiteral("frmREPrintAdjustmentReport"), 4800, 4620, parent)
{
    // The base title is replaced with the one that the message boxes of this window also use.
    setWindowTitle(kAdjustmentReportTitle);
    optControl = addOrderOption("optControl", QStringLiteral("Control #"));
    optMap = addOrderOption("optMap", QStringLiteral("Map #"));
    optName = addOrderOption("optName", QStringLiteral("Name"));
    optBill = addOrderOption("optBill", QStringLiteral("Bill #"));
    cmdExit->setText(QStringLiteral("&Exit"));
    chkReportable->hide();   // this report has no reportable-only choice
    lblMap = formkit::make<QLabel>(this, QStringLiteral("lblMap"));
    lblMap->setText(QStringLiteral("Map #:"));
    lblMap->hide();
    txtMap = formkit::make<QLineEdit>(this, QStringLiteral("txtMap"));
    // The map box only displays progress, so it takes no typing.
    txtMap->setEnabled(false);
    shell::showFromStart(txtMap);
    txtMap->hide();

    place(fraPrintOrder, 240, 240, 1455, 1455);
    place(optControl, 120, 360, 1215, 255);
    place(optMap, 120, 600, 1215, 255);
    place(optName, 120, 840, 1215, 255);
    place(optBill, 120, 1080, 1215, 255);
    place(lblStartDate, 1920, 360, 975, 255);
    place(txtStartDate, 3000, 360, 975, 285);
    place(lblEndDate, 1920, 840, 975, 255);
    place(txtEndDate, 3000, 840, 975, 285);
    for (QLabel* l : {lblStartDate, lblEndDate, lblControl, lblName, lblBillNo})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(cmdPrint, 1200, 2040, 1215, 375);
    place(cmdExit, 2640, 2040, 1140, 390);
    place(lblControl, 1440, 2760, 735, 255);
    place(txtControl, 2280, 2760, 975, 285);
    place(lblMap, 720, 3120, 615, 255);
    place(txtMap, 1320, 3120, 2535, 285);
    place(lblName, 360, 3480, 495, 255);
    place(txtName, 960, 3480, 3255, 285);
    place(lblBillNo, 1560, 3840, 615, 255);
    place(txtBillNo, 2280, 3840, 735, 285);
    // The four progress boxes share the design font, so the map line added here matches those from
    // the base.
    for (QLineEdit* e : {txtControl, txtMap, txtName, txtBillNo})
        e->setFont(formkit::designFace(true));

    formkit::tabOrder({optControl, optMap, optName, optBill, txtStartDate, txtEndDate, cmdPrint, cmdExit});
    // The first control to take the focus: a window nobody touches prints in control number order.
    optControl->setChecked(true);
    optControl->setFocus();
}

// The dates are written as text and parsed again by readDates, so FormatDate must produce a form
// that readDates accepts. The print order is whichever option is checked at the time, control
// number on a new window.
void frmREPrintAdjustmentReport::printAdjustments(const QDate& start, const QDate& end)
{
    txtStartDate->setText(FormatDate(start));
    txtEndDate->setText(FormatDate(end));
    cmdPrint_Click();
}

bool frmREPrintAdjustmentReport::printForBatch(const QDate& start, const QDate& end)
{
    printAdjustments(start, end);
    // Read after cmdPrint_Click has finished, and so after closeWindow on a good run. The window
    // object must therefore outlive its own closing.
    return m_ranThrough;
}

void frmREPrintAdjustmentReport::cmdPrint_Click()
{
    // Reset first, so a run that stops early cannot report the success of an earlier one: after
    // one good run, a second with refused dates gives false.
    m_ranThrough = false;
    QDate start, end;
    if (!readDates(&start, &end))
        return;
    // Control is the remainder when none of the other three is checked.
    const REAdjOrder order = optMap->isChecked()    ? REAdjOrder::Map
                             : optName->isChecked() ? REAdjOrder::Name
                             : optBill->isChecked() ? REAdjOrder::Bill
                                                    : REAdjOrder::Control;
    try {
        // No letter printer, or one without a device: the window stays open.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter,
                                            printing::NullDevice::Refuse))
            return;
        QString missing;
        // On failure missing holds the words for the message, and the window stays open with
        // m_ranThrough still false.
        const auto in = readREInstallation(&missing);
        if (!in) {
            ui::error(QStringLiteral("Nothing was printed: the %1 could not be read from the tax database.").arg(missing),
                      kAdjustmentReportTitle);
            return;
        }
        // Shown before the three selections, so the window has changed by the time the slower work
        // begins.
        showLine(lblControl, txtControl);
        showLine(lblMap, txtMap);
        showLine(lblName, txtName);
        showLine(lblBillNo, txtBillNo);
        repaint();

        std::vector<RESection> sections;
        // This list sets the order of the sections. All three are kept even when empty, so the
        // drawing routine gets the same number of sections on every run.
        for (RESectionKind kind : {RESectionKind::Added, RESectionKind::Adjusted, RESectionKind::Exonerated})
            sections.push_back(selectRESection(kind, start, end, order));
        // One section with rows is enough to open a document. With 0, 0 and 3 rows the report is
        // printed; with 0, 0 and 0 no printer is opened, yet the run still counts as having gone
        // through.
        if (std::any_of(sections.begin(), sections.end(), [](const RESection& s) { return !s.rows.empty(); })) {
            auto surface = printing::openCurrentPrinter(QStringLiteral("Real Estate Adjustments"));
            // The callback runs while the report is being drawn and paints the map box directly,
            // because the event loop is waiting.
            drawREAdjustmentReport(*surface, REHeading{Clock::today(), txtStartDate->text(), txtEndDate->text(), order}, *in,
                                   sections, [this](const db::Row& row) {
                                       showChange(row);
                                       txtMap->setText(row.text("Map"));
                                       txtMap->repaint();
                                   });
            surface->endDoc();
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kAdjustmentReportTitle);
        // Leaves m_ranThrough false, so a batch learns that the report did not finish.
        return;
    }
    // Set before the message and the close, so the result stands whatever those two steps do.
    m_ranThrough = true;
    ui::msg(QStringLiteral("Printing complete."), ui::Buttons::Ok, ui::Icon::None, kAdjustmentReportTitle);
    closeWindow();
}
