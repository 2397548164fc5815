#pragma once
// The receipt print run of either tax kind: the copies prompt the payment
// and reprint windows ask before printing, and the run that puts the copies
// of one receipt on the receipt printer as one document, a page a copy.

#include "db/Db.h"

#include <QString>

#include <functional>
#include <optional>

namespace printing {
class PageSurface;
}

namespace taxbill {

// Asks "Enter the number of receipts to print:" until the reply is a whole
// number from 0 to 9 (halves to the even neighbour) or the collector confirms
// the cancel, which ends with "Receipt NOT printed.". Keeps the reply in
// gCopiesReply and the number in gCopies; nullopt when cancelled.
std::optional<int> askReceiptCopies();

enum class ReceiptPrintOutcome {
    Printed,        // the copies went to the printer
    NoCopies,       // gCopies was 0: nothing to print
    NoPrinter,      // no receipt printer assigned (the collector has been told)
    PrinterFailed,  // the printer refused the document (the collector has been told)
};

struct ReceiptPrintResult {
    ReceiptPrintOutcome outcome = ReceiptPrintOutcome::NoCopies;
    int copies = 0;
    QString pdfFile;    // the file written when the receipt printer is the PDF printer
    bool printed() const { return outcome == ReceiptPrintOutcome::Printed; }
};

// The print run of a receipt of either kind: selects the receipt printer
// (which stays the current printer afterwards) and, when gCopies is above 0,
// draws that many copies as one document, a page a copy, each by drawCopy.
ReceiptPrintResult printReceiptCopies(const QString& recnum, const std::function<void(printing::PageSurface&)>& drawCopy);
// The document on any surface: page set-up, then each copy on a page of its
// own with no blank page after the last. The caller ends the document.
void drawReceiptCopies(printing::PageSurface& surface, int copies, const std::function<void(printing::PageSurface&)>& drawCopy);

} // namespace taxbill
