/*
 * Turns a widget into a bitmap and prints it as a single picture, shrunk when it is too large but
 * never enlarged.
 */
#include "platform/PrintScreen.h"

#include "core/Twips.h"
#include "platform/Printers.h"

#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace printing {

void drawScreenImage(PageSurface& surface, const QImage& image)
{
    if (image.isNull())
        return;
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    const double w = image.width() / ratio * twips::kPerPixel;
    const double h = image.height() / ratio * twips::kPerPixel;
    // One factor for both sides keeps the proportions. An image of 1920 by 1080 pixels at ratio 1
    // is 28800 by 16200 twips; on a printable area of 11520 by 15120 the factor is 0.4 and the
    // picture 11520 by 6480.
    const double scale = std::min({1.0, surface.scaleWidth() / w, surface.scaleHeight() / h});
    surface.picture(image, 0, 0, w * scale, h * scale);
}

void printScreen(QWidget* window, Orientation orientation)
{
    if (!window)
        return;
    const QImage image = window->grab().toImage();
    auto surface = openCurrentPrinter(window->windowTitle());
    surface->setOrientation(orientation);
    drawScreenImage(*surface, image);
    surface->endDoc();
}

bool printScreen(QWidget* window, PrinterRole role, const QString& noPrinterText, Orientation orientation)
{
    if (!selectPrinterForRole(role, noPrinterText))
        return false;
    printScreen(window, orientation);
    return true;
}

} // namespace printing
