#pragma once
// The installed printers and the current printer of the run. Installed are
// the printers CUPS reports, in its order, and a built-in PDF printer that
// writes each document as a PDF file into the PDF folder of the settings, so
// a machine without printers still prints.
//
// The current printer is what every page is drawn on. It starts as the
// system's default printer and changes only when a printer-role look-up
// finds its device installed.

#include "platform/PrinterSurface.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace printing {

inline const QString kBuiltInPdfPrinter = QStringLiteral("Built-in PDF");

// Device names of the installed printers, the built-in PDF printer last.
QStringList installedPrinters();
// Tests: pretend CUPS reports these printers (nullopt: ask CUPS again).
void setCupsPrintersForTesting(std::optional<QStringList> names);

QString currentPrinter();
void setCurrentPrinter(const QString& deviceName);
// Back to the system's default printer (start of the run; tests).
void resetCurrentPrinter();

// Why the built-in PDF printer cannot write its documents into the folder
// (the folder cannot be made, or nothing can be written in it), in the
// collector's words naming the folder; empty when it can. Nothing is made to
// find out.
QString pdfFolderRefusal(const QString& folder);

// A surface on a printer for one or more documents under a title. A device
// that has gone away since it was chosen prints on the built-in PDF printer.
std::unique_ptr<PrinterSurface> openPrinter(const QString& deviceName, const QString& documentTitle);
std::unique_ptr<PrinterSurface> openCurrentPrinter(const QString& documentTitle);

// The current printer's landscape letter sheet and its printable height
// (twips): a preview takes them to break its pages where the paper would.
struct SheetSize {
    QSizeF page;
    double printableHeight = 0;
};
SheetSize currentLandscapeLetter(const QString& documentTitle);

} // namespace printing
