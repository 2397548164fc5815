/*
 * Sets up the window by which real-estate receipts are chosen for the deposit report and supplies
 * what the shared DepositReportWindow does not have: the check number, the mortgage company choice
 * and the map number shown while printing. The base class gets its layout from here and calls the
 * overrides below. The check box and the check number are read from their widgets when the options
 * and the heading are completed, so no copy of them is kept in this class.
 */
#include "reports/frmREPrintReceiptReport.h"

#include "platform/PrinterRoles.h"
#include "shell/FormKit.h"
#include "taxbill/TaxNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;

namespace {

// The layout is static because the base class receives a reference to it; a plain local would be
// gone when this function returns.
const DepositReportWindow::Layout& reLayout()
{
    // Two gaps are left for this window's own widgets: between line4 at 3360 and chkPrintVoidPage
    // at 4200 sit the mortgage box (3480) and the check number (3840), and between the control row
    // at 6120 and the name row at 6840 sits the map row (6480). Moving one of these rows means
    // checking both places.
    static const DepositReportWindow::Layout l{
        .width = 5685, .height = 7680,
        .lblPrintBy = {240, 120, 735, 255},
        .line1 = 480, .line2 = 1680, .line3 = 2520, .line4 = 3360,
        .optDateEntered = {600, 600, 1335, 255},
        .lblStatrDateEntered = {2880, 600, 975, 255}, .txtStartDateEntered = {3960, 600, 975, 285},
        .lblEndDateEntered = {2880, 960, 975, 255}, .txtEndDateEntered = {3960, 960, 975, 285},
        .optDateCredited = {600, 1800, 1335, 255},
        .lblStartDateCredited = {2880, 1800, 975, 255}, .txtStartDateCredited = {3960, 1800, 975, 285},
        .lblEndDateCredited = {2880, 2160, 975, 255}, .txtEndDateCredited = {3960, 2160, 975, 285},
        .optRecNum = {600, 2640, 1095, 255},
        .lblStartRecNum = {2160, 2640, 1215, 255}, .txtStartRecNum = {3480, 2640, 1455, 285},
        .lblEndRecNum = {2160, 3000, 1215, 255}, .txtEndRecNum = {3480, 3000, 1455, 285},
        .chkPrintVoidPage = {600, 4200, 4335, 315},
        .chkPrintCounty = {1920, 4560, 1935, 195}, .chkPrintSchool = {1920, 4800, 1935, 195},
        .cmdPrint = {1440, 5160, 1140, 390}, .cmdExit = {2880, 5160, 1140, 390},
        .lblRecnum = {1560, 5760, 855, 255}, .txtRecnum = {2520, 5760, 1455, 285}, .txtVoid = {4080, 5760, 255, 285},
        .lblControl = {1920, 6120, 735, 255}, .txtControl = {2760, 6120, 975, 285},
        .lblName = {840, 6840, 495, 255}, .txtName = {1440, 6840, 3255, 285},
    };
    return l;
}

} // namespace

frmREPrintReceiptReport::frmREPrintReceiptReport(QWidget* parent)
    : DepositReportWindow(TaxKind::RealEstate, QStringLiteral("frmREPrintReceiptReport"), reLayout(), parent)
{
    using namespace formkit;
    cmdExit->setText(QStringLiteral("&Exit"));
    chkMortgageCo = make<QCheckBox>(this, QStringLiteral("chkMortgageCo"));
    chkMortgageCo->setText(QStringLiteral("Do Not Print Mortgage Co. Receipts"));
    place(chkMortgageCo, 1320, 3480, 2895, 315);
    lblChecknum = label(this, QStringLiteral("lblChecknum"), QStringLiteral("Check # (optional):"), 840, 3840, 1455);
    txtChecknum = edit(this, "txtChecknum", 2400, 3840, 2055, 285, 50);
    txtChecknum->setToolTip(QStringLiteral("Enter Payment Date"));
    lblMap = progressLabel("lblMap", QStringLiteral("Map #:"), {1200, 6480, 615, 255});
    lblMap->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtMap = progressBox("txtMap", {1800, 6480, 2535, 285}, 0);
    txtMap->setToolTip(QStringLiteral("Enter Map #3"));

    tabOrder({optDateEntered, txtStartDateEntered, txtEndDateEntered, optDateCredited, txtStartDateCredited, txtEndDateCredited,
              optRecNum, txtStartRecNum, txtEndRecNum, chkMortgageCo, txtChecknum, chkPrintVoidPage, chkPrintCounty, chkPrintSchool,
              cmdPrint, cmdExit});
    m_upperCaseRanges = true;
    enterPressesPrint();
    // Must come after txtChecknum is made, because the override below uses that box. Called from
    // this constructor, it runs this class's version.
    applyOption();   // where the work starts when the window opens
}

void frmREPrintReceiptReport::applyOption()
{
    // The base class handles the options common to the deposit windows first; only the check
    // number is added here.
    DepositReportWindow::applyOption();
    // A check number is typed for a range of entry days only; chosen away,
    // the box keeps its text (and the run its filter).
    txtChecknum->setEnabled(optDateEntered->isChecked());
}

void frmREPrintReceiptReport::activated()
{
    startBox()->setFocus();
}

bool frmREPrintReceiptReport::choosePrinter()
{
    // No letter printer row: the window closes; a device that is not installed
    // leaves the current printer.
    if (printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter, printing::NullDevice::NoMatch))
        return true;
    closeWindow();
    return false;
}

void frmREPrintReceiptReport::completeHeading(deposit::Heading& heading, const taxbill::Municipality& municipality)
{
    // The captions depend on the special taxes of the municipality's own district and ward, so
    // they are read anew for each heading.
    heading.captions =
        deposit::taxCaptions(taxbill::readSpecialTaxes(municipality.twpboro.text("District"), municipality.twpboro.text("Ward")));
    heading.checknum = txtChecknum->text();
}

void frmREPrintReceiptReport::completeOptions(deposit::Options& options) const
{
    options.checknum = txtChecknum->text();
    options.leaveOutMortgage = chkMortgageCo->isChecked();
}

void frmREPrintReceiptReport::showProgress(const deposit::Item& item)
{
    // Items that are not rows, or rows without lines, leave the last map number standing. The
    // empty test also guards front(), which needs at least one line. repaint() draws at once
    // instead of waiting for the event loop.
    DepositReportWindow::showProgress(item);
    if (item.kind == deposit::Item::Kind::Row && !item.lines.empty()) {
        txtMap->setText(item.lines.front().map);
        txtMap->repaint();
    }
}
