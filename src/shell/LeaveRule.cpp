#include "shell/LeaveRule.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace shell {

namespace {

// Whether `to` comes before `from` in the tab order of their window: the
// focus chain runs from the window through its controls in that order.
bool earlierInTabOrder(const QWidget* to, const QWidget* from)
{
    const QWidget* top = from->window();
    for (const QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (w == to)
            return true;
        if (w == from)
            return false;
    }
    return false;
}

} // namespace

bool leaveRuleRuns(const QWidget* window, const QFocusEvent* event, const QList<const QWidget*>& pressButtons, bool busy)
{
    if (busy)
        return false;
    const Qt::FocusReason reason = event->reason();
    // The window itself loses the focus (a message box, another window): no field is left.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    if (!next || !window->isAncestorOf(next))
        return false;
    return !((reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && pressButtons.contains(next));
}

Leaving leaving(const QWidget* window, const QWidget* field, const QFocusEvent* event, const QList<const QWidget*>& pressButtons,
                bool busy)
{
    if (!leaveRuleRuns(window, event, pressButtons, busy))
        return Leaving::Unchecked;
    switch (event->reason()) {
    case Qt::BacktabFocusReason: return Leaving::Backward;
    case Qt::TabFocusReason: return Leaving::Onward;
    default:
        // The mouse, an access key or the program: the direction is where the focus lands.
        return earlierInTabOrder(QApplication::focusWidget(), field) ? Leaving::Backward : Leaving::Onward;
    }
}

} // namespace shell
