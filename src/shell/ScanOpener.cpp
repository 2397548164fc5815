#include "shell/ScanOpener.h"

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

namespace shell {

namespace {

// Longer than a scanner's pause between two keys, shorter than a person's
// wait for a window.
constexpr int kQuietMs = 100;

const QLatin1String kScannerName("frmScanData");

bool scannerShowing()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kScannerName && w->isVisible())
            return true;
    return false;
}

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isEnterOrTab(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab; }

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

// The keys from a "*" to the scanner window, and from a handed-over code to
// the end of the scanner's suffix.
class ScanKeys : public QObject {
public:
    ScanKeys() : QObject(qApp)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(kQuietMs);
        connect(&m_quiet, &QTimer::timeout, this, &ScanKeys::quiet);
        m_clock.start();
    }

    void start()
    {
        if (m_phase == Phase::AfterCode)
            stop();
        if (m_phase != Phase::Idle || scannerShowing())
            return;
        m_phase = Phase::Gathering;
        m_keys.clear();
        installAppFilter(AppFilterPlace::ScannerKeys, this);
        m_quiet.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (!dialog || !dialog->isWindow())
                return false;
            if (m_phase == Phase::Gathering && dialog->objectName() == kScannerName)
                scannerShown(dialog);
            // A box over the scanner window: the code was refused, and the
            // scanner's suffix after it may still come.
            else if (m_phase == Phase::Handing && dialog != m_scanner)
                m_suffixLeft = m_last.key == Qt::Key_Asterisk;
            return false;
        }
        if (m_phase == Phase::Idle || !isKeyEvent(type))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_phase == Phase::AfterCode)
            return afterCode(key);
        if (m_phase == Phase::Handing) {
            if (m_replaying == event)
                return false;
            // A suffix held back behind the code is dropped as the held
            // keys are typed (replay).
            if (m_keys.isEmpty() && suffix(key))
                return swallow(key);
            QWidget* window = windowOf(watched);
            // The scanner window's own keys once nothing is held back, and a
            // box shown above it (a refused code's message).
            if (window == m_scanner && m_keys.isEmpty()) {
                if (type == QEvent::KeyPress)
                    m_last = {key->key(), key->timestamp(), m_clock.elapsed()};
                return false;
            }
            if (window && window != m_scanner && window == QApplication::activeModalWidget())
                return false;
        } else {
            m_quiet.start();
        }
        if (type == QEvent::KeyPress) {
            m_keys.append({key->key(), key->modifiers(), key->text(), {key->key(), key->timestamp(), m_clock.elapsed()}});
            if (m_phase == Phase::Handing)
                QTimer::singleShot(0, this, &ScanKeys::replay);
        }
        return swallow(key);
    }

