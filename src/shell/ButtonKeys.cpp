#include "shell/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace shell {

namespace {

// Longer than a release and the press of its repeat take to arrive together,
// far shorter than a keystroke.
constexpr int kRepeatWaitMs = 30;

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

bool isSpace(const QKeyEvent* key) { return key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier; }

} // namespace

void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), form, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, cancelButton, &QPushButton::click);
    if (!defaultButton)
        return;
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(key, form, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        QObject::connect(enter, &QShortcut::activated, defaultButton, &QPushButton::click);
    }
}

bool FocusedButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = isEnter(key);
    if ((!enter && !isSpace(key)) || event == m_handedOn)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    const bool focused = button && button->hasFocus() && button->isEnabled();
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) {
        m_releasedKey = key->key();
        m_releasedAt = key->timestamp();
    }
    if (!focused)
        return false;
    return enter ? enterKey(button, key) : spaceKey(button, key);
}

bool FocusedButtonKeys::repeats(const QKeyEvent* press) const
{
    return press->isAutoRepeat() || (press->timestamp() != 0 && press->key() == m_releasedKey && press->timestamp() == m_releasedAt);
}

bool FocusedButtonKeys::enterKey(QPushButton* button, QKeyEvent* key)
{
    if (key->type() == QEvent::KeyRelease)
        return false;
    // The focused button's Enter comes before any Enter shortcut of its window
    // (a default button's).
    key->accept();
    if (key->type() == QEvent::KeyPress && !repeats(key)) {
        QTimer::singleShot(0, button, [button = QPointer<QPushButton>(button)] {
            if (button && button->isVisible() && button->isEnabled())
                button->click();
        });
    }
    return true;
}

bool FocusedButtonKeys::spaceKey(QPushButton* button, const QKeyEvent* key)
{
    if (key->type() == QEvent::KeyPress) {
        if (!repeats(key))
            return false;
        m_spaceUp = nullptr;   // the release held back was a repeat's
        return true;
    }
    if (key->type() != QEvent::KeyRelease || key->isAutoRepeat() || key->timestamp() == 0)
        return false;
    m_spaceUp = button;
    QTimer::singleShot(kRepeatWaitMs, this, [this, at = key->timestamp()] {
        if (!m_spaceUp || m_releasedAt != at)
            return;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        up.setTimestamp(at);
        QPushButton* button = m_spaceUp;
        m_spaceUp = nullptr;
        m_handedOn = &up;
        QCoreApplication::sendEvent(button, &up);
        m_handedOn = nullptr;
    });
    return true;
}

} // namespace shell
