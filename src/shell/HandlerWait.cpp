#include "shell/HandlerWait.h"

#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <vector>

namespace shell {
namespace {

struct Held {
    QPointer<QWidget> form;
    int waits = 0;
    bool closed = false;
};

std::vector<Held>& held()
{
    static std::vector<Held> windows;
    return windows;
}

// Windows closed under a handler whose last wait is over: destroyed once that
// handler has returned to the event loop, and until then still running it.
QList<QPointer<QWidget>>& unwinding()
{
    static QList<QPointer<QWidget>> windows;
    windows.removeAll(nullptr);
    return windows;
}

Held* find(const QWidget* form)
{
    for (Held& h : held())
        if (h.form == form)
            return &h;
    return nullptr;
}

QMdiSubWindow* frameOf(const QWidget* form) { return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr; }

// The child window whose handler raises the box: the one holding the focus
// (the leave rules run only within their own window), else the active one.
QWidget* workingWindow()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (const QMdiSubWindow* frame = frameOf(w); frame && frame->widget() == w)
            return w;
    frmTaxCollector* main = frmTaxCollector::instance();
    return main ? main->activeForm() : nullptr;
}

} // namespace

HandlerWait::HandlerWait() : m_unwinding(!unwinding().isEmpty())
{
    QWidget* form = workingWindow();
    if (!form || m_unwinding)
        return;
    m_form = form;
    Held* h = find(form);
    if (!h) {
        held().push_back({form, 0, false});
        h = &held().back();
    }
    ++h->waits;
}

HandlerWait::~HandlerWait()
{
    Held* h = m_form ? find(m_form) : nullptr;
    if (!h || --h->waits > 0)
        return;
    const bool closed = h->closed;
    held().erase(held().begin() + (h - held().data()));
    if (!closed)
        return;
    // Deleted when the handler has returned to the event loop it runs in.
    unwinding().append(m_form);
    if (QMdiSubWindow* frame = frameOf(m_form))
        frame->deleteLater();
    else
        m_form->deleteLater();
}

bool HandlerWait::windowClosed() const
{
    if (m_unwinding)
        return true;
    const Held* h = m_form ? find(m_form) : nullptr;
    return h && h->closed;
}

void holdWhileHandlersWait(QMdiSubWindow* frame)
{
    class FrameHold : public QObject {
    public:
        explicit FrameHold(QMdiSubWindow* frame) : QObject(frame) { frame->installEventFilter(this); }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Close)
                return false;
            auto* frame = qobject_cast<QMdiSubWindow*>(watched);
            QWidget* form = frame ? frame->widget() : nullptr;
            const Held* h = form ? find(form) : nullptr;
            if (!h || h->waits == 0)
                return false;
            // The frame's own close handling runs whole, yet neither the frame
            // nor a window that deletes itself on closing may go yet.
            const bool formDeletes = form->testAttribute(Qt::WA_DeleteOnClose);
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            static_cast<QObject*>(frame)->event(event);
            if (event->isAccepted()) {
                frame->setAttribute(Qt::WA_DeleteOnClose, false);
                // Found again: the window's own close handling may have asked something.
                if (Held* closed = find(form))
                    closed->closed = true;
            } else {
                form->setAttribute(Qt::WA_DeleteOnClose, formDeletes);
            }
            return true;
        }
    };
    new FrameHold(frame);
}

bool closedWhileWaiting(const QWidget* form)
{
    if (!form)
        return false;
    const Held* h = find(form);
    return (h && h->closed) || unwinding().contains(const_cast<QWidget*>(form));
}

} // namespace shell
