/*
 * Reads a role's device name from tbl_Printers and makes that device the current printer if it is
 * installed; the result tells the caller whether to go on printing.
 */
#include "platform/PrinterRoles.h"

#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/Printers.h"

namespace printing {

QString roleName(PrinterRole role)
{
    switch (role) {
    case PrinterRole::Letter: return QStringLiteral("Letter");
    case PrinterRole::Receipt: return QStringLiteral("Receipt");
    case PrinterRole::Pdf: return QStringLiteral("PDF");
    }
    return {};
}

bool selectPrinterForRole(PrinterRole role, const QString& noPrinterText, NullDevice nullDevice)
{
    // Only the first row the database returns counts.
    const std::optional<db::Row> row =
        db::selectOne(QStringLiteral("SELECT PrinterType, DeviceName FROM tbl_Printers WHERE PrinterType = ?"),
                      {roleName(role)});
    if (!row) {
        ui::error(noPrinterText, kPrinterErrorTitle);
        return false;
    }
    if (row->isNull(QStringLiteral("DeviceName"))) {
        // A refused Null shows the fixed report-printer text, not the caller's noPrinterText.
        if (nullDevice == NullDevice::Refuse) {
            ui::error(kNoReportPrinter, kPrinterErrorTitle);
            return false;
        }
        return true;
    }
    const QString device = row->text(QStringLiteral("DeviceName"));
    // The name must match an installed one exactly, case included. A device that is not installed
    // is no error: the current printer stays and the result is still true.
    if (installedPrinters().contains(device, Qt::CaseSensitive))
        setCurrentPrinter(device);
    return true;
}

} // namespace printing
