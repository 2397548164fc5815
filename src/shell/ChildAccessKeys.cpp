#include "shell/ChildAccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace shell {

ChildAccessKeys::ChildAccessKeys(std::function<QWidget*()> activeForm, QObject* parent)
    : QObject(parent), m_activeForm(std::move(activeForm))
{
}

bool ChildAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return takeAccessKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return restOfKeystroke(static_cast<const QKeyEvent*>(event));
    default:
        return false;
    }
}

bool ChildAccessKeys::takeAccessKey(QObject* watched, QKeyEvent* key)
{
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

    // Taking the override keeps the menu bar out; the key press that Qt then
    // delivers is swallowed below, and the button is pressed after it.
    m_letter = key->key();
    m_pressDue = m_releaseDue = m_altDue = true;
    QTimer::singleShot(0, hit, [button = QPointer<QAbstractButton>(hit)] {
        if (!button || !button->isVisible() || !button->isEnabled())
            return;
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
    key->accept();
    return true;
}

bool ChildAccessKeys::restOfKeystroke(const QKeyEvent* key)
{
    if (key->type() == QEvent::KeyPress) {
        const bool ours = m_pressDue && key->key() == m_letter;
        m_pressDue = false;
        if (!ours) // another key: the keystroke is over, whatever of it was left
            m_letter = 0, m_releaseDue = m_altDue = false;
        return ours;
    }
    if (m_releaseDue && key->key() == m_letter) {
        m_releaseDue = false;
        return true;
    }
    if (m_altDue && key->key() == Qt::Key_Alt) {
        m_altDue = false;
        return true;
    }
    return false;
}

} // namespace shell
