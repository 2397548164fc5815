/*
 * Wraps each event's delivery in a scoped HandlerOf that ends when notify returns.
 */
#include "shell/Application.h"

#include "shell/HandlerWait.h"

namespace shell {

bool Application::notify(QObject* receiver, QEvent* event)
{
    const HandlerOf handler(receiver);
    return QApplication::notify(receiver, event);
}

} // namespace shell
