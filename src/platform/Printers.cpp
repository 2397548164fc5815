/*
 * Keeps the list of printers and the current one, and opens surfaces on them. g_current holds the
 * choice for the run and is filled with the system's default when it is first asked for.
 * g_cupsOverride, when set, replaces both the list and the default that Qt reports. The built-in
 * PDF printer steps in when there is no default or the named device is not found.
 */
#include "platform/Printers.h"

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>

#include <cerrno>
#include <unistd.h>

namespace printing {
namespace {

std::optional<QStringList> g_cupsOverride;
std::optional<QString> g_current;

QStringList cupsPrinters()
{
    if (g_cupsOverride)
        return *g_cupsOverride;
    return QPrinterInfo::availablePrinterNames();
}

QString systemDefault()
{
    if (g_cupsOverride)
        return g_cupsOverride->isEmpty() ? kBuiltInPdfPrinter : g_cupsOverride->first();
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? kBuiltInPdfPrinter : name;
}

} // namespace

QStringList installedPrinters()
{
    QStringList names = cupsPrinters();
    // A reported printer that bears the built-in name is taken out first, so the name appears once
    // and at the end.
    names.removeAll(kBuiltInPdfPrinter);
    names << kBuiltInPdfPrinter;
    return names;
}

void setCupsPrintersForTesting(std::optional<QStringList> names)
{
    g_cupsOverride = std::move(names);
    // The remembered printer may come from the former list, so it is chosen anew.
    g_current.reset();
}

QString currentPrinter()
{
    if (!g_current)
        g_current = systemDefault();
    return *g_current;
}

void setCurrentPrinter(const QString& deviceName) { g_current = deviceName; }
void resetCurrentPrinter() { g_current.reset(); }

QString pdfFolderRefusal(const QString& folder)
{
    const QString wanted = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString existing = wanted;
    // Climbs to the nearest ancestor that exists: for /a/b/c with only /a present it stops at /a.
    // The root is its own parent, which ends the loop.
    while (!QFileInfo::exists(existing) && existing != QFileInfo(existing).absolutePath())
        existing = QFileInfo(existing).absolutePath();
    const QString shown = QDir::toNativeSeparators(wanted);
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("the PDF folder %1 cannot be made: %2 is not a folder").arg(shown, QDir::toNativeSeparators(existing));
    // Creating an entry in a folder takes both write and search permission.
    if (::access(QFile::encodeName(existing).constData(), W_OK | X_OK) == 0)
        return {};
    const QString reason = qt_error_string(errno);
    if (existing == wanted)
        return QStringLiteral("nothing can be written in the PDF folder %1: %2").arg(shown, reason);
    // Passing all the values in one arg call keeps a "%2" inside a path from being taken for a
    // place marker.
    return QStringLiteral("the PDF folder %1 cannot be made: nothing can be written in %2 (%3)")
        .arg(shown, QDir::toNativeSeparators(existing), reason);
}

std::unique_ptr<PrinterSurface> openPrinter(const QString& deviceName, const QString& documentTitle)
{
    if (deviceName != kBuiltInPdfPrinter) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (!info.isNull())
            return std::make_unique<PrinterSurface>(info, documentTitle);
    }
    return std::make_unique<PrinterSurface>(settings::pdfFolder(), kBuiltInPdfPrinter, documentTitle);
}

std::unique_ptr<PrinterSurface> openCurrentPrinter(const QString& documentTitle)
{
    return openPrinter(currentPrinter(), documentTitle);
}

SheetSize currentLandscapeLetter(const QString& documentTitle)
{
    // This surface is only measured. Nothing is drawn on it, so no job or file is opened.
    auto printer = openCurrentPrinter(documentTitle);
    printer->setOrientation(Orientation::Landscape);
    printer->setPaperSize(PaperSize::Letter);
    return {QSizeF(printer->pageWidth(), printer->pageHeight()), printer->scaleHeight()};
}

} // namespace printing
