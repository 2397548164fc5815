#pragma once
// The printer-role look-up every print procedure carries out before it draws:
// the row of tbl_Printers for the role names a device; when that device is
// installed it becomes the current printer, when it is not the current
// printer stays as it is and the pages go there without a message. A missing
// row stops the print with the caller's own text under "Printer Error".

#include <QString>

namespace printing {

enum class PrinterRole { Letter, Receipt, Pdf };

// The role as tbl_Printers.PrinterType holds it: 'Letter', 'Receipt', 'PDF'.
QString roleName(PrinterRole role);

// What a row whose DeviceName is Null means to the caller: most treat it as a
// name that matches no printer; a few reports refuse it.
enum class NullDevice { NoMatch, Refuse };

// The texts callers show when no printer is assigned.
inline const QString kNoLetterPrinter = QStringLiteral("There is currently no LETTER size printer assigned.");
inline const QString kNoLetterSizePrinter = QStringLiteral("There is currently no letter size printer assigned.");
inline const QString kNoLetterPrinterLabels = QStringLiteral("There is currently no letter printer assigned.");
inline const QString kNoLaserPrinter = QStringLiteral("There is currently no Laser size printer assigned.");
inline const QString kNoReceiptPrinter = QStringLiteral("There is currently no receipt printer assigned.");
inline const QString kNoReportPrinter = QStringLiteral("There is currently no report printer assigned.");
inline const QString kPrinterErrorTitle = QStringLiteral("Printer Error");

// Returns true when the caller may print (on the current printer, which is
// the role's printer when it is installed); false after telling the user
// that no printer is assigned, in which case nothing is to be printed.
// Throws db::Error when the table cannot be read.
bool selectPrinterForRole(PrinterRole role, const QString& noPrinterText, NullDevice nullDevice = NullDevice::NoMatch);

} // namespace printing
