#include "shell/ScanOpener.h"

#include "shell/AppFilters.h"
#include "shell/InsideMain.h"
#include "shell/frmMsgBox.h"
#include "shell/frmTaxCollector.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

// Qt's own way of offering a key to the shortcuts before it is sent; here
// only to tell the program which modifiers the keyboard holds.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace shell {

namespace {

// Longer than a scanner's pause between two keys, shorter than a person's
// wait for a window.
constexpr int kQuietMs = 100;

const QLatin1String kScannerName("frmScanData");
// The longest pause between two keys of one code at a scanner's pace, by the
// keys' own moments: no person types a whole code this fast.
constexpr int kCodeGapMs = 30;

std::function<ScanWelcome(const QWidget*)>& scanWelcome()
{
    static std::function<ScanWelcome(const QWidget*)> welcome;
    return welcome;
}

const QString kScanTitle = QStringLiteral("Scan Data");

QDialog* scannerShowing()
{
    for (QDialog* inside : dialogsInsideMain())
        if (inside->objectName() == kScannerName && inside->isVisible())
            return inside;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kScannerName && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// A box in front of the program: the modal window of its own that has the
// keyboard, or a box standing inside the main window over Scan Data.
QWidget* boxInFront()
{
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible())
        return w;
    QDialog* inside = dialogInsideMain();
    return inside && inside->isVisible() && inside->objectName() != kScannerName ? inside : nullptr;
}

// A dialog shown as a box: a window of its own, or one inside the main window.
bool shownAsBox(const QDialog* dialog) { return dialog->isWindow() || dialogsInsideMain().contains(dialog); }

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

// The widget a key sent to `o` goes to: a window hands it to its focused widget.
QWidget* receiverOf(QObject* o)
{
    if (auto* handle = qobject_cast<QWindow*>(o))
        o = handle->focusObject();
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w : QApplication::focusWidget();
}

// Whether a key sent to `o` goes to the widget `w` or one of its controls.
bool sentInto(QObject* o, const QWidget* w)
{
    if (!w)
        return false;
    if (auto* handle = qobject_cast<QWindow*>(o))
        o = handle->focusObject();
    const auto* to = qobject_cast<QWidget*>(o);
    return to && (to == w || w->isAncestorOf(to));
}

// A key pressed: what typing it again takes, and its moments (the window
// system's, 0 when it gave none, and when the program saw it).
struct HeldKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    quint64 stamp = 0;
    qint64 seen = 0;
    // A "*" right behind a code: the next scan begins with it.
    bool startsScan = false;
};

bool plain(const HeldKey& k) { return !(k.modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier)); }
bool isStar(const HeldKey& k) { return plain(k) && (k.key == Qt::Key_Asterisk || k.text == QLatin1String("*")); }

// Enter as the keyboard's Return or keypad Enter, Tab, or a line feed (the
// text a scanner set to end with CR or LF types).
bool endsALine(const HeldKey& k)
{
    return !(k.modifiers & ~Qt::KeypadModifier) &&
           (k.key == Qt::Key_Return || k.key == Qt::Key_Enter || k.key == Qt::Key_Tab || k.text == QLatin1String("\r") ||
            k.text == QLatin1String("\n") || k.text == QLatin1String("\t"));
}

// The key comes right behind the other, at a scanner's pace.
bool rightBehind(const HeldKey& before, const HeldKey& k, int withinMs = kQuietMs)
{
    if (k.stamp != 0 && before.stamp != 0)
        return k.stamp >= before.stamp && k.stamp - before.stamp <= quint64(withinMs);
    return k.seen - before.seen <= withinMs;
}

// A box of its own: a message, a question, an input box.
bool isBox(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QInputDialog*>(w) || qobject_cast<const frmMsgBox*>(w);
}

