/*
 * Supplies the per capita version of the deposit report window: its layout table, its colour, its
 * tab order and its choice of printer. DepositReportWindow does the actual reporting and reaches
 * this class through the two overrides, activated and choosePrinter. The layout has to be ready
 * before the base constructor runs, which is why it comes from a free function and not from a
 * member.
 */
#include "reports/frmPCPrintReceiptReport.h"

#include "platform/PrinterRoles.h"
#include "shell/FormKit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;

namespace {

// The three choices share one rhythm: ruled lines stand 840 apart, and each option sits 120 below
// its line, as with line1 at 480 and optDateEntered at 600, then line2 at 1320 and optDateCredited
// at 1440. Moving one line means moving its group with it.
const DepositReportWindow::Layout& pcLayout()
{
    // Static because a reference to it is returned; it is built once, on the first call. The
    // designated names must keep the order in which Layout declares them, or the initializer does
    // not compile.
    static const DepositReportWindow::Layout l{
        .width = 5685, .height = 7155,
        .lblPrintBy = {240, 120, 735, 255},
        .line1 = 480, .line2 = 1320, .line3 = 2160, .line4 = 3000,
        .optDateEntered = {600, 600, 1335, 255},
        .lblStatrDateEntered = {2880, 600, 975, 255}, .txtStartDateEntered = {3960, 600, 975, 285},
        .lblEndDateEntered = {2880, 960, 975, 255}, .txtEndDateEntered = {3960, 960, 975, 285},
        .optDateCredited = {600, 1440, 1335, 255},
        .lblStartDateCredited = {2880, 1440, 975, 255}, .txtStartDateCredited = {3960, 1440, 975, 285},
        .lblEndDateCredited = {2880, 1800, 975, 255}, .txtEndDateCredited = {3960, 1800, 975, 285},
        .optRecNum = {600, 2280, 1095, 255},
        .lblStartRecNum = {2160, 2280, 1215, 255}, .txtStartRecNum = {3480, 2280, 1455, 285},
        .lblEndRecNum = {2160, 2640, 1215, 255}, .txtEndRecNum = {3480, 2640, 1455, 285},
        .chkPrintVoidPage = {600, 3120, 4335, 315},
        .chkPrintCounty = {1920, 3720, 1935, 195}, .chkPrintSchool = {1920, 4080, 1935, 195},
        .cmdPrint = {1560, 4680, 1140, 390}, .cmdExit = {3000, 4680, 1140, 390},
        .lblRecnum = {1560, 5400, 855, 255}, .txtRecnum = {2520, 5400, 1455, 285}, .txtVoid = {4080, 5400, 255, 285},
        .lblControl = {2040, 5760, 735, 255}, .txtControl = {2880, 5760, 972, 285},
        .lblName = {840, 6120, 495, 255}, .txtName = {1440, 6120, 3255, 285},
    };
    return l;
}

} // namespace

frmPCPrintReceiptReport::frmPCPrintReceiptReport(QWidget* parent)
    : DepositReportWindow(TaxKind::PerCapita, QStringLiteral("frmPCPrintReceiptReport"), pcLayout(), parent)
{
    cmdExit->setText(QStringLiteral("E&xit"));
    // The window and its labels, options and boxes on light cyan.
    QPalette p = palette();
    // Only the Window role changes on a copy of the current palette, so text and button colours
    // stay as they were.
    p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);
    formkit::tabOrder({optDateEntered, txtStartDateEntered, txtEndDateEntered, optDateCredited, txtStartDateCredited,
                       txtEndDateCredited, optRecNum, txtStartRecNum, txtEndRecNum, chkPrintVoidPage, chkPrintCounty, chkPrintSchool,
                       cmdPrint, cmdExit});
    applyOption();   // where the work starts when the window opens
}

// Repeats the constructor's last step on activation, so the chosen option is applied again and not
// just once at opening.
void frmPCPrintReceiptReport::activated() { applyOption(); }

bool frmPCPrintReceiptReport::choosePrinter()
{
    // No letter printer, or one without a device: the window stays open.
    return printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter, printing::NullDevice::Refuse);
}
