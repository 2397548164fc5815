/*
 * Prints mailing labels for per capita or real estate bills from one shared window. The two small
 * classes supply a label policy, an object name and the button positions; the base class builds
 * the controls and does the printing. cmdPrint_Click checks the two counts, pads the start bill,
 * selects the letter printer and hands everything to billing::runLabels, whose callback keeps the
 * printed count in txtRecords. The closing message is made from that box.
 */
#include "billing/frmPrint3UpLabels.h"

#include "billing/WindowKit.h"
#include "core/Parse.h"
#include "core/Rounding.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace {

const QString kTitle = QStringLiteral("Print 3 Up Labels");

// A typed count as a whole number, halves to the even one, within 32 bits.
std::int64_t wholeCount(double typed)
{
    // Negative numbers are kept, so -3 goes to the label run as -3, whereas the per capita bill
    // window raises it to 0. 2.5 gives 2, 3.5 gives 4, and 3000000000 is held at 2147483647.
    return std::clamp<std::int64_t>(ToWholeNumber(typed), std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

} // namespace

// The two numbers are the left edges of Print and Exit in twips. Print is 2055 wide, so here it
// ends at 2775, 585 before Exit.
frmPCPrint3UpLabels::frmPCPrint3UpLabels(QWidget* parent)
    : frmPrint3UpLabels(billing::perCapitaLabels(), QStringLiteral("frmPCPrint3UpLabels"), 720, 3360, parent)
{
    billing::perCapitaColours(this);
}

// Print ends at 2655 here, 825 before Exit, and the window keeps its ordinary colours.
frmREPrint3UpLabels::frmREPrint3UpLabels(QWidget* parent)
    : frmPrint3UpLabels(billing::realEstateLabels(), QStringLiteral("frmREPrint3UpLabels"), 600, 3480, parent)
{
}

// The policy is kept for cmdPrint_Click to pass on; nothing in this class asks which kind of label
// it prints.
frmPrint3UpLabels::frmPrint3UpLabels(const billing::LabelPolicy& policy, const QString& formName, int printLeft, int exitLeft,
                                     QWidget* parent)
    : QWidget(parent), m_policy(policy)
{
    using billing::captioned;
    setObjectName(formName);
    setWindowTitle(kTitle);
    formkit::setOuterSize(this, 5300, 5670);

    optPrintAll = captioned<QRadioButton>(this, "optPrintAll", QStringLiteral("Print All Taxpayers"), 1440, 480, 1695, 255);
    optPrintUnpaids = captioned<QRadioButton>(this, "optPrintUnpaids", QStringLiteral("Print Unpaid Taxpayers"), 1440, 840, 2055, 255);
    optPrintAll->setChecked(true);
    lblBill = formkit::label(this, "lblBill", QStringLiteral("Starting Bill #:"), 1200, 1440, 1335);
    txtBillNo = formkit::edit(this, "txtBillNo", 2760, 1440, 735, 285, 6);
    txtBillNo->setText(QStringLiteral("1"));
    lblNumberOfLabels = formkit::label(this, "lblNumberOfLabels", QStringLiteral("Number Of Labels:"), 1200, 1800, 1335);
    txtNumberOfLabels = formkit::edit(this, "txtNumberOfLabels", 2760, 1800, 615, 285, 5);
    txtNumberOfLabels->setText(QStringLiteral("99999"));
    lblStartLabelNumber = formkit::label(this, "lblStartLabelNumber", QStringLiteral("Starting Label #:"), 1200, 2160, 1335);
    txtStartLabelNumber = formkit::edit(this, "txtStartLabelNumber", 2760, 2160, 615, 285, 5);
    // With the starting values of these boxes both counts pass their checks, so Print can be
    // pressed at once.
    txtStartLabelNumber->setText(QStringLiteral("1"));
    chkPrintExempts = captioned<QCheckBox>(this, "chkPrintExempts", QStringLiteral("Print Exempt Bills"), 1680, 2760, 1575, 255);
    // Right-to-left layout puts the check box to the right of its caption.
    chkPrintExempts->setLayoutDirection(Qt::RightToLeft);
    cmdPrint = captioned<QPushButton>(this, "cmdPrint", QStringLiteral("Print Labels"), printLeft, 3480, 2055, 615);
    cmdPrint->setFont(formkit::designFace(true));
    cmdExit = captioned<QPushButton>(this, "cmdExit", QStringLiteral("E&xit"), exitLeft, 3480, 1020, 615);
    lblRecords = formkit::label(this, "lblRecords", QStringLiteral("Printed:"), 1560, 4560, 855);
    txtRecords = formkit::edit(this, "txtRecords", 2520, 4560, 855);
    taxforms::receiptui::showOnly(txtRecords);

    setTabOrder(optPrintAll, optPrintUnpaids);
    setTabOrder(optPrintUnpaids, txtBillNo);
    setTabOrder(txtBillNo, txtNumberOfLabels);
    setTabOrder(txtNumberOfLabels, txtStartLabelNumber);
    setTabOrder(txtStartLabelNumber, chkPrintExempts);
    setTabOrder(chkPrintExempts, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);
    billing::optionSet({optPrintAll, optPrintUnpaids});
    shell::buttonKeys(this, cmdPrint, cmdExit);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint3UpLabels::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPrint3UpLabels::cmdExit_Click);
}