// The keys of a scan, phase by phase. A key is a press, its release or the
// shortcut check before the press (ShortcutOverride); "held" means the press
// joins the line, in its order, and neither it nor its release and shortcut
// check go anywhere else. Every change of phase is made in cue(); every
// phase's handling of a key stands in take().
class ScanKeys : public QObject {
public:
    ScanKeys() : QObject(qApp)
    {
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, [this] { cue(Cue::Quiet); });
        m_watchQuiet.setSingleShot(true);
        connect(&m_watchQuiet, &QTimer::timeout, this, [this] { typeTheWatchedKeys(); });
        m_clock.start();
    }

    void star() { cue(Cue::Star); }

    bool underWay() const { return m_phase != Phase::Idle; }

    void run(const std::function<void()>& run)
    {
        if (scannerShowing() || !cue(Cue::Asked))
            return;
        run();
        cue(Cue::HandedOver);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                if (dialog->objectName() == kScannerName)
                    cue(Cue::ScannerShown, dialog);
                else if (shownAsBox(dialog))
                    cue(Cue::BoxShown);
            }
            return false;
        case QEvent::Hide:
        case QEvent::WindowActivate:
            // A box has gone, or a window has the keyboard again.
            if (auto* w = qobject_cast<QWidget*>(watched); w && (w->isWindow() || qobject_cast<QDialog*>(w)))
                typeSoon();
            return false;
        case QEvent::EnabledChange:
            // Scan Data takes keys again once the box over it has gone.
            if (watched == m_scanner)
                typeSoon();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (typedAgain(key) || propagated(watched))
            return false;
        return take(watched, key);
    }

