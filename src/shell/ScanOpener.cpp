#include "shell/ScanOpener.h"

#include "platform/KeyboardFocus.h"
#include "shell/AppFilters.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

// Qt's own way of offering a key to the shortcuts of the window that has the
// keyboard before the key is sent (QTest uses it so); true when a shortcut
// took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace shell {

namespace {

// Longer than a scanner's pause between two keys, shorter than a person's
// wait for a window.
constexpr int kQuietMs = 100;
// Longer than a window manager takes to hand the keyboard back to the main
// window once Scan Data has closed.
constexpr int kKeyboardWaitMs = 1000;

const QLatin1String kScannerName("frmScanData");

bool scannerShowing()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kScannerName && w->isVisible())
            return true;
    return false;
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// The window or box a key was sent to: a key reaches the window first, and
// the window hands it to its focused widget.
QWidget* windowOf(QObject* o)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->window();
    if (auto* handle = qobject_cast<QWindow*>(o))
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == handle)
                return top;
    return nullptr;
}

// A box in front of the window under it: the one modal window that has the keyboard.
bool isBoxInFront(const QWidget* window)
{
    return window && window == QApplication::activeModalWidget() && window->isVisible();
}

// A key pressed: what typing it again takes, and its moments (the window
// system's, 0 when it gave none, and when the program saw it).
struct HeldKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint64 stamp = 0;
    qint64 seen = 0;
};