void frmPrint3UpLabels::cmdExit_Click() { billing::closeWindow(this); }

void frmPrint3UpLabels::cmdPrint_Click()
{
    // Both counts must be given and numeric.
    const auto count = [](QLineEdit* box, const QString& what, const QString& title) -> std::optional<double> {
        // Gives the number, or warns, moves the focus to the box and gives nothing. The caller
        // must then return, which also keeps the user to one warning at a time.
        const std::optional<double> n = ParseNumber(box->text());
        if (box->text().isEmpty() || !n) {
            ui::warn(what + (box->text().isEmpty() ? QStringLiteral(" Must Be Specified") : QStringLiteral(" Must Be Numeric")), title);
            box->setFocus();
            return std::nullopt;
        }
        return n;
    };
    const std::optional<double> labels =
        count(txtNumberOfLabels, QStringLiteral("Number Of Bills"), QStringLiteral("Select Number Of Labels"));
    if (!labels)
        return;
    const std::optional<double> startLabel =
        count(txtStartLabelNumber, QStringLiteral("Starting Label Number"), QStringLiteral("Select Starting Label Number"));
    if (!startLabel)
        return;
    // "1" becomes five blanks and the 1, an empty box six blanks, and longer text is cut to six
    // characters. Right-aligned numbers compare as text in number order: 9 comes before 10. This
    // must precede the options, which read the box again.
    txtBillNo->setText(txtBillNo->text().rightJustified(6, QLatin1Char(' '), true));

    billing::LabelRunOptions o;
    o.unpaidOnly = optPrintUnpaids->isChecked();
    o.exempts = chkPrintExempts->isChecked();
    o.startBill = txtBillNo->text();
    o.labels = wholeCount(*labels);
    o.startLabel = wholeCount(*startLabel);

    billing::LabelRunResult result;
    // Declared outside the try block because the error path and the normal end both finish the
    // document. It is still null if the printer selection or the opening throws, hence the test in
    // the handler.
    std::unique_ptr<printing::PrinterSurface> surface;
    try {
        // Without a printer the press ends here, with the window open and the entries kept.
        if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinterLabels))
            return;
        surface = printing::openCurrentPrinter(QStringLiteral("Mailing Labels"));
        surface->setPaperSize(printing::PaperSize::Letter);
        surface->setOrientation(printing::Orientation::Portrait);
        // Reset before the run, so that a run without a single label ends with "0 Labels Printed."
        // and not with the count of the press before.
        txtRecords->setText(QStringLiteral("0"));
        txtRecords->repaint();
        result = billing::runLabels(*surface, m_policy, o, [this](std::int32_t printed) {
            txtRecords->setText(QString::number(printed));
            txtRecords->repaint();
        });
    } catch (const db::Error& e) {
        if (surface)
            surface->endDoc();
        ui::error(e.message(), kTitle);
        return;
    }
    // The labels drawn before a stop come out as one whole document.
    surface->endDoc();
    // An integrity stop closes the window; any other outcome goes on to the count message.
    if (result.outcome == billing::LabelOutcome::Integrity) {
        ui::error(db::integrityStopText(result.error, result.bill), db::kIntegrityErrorTitle);
        billing::closeWindow(this);
        return;
    }
    // The text is the last count the callback wrote: after 42 it reads "42 Labels Printed."
    ui::msg(txtRecords->text() + QStringLiteral(" Labels Printed."), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Print Labels"));
}
