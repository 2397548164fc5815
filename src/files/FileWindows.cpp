#include "files/FileWindows.h"

#include "files/frmRECreateReturnsFile.h"
#include "shell/frmTaxCollector.h"

namespace files {

void registerFileWindows()
{
    frmTaxCollector::setMenuWindow(QStringLiteral("mnuUtilitiesCreateReturnsFile"), QStringLiteral("frmRECreateReturnsFile"),
                                   [] { return new frmRECreateReturnsFile; });
}

} // namespace files
