#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quarne");
    QApplication::setApplicationName("TaxCollector");
    QMainWindow w;
    w.show();
    return app.exec();
}