private:
    enum class Phase {
        // Not listening: every key goes where the window system sends it.
        Idle,
        // From the "*" (or the menu item) until Scan Data shows: every key is
        // held; once the keyboard has been quiet a moment Scan Data opens.
        Gathering,
        // Scan Data shows. The line is typed into it, in order and through
        // its shortcuts; a key that comes while the line is not empty is
        // held, and one sent to Scan Data with the line empty goes there.
        Scanning,
        // A box stands over Scan Data (a refused code): keys sent to the box
        // go there, but for the scanner's (the refused code's suffix is
        // swallowed, keys right behind it are held); every other key is held
        // until Scan Data takes keys again.
        Refused,
        // Scan Data took a code and the window it names is opening: a box
        // that window raises as it loads takes the keys sent to it but for
        // the scanner's, as in Refused; every other key is held.
        Opening,
        // The hand-over is done (or Scan Data closed without a code): every
        // key is held, and the line is typed, in order and through
        // shortcuts, into the window that has the keyboard.
        Returning,
        // The line has gone: keys go as sent, but for the suffix or a next
        // scan's "*", should either still come in its moment.
        SuffixDue,
    };

    enum class Cue {
        Star,          // a "*" in an empty number box
        Asked,         // the menu item runs the scanner window
        Quiet,         // the timer ran out
        ScannerShown,  // Scan Data is on the screen
        BoxShown,      // a box of its own shows
        ScannerFront,  // the box over Scan Data has gone
        CodeTaken,     // Scan Data closed on a code
        ScannerClosed, // Scan Data closed without one
        HandedOver,    // the menu item has run to its end
        NextScan,      // the line's next key is a "*" that begins a scan
        LineTyped,     // the line is empty and the hand-over done
        Decided,       // the key after the code was not the suffix
    };

    // What the first keys after a code are.
    enum class AfterCode { Undecided, Suffix, NextScan, Scanners, Collectors };

    static bool swallow(QKeyEvent* key)
    {
        key->accept();
        return true;
    }

    HeldKey held(const QKeyEvent* key) const
    {
        return {key->key(), key->modifiers(), key->text(), key->timestamp(), m_clock.elapsed(), false};
    }

    // Every change of phase. False when the cue changes nothing.
    bool cue(Cue c, QDialog* scanner = nullptr)
    {
        switch (c) {
        case Cue::Star:
        case Cue::Asked:
            if (m_phase == Phase::Idle) {
                m_line.clear();
            } else if (m_phase == Phase::Returning || m_phase == Phase::SuffixDue) {
                // A scan begun among the keys after a code: the keys behind
                // its "*" are the new scan's.
                forgetTheCode();
            } else {
                return c == Cue::Asked && m_phase == Phase::Gathering;
            }
            m_phase = Phase::Gathering;
            // From the key that begins a scan, the program is modal to it.
            holdTheProgram();
            if (c == Cue::Star) {
                m_star = HeldKey{Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"), 0, m_clock.elapsed(), false};
                m_quiet.start(kQuietMs);
            }
            return true;
        case Cue::NextScan:
            forgetTheCode();
            m_phase = Phase::Gathering;
            holdTheProgram();
            m_quiet.start(kQuietMs);
            return true;
        case Cue::Quiet:
            if (m_phase == Phase::Gathering)
                open();
            else if (m_phase == Phase::SuffixDue)
                stop();
            return true;
        case Cue::ScannerShown:
            if (m_phase != Phase::Gathering)
                return false;
            m_phase = Phase::Scanning;
            m_scanner = scanner;
            m_quiet.stop();
            // Scan Data reads the code between its stars, the first of which
            // the number box took.
            if (m_star)
                m_line.prepend(*m_star);
            m_star.reset();
            connect(scanner, &QDialog::finished, this, [this, scanner](int result) {
                disconnect(scanner, &QDialog::finished, this, nullptr);
                m_hold.reset();
                cue(result == QDialog::Accepted ? Cue::CodeTaken : Cue::ScannerClosed);
            });
            typeSoon();
            return true;
        case Cue::BoxShown:
            if (m_phase != Phase::Scanning)
                return false;
            m_phase = Phase::Refused;
            codeEnded();
            return true;
        case Cue::ScannerFront:
            if (m_phase != Phase::Refused)
                return false;
            m_phase = Phase::Scanning;
            forgetTheCode();
            m_quiet.stop();
            return true;
        case Cue::CodeTaken:
            if (m_phase != Phase::Scanning && m_phase != Phase::Refused)
                return false;
            m_phase = Phase::Opening;
            codeEnded();
            return true;
        case Cue::ScannerClosed:
            if (m_phase != Phase::Scanning && m_phase != Phase::Refused)
                return false;
            forgetTheCode();
            returning();
            return true;
        case Cue::HandedOver:
            if (m_phase == Phase::Idle || m_phase == Phase::Returning || m_phase == Phase::SuffixDue)
                return false;
            // Scan Data did not open: nothing was scanned.
            if (m_phase == Phase::Gathering && m_line.isEmpty())
                stop();
            else
                returning();
            return true;
        case Cue::LineTyped:
            if (m_phase != Phase::Returning)
                return false;
            if (const qint64 left = suffixTimeLeft(); left > 0) {
                m_phase = Phase::SuffixDue;
                m_quiet.start(int(left));
            } else {
                stop();
            }
            return true;
        case Cue::Decided:
            if (m_phase == Phase::SuffixDue)
                stop();
            return true;
        }
        return false;
    }

    // What each phase does with a key: true when it is taken from the
    // window it was sent to.
    bool take(QObject* watched, QKeyEvent* key)
    {
        // The box over Scan Data is gone: Scan Data takes keys again.
        if (m_phase == Phase::Refused && (!boxInFront() || boxInFront() == m_scanner) && m_scanner && m_scanner->isVisible())
            cue(Cue::ScannerFront);
        QWidget* window = windowOf(watched);
        QWidget* box = boxInFront();
        const bool toBox = box && box != m_scanner && (window == box || sentInto(watched, box));
        switch (m_phase) {
        case Phase::Idle:
            return watchForCode(watched, key);
        case Phase::Gathering:
            m_quiet.start(kQuietMs);
            return hold(key);
        case Phase::Scanning:
            if (m_line.isEmpty() && (sentInto(watched, m_scanner) || window == m_scanner)) {
                if (key->type() == QEvent::KeyPress && !isModifier(key->key()))
                    m_lastTyped = held(key);
                // A code scanned while a button of Scan Data has the focus is
                // typed into its scan box: its Enter presses nothing.
                if (key->type() == QEvent::ShortcutOverride && isStar(held(key)))
                    if (auto* box = m_scanner->findChild<QLineEdit*>(QStringLiteral("txtScanData"));
                        box && box->isEnabled() && !box->hasFocus())
                        box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            return hold(key);
        case Phase::Refused:
        case Phase::Opening:
            if (toBox) {
                // The box takes the collector's keys; the scanner's are held
                // for the window under it, its suffix dropped.
                switch (const AfterCode what = judge(key)) {
                case AfterCode::Suffix: return swallow(key);
                case AfterCode::NextScan:
                case AfterCode::Scanners: return hold(key, what);
                default: return false;
                }
            }
            return hold(key);
        case Phase::Returning:
            return hold(key);
        case Phase::SuffixDue:
            switch (judge(key)) {
            case AfterCode::Suffix: return swallow(key);
            case AfterCode::NextScan:
                hold(key, AfterCode::NextScan);
                cue(Cue::NextScan);
                return true;
            case AfterCode::Undecided: return false;
            default:
                cue(Cue::Decided);
                return m_phase == Phase::Idle && watchForCode(watched, key);
            }
        }
        return false;
    }

    // Where no scan is being taken, a code at a scanner's pace is known as a
    // scan before any box or button takes one of its keys: from a "*" on, the
    // keys that follow at a scanner's pace are held until the code is whole
    // (its closing "*"), and it then goes where the window in front takes it;
    // a key that comes later or cannot be part of a code shows it was typing,
    // and the keys held are typed where they were going, in their order. A
    // "*" typed into an empty box goes in at once, since the box's own rule
    // may open the scanner with it; should it stay there as text and a code
    // follow, it is taken out again.
    bool watchForCode(QObject* watched, QKeyEvent* key)
    {
        if (isModifier(key->key()))
            return false;
        const HeldKey k = held(key);
        if (m_refusedEnd) {
            // The suffix of a code refused where it arrived presses nothing.
            if (endsALine(k) && rightBehind(*m_refusedEnd, k)) {
                if (key->type() == QEvent::KeyPress)
                    m_refusedEnd = k;
                return swallow(key);
            }
            if (key->type() != QEvent::KeyRelease)
                m_refusedEnd.reset();
        }
        if (key->type() == QEvent::KeyRelease)
            return m_watch && m_watch->heldKeys.contains(key->key()) && swallow(key);
        if (m_starTyped)
            watchTheTypedStar();
        if (m_watch) {
            const bool atPace = rightBehind(m_watch->keys.last(), k, kCodeGapMs);
            const bool star = isStar(k);
            if (!atPace || !(star || partOfACode(k)) || (star && m_watch->keys.size() < 2)) {
                typeTheWatchedKeys();
            } else {
                if (key->type() == QEvent::KeyPress) {
                    m_watch->keys.append(k);
                    m_watch->heldKeys.insert(key->key());
                    m_watchQuiet.start(kQuietMs);
                    if (star)
                        codeWhole();
                }
                return swallow(key);
            }
        }
        if (!isStar(k) || boxStands())
            return false;
        QWidget* focus = receiverOf(watched);
        // Scan Data reads its codes itself, stars and all.
        for (const QWidget* w = focus; w; w = w->parentWidget())
            if (w->objectName() == kScannerName)
                return false;
        auto* box = qobject_cast<QLineEdit*>(focus);
        if ((box && box->text().trimmed().isEmpty()) || qobject_cast<QComboBox*>(focus)) {
            // The box's own rule decides; the next key tells whether it stayed as text.
            if (key->type() == QEvent::KeyPress) {
                m_starTyped = Watch{{k}, {}, box, focus};
            }
            return false;
        }
        if (key->type() == QEvent::KeyPress) {
            m_watch = Watch{{k}, {key->key()}, nullptr, focus};
            m_watchQuiet.start(kQuietMs);
        }
        return swallow(key);
    }

    // A "*" typed into an empty box that opened no scan: the keys behind it
    // are watched as a code's.
    void watchTheTypedStar()
    {
        std::optional<Watch> typed;
        typed.swap(m_starTyped);
        if (!typed || m_phase != Phase::Idle || m_watch || !typed->starIn || typed->starIn->text() != QLatin1String("*"))
            return;
        m_watch = typed;
        m_watchQuiet.start(kQuietMs);
    }

    static bool partOfACode(const HeldKey& k)
    {
        return plain(k) && k.text.size() == 1 && k.text.at(0).isLetterOrNumber() && k.text.at(0).unicode() < 128;
    }

    static bool boxStands()
    {
        const QWidget* box = boxInFront();
        return box && isBox(box);
    }

    // The keys held were the collector's typing: they go where they were going.
    void typeTheWatchedKeys()
    {
        std::optional<Watch> w;
        w.swap(m_watch);
        m_watchQuiet.stop();
        if (!w)
            return;
        for (qsizetype i = w->starIn ? 1 : 0; i < w->keys.size(); ++i)
            if (QWidget* to = w->to ? w->to.data() : QApplication::focusWidget())
                type(to, w->keys[i]);
    }

    // The window in front: a window of its own that is modal, else the child
    // window (or the dialog inside the main window) that is active.
    static QWidget* formInFront()
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        frmTaxCollector* main = frmTaxCollector::instance();
        return main ? main->activeForm() : nullptr;
    }

    void codeWhole()
    {
        Watch w = *m_watch;
        m_watch.reset();
        m_watchQuiet.stop();
        if (w.starIn && w.starIn->text() == QLatin1String("*")) {
            w.starIn->clear();
            w.starIn->setModified(false);
        }
        QWidget* form = formInFront();
        const ScanWelcome how = form && scanWelcome() ? scanWelcome()(form) : ScanWelcome::Refuses;
        if (how == ScanWelcome::Takes) {
            // As though the star had been typed into the window's empty bill box.
            cue(Cue::Star);
            m_star = w.keys.first();
            m_line = w.keys.mid(1);
            return;
        }
        // Refused in words once its suffix has come and gone.
        m_refusedEnd = w.keys.last();
        QTimer::singleShot(kQuietMs, this, [how, form = QPointer<QWidget>(form)] {
            ui::msg(how == ScanWelcome::Busy
                        ? QStringLiteral("Scan Not Taken - Finish Or Clear The Bill On The Screen Before Scanning Another")
                        : QStringLiteral("Scan Not Taken - This Window Does Not Take Scanned Data"),
                    ui::Buttons::Ok, ui::Icon::Warning, kScanTitle);
        });
    }

    // The key joins the line; after a code it is judged as it comes, unless
    // its caller has judged it already.
    bool hold(QKeyEvent* key, std::optional<AfterCode> judged = std::nullopt)
    {
        if (key->type() == QEvent::KeyPress) {
            HeldKey k = held(key);
            const AfterCode what = judged ? *judged : judge(k);
            k.startsScan = what == AfterCode::NextScan;
            if (what != AfterCode::Suffix)
                m_line.append(k);
            typeSoon();
        }
        return swallow(key);
    }

    AfterCode judge(const QKeyEvent* key)
    {
        if (key->type() != QEvent::KeyPress || isModifier(key->key()))
            return AfterCode::Undecided;
        HeldKey k = held(key);
        return judge(k);
    }

    // After a code: the first key that goes down decides whether the suffix
    // came (an Enter, Tab or line feed right behind the closing "*"), a "*"
    // right behind the code or its suffix begins the next scan, and keys
    // right behind that are the scanner's too. The first key that is none
    // of these is the collector's, and so is every key after it.
    AfterCode judge(const HeldKey& k)
    {
        // A Shift the scanner holds for its "*" decides nothing: the key it
        // shifts does.
        if (isModifier(k.key))
            return AfterCode::Undecided;
        if (!m_burst)
            return AfterCode::Collectors;
        if (m_codeEnd && endsALine(k) && rightBehind(*m_codeEnd, k)) {
            m_codeEnd.reset();
            m_burst = k;
            return AfterCode::Suffix;
        }
        m_codeEnd.reset();
        if (!rightBehind(*m_burst, k)) {
            m_burst.reset();
            return AfterCode::Collectors;
        }
        const bool star = isStar(k);
        m_burst = k;
        if (star && !m_nextScanBegun) {
            m_nextScanBegun = true;
            return AfterCode::NextScan;
        }
        if (m_nextScanBegun)
            return AfterCode::Scanners;
        m_burst.reset();
        return AfterCode::Collectors;
    }

    // A code ended (taken or refused) with the last key typed into Scan Data;
    // the keys already held behind it are judged in their order.
    void codeEnded()
    {
        forgetTheCode();
        if (isStar(m_lastTyped))
            m_codeEnd = m_lastTyped;
        m_burst = m_lastTyped;
        QList<HeldKey> behind;
        behind.swap(m_line);
        for (HeldKey& k : behind) {
            const AfterCode what = judge(k);
            k.startsScan = what == AfterCode::NextScan;
            if (what != AfterCode::Suffix)
                m_line.append(k);
        }
    }

    void forgetTheCode()
    {
        m_codeEnd.reset();
        m_burst.reset();
        m_nextScanBegun = false;
    }

    // How long the suffix or a next scan's "*" may still come.
    qint64 suffixTimeLeft() const
    {
        if (!m_burst)
            return 0;
        return kQuietMs - (m_clock.elapsed() - m_burst->seen);
    }

    // Scan Data runs to its end inside the menu item: the scan, then the
    // hand-over with whatever boxes the window it opens raises.
    void open()
    {
        if (frmTaxCollector* main = frmTaxCollector::instance(); main && !scannerShowing())
            main->chooseMenuItem(QStringLiteral("mnuScanData"));
        // Also when the item ran the scanner window without this catcher, or not at all.
        cue(Cue::HandedOver);
    }

    void returning()
    {
        m_hold.reset();
        m_star.reset();
        m_phase = Phase::Returning;
        m_scanner = nullptr;
        m_quiet.stop();
        typeSoon();
    }

    // Once the events already waiting have run (the window puts its focus
    // where its work starts).
    void typeSoon()
    {
        if (m_typeDue)
            return;
        m_typeDue = true;
        QTimer::singleShot(0, this, [this] {
            m_typeDue = false;
            typeLine();
        });
    }

    // The widget that is to take the line now, if any.
    QWidget* takesTheLine()
    {
        if (m_phase == Phase::Refused && (!boxInFront() || boxInFront() == m_scanner) && m_scanner && m_scanner->isVisible())
            cue(Cue::ScannerFront);
        if (m_phase == Phase::Scanning) {
            if (!m_scanner || !m_scanner->isVisible() || !m_scanner->isEnabled() || (boxInFront() && boxInFront() != m_scanner))
                return nullptr;
            // No window of the program has the keyboard: the keys wait for
            // it, however long, as they would at the keyboard.
            if (!QApplication::activeWindow())
                return nullptr;
            QWidget* focus = m_scanner->focusWidget();
            return focus && m_scanner->isAncestorOf(focus) ? focus : m_scanner.data();
        }
        if (m_phase != Phase::Returning)
            return nullptr;
        // The keys wait for the window the scan opened to have the
        // keyboard, however long it takes.
        QWidget* active = QApplication::activeWindow();
        if (!active || !active->isVisible())
            return nullptr;
        return active->focusWidget() ? active->focusWidget() : active;
    }

    // Types the line's first key into the widget that takes it, and leaves
    // the next to the event loop. A key may open a window that runs an event
    // loop of its own (F12's Scan Data, a question, the copies box): the keys
    // behind it are then typed from that loop into the window it opened, not
    // left waiting until the key's own delivery returns, which is when that
    // window has closed. A key that comes meanwhile joins the end of the line.
    void typeLine()
    {
        if (m_line.isEmpty()) {
            if (m_phase == Phase::Returning && takesTheLine())
                cue(Cue::LineTyped);
            return;
        }
        if (m_phase == Phase::Returning && m_line.first().startsScan) {
            cue(Cue::NextScan);
            return;
        }
        QWidget* to = takesTheLine();
        if (!to || stillTaking())
            return;
        const HeldKey k = m_line.takeFirst();
        if (m_phase == Phase::Scanning && !isModifier(k.key))
            m_lastTyped = k;
        typeSoon();
        m_replays.push_back(Replay{front(), front() == nullptr});
        type(to, k);
        m_replays.pop_back();
        typeSoon();
    }

    // The window in front: a box of its own, or the dialog standing inside
    // the main window, or none (the main window's own windows).
    static QWidget* front()
    {
        if (QWidget* box = boxInFront())
            return box;
        return dialogInsideMain();
    }

    // A key typed before is still being taken by the window in front now
    // (its handler waits for a box, or for a window that has since closed):
    // the next key waits for that handler to end, so it never runs inside
    // it. A window that key opened is another front, and takes the keys.
    bool stillTaking() const
    {
        QWidget* now = front();
        for (const Replay& r : m_replays)
            if (r.none ? now == nullptr : (r.window && r.window == now))
                return true;
        return false;
    }

    // As the window system hands a key over: Qt offers a press sent to a
    // widget to the shortcuts of its window first, then gives it to the widget.
    void type(QWidget* to, const HeldKey& k)
    {
        const HeldKey* before = m_again;
        const Qt::KeyboardModifiers down = QGuiApplication::keyboardModifiers();
        m_again = &k;
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        press.setTimestamp(k.stamp);
        m_againPress = &press;
        QApplication::sendEvent(to, &press);
        // The shortcut check takes the key's modifiers for the keyboard's;
        // the keys held down now are the ones the window system last told.
        if (QGuiApplication::keyboardModifiers() != down) {
            const HeldKey none{Qt::Key_unknown, down, {}, k.stamp, k.seen, false};
            m_again = &none;
            m_againPress = nullptr;
            qt_sendShortcutOverrideEvent(qApp, ulong(k.stamp), Qt::Key_unknown, down, QString(), false, 1);
        }
        m_again = before;
        m_againPress = nullptr;
    }

    // A key the focused control left to the controls holding it: it was
    // judged when it reached the control.
    static bool propagated(const QObject* watched)
    {
        const auto* w = qobject_cast<const QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        return w && focus && w != focus && w->isAncestorOf(focus);
    }

    // A key this catcher is typing itself goes on its way.
    bool typedAgain(const QKeyEvent* key) const
    {
        if (!m_again)
            return false;
        if (key == m_againPress)
            return true;
        return key->type() == QEvent::ShortcutOverride && key->key() == m_again->key &&
               key->modifiers() == m_again->modifiers && key->timestamp() == m_again->stamp;
    }

    void holdTheProgram()
    {
        if (!m_hold)
            if (const frmTaxCollector* main = frmTaxCollector::instance(); main && main->isVisible())
                m_hold = std::make_unique<HeldProgram>();
    }

    void stop()
    {
        m_hold.reset();
        m_phase = Phase::Idle;
        m_line.clear();
        m_quiet.stop();
        m_scanner = nullptr;
        m_lastTyped = {};
        m_star.reset();
        forgetTheCode();
    }

    Phase m_phase = Phase::Idle;
    // The keys held, in their order.
    QList<HeldKey> m_line;
    // The last key typed into Scan Data: once a code ends, the one that ended it.
    HeldKey m_lastTyped;
    // After a code: its closing "*" until the first key behind it has
    // decided whether the suffix came, and the scanner's last key so far.
    std::optional<HeldKey> m_codeEnd;
    std::optional<HeldKey> m_burst;
    bool m_nextScanBegun = false;
    // The "*" that began the scan in a number box, for Scan Data.
    std::optional<HeldKey> m_star;
    QPointer<QDialog> m_scanner;
    QTimer m_quiet;
    QElapsedTimer m_clock;
    // The key being typed again, and its press.
    const HeldKey* m_again = nullptr;
    const QKeyEvent* m_againPress = nullptr;
    // The next key of the line is due from the event loop.
    bool m_typeDue = false;
    // The keys typed whose delivery has not returned, innermost last, each
    // with the window that stood in front when it was typed.
    struct Replay {
        QPointer<QWidget> window;
        bool none = false;
    };
    std::vector<Replay> m_replays;
    // From the first key of a scan until Scan Data closes.
    std::unique_ptr<HeldProgram> m_hold;
    // A code watched where no scan is taken: its keys, the keys held down,
    // and the empty box its star was typed into.
    struct Watch {
        QList<HeldKey> keys;
        QSet<int> heldKeys;
        QPointer<QLineEdit> starIn;
        // Where its keys were going.
        QPointer<QWidget> to;
    };
    std::optional<Watch> m_watch;
    std::optional<Watch> m_starTyped;
    QTimer m_watchQuiet;
    // The last key of a code refused where it arrived, until its suffix passed.
    std::optional<HeldKey> m_refusedEnd;
};

