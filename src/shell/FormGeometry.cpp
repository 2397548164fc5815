#include "shell/FormGeometry.h"

#include "shell/frmTaxCollector.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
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

int titleWidthPixels(const QString& title)
{
    // Window managers draw the title in a bold face about the size of the
    // desktop's own (larger than the program's screen face), beside the
    // window icon and up to three buttons, laid out even where they do
    // nothing, and some centre it on the whole bar, keeping as much room on
    // the icon's side as the buttons take: about eight lines' width in all.
    int widest = 0, line = 0;
    for (QFont face : {QFontDatabase::systemFont(QFontDatabase::GeneralFont), QGuiApplication::font()}) {
        face.setBold(true);
        const QFontMetrics fm(face);
        widest = std::max(widest, fm.horizontalAdvance(title));
        line = std::max(line, fm.height());
    }
    return widest + 8 * line;
}

void fixBoxSize(QWidget* box)
{
    // The box's layout would set its own limits again on its next pass.
    if (QLayout* layout = box->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    box->setFixedSize(std::max(box->width(), titleWidthPixels(box->windowTitle())), box->height());
}

void centreOverMainWhenShown(QWidget* form, int widthTwips, int heightTwips, int raiseTwips)
{
    class Placer : public QObject {
    public:
        Placer(QWidget* form, int w, int h, int raise) : QObject(form), m_w(w), m_h(h), m_raise(raise) { form->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* form = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
                centreOverMain(form, m_w, m_h, m_raise);
                deleteLater();   // once
            }
            return false;
        }

    private:
        int m_w, m_h, m_raise;
    };
    new Placer(form, widthTwips, heightTwips, raiseTwips);
}

} // namespace shell
