/*
 * Runs the printing of a receipt in two steps joined by the shared gCopies: the prompt settles the
 * number, then the print run reads it from there and not from an argument, so the prompt has to
 * come first. The run picks the printer, opens one document, hands each page to the caller's
 * drawing function and reports the outcome.
 */
#include "taxbill/ReceiptPrint.h"

#include "core/SharedState.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/CopiesPrompt.h"
#include "taxbill/ReceiptLayout.h"


namespace taxbill {

namespace {
const QString kPrintTitle = QStringLiteral("Print Receipt");
}

std::optional<int> askReceiptCopies()
{
    return shell::askCopies({QStringLiteral("Enter the number of receipts to print:"), kPrintTitle,
                             QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
                             QStringLiteral("Cancel Print Receipt"), QStringLiteral("Receipt NOT printed."),
                             QStringLiteral("Number Of Receipts Must Be Numeric."),
                             QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9.")});
}

void drawReceiptCopies(printing::PageSurface& surface, int copies, const std::function<void(printing::PageSurface&)>& drawCopy)
{
    surface.setOrientation(printing::Orientation::Portrait);
    surface.setPaperSize(printing::PaperSize::Letter);
    surface.setCurrentX(0);
    surface.setPlainFont();
    surface.setFontName(QStringLiteral("Arial"));
    for (int copy = 1; copy <= copies; ++copy) {
        drawCopy(surface);
        surface.newPage();
    }
    surface.setCurrentX(0);
}

ReceiptPrintResult printReceiptCopies(const QString& recnum, const std::function<void(printing::PageSurface&)>& drawCopy)
{
    ReceiptPrintResult result;
    // The printer is chosen before the count is looked at, so with no printer and zero copies the
    // outcome is NoPrinter, not NoCopies.
    if (!printing::selectPrinterForRole(printing::PrinterRole::Receipt, printing::kNoReceiptPrinter)) {
        result.outcome = ReceiptPrintOutcome::NoPrinter;
        return result;
    }
    const int copies = shared().gCopies;
    // The result still holds its defaults here, NoCopies and 0, and no document has been opened.
    if (copies < 1)
        return result;

    auto surface = printing::openCurrentPrinter(QStringLiteral("Receipt ") + receiptNumberText(recnum));
    drawReceiptCopies(*surface, copies, drawCopy);
    // The surface tells of a refused document until the document ends.
    const bool failed = surface->failed();
    surface->endDoc();
    // This is the number asked for, set even when the outcome is PrinterFailed; test printed()
    // before relying on it.
    result.copies = copies;
    result.outcome = failed ? ReceiptPrintOutcome::PrinterFailed : ReceiptPrintOutcome::Printed;
    result.pdfFile = surface->lastPdfFile();
    return result;
}

} // namespace taxbill