// A box of its own standing in front (a message, a question, an input box)
// takes no scanned code: a scanner's keys typed into it would answer it (its
// Enter presses the default button, an input box takes the digits). A "*"
// sent to a box begins such a code; it and every key right behind it at the
// scanner's pace, the suffix included, are refused whole, and the box stays
// until the collector answers it.
class BoxScans : public QObject {
public:
    BoxScans() : QObject(qApp) { m_clock.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* box = boxInFront();
        if (!box || !isBox(box) || (windowOf(watched) != box && !sentInto(watched, box)) || isModifier(key->key()))
            return false;
        const HeldKey k{key->key(), key->modifiers(), key->text(), key->timestamp(), m_clock.elapsed(), false};
        if (m_refused && m_box == box && rightBehind(*m_refused, k)) {
            if (event->type() == QEvent::KeyPress)
                m_refused = k;
            key->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            m_refused.reset();
        if (!isStar(k))
            return false;
        if (event->type() == QEvent::KeyPress) {
            m_refused = k;
            m_box = box;
        }
        key->accept();
        return true;
    }

private:
    std::optional<HeldKey> m_refused;
    QPointer<QWidget> m_box;
    QElapsedTimer m_clock;
};

ScanKeys& scanKeys()
{
    static ScanKeys* keys = new ScanKeys;
    return *keys;
}

} // namespace

void openScanner() { scanKeys().star(); }

bool scanUnderWay() { return scanKeys().underWay() || scannerShowing(); }

void runScan(const std::function<void()>& run) { scanKeys().run(run); }

void refuseScansAtBoxes()
{
    static BoxScans* refusal = new BoxScans;
    installAppFilter(AppFilterPlace::ScannerKeys, refusal);
    // Seen before the refusal at boxes, so that keys it holds for a scan go nowhere else.
    installAppFilter(AppFilterPlace::ScannerKeys, &scanKeys());
}

void setScanWelcome(const std::function<ScanWelcome(const QWidget* form)>& welcome) { scanWelcome() = welcome; }

} // namespace shell
