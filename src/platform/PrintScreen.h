#pragma once
// Print Screen: the image of a window, with its fields as they stand, printed
// on one sheet, shrunk to the printable area when it does not fit.

#include "platform/PageSurface.h"
#include "platform/PrinterRoles.h"

class QWidget;

namespace printing {

// Draws a window image at the top-left corner of a surface, at its screen
// size (15 twips a pixel) or smaller, so that it fits the page.
void drawScreenImage(PageSurface& surface, const QImage& image);

// Prints the image of a window on the current printer (the printer the
// program selected last).
void printScreen(QWidget* window, Orientation orientation = Orientation::Portrait);
// Selects the printer of a role first; false when the look-up refused (the
// user has been told) and nothing was printed.
bool printScreen(QWidget* window, PrinterRole role, const QString& noPrinterText,
                 Orientation orientation = Orientation::Portrait);

} // namespace printing
