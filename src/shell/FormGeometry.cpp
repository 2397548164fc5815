#include "shell/FormGeometry.h"

#include "shell/frmTaxCollector.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace shell {

QSize mainWindowSizeTwips()
{
    if (const frmTaxCollector* main = frmTaxCollector::instance()) {
        const QRect frame = main->frameGeometry();
        return QSize(twips::fromPixels(frame.width()), twips::fromPixels(frame.height()));
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return QSize(twips::fromPixels(r.width()), twips::fromPixels(r.height()));
}

void centreOverMain(QWidget* window, int widthTwips, int heightTwips, int raiseTwips)
{
    if (!window)
        return;
    const QSize main = mainWindowSizeTwips();
    const QPoint offset(std::max(0, twips::toPixels((main.width() - widthTwips) / 2)),
                        std::max(0, twips::toPixels((main.height() - heightTwips) / 2 - raiseTwips)));
    QWidget* target = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        target = sub;
    if (!target->isWindow()) {
        target->move(offset);
        return;
    }
    QPoint origin;
    if (const frmTaxCollector* mainWindow = frmTaxCollector::instance())
        origin = mainWindow->frameGeometry().topLeft();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        origin = screen->geometry().topLeft();
    target->move(origin + offset);
}

} // namespace shell
