#pragma once
// A child window's handler that waits for the collector (a message box, a
// question, a file picker) turns an event loop of its own, in which any key
// may close that very window: Exit by its access key, Ctrl+F4, the close box.
// While such a wait lasts the window is held: closing it takes it off the
// screen at once, and it is destroyed only after its outermost wait has
// returned, so the handler never resumes in a deleted window. The handler
// then does nothing more that matters: what its box was answered counts as
// closed (no question asked of a closed window leads to a write), and no
// further box or picker of it shows.

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace shell {

class HandlerWait {
public:
    // Holds the child window the collector works in (the one with the focus,
    // else the active one), if any.
    HandlerWait();
    ~HandlerWait();
    HandlerWait(const HandlerWait&) = delete;
    HandlerWait& operator=(const HandlerWait&) = delete;

    // The window of the waiting handler has been closed: during this wait,
    // or before it began while that handler still runs.
    bool windowClosed() const;

private:
    QPointer<QWidget> m_form;
    bool m_unwinding = false;
};

// Shows a box or picker (`show` returns its answer) while holding the window
// whose handler asks: a window closed before or under it takes `closed` as
// the answer, and a closed window's handler is shown nothing.
template <class Answer, class Show>
Answer waitFor(Answer closed, Show show)
{
    HandlerWait wait;
    if (wait.windowClosed())
        return closed;
    Answer answer = show();
    return wait.windowClosed() ? closed : answer;
}

// Made for the frame of every child window: closed while a handler of its
// window waits, the frame stays (hidden, out of the main window's list of
// child windows) until that wait is over.
void holdWhileHandlersWait(QMdiSubWindow* frame);
// The window was closed while a handler of it waited, and is not destroyed yet.
bool closedWhileWaiting(const QWidget* form);

} // namespace shell
