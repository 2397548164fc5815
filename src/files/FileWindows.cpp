/*
 * Hands frmTaxCollector five menu names, each with a window name and a function that makes that
 * window, so registering by itself constructs none of them.
 */
#include "files/FileWindows.h"

#include "files/ExportWindow.h"
#include "files/frmRECreateReturnsFile.h"
#include "reports/ReturnsProofWindow.h"
#include "shell/frmTaxCollector.h"

namespace files {

void registerFileWindows()
{
    // The window is made without a parent and returned as a bare pointer, so whoever calls the
    // function takes over its lifetime.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesCreateReturnsFile"), QStringLiteral("frmRECreateReturnsFile"),
                                   [] { return new frmRECreateReturnsFile; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuREReportsPrintReturnsProof"), QStringLiteral("frmREPrintReturnsProof"),
                                   [] { return new frmREPrintReturnsProof; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuPCReportsPrintReturnsProof"), QStringLiteral("frmPCPrintReturnsProof"),
                                   [] { return new frmPCPrintReturnsProof; });
    // ExportWindow's constructor is protected, so the exports are registered through their derived
    // classes, one for each tax kind.
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesExportRE"), QStringLiteral("frmREExportTaxData"),
                                   [] { return new frmREExportTaxData; });
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesExportPC"), QStringLiteral("frmPCExportTaxData"),
                                   [] { return new frmPCExportTaxData; });
}

} // namespace files
