#pragma once
// The keys of the bill and label windows: Enter presses the button that has
// the focus, or else the window's default button; Esc presses its cancel
// button.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace billing {

class FormKeys : public QObject {
public:
    FormKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton)
        : QObject(window), m_window(window), m_default(defaultButton), m_cancel(cancelButton)
    {
        window->installEventFilter(this);
        for (QPushButton* b : window->findChildren<QPushButton*>())
            b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
            return false;
        QPushButton* press = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            press = focused && m_window->isAncestorOf(focused) ? focused : m_default.data();
        } else if (key->key() == Qt::Key_Escape) {
            press = m_cancel;
        }
        if (!press || !press->isEnabled())
            return false;
        press->click();
        return true;
    }

private:
    QWidget* m_window;
    QPointer<QPushButton> m_default, m_cancel;
};

} // namespace billing