private:
    enum class Phase { Idle, Gathering, Handing, AfterCode };
    // A key's moment: the window system's, and when the program saw it.
    struct Moment {
        int key = 0;
        quint64 stamp = 0;
        qint64 seen = 0;
    };
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        Moment at;
    };

    static bool swallow(QKeyEvent* key)
    {
        key->accept();
        return true;
    }

    void quiet()
    {
        if (m_phase == Phase::Gathering)
            open();
    }

    void open()
    {
        frmTaxCollector* main = frmTaxCollector::instance();
        if (main && !scannerShowing())
            main->chooseMenuItem(QStringLiteral("mnuScanData"));
        // The scanner did not open, or has closed again.
        if (m_phase == Phase::Gathering)
            stop();
    }

    void scannerShown(QDialog* scanner)
    {
        m_phase = Phase::Handing;
        m_scanner = scanner;
        m_finished = connect(scanner, &QDialog::finished, this, [this](int result) {
            disconnect(m_finished);
            if (result == QDialog::Accepted)
                codeHandedOver();
            else
                stop();
        });
        // The window the code opens is there once the scanner window is gone.
        connect(scanner, &QObject::destroyed, this, [this] {
            if (m_phase == Phase::AfterCode)
                QTimer::singleShot(0, this, &ScanKeys::replay);
        });
        // Once the window has put the keyboard in its scan field.
        QTimer::singleShot(0, this, &ScanKeys::replay);
    }

    // A scanner's suffix follows the key that ended its code at the
    // scanner's pace: after the closing "*", one Enter or Tab.
    bool suffixKey(int key, Qt::KeyboardModifiers modifiers, const Moment& at) const
    {
        if (!m_suffixLeft || !isEnterOrTab(key) || (modifiers & ~Qt::KeypadModifier))
            return false;
        if (at.stamp != 0 && m_last.stamp != 0)
            return at.stamp >= m_last.stamp && at.stamp - m_last.stamp <= quint64(kQuietMs);
        return at.seen - m_last.seen <= kQuietMs;
    }

    // The window the code opens takes the keys held back behind the code,
    // but for the scanner's suffix, once it has opened (the scanner window
    // is gone).
    void codeHandedOver()
    {
        m_phase = Phase::AfterCode;
        m_suffixLeft = m_last.key == Qt::Key_Asterisk;
        if (!m_keys.isEmpty() && suffixKey(m_keys.first().key, m_keys.first().modifiers, m_keys.first().at)) {
            m_keys.removeFirst();
            m_suffixLeft = false;
        }
        if (!m_keys.isEmpty())
            m_suffixLeft = false;
    }

    // Whether the key is the scanner's suffix, or the rest of it until it
    // comes up; any other key that goes down ends the wait for the suffix.
    bool suffix(QKeyEvent* key)
    {
        if (m_eaten != 0 && key->key() == m_eaten) {
            if (key->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                m_eaten = 0;
            return true;
        }
        if (key->type() == QEvent::KeyRelease)
            return false;
        if (suffixKey(key->key(), key->modifiers(), {key->key(), key->timestamp(), m_clock.elapsed()})) {
            m_suffixLeft = false;
            m_eaten = key->key();
            return true;
        }
        m_suffixLeft = false;
        return false;
    }

    bool afterCode(QKeyEvent* key)
    {
        // Held keys are typed first, in their order (none is the suffix).
        if (!m_keys.isEmpty() && key != m_replaying) {
            if (key->type() == QEvent::KeyPress)
                m_keys.append({key->key(), key->modifiers(), key->text(), {key->key(), key->timestamp(), m_clock.elapsed()}});
            // A key that went down before the code ended comes up as it will.
            return key->type() != QEvent::KeyRelease && swallow(key);
        }
        const bool eaten = suffix(key);
        finishIfDone();
        return eaten && swallow(key);
    }

    void finishIfDone()
    {
        if (m_phase == Phase::AfterCode && !m_suffixLeft && m_eaten == 0 && m_keys.isEmpty() && !m_replaying)
            stop();
    }

    // Types the keys held back, in their order: into the scanner window
    // while it shows, and after a code into whatever has the keyboard; keys
    // that come meanwhile join the end of the line.
    void replay()
    {
        if (m_replaying)
            return;
        while (!m_keys.isEmpty() && ((m_phase == Phase::AfterCode && !m_scanner) || (m_phase == Phase::Handing && m_scanner &&
                                                                      m_scanner->isVisible() &&
                                                                      QApplication::activeModalWidget() == m_scanner))) {
            QWidget* to = m_phase == Phase::AfterCode ? QApplication::focusWidget()
                          : m_scanner->focusWidget()  ? m_scanner->focusWidget()
                                                      : m_scanner.data();
            if (!to)
                break;
            const HeldKey k = m_keys.takeFirst();
            // A refused code's suffix, held back behind it, presses nothing
            // in the scanner window either.
            if (m_phase == Phase::Handing && m_suffixLeft) {
                const bool dropped = suffixKey(k.key, k.modifiers, k.at);
                m_suffixLeft = false;
                if (dropped)
                    continue;
            }
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            press.setTimestamp(k.at.stamp);
            m_last = k.at;
            m_replaying = &press;
            QApplication::sendEvent(to, &press);
            m_replaying = nullptr;
        }
        finishIfDone();
    }

    void stop()
    {
        m_phase = Phase::Idle;
        m_keys.clear();
        m_quiet.stop();
        m_scanner = nullptr;
        m_suffixLeft = false;
        m_eaten = 0;
        removeAppFilter(this);
    }

    Phase m_phase = Phase::Idle;
    QList<HeldKey> m_keys;
    QTimer m_quiet;
    QElapsedTimer m_clock;
    QPointer<QDialog> m_scanner;
    QMetaObject::Connection m_finished;
    const QEvent* m_replaying = nullptr;
    // The last key typed into the scanner window: after a code, the one that ended it.
    Moment m_last;
    // After a code: a suffix key may still come, and the key being swallowed until it comes up.
    bool m_suffixLeft = false;
    int m_eaten = 0;
};

} // namespace

void openScanner()
{
    static ScanKeys* keys = new ScanKeys;
    keys->start();
}

} // namespace shell
