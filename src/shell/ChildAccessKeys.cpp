#include "shell/ChildAccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace shell {

ChildAccessKeys::ChildAccessKeys(std::function<QWidget*()> activeForm, QObject* parent)
    : QObject(parent), m_activeForm(std::move(activeForm))
{
}

bool ChildAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_swallow) {
        // The key press that follows an access key already used belongs to no box.
        auto* press = static_cast<QKeyEvent*>(event);
        const bool same = press->key() == m_swallow;
        m_swallow = 0;
        return same;
    }
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || key->key() >= Qt::Key_Escape)
        return false;
    QWidget* form = m_activeForm ? m_activeForm() : nullptr;
    auto* focus = qobject_cast<QWidget*>(watched);
    if (!form || !focus || !(form == focus || form->isAncestorOf(focus)))
        return false;

    const QKeySequence pressed(Qt::AltModifier | key->key());
    QAbstractButton* hit = nullptr;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || QKeySequence::mnemonic(b->text()) != pressed)
            continue;
        if (hit)
            return false; // two controls of the window share it: Qt's own cycling applies
        hit = b;
    }
    if (!hit)
        return false;
    m_swallow = key->key();
    hit->setFocus(Qt::ShortcutFocusReason);
    hit->click();
    event->accept();
    return true;
}

} // namespace shell
