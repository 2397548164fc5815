#pragma once
// Keys as a keyboard sends them: each one, at its moment, to the window that
// has the keyboard focus then, and through that window to its focused widget,
// the way the window system hands the program a key (shortcuts first, then
// the window, then the widget). The event loop turns between keys, and every
// key is sent from a timer of its own, so a box that opens on one key and
// waits in its own event loop takes the next keys as it would a person's.
//
//   test::Keyboard keys;
//   keys.type("*201499999999*\r");          // a scanner, 2 ms a key
//   keys.type("JOHN", test::kPersonMs);    // a person
//   keys.press(Qt::Key_O, Qt::AltModifier);
//   ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
//
// A box that waits in its own event loop keeps a test's waitFor() from
// returning until it closes, so what a test does while boxes come and go it
// states as Steps, taken from a timer as each becomes ready. WindowManager
// gives the keyboard back to the window under a window that closed, a moment
// later, as a window manager does (the offscreen platform does not).

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QDialog>
#include "shell/ButtonKeys.h"
#include "shell/InsideMain.h"
#include <deque>
#include <functional>
#include <utility>

namespace test {

// The modal window in front: a box of its own, or a window shown inside the
// main window (the scanner window).
inline QWidget* inFront()
{
    if (QWidget* box = QApplication::activeModalWidget())
        return box;
    return shell::dialogInsideMain();
}

// The box in front: a window of its own, or a box standing inside the main
// window over Scan Data (as boxes raised while a scan is taken do).
inline QWidget* boxInFront()
{
    if (QWidget* box = QApplication::activeModalWidget())
        return box;
    QDialog* inside = shell::dialogInsideMain();
    return inside && inside->objectName() != QLatin1String("frmScanData") ? inside : nullptr;
}

// Scan Data, standing inside the main window, or null (also once it has
// left the screen on its way out).
inline QDialog* scanDataShowing()
{
    for (QDialog* d : shell::dialogsInsideMain())
        if (d->objectName() == QLatin1String("frmScanData") && d->isVisible())
            return d;
    return nullptr;
}

// Waits until every press by a key has begun to run (a moment after its key).
inline bool pressesRun(int ms = 3000) { return QTest::qWaitFor([] { return !shell::pressesDue(); }, ms); }

// A scanner's pace and a quick typist's.
constexpr int kScannerMs = 2;
constexpr int kPersonMs = 60;

class Keyboard : public QObject {
public:
    // When the window with the keyboard closes, the window system gives the
    // keyboard back to the box left in front, or else to revertTo, before
    // any window manager makes it the active window.
    explicit Keyboard(QWidget* revertTo = nullptr) : m_revertTo(revertTo) {}

    // The keys of the text, one every msPerKey, the first msPerKey after the
    // keys queued before it (or afterMs, when given); "\r" is Enter, "\t" Tab,
    // "\x1b" Esc.
    void type(const QString& text, int msPerKey = kScannerMs, int afterMs = -1)
    {
        bool first = true;
        for (QChar c : text) {
            Stroke s = strokeOf(c);
            s.gapMs = first && afterMs >= 0 ? afterMs : msPerKey;
            first = false;
            m_strokes.push_back(s);
        }
        startIfIdle();
    }
    // One key, afterMs after the keys queued before it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int afterMs = kPersonMs)
    {
        QString text;
        if (modifiers & Qt::AltModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
            text = QString(QChar(key)).toLower();
        else if (key == Qt::Key_Return)
            text = QStringLiteral("\r");
        else if (key == Qt::Key_Tab)
            text = QStringLiteral("\t");
        else if (key == Qt::Key_Escape)
            text = QStringLiteral("\x1b");
        else if (key == Qt::Key_Space)
            text = QStringLiteral(" ");
        m_strokes.push_back({key, modifiers, text, afterMs});
        startIfIdle();
    }

    // Keys handed straight to the focused widget, past its window, as a
    // program's own forwarding and some input methods deliver them.
    void setPastTheWindow(bool on) { m_pastTheWindow = on; }

    // Every key queued has been sent.
    bool done() const { return m_strokes.empty() && !m_waiting; }
    // Keys that found no window with the keyboard focus.
    int lost() const { return m_lost; }

private:
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int gapMs;
    };

