/*
 * Keeps the form's remembered focus widget if it can still take the focus, else walks the focus
 * chain once round for one that can.
 */
#include "shell/FormFocus.h"

#include <QWidget>

namespace shell {

namespace {

bool takesFocus(const QWidget* w, const QWidget* form)
{
    // Visibility is judged relative to the form, so this works before the form is shown.
    return w && w != form && form->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(form)
        && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QWidget* firstInTabOrder(QWidget* form)
{
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (takesFocus(w, form))
            return w;
    return nullptr;
}

} // namespace

void giveFocus(QWidget* form)
{
    if (!form)
        return;
    QWidget* target = form->focusWidget();
    if (!takesFocus(target, form))
        target = firstInTabOrder(form);
    if (target)
        target->setFocus();
    else
        form->setFocus();
}

} // namespace shell
