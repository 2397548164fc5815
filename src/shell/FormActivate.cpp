/*
 * Waits for a form's first Show event, then follows the activation signal of the QMdiArea around
 * it and runs the handler on each change from inactive to active. The call must come before that
 * first show, since nothing is connected until then. Later shows do not connect again or rerun the
 * handler.
 */
#include "shell/FormActivate.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace shell {

namespace {

class Activation : public QObject {
public:
    Activation(QWidget* form, std::function<void()> handler) : QObject(form), m_form(form), m_handler(std::move(handler))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show && !m_connected) {
            m_connected = true;
            // The form is shown inside its sub-window before the area activates it.
            auto* sub = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
            QMdiArea* area = sub ? sub->mdiArea() : nullptr;
            if (!area) {
                m_handler();
                return false;
            }
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub = QPointer<QMdiSubWindow>(sub)](QMdiSubWindow* now) {
                if (!now)
                    return;   // the main window lost the activation: nothing changed among the children
                const bool mine = now == sub;
                if (mine && !m_active) {
                    // Set before the handler runs, so a repeated signal for this sub-window
                    // meanwhile does not start it again.
                    m_active = true;
                    m_handler();
                } else if (!mine) {
                    m_active = false;
                }
            });
            // An activation that came before the connection was made is picked up here.
            if (area->activeSubWindow() == sub) {
                m_active = true;
                m_handler();
            }
        }
        return false;
    }

private:
    QWidget* m_form;
    std::function<void()> m_handler;
    bool m_connected = false;
    bool m_active = false;
};

} // namespace

// The form is the QObject parent, so it deletes the watcher.
void onFormActivate(QWidget* form, std::function<void()> handler) { new Activation(form, std::move(handler)); }

} // namespace shell