    static Stroke strokeOf(QChar c)
    {
        switch (c.unicode()) {
        case '\r': return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 0};
        case '\t': return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), 0};
        case 0x1b: return {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 0};
        case '*': return {Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"), 0};
        default: return {Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c), 0};
        }
    }

    // The moment of the keyboard, in milliseconds, never 0.
    static quint64 now()
    {
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return quint64(clock.elapsed()) + 1;
    }

    // A key is pressed at its moment, whether or not the program is free to
    // take it then; one it could not take waits in line, with its moment, as
    // the window system holds it.
    void startIfIdle()
    {
        if (m_waiting || m_strokes.empty())
            return;
        m_waiting = true;
        const quint64 t = now();
        m_due = (m_sent ? m_due : t) + quint64(m_strokes.front().gapMs);
        QTimer::singleShot(m_due > t ? int(m_due - t) : 0, Qt::PreciseTimer, this, &Keyboard::next);
    }

    // The next key is on its way before this one is sent: a box this one
    // opens turns its own event loop, and the next key reaches it there.
    void next()
    {
        m_waiting = false;
        if (m_strokes.empty())
            return;
        const Stroke s = m_strokes.front();
        m_strokes.pop_front();
        const quint64 at = m_due;
        m_sent = !m_strokes.empty();
        startIfIdle();
        send(s, at);
    }

    // As the window system hands a key over: first to the shortcuts (a
    // control may claim the key), then to the window with the keyboard
    // focus, which gives it to its focused widget.
    void send(const Stroke& s, quint64 at)
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWindow* window = QGuiApplication::focusWindow();
            if (!window || !window->isVisible()) {
                QWidget* back = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_revertTo.data();
                window = back && back->isVisible() ? back->windowHandle() : nullptr;
            }
            if (!window) {
                m_lost += type == QEvent::KeyPress ? 1 : 0;
                continue;
            }
            if (type == QEvent::KeyPress) {
                QObject* focus = window->focusObject() ? window->focusObject() : window;
                if (qt_sendShortcutOverrideEvent(focus, ulong(at), s.key, s.modifiers, s.text))
                    continue;
            }
            QKeyEvent e(type, s.key, s.modifiers, s.text);
            e.setTimestamp(at);
            QSpontaneKeyEvent::setSpontaneous(&e);
            QObject* to = m_pastTheWindow && window->focusObject() ? window->focusObject() : window;
            QApplication::instance()->notify(to, &e);
        }
        // The modifiers are let go with the key, as the window system tells
        // the program of a keyboard's (the shortcut check took them for held).
        if (s.modifiers != Qt::NoModifier)
            qt_sendShortcutOverrideEvent(QApplication::instance(), ulong(at), Qt::Key_unknown, Qt::NoModifier);
    }

    std::deque<Stroke> m_strokes;
    bool m_waiting = false;
    bool m_pastTheWindow = false;
    QPointer<QWidget> m_revertTo;
    // The moment of the key on its way, and whether one was sent just before it.
    quint64 m_due = 0;
    bool m_sent = false;
    int m_lost = 0;
};

// Steps taken from a timer, each as soon as its condition holds, inside
// whatever event loop turns then. After the time allowed, the boxes left
// waiting are closed so that the test goes on and fails.
class Steps : public QObject {
public:
    Steps()
    {
        connect(&m_poll, &QTimer::timeout, this, &Steps::poll);
        m_poll.start(5);
        m_clock.start();
    }
    Steps& when(const char* what, std::function<bool()> ready, std::function<void()> act = {})
    {
        m_steps.push_back({what, std::move(ready), std::move(act)});
        return *this;
    }
    // Takes the steps; false, with the step it waited for, on time out.
    bool run(int ms = 5000)
    {
        m_clock.restart();
        m_limitMs = ms;
        while (!m_steps.empty() && !m_timedOut)
            QTest::qWait(5);
        return m_steps.empty();
    }
    std::string waitingFor() const { return m_steps.empty() ? std::string() : m_steps.front().what; }

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void poll()
    {
        if (m_timedOut) {
            if (auto* d = qobject_cast<QDialog*>(inFront()))
                d->reject();
            return;
        }
        if (!m_steps.empty() && m_steps.front().ready()) {
            const std::function<void()> act = m_steps.front().act;
            m_steps.pop_front();
            if (act)
                act();
        } else if (m_limitMs > 0 && m_clock.elapsed() > m_limitMs) {
            m_timedOut = true;
        }
    }

    std::deque<Step> m_steps;
    QTimer m_poll;
    QElapsedTimer m_clock;
    int m_limitMs = 0;
    bool m_timedOut = false;
};

// When a window closes, the window system gives the keyboard to the box or
// window left in front a moment later.
class WindowManager : public QObject {
public:
    explicit WindowManager(QWidget* main, int delayMs = 10) : m_main(main), m_delayMs(delayMs) { qApp->installEventFilter(this); }
    ~WindowManager() override { qApp->removeEventFilter(this); }
    void setDelay(int ms) { m_delayMs = ms; }
    // A modal window that shows takes the keyboard only this long after it
    // shows, as a window manager hands it over once it has placed the window;
    // until then the window that had the keyboard keeps it (0: at once, as
    // the offscreen platform does).
    void setShownModalWindowDelay(int ms) { m_shownDelayMs = ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (m_shownDelayMs > 0 && w && w->isWindow() && w->isModal() && !event->spontaneous() && event->type() == QEvent::Show)
            m_shown = {w, QPointer<QWidget>(QApplication::activeWindow())};
        if (m_shownDelayMs > 0 && w && w == m_shown.first && event->type() == QEvent::WindowActivate) {
            // The platform gave the new window the keyboard at once: it goes
            // back to the window that had it until the moment is over.
            const QPointer<QWidget> had = m_shown.second;
            m_shown = {};
            if (had && had != w && had->isVisible()) {
                had->activateWindow();
                QTimer::singleShot(m_shownDelayMs, this, [w = QPointer<QWidget>(w)] {
                    if (w && w->isVisible())
                        w->activateWindow();
                });
            }
        }
        if (event->type() == QEvent::Hide && w && w->isWindow() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            QTimer::singleShot(m_delayMs, this, [this] {
                QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_main.data();
                if (front && front->isVisible() && QGuiApplication::focusWindow() != front->windowHandle())
                    front->activateWindow();
            });
        return false;
    }

private:
    QPointer<QWidget> m_main;
    int m_delayMs;
    int m_shownDelayMs = 0;
    std::pair<QPointer<QWidget>, QPointer<QWidget>> m_shown;   // a modal window just shown, and the window that had the keyboard
};

} // namespace test
