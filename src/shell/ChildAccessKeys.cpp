#include "shell/ChildAccessKeys.h"

#include "shell/ButtonKeys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QWidget>

namespace shell {

ChildAccessKeys::ChildAccessKeys(std::function<QWidget*()> activeForm, QObject* parent)
    : QObject(parent), m_activeForm(std::move(activeForm))
{
}

namespace {

// The caption without its access letter; "&&", a shown ampersand, stays.
QString withoutAccessLetter(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size() && caption[i + 1] == u'&')
            out += caption[i++];
        else if (caption[i] == u'&')
            continue;
        out += caption[i];
    }
    return out;
}

bool takesFocus(const QWidget* w) { return w && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

// Where a frame's letter takes the focus: its first control in the tab order
// that takes it, its chosen option first, as Qt's own frame does.
QWidget* firstFocusableIn(QGroupBox* frame)
{
    QWidget* first = nullptr;
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w) || !takesFocus(w) || !w->isVisibleTo(frame))
            continue;
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->isChecked())
            return w;
        if (!first)
            first = w;
    }
    return first;
}

// What a caption of the form with this letter names: the frame's first control
// or the label's buddy; nothing when no caption carries it.
QWidget* captionTarget(QWidget* form, const QKeySequence& pressed)
{
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        if (g->isVisible() && g->isEnabled() && !g->isCheckable() && QKeySequence::mnemonic(g->title()) == pressed)
            if (QWidget* w = firstFocusableIn(g))
                return w;
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisible() && takesFocus(l->buddy()) && QKeySequence::mnemonic(l->text()) == pressed)
            return l->buddy();
    return nullptr;
}

} // namespace

bool ChildAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return takeAccessKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        return restOfKeystroke(static_cast<const QKeyEvent*>(event)) || strayLetter(watched, static_cast<const QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return restOfKeystroke(static_cast<const QKeyEvent*>(event));
    case QEvent::Show:
        if (auto* w = qobject_cast<QWidget*>(watched); w && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
            dropUnreachableLetters(w);
        return false;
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
    // Taking the override keeps the menu bar out; the key press that Qt then
    // delivers is swallowed below.
    const auto take = [&] {
        m_letter = key->key();
        m_pressDue = m_releaseDue = m_altDue = true;
        key->accept();
    };
    if (holders.isEmpty()) {
        // A frame's or a label's letter moves the focus to what it names.
        QWidget* target = captionTarget(form, pressed);
        if (!target)
            return false;
        take();
        target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    take();
    if (holders.size() > 1) {
        // Controls of the window that share the letter take the focus in turn,
        // in the window's tab order; Enter or Space then presses the one that has it.
        nextHolder(focus, holders)->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    // A letter of one control presses it as every key presses.
    pressByKey(holders.first(), true);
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

void ChildAccessKeys::dropUnreachableLetters(QWidget* form)
{
    QList<QKeySequence> buttonKeys;
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
        buttonKeys << QKeySequence::mnemonic(b->text());
    const auto unreachable = [&](const QString& caption, bool hasTarget) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        return !key.isEmpty() && QChar::isLetterOrNumber(char32_t(key[0].key())) && (!hasTarget || buttonKeys.contains(key));
    };
    for (QGroupBox* g : form->findChildren<QGroupBox*>())
        if (!g->isCheckable() && unreachable(g->title(), firstFocusableIn(g) != nullptr))
            g->setTitle(withoutAccessLetter(g->title()));
    // A label without a buddy shows an ampersand as it stands: no letter there.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() && unreachable(l->text(), takesFocus(l->buddy())))
            l->setText(withoutAccessLetter(l->text()));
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
