// The program starts by loading the main window; there is no command line and
// no other start-up object.
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quarne");
    QApplication::setApplicationName("TaxCollector");
    QApplication::setQuitOnLastWindowClosed(false);

    // The windows of the other subsystems register their menu items here as they
    // are built (frmTaxCollector::setMenuAction / setMenuWindow); an item without
    // an opener stays greyed out. Utilities > Backup Database is also the backup
    // offered at exit.
    frmTaxCollector::setMenuWindow("mnuREPaymentsReceivePayments", "frmREReceivePayment",
                                   [] { return frmREReceivePayment::create(); });

    frmTaxCollector main;
    QObject::connect(&main, &frmTaxCollector::exited, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
