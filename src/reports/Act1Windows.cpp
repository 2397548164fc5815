/*
 * Runs the two list windows through one shared sequence: choose the letter printer, read the
 * settings, read the list, print it, report and close. The base window owns the button handling
 * and the layout, and each derived window supplies its list through printList. Both printList
 * versions hand a reading and a drawing function to readAndPrint, which decides whether anything
 * is printed.
 */
#include "reports/Act1Windows.h"

#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "reports/Act1Lists.h"
#include "shell/FormKit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formkit::place;

namespace reports {

Act1Window::Act1Window(const QString& formName, const QString& caption, QWidget* parent)
    : CollectionWindow(formName, caption, 4800, 3690, true, parent)
{
    place(cmdPrint, 1080, 840, 1140, 390);
    place(cmdExit, 2520, 840, 1140, 390);
    place(lblControl, 1320, 1800, 735, 255);
    place(txtControl, 2160, 1800, 975, 285);
    place(lblMap, 600, 2160, 615, 255);
    place(txtMap, 1200, 2160, 2535, 285);
    place(lblName, 240, 2520, 495, 255);
    place(txtName, 840, 2520, 3255, 285);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    txtMap->setToolTip(QStringLiteral("Enter Map #3"));
    txtName->setToolTip(QStringLiteral("Enter Name"));
    // Only the two buttons are put in the tab order; the boxes below them show the bill being
    // read.
    formkit::tabOrder({cmdPrint, cmdExit});
    cmdPrint->setFocus();
}

void Act1Window::cmdPrint_Click()
{
    try {
        // The printer is chosen first, and without one printList does not run. The completion
        // message needs both to succeed, since printList returns false after telling its own
        // error.
        if (printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter) && printList())
            ui::msg(QStringLiteral("Printing Complete."), ui::Buttons::Ok, ui::Icon::None, completionTitle());
    } catch (const db::Error& e) {
        ui::error(e.message(), windowTitle());
    }
    // Reached after success, a stop or a caught database error alike.
    closeWindow();
}

// Reads the settings and the list before printing; a missing row or a stop
// is told under the window's title and nothing is printed.
template <class List, class Read, class Draw>
static bool readAndPrint(const QString& title, Read read, Draw draw, const std::function<void()>& showProgress,
                         const RowProgress& progress)
{
    // List is named by the caller because it cannot be deduced; it picks the alternative that the
    // variant holds besides LfcStop. The result of draw becomes the result of the run.
    QString missing;
    const auto settings = readAct1Settings(&missing);
    if (!settings) {
        ui::error(missingRowText(missing), title);
        return false;
    }
    // Progress is shown only once the settings are there, so a missing row is reported without it.
    showProgress();
    const std::variant<List, LfcStop> run = read(*settings, progress);
    if (const auto* stop = std::get_if<LfcStop>(&run)) {
        ui::error(stop->text, stop->title);
        return false;
    }
    return draw(*settings, std::get<List>(run));
}

} // namespace reports

using namespace reports;

frmREPrintIneligibleAct1::frmREPrintIneligibleAct1(QWidget* parent)
    : Act1Window(QStringLiteral("frmREPrintIneligibleAct1"), kIneligibleAct1Title, parent)
{
}

bool frmREPrintIneligibleAct1::printList()
{
    return readAndPrint<LatePayerList>(
        kIneligibleAct1Title,
        [](const Act1Settings& s, const RowProgress& p) { return ineligibleAct1(s, p); },
        [this](const Act1Settings& s, const LatePayerList& l) {
            // The inner function holds the settings and the list by reference. Both live in
            // readAndPrint, so it must not be kept beyond that call.
            return printDocument(QStringLiteral("School Installment Late Payer Report"),
                                 [&](printing::PageSurface& surface) { drawIneligibleAct1(surface, s, l); });
        },
        [this] { showProgress(); }, [this](const db::Row& r) { showBill(r); });
}

frmREPrintAct1ZeroAmounts::frmREPrintAct1ZeroAmounts(QWidget* parent)
    : Act1Window(QStringLiteral("frmREPrintAct1ZeroAmounts"), kAct1ZeroAmountsTitle, parent)
{
}

bool frmREPrintAct1ZeroAmounts::printList()
{
    // The reading function ignores the settings, as this selection depends on bill columns alone;
    // the drawing function still needs them for the page heading.
    return readAndPrint<ZeroAmountList>(
        kAct1ZeroAmountsTitle,
        [](const Act1Settings&, const RowProgress& p) { return act1ZeroAmounts(p); },
        [this](const Act1Settings& s, const ZeroAmountList& l) {
            return printDocument(QStringLiteral("Act 1 Zero Amount Properties As Billed"),
                                 [&](printing::PageSurface& surface) { drawAct1ZeroAmounts(surface, s, l); });
        },
        [this] { showProgress(); }, [this](const db::Row& r) { showBill(r); });
}
