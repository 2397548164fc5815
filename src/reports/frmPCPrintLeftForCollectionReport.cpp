/*
 * Runs the per capita left-for-collection report to paper or to the preview window. Both ways
 * start with prepare, which checks the input, selects the printer, reads the settings and gathers
 * the bills, and hands back one bundle that the drawing step uses unchanged. A flag set by prepare
 * tells the caller whether the window closes afterwards: refused input keeps it open, later stops
 * close it. Database errors from any step are caught in the two public methods, not in prepare.
 */
#include "reports/frmPCPrintLeftForCollectionReport.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/FormKit.h"
#include "shell/ShellState.h"
#include "shell/frmPrintPreview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace reports;
using formkit::make;
using formkit::place;

frmPCPrintLeftForCollectionReport::frmPCPrintLeftForCollectionReport(QWidget* parent)
    : CollectionWindow(QStringLiteral("frmPCPrintLeftForCollectionReport"), kLeftForCollectionTitle, 4800, 6400, false, parent)
{
    formkit::paintPerCapita(this);
    chkPrintCounty = make<QCheckBox>(this, QStringLiteral("chkPrintCounty"));
    chkPrintCounty->setText(QStringLiteral("Print County/Municipal"));
    place(chkPrintCounty, 1560, 240, 1935, 255);
    chkPrintSchool = make<QCheckBox>(this, QStringLiteral("chkPrintSchool"));
    chkPrintSchool->setText(QStringLiteral("Print School"));
    place(chkPrintSchool, 1560, 600, 1935, 255);
    Label1 = formkit::label(this, QStringLiteral("Label1"),
                            QStringLiteral("Do not include bills with this interim date or later (leave blank to include all bills):"),
                            240, 1200, 855, 1815, Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

    // Builds one interim box with its date and year fields. The pointers to pointers are out
    // parameters, so a single body can fill the members of either side.
    auto interimFrame = [this](const char* name, const QString& title, int top, const char* dateName, const char* yearName,
                               QLabel** dateLabel, QLineEdit** date, QLabel** yearLabel, QLineEdit** year) {
        QGroupBox* f = formkit::frame(this, name, title, 1320, top, 3015, 1455);
        // Skips the three letters of txt and takes the next two: txtCTIntDate gives CT, which
        // makes the label names lblCTIntDate and lblCTTaxYear. A date name of another shape would
        // give wrong label names.
        const QString prefix = QLatin1String(dateName).mid(3, 2);
        *dateLabel = formkit::label(f, QStringLiteral("lbl%1IntDate").arg(prefix), QStringLiteral("Interim Date:"), 120, 360, 975);
        *date = formkit::edit(f, dateName, 1200, 360, 1215, 285, 12);
        *yearLabel = formkit::label(f, QStringLiteral("lbl%1TaxYear").arg(prefix), QStringLiteral("Tax Year:"), 360, 840, 735);
        *year = formkit::edit(f, yearName, 1200, 840, 735, 285);
        return f;
    };
    fraCountyInterim = interimFrame("fraCountyInterim", QStringLiteral("County/Municipal Interim"), 1080, "txtCTIntDate",
                                    "txtCTTaxYear", &lblCTIntDate, &txtCTIntDate, &lblCTTaxYear, &txtCTTaxYear);
    fraSchoolInterim = interimFrame("fraSchoolInterim", QStringLiteral("School Interim"), 2520, "txtSCIntDate", "txtSCTaxYear",
                                    &lblSCIntDate, &txtSCIntDate, &lblSCTaxYear, &txtSCTaxYear);

    cmdPrint->setText(QStringLiteral("Print"));
    place(cmdPrint, 1200, 4200, 1140, 390);
    place(cmdExit, 2640, 4200, 1140, 390);
    place(lblControl, 1440, 4920, 732, 252);
    place(txtControl, 2280, 4920, 972, 285);
    place(lblName, 360, 5280, 495, 255);
    place(txtName, 960, 5280, 3255, 285);

    formkit::tabOrder({chkPrintCounty, chkPrintSchool, txtCTIntDate, txtCTTaxYear, txtSCIntDate, txtSCTaxYear, cmdPrint, cmdExit});
    chkPrintCounty->setFocus();
}

// Cleared at the start and set once the input has passed, so closeAfter is also right when a
// database error leaves this method early: an error while reading the settings finds it true, and
// the caller closes the window after the message.
std::optional<frmPCPrintLeftForCollectionReport::Prepared> frmPCPrintLeftForCollectionReport::prepare(bool* closeAfter)
{
    *closeAfter = false;
    PCLfcInput input{chkPrintCounty->isChecked(), chkPrintSchool->isChecked(), txtCTIntDate->text(), txtCTTaxYear->text(),
                     txtSCIntDate->text(),         txtSCTaxYear->text(),         shell::reportOrder()};
    if (const auto refused = validatePCLfc(input)) {
        ui::warn(refused->text, refused->title);
        return std::nullopt;
    }
    // The dates go back into the boxes from the same input the run uses, so the window shows what
    // the report was made with.
    txtCTIntDate->setText(input.ctIntDate);
    txtSCIntDate->setText(input.scIntDate);
    // From here on every end closes the window.
    *closeAfter = true;
    // Needed for the preview too, which measures the page of whichever printer is current.
    if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter))
        return std::nullopt;
    QString missing;
    const auto settings = readPCLfcSettings(&missing);
    if (!settings) {
        ui::error(missingRowText(missing), kLeftForCollectionTitle);
        return std::nullopt;
    }
    // Comes before the gathering because that step reports each bill through showBill, which needs
    // the progress lines in view.
    showProgress();
    auto run = pcLeftForCollection(input, *settings, [this](const QString& control, const QString& map, const QString& name) { showBill(control, map, name); });
    // The result holds either a stop with its own text and title or the finished report, never
    // both.
    if (const auto* stop = std::get_if<LfcStop>(&run)) {
        ui::error(stop->text, stop->title);
        return std::nullopt;
    }
    // The report is moved, not copied, which works only because run is not const. Input and
    // settings travel along because the page headings are built from them later.
    return Prepared{input, *settings, std::move(std::get<PCLfcReport>(run))};
}

