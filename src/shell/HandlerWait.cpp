#include "shell/HandlerWait.h"

#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QScopeGuard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <algorithm>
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

// Waits standing now, whichever window asked (the main window's own too):
// while any stands, no child window is destroyed.
int& standingWaits()
{
    static int waits = 0;
    return waits;
}

Held* find(const QWidget* form)
{
    for (Held& h : held())
        if (h.form == form)
            return &h;
    return nullptr;
}

QMdiSubWindow* frameOf(const QWidget* form) { return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr; }

// The window an object belongs to: the child window it stands in, or the
// window of its own it is or stands in (on its own or inside the main window) (a popup, such as a list's, belongs
// to the window of the control it drops from); none for the main window and
// for objects outside every window. Also run on objects being destroyed, so
// it only walks parents and asks Qt's own types.
QWidget* windowOf(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (!o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(const_cast<QObject*>(o));
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame->widget();
        if (const QMdiSubWindow* frame = frameOf(w); frame && frame->widget() == w)
            return w;
        // A window of its own standing inside the main window is as it would be on its own.
        if (const auto* d = qobject_cast<const QDialog*>(w); d && dialogsInsideMain().contains(d))
            return w;
        if (w->isWindow()) {
            if (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            return qobject_cast<frmTaxCollector*>(w) ? nullptr : w;
        }
    }
    return nullptr;
}

// The windows of the handlers that run, innermost last.
std::vector<QWidget*>& handlers()
{
    static std::vector<QWidget*> windows;
    return windows;
}

// Modal windows that run through runModal, each until its exec() returns.
QList<QPointer<QDialog>>& running()
{
    static QList<QPointer<QDialog>> windows;
    windows.removeAll(nullptr);
    return windows;
}

// A modal window hidden (its Cancel, its close box) while it still runs:
// one of its own handlers waits, and the window closes once it returns.
bool closedWhileRunning(const QWidget* window)
{
    for (const QPointer<QDialog>& d : running())
        if (d == window)
            return !d->isVisible();
    return false;
}

} // namespace

HandlerWait::HandlerWait(const QWidget* asking) : m_unwinding(!unwinding().isEmpty())
{
    ++standingWaits();
    // The window the collector sees the wait over: closed under it, the
    // answer counts as closed too, whichever window's code asked.
    if (frmTaxCollector* main = frmTaxCollector::instance(); main && !m_unwinding)
        if (const QMdiSubWindow* sub = main->mdiArea()->activeSubWindow())
            if (QWidget* front = sub->widget(); front && sub->isVisible() && !closedWhileWaiting(front))
                m_over = front;
    QWidget* form = windowOf(asking);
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
    if (Held* h = m_form ? find(m_form) : nullptr; h && --h->waits == 0 && !h->closed)
        held().erase(held().begin() + (h - held().data()));
    if (--standingWaits() > 0)
        return;
    // The last wait is over: every window closed under one goes, once the
    // handler that ended it has returned to the event loop it runs in.
    std::vector<QPointer<QWidget>> closed;
    for (auto it = held().begin(); it != held().end();) {
        if (it->closed && it->waits == 0) {
            closed.push_back(it->form);
            it = held().erase(it);
        } else {
            ++it;
        }
    }
    for (const QPointer<QWidget>& form : closed) {
        if (!form)
            continue;
        unwinding().append(form);
        if (QMdiSubWindow* frame = frameOf(form))
            frame->deleteLater();
        else
            form->deleteLater();
    }
}

bool HandlerWait::windowClosed() const
{
    if (m_unwinding)
        return true;
    const Held* h = m_form ? find(m_form) : nullptr;
    if ((h && h->closed) || closedWhileRunning(m_form))
        return true;
    // The window it stood over went meanwhile (it cannot have been destroyed
    // while this wait stands, so a null pointer is one that was never set).
    return m_over && closedWhileWaiting(m_over);
}

namespace {

// The window whose handler runs each modal window, by that modal window.
QHash<const QDialog*, QPointer<QWidget>>& askingWindows()
{
    static QHash<const QDialog*, QPointer<QWidget>> windows;
    return windows;
}

} // namespace

QWidget* windowUnderModal(const QDialog* window)
{
    const auto it = askingWindows().constFind(window);
    return it != askingWindows().cend() ? it->data() : nullptr;
}

int runModal(const QWidget* asking, QDialog& window)
{
    askingWindows().insert(&window, windowOf(asking));
    const auto forget = qScopeGuard([&window] { askingWindows().remove(&window); });
    return waitFor(asking, int(QDialog::Rejected), [&] {
        running().append(&window);
        // Inside the main window, so the keyboard never passes between
        // windows while it opens, works and closes.
        const int result = execInsideMain(&window);
        running().removeAll(&window);
        return result;
    });
}

QWidget* handlerWindow()
{
    if (handlers().empty())
        return nullptr;
    // An event's receiver may have taken its window with it.
    QWidget* window = handlers().back();
    return window && QApplication::allWidgets().contains(window) ? window : nullptr;
}

HandlerOf::HandlerOf(const QObject* receiver) { handlers().push_back(windowOf(receiver)); }
HandlerOf::~HandlerOf() { handlers().pop_back(); }

bool standing(const QWidget* window) { return window && window->isVisible() && !closedWhileWaiting(window); }

void later(QWidget* window, std::function<void()> handler)
{
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), handler = std::move(handler)] {
        if (!standing(window))
            return;
        HandlerOf as(window);
        handler();
    });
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
            // With no wait standing it closes as any window does.
            if (!form || standingWaits() == 0)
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
                else
                    held().push_back({form, 0, true});
                // The box in front keeps the keyboard; once it ends, the
                // window in front takes it (frmTaxCollector::keyboardToFront).
            } else {
                form->setAttribute(Qt::WA_DeleteOnClose, formDeletes);
            }
            return true;
        }
    };
    new FrameHold(frame);
}

bool aClosedWindowUnwinds()
{
    if (!unwinding().isEmpty())
        return true;
    return std::any_of(held().begin(), held().end(), [](const Held& h) { return h.closed && h.form; });
}

bool closedWhileWaiting(const QWidget* form)
{
    if (!form)
        return false;
    const Held* h = find(form);
    return (h && h->closed) || unwinding().contains(const_cast<QWidget*>(form)) || closedWhileRunning(form);
}

} // namespace shell
