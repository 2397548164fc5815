#include "shell/ScanOpener.h"

#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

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

QWidget* windowOf(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w->window() : nullptr;
}

// The keys from a "*" to the scanner window, and from a handed-over code to
// a quiet keyboard.
class ScanKeys : public QObject {
public:
    ScanKeys() : QObject(qApp)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(kQuietMs);
        connect(&m_quiet, &QTimer::timeout, this, &ScanKeys::quiet);
    }

    void start()
    {
        if (m_phase != Phase::Idle || scannerShowing())
            return;
        m_phase = Phase::Gathering;
        m_keys.clear();
        // Seen before any window's own filters, and before the keys' rule.
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        m_quiet.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && m_phase == Phase::Gathering && watched->objectName() == kScannerName) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                scannerShown(dialog);
            return false;
        }
        if (m_phase == Phase::Idle || !isKeyEvent(type))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_phase == Phase::AfterCode) {
            m_quiet.start();
            return swallow(key);
        }
        if (m_phase == Phase::Handing) {
            QWidget* window = windowOf(watched);
            // The scanner window's own keys once nothing is held back, and a
            // box shown above it (a refused code's message).
            if ((window == m_scanner && m_keys.isEmpty()) || m_replaying == event ||
                (window && window != m_scanner && window == QApplication::activeModalWidget()))
                return false;
        } else {
            m_quiet.start();
        }
        if (type == QEvent::KeyPress) {
            m_keys.append({key->key(), key->modifiers(), key->text(), key->timestamp()});
            if (m_phase == Phase::Handing)
                QTimer::singleShot(0, this, &ScanKeys::replay);
        }
        return swallow(key);
    }

private:
    enum class Phase { Idle, Gathering, Handing, AfterCode };
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint64 at;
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
        else if (m_phase == Phase::AfterCode)
            stop();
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
            m_keys.clear();
            if (result == QDialog::Accepted) {
                m_phase = Phase::AfterCode;
                m_quiet.start();
            } else {
                stop();
            }
        });
        // Once the window has put the keyboard in its scan field.
        QTimer::singleShot(0, this, &ScanKeys::replay);
    }

    // Types the keys held back into the scanner window, in their order; keys
    // that come meanwhile join the end of the line.
    void replay()
    {
        if (m_replaying)
            return;
        while (!m_keys.isEmpty() && m_phase == Phase::Handing && m_scanner && m_scanner->isVisible() &&
               QApplication::activeModalWidget() == m_scanner) {
            const HeldKey k = m_keys.takeFirst();
            QWidget* to = m_scanner->focusWidget() ? m_scanner->focusWidget() : m_scanner.data();
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
            press.setTimestamp(k.at);
            m_replaying = &press;
            QApplication::sendEvent(to, &press);
            m_replaying = nullptr;
        }
    }

    void stop()
    {
        m_phase = Phase::Idle;
        m_keys.clear();
        m_quiet.stop();
        m_scanner = nullptr;
        qApp->removeEventFilter(this);
    }

    Phase m_phase = Phase::Idle;
    QList<HeldKey> m_keys;
    QTimer m_quiet;
    QPointer<QDialog> m_scanner;
    QMetaObject::Connection m_finished;
    const QEvent* m_replaying = nullptr;
};

} // namespace

void openScanner()
{
    static ScanKeys* keys = new ScanKeys;
    keys->start();
}

} // namespace shell