void frmPCPrintLeftForCollectionReport::cmdPrint_Click()
{
    // The starting value does not decide anything once prepare is entered, since prepare
    // overwrites it first.
    bool closeAfter = true;
    try {
        const auto run = prepare(&closeAfter);
        if (run) {
            // The drawing is passed as a callback, and its captures by reference hold because run
            // outlives the call.
            const bool printed = printDocument(QStringLiteral("Per Capita Left For Collection Report"), [&](printing::PageSurface& s) {
                drawPCLeftForCollection(s, pcLfcPages(run->input, run->settings, Clock::today()), run->report);
            });
            // A false result drops only this message; the window still closes below.
            if (printed)
                ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Print Receipt Report"));
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kLeftForCollectionTitle);
    }
    if (closeAfter)
        closeWindow();
}

// Takes the same path as the Print button up to the drawing, then sends the pages to the preview
// surface.
void frmPCPrintLeftForCollectionReport::PreviewPCLeftForCollectionReport()
{
    bool closeAfter = true;
    try {
        if (const auto run = prepare(&closeAfter)) {
            // The current printer's portrait letter page: the preview breaks
            // its pages where the paper's would.
            PCLfcPages pages = pcLfcPages(run->input, run->settings, Clock::today());
            QSizeF page;
            {
                // The printer is opened only to be measured. The inner block ends its life before
                // the preview window is started.
                auto printer = printing::openCurrentPrinter(windowTitle());
                // Orientation and paper size are set before any measurement, because the page
                // sizes read next depend on them.
                printer->setOrientation(printing::Orientation::Portrait);
                printer->setPaperSize(printing::PaperSize::Letter);
                page = QSizeF(printer->pageWidth(), printer->pageHeight());
                // Replaces the heights from pcLfcPages: the whole sheet from pageHeight, the
                // printable part from scaleHeight.
                pages.sheetHeight = printer->pageHeight();
                pages.printableHeight = printer->scaleHeight();
            }
            printing::PreviewSurface& surface = frmPrintPreview::begin(this, windowTitle(), page);
            drawPCLeftForCollection(surface, pages, run->report);
            return;   // the window stays for the preview's Print
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kLeftForCollectionTitle);
    }
    // Reached only when prepare stopped or a database error was caught; a drawn preview has
    // already returned.
    if (closeAfter)
        closeWindow();
}
