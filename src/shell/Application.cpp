#include "shell/Application.h"

#include "core/Money.h"
#include "core/Parse.h"
#include "platform/Messages.h"

#include <QLoggingCategory>
#include <QMdiSubWindow>
#include <QMetaEnum>
#include <QScopedValueRollback>
#include <QWidget>

Q_LOGGING_CATEGORY(lcAmounts, "quarne.amounts")

namespace shell {

namespace {

// The title of the window the action belongs to: a child window's own, not
// the main window's that holds it.
QString windowTitleOf(QObject* receiver)
{
    for (QWidget* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w) || w->isWindow())
            return w->windowTitle();
    return {};
}

QString eventName(const QEvent* event)
{
    const char* name = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return name ? QString::fromLatin1(name) : QString::number(event->type());
}

// While the box is up, events go on (paints among them); one that meets the
// same amount again is only logged, so the collector gets one box.
bool g_telling = false;

void tellNotDone(QObject* receiver, const QEvent* event, const MoneyOverflow& e)
{
    const QString title = windowTitleOf(receiver);
    qCWarning(lcAmounts).noquote() << e.what() << "stopped" << eventName(event) << "to"
                                   << receiver->metaObject()->className() << receiver->objectName() << "in" << title;
    if (g_telling)
        return;
    const QScopedValueRollback telling(g_telling, true);
    ui::warn(AmountNotHeldText() + QStringLiteral("\n\nWhat was asked was not done."), title);
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Caught at the innermost delivery, so the exception crosses no more of
    // Qt's own frames than those between this call and the handler.
    try {
        return QApplication::notify(receiver, event);
    } catch (const MoneyOverflow& e) {
        tellNotDone(receiver, event, e);
        return true;
    }
}

} // namespace shell
