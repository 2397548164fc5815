#pragma once
// A window's handler that waits for the collector (a message box, a question,
// a file picker, a modal window such as a refund window) turns an event loop
// of its own, in which any key may close that very window, or any other:
// Exit by its access key, Cancel, Ctrl+F4, the close box. One rule holds for
// every child window, whoever's code works on it: while any wait stands, a
// child window closed takes itself off the screen at once and is destroyed
// only once the last wait has ended and its handler has returned to the
// event loop, so no code that works on it (its own, or a window that drives
// it) ever resumes in a deleted window. A wait's answer counts as closed when
// the window whose handler asked, or the window it stood over, closed while
// it stood; the handler then does nothing more that matters (no question
// asked of a closed window leads to a write), and no further box, picker or
// window of it shows. A modal window (Restore, a refund window) is held the same way while
// one of its own handlers waits: hidden by its Cancel or close box meanwhile,
// it counts as closed.
//
// The asking window is the one whose handler runs: the caller names it, or
// the program's application (shell::Application) knows it as the window of
// the event being handled (a key, a click, a focus change, a deferred
// handler), so no box call names it by hand.

#include <QPointer>
#include <functional>

class QDialog;
class QMdiSubWindow;
class QObject;
class QWidget;

namespace shell {

class HandlerWait {
public:
    // Holds the window of `asking` (the child window it stands in, or the
    // free-standing window it is), if any: the main window holds nothing.
    explicit HandlerWait(const QWidget* asking);
    ~HandlerWait();
    HandlerWait(const HandlerWait&) = delete;
    HandlerWait& operator=(const HandlerWait&) = delete;

    // The window of the waiting handler has been closed: during this wait,
    // or before it began while that handler still runs.
    bool windowClosed() const;

private:
    QPointer<QWidget> m_form;
    // The child window in front as the wait began.
    QPointer<QWidget> m_over;
    bool m_unwinding = false;
};

// Shows a box, picker or modal window (`show` returns its answer) while
// holding the window whose handler asks: a window closed before or under it
// takes `closed` as the answer, and a closed window's handler is shown nothing.
template <class Answer, class Show>
Answer waitFor(const QWidget* asking, Answer closed, Show show)
{
    HandlerWait wait(asking);
    if (wait.windowClosed())
        return closed;
    Answer answer = show();
    return wait.windowClosed() ? closed : answer;
}

// Runs a modal window for the handler of `asking` through the one wait:
// QDialog::Rejected when the asking window closed before or under it. It
// stands inside the main window (shell::execInsideMain). While it runs, the
// modal window is itself a window its own handlers' waits hold.
int runModal(const QWidget* asking, QDialog& window);

// The window whose handler runs the modal window now (a refund window's
// payment window), or null: none, or the main window's own menu.
QWidget* windowUnderModal(const QDialog* window);

// The window whose handler runs now (the child window or free-standing window
// of the event being handled, or the one named by the innermost
// HandlerOf), or nullptr: the main window's own handlers, or none.
QWidget* handlerWindow();

// Names `window` as the one whose handler runs for as long as it lasts: the
// program's application makes one for each event it hands a receiver, and a
// hand-off to another window one (through WorkOn) while that window takes it.
class HandlerOf {
public:
    explicit HandlerOf(const QObject* receiver);
    ~HandlerOf();
    HandlerOf(const HandlerOf&) = delete;
    HandlerOf& operator=(const HandlerOf&) = delete;
};

// A scan's hand-over, which runs inside Scan Data's own wait, works on the
// window it fills for as long as it lasts: that window is named as the one
// whose handler runs, so a box its look-up raises, and every box after it,
// counts as closed once that window has closed, though the scan's wait still
// stands. (Its safety needs no naming: no child window is destroyed while a
// wait stands.)
class WorkOn {
public:
    explicit WorkOn(const QWidget* window) : m_wait(window), m_as(window) {}

private:
    HandlerWait m_wait;
    HandlerOf m_as;
};

// The one guard of a deferred handler: runs `handler` once the event being
// handled is over (after a focus change, so that its boxes do not run inside
// it), as a handler of `window`, and not at all when the window has closed
// meanwhile (a key right behind may have been its Exit).
void later(QWidget* window, std::function<void()> handler);
// The window is on the screen and not closed under a wait of its handler.
bool standing(const QWidget* window);

// Made for the frame of every child window: closed while any wait stands,
// the frame stays (hidden, out of the main window's list of child windows)
// until the last wait is over.
void holdWhileHandlersWait(QMdiSubWindow* frame);
// The window was closed while a handler of it waited, and is not destroyed
// yet; or it is a modal window closed while it ran.
bool closedWhileWaiting(const QWidget* form);
// A window closed under a wait is not destroyed yet: the code running now is
// what its closed wait returned to, and a window that drives others one
// after another (a batch of reports) stops here rather than go on.
bool aClosedWindowUnwinds();

} // namespace shell
