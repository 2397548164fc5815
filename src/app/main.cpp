// The program starts by loading the main window; there is no command line and
// no other start-up object.
#include "app/Windows.h"
#include "shell/Application.h"
#include "shell/ProgramFont.h"
#include "shell/frmTaxCollector.h"

int main(int argc, char* argv[])
{
    shell::Application app(argc, argv);
    QApplication::setOrganizationName("Quarne");
    QApplication::setApplicationName("TaxCollector");
    QApplication::setQuitOnLastWindowClosed(false);
    shell::applyProgramFont();

    frmTaxCollector main;
    registerWindows(main);
    QObject::connect(&main, &frmTaxCollector::exited, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