// The keys from a "*" on, phase by phase. A key is a press, its release or
// the shortcut check before the press (ShortcutOverride); "held" means the
// press joins the line, in its order, and neither it nor its release and
// shortcut check go anywhere else.
class ScanKeys : public QObject {
public:
    ScanKeys() : QObject(qApp)
    {
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, &ScanKeys::quiet);
        m_clock.start();
    }

    // A "*" in an empty number box.
    void start()
    {
        switch (m_phase) {
        case Phase::Idle:
            if (scannerShowing())
                return;
            m_line.clear();
            installAppFilter(AppFilterPlace::ScannerKeys, this);
            m_strayKeys = std::make_unique<platform::StrayKeys>();
            break;
        // A "*" among the keys after a code starts the next scan: the keys
        // behind it are that scan's.
        case Phase::Returning:
        case Phase::SuffixDue:
            break;
        default:
            return;
        }
        m_phase = Phase::Gathering;
        m_last = {};
        m_quiet.start(kQuietMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            shown(watched);
            return false;
        case QEvent::WindowActivate:
            activated(watched);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (typedAgain(key))
            return false;
        return take(windowOf(watched), key);
    }

private:
    enum class Phase {
        // Not listening: every key goes where the window system sends it.
        Idle,
        // From the "*" until Scan Data shows: every key is held, wherever it
        // was sent; once the keyboard has been quiet a moment Scan Data opens.
        Gathering,
        // Scan Data shows. The line is typed into it, in order and through
        // its shortcuts, while it has the keyboard; a key that comes while
        // the line is not empty is held, and one sent to Scan Data with the
        // line empty goes there as sent.
        Scanning,
        // A box stands over Scan Data (a refused code): keys sent to the box
        // go there, but for the refused code's suffix, which is swallowed;
        // every other key is held until Scan Data has the keyboard again.
        Refused,
        // Scan Data took a code and the window it names is opening: a box
        // that window raises as it loads takes the keys sent to it, every
        // other key is held; the scanner's suffix is swallowed in either.
        Opening,
        // The hand-over is done (or Scan Data closed without a code): the
        // line is typed, in order and through shortcuts, into the window
        // that has the keyboard once one has it; until then every key is
        // held, but for the suffix, which is swallowed. With the line typed,
        // it waits (a while at most) for a window to have the keyboard.
        Returning,
        // The line has gone: keys go as sent, but for the suffix, should it
        // still come in its moment, which is swallowed.
        SuffixDue,
    };

    static bool swallow(QKeyEvent* key)
    {
        key->accept();
        return true;
    }

    HeldKey held(const QKeyEvent* key) const
    {
        return {key->key(), key->modifiers(), key->text(), key->timestamp(), m_clock.elapsed()};
    }

    // True when the key is taken from the window it was sent to.
    bool take(QWidget* window, QKeyEvent* key)
    {
        // The box over Scan Data is gone and Scan Data has the keyboard again.
        if (m_phase == Phase::Refused && window == m_scanner && QApplication::activeModalWidget() == m_scanner) {
            m_phase = Phase::Scanning;
            dropHeldSuffix();
        }
        switch (m_phase) {
        case Phase::Idle:
            return false;
        case Phase::Gathering:
            m_quiet.start(kQuietMs);
            return hold(key);
        case Phase::Scanning:
            if (m_line.isEmpty() && window == m_scanner) {
                if (key->type() == QEvent::KeyPress && !isModifier(key->key()))
                    m_last = held(key);
                return false;
            }
            return hold(key);
        case Phase::Refused:
            if (window != m_scanner && isBoxInFront(window))
                return suffix(key);
            return hold(key);
        case Phase::Opening:
            if (window != m_scanner && isBoxInFront(window))
                return suffix(key);
            return suffix(key) || hold(key);
        case Phase::Returning:
            if (!suffix(key))
                hold(key);
            // Keys sent while no window is active go where the window system
            // sends them: that window has the keyboard.
            if (!QApplication::activeWindow() && window && window->isVisible())
                m_keyboard = window;
            typeSoon();
            return true;
        case Phase::SuffixDue:
            return suffix(key);
        }
        return false;
    }

    bool hold(QKeyEvent* key)
    {
        if (key->type() == QEvent::KeyPress) {
            m_line.append(held(key));
            typeSoon();
        }
        return swallow(key);
    }

    // The scanner's suffix after a code: one Enter or Tab right behind the
    // closing "*", at the scanner's pace. The first key that goes down after
    // the code decides it; a key that is not the suffix ends the wait for it.
    bool isSuffix(const HeldKey& k) const
    {
        if (m_last.key != Qt::Key_Asterisk || (k.modifiers & ~Qt::KeypadModifier))
            return false;
        // Enter as the keyboard's Return or keypad Enter, or as a line feed
        // (the text a scanner set to end with CR or LF types).
        const bool enterOrTab = k.key == Qt::Key_Return || k.key == Qt::Key_Enter || k.key == Qt::Key_Tab ||
                                k.text == QLatin1String("\r") || k.text == QLatin1String("\n") || k.text == QLatin1String("\t");
        if (!enterOrTab)
            return false;
        if (k.stamp != 0 && m_last.stamp != 0)
            return k.stamp >= m_last.stamp && k.stamp - m_last.stamp <= quint64(kQuietMs);
        return k.seen - m_last.seen <= kQuietMs;
    }

    // Swallows the suffix (its shortcut check and its press); any other key
    // that goes down ends the wait for it.
    bool suffix(QKeyEvent* key)
    {
        if (key->type() == QEvent::KeyRelease || isModifier(key->key()))
            return false;
        // The keys held came first.
        dropHeldSuffix();
        const bool is = isSuffix(held(key));
        if (key->type() == QEvent::KeyPress) {
            m_last = {};
            if (m_phase == Phase::SuffixDue)
                stop();
        }
        return is && swallow(key);
    }

    // The line's first key, when it is the suffix, is dropped; either way the
    // wait for it is over once a key is in the line.
    void dropHeldSuffix()
    {
        if (!m_line.isEmpty()) {
            if (isSuffix(m_line.first()))
                m_line.removeFirst();
            m_last = {};
        }
    }

    void quiet()
    {
        if (m_phase == Phase::Gathering) {
            open();
        } else if (m_phase == Phase::SuffixDue) {
            stop();
        } else if (m_phase == Phase::Returning) {
            // No window took the keyboard.
            m_keyboardWaitOver = true;
            typeSoon();
        }
    }

    // Scan Data runs to its end inside the menu item: the scan, then the
    // hand-over with whatever boxes the window it opens raises.
    void open()
    {
        frmTaxCollector* main = frmTaxCollector::instance();
        if (main && !scannerShowing())
            main->chooseMenuItem(QStringLiteral("mnuScanData"));
        if (m_phase == Phase::Gathering) // Scan Data did not open
            stop();
        else if (m_phase == Phase::Opening)
            returning();
    }

    void shown(QObject* watched)
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow())
            return;
        if (m_phase == Phase::Gathering && dialog->objectName() == kScannerName)
            scannerShown(dialog);
        else if (m_phase == Phase::Scanning && dialog != m_scanner)
            m_phase = Phase::Refused;
    }

    void activated(QObject* watched)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return;
        if (m_phase == Phase::Refused && window == m_scanner) {
            m_phase = Phase::Scanning;
            dropHeldSuffix();
        }
        typeSoon();
    }

    void scannerShown(QDialog* scanner)
    {
        m_phase = Phase::Scanning;
        m_scanner = scanner;
        connect(scanner, &QDialog::finished, this, [this, scanner](int result) {
            disconnect(scanner, &QDialog::finished, this, nullptr);
            if (m_phase != Phase::Scanning && m_phase != Phase::Refused)
                return;
            if (result == QDialog::Accepted) {
                m_phase = Phase::Opening;
                dropHeldSuffix();
            } else {
                // Closed without a code: no suffix is to come.
                m_last = {};
                returning();
            }
        });
        typeSoon();
    }

    void returning()
    {
        m_phase = Phase::Returning;
        m_scanner = nullptr;
        m_keyboard = nullptr;
        m_keyboardWaitOver = false;
        m_quiet.start(kKeyboardWaitMs);
        typeSoon();
    }

    // Once the events already waiting have run (the window puts its focus
    // where its work starts).
    void typeSoon() { QTimer::singleShot(0, this, &ScanKeys::typeLine); }

    // The window that is to take the line now, if any.
    QWidget* takesTheLine() const
    {
        if (m_phase == Phase::Scanning)
            return m_scanner && m_scanner->isVisible() && QApplication::activeModalWidget() == m_scanner &&
                           QApplication::activeWindow() == m_scanner
                       ? m_scanner.data()
                       : nullptr;
        if (m_phase != Phase::Returning)
            return nullptr;
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible())
            return active;
        return m_keyboard && m_keyboard->isVisible() ? m_keyboard.data() : nullptr;
    }

    // Types the line, in its order, into the window that takes it; a key that
    // comes meanwhile joins the end of the line.
    void typeLine()
    {
        if (m_typing)
            return;
        m_typing = true;
        while (!m_line.isEmpty()) {
            QWidget* window = takesTheLine();
            if (!window)
                break;
            const HeldKey k = m_line.takeFirst();
            if (m_phase == Phase::Scanning && !isModifier(k.key))
                m_last = k;
            type(window->focusWidget() ? window->focusWidget() : window, k);
        }
        m_typing = false;
        // Keys sent while no window has the keyboard (Scan Data has closed,
        // the main window is not active yet) are the collector's too: the
        // wait ends once a window has it.
        if (m_phase == Phase::Returning && m_line.isEmpty() && (takesTheLine() || m_keyboardWaitOver))
            afterTheLine();
    }

    // As the window system hands a key over: first to the shortcuts of the
    // window, then to the focused widget.
    void type(QWidget* to, const HeldKey& k)
    {
        const HeldKey* before = m_again;
        const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
        m_again = &k;
        m_againPress = nullptr;
        QPointer<QWidget> target(to);
        if (!qt_sendShortcutOverrideEvent(to, ulong(k.stamp), k.key, k.modifiers, k.text, false, 1) && target) {
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            press.setTimestamp(k.stamp);
            m_againPress = &press;
            QApplication::sendEvent(target, &press);
        }
        // The shortcut check takes the key's modifiers for the keyboard's;
        // the keys held down now are the ones the window system last told.
        if (QGuiApplication::keyboardModifiers() != held) {
            const HeldKey none{Qt::Key_unknown, held, {}, k.stamp, k.seen};
            m_again = &none;
            m_againPress = nullptr;
            qt_sendShortcutOverrideEvent(qApp, ulong(k.stamp), Qt::Key_unknown, held, QString(), false, 1);
        }
        m_again = before;
        m_againPress = nullptr;
    }

    // A key this catcher is typing itself goes on its way.
    bool typedAgain(const QKeyEvent* key) const
    {
        if (!m_again)
            return false;
        if (key == m_againPress)
            return true;
        return key->type() == QEvent::ShortcutOverride && !m_againPress && key->key() == m_again->key &&
               key->modifiers() == m_again->modifiers && key->timestamp() == m_again->stamp;
    }

    void afterTheLine()
    {
        const qint64 left = kQuietMs - (m_clock.elapsed() - m_last.seen);
        if (m_last.key == Qt::Key_Asterisk && left > 0) {
            m_phase = Phase::SuffixDue;
            m_quiet.start(int(left));
        } else {
            stop();
        }
    }

    void stop()
    {
        m_phase = Phase::Idle;
        m_line.clear();
        m_quiet.stop();
        m_scanner = nullptr;
        m_keyboard = nullptr;
        m_last = {};
        removeAppFilter(this);
        m_strayKeys.reset();
    }

    Phase m_phase = Phase::Idle;
    // The keys held, in their order.
    QList<HeldKey> m_line;
    // The last key typed into Scan Data: after a code, the one that ended it,
    // until the first key after it has decided whether the suffix came.
    HeldKey m_last;
    QPointer<QDialog> m_scanner;
    // After the hand-over, the window keys were sent to while none was active.
    QPointer<QWidget> m_keyboard;
    QTimer m_quiet;
    QElapsedTimer m_clock;
    // The key being typed again, and its press.
    const HeldKey* m_again = nullptr;
    const QKeyEvent* m_againPress = nullptr;
    bool m_typing = false;
    // Returning: no window took the keyboard in its time.
    bool m_keyboardWaitOver = false;
    // Keys the window system sent to Scan Data after it was gone are held
    // as any other, not dropped.
    std::unique_ptr<platform::StrayKeys> m_strayKeys;
};

} // namespace

void openScanner()
{
    static ScanKeys* keys = new ScanKeys;
    keys->start();
}

} // namespace shell
