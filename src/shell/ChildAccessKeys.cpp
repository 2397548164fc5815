#include "shell/ChildAccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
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
        return restOfKeystroke(static_cast<const QKeyEvent*>(event)) || strayLetter(watched, static_cast<const QKeyEvent*>(event));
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
    QList<QAbstractButton*> holders;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed)
            holders << b;
    if (holders.isEmpty())
        return false;

    // Taking the override keeps the menu bar out; the key press that Qt then
    // delivers is swallowed below.
    m_letter = key->key();
    m_pressDue = m_releaseDue = m_altDue = true;
    key->accept();
    if (holders.size() > 1) {
        // Controls of the window that share the letter take the focus in turn,
        // in the window's tab order; Enter or Space then presses the one that has it.
        nextHolder(focus, holders)->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // A letter of one control presses it, after the key press.
    QTimer::singleShot(0, holders.first(), [button = QPointer<QAbstractButton>(holders.first())] {
        if (!button || !button->isVisible() || !button->isEnabled())
            return;
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
    return true;
}

QAbstractButton* ChildAccessKeys::nextHolder(QWidget* focus, const QList<QAbstractButton*>& holders)
{
    for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain())
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && holders.contains(b))
            return b;
    return holders.first();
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

bool ChildAccessKeys::strayLetter(QObject* watched, const QKeyEvent* key)
{
    // Every control, label and menu title with an access key holds it as a
    // shortcut, so a key press that still arrives was taken by none of them.
    // Alt+F4 and the like are no letters and stay with whoever handles them;
    // an open menu and the menu bar in keyboard use choose by the letter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::AltModifier || key->key() >= Qt::Key_Escape || !QChar::isLetterOrNumber(char32_t(key->key())))
        return false;
    return !qobject_cast<QMenu*>(watched) && !qobject_cast<QMenuBar*>(watched);
}

} // namespace shell
