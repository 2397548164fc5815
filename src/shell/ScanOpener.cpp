#include "shell/ScanOpener.h"

#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QTimer>

namespace shell {

namespace {

bool scannerShowing()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmScanData") && w->isVisible())
            return true;
    return false;
}

} // namespace

void openScanner()
{
    // The key event that asked returns first, so its window is left as the
    // key found it before the modal scanner takes over.
    QTimer::singleShot(0, [] {
        frmTaxCollector* main = frmTaxCollector::instance();
        if (main && !scannerShowing())
            main->chooseMenuItem(QStringLiteral("mnuScanData"));
    });
}

} // namespace shell
