#include "shell/ScanOpener.h"

#include "shell/AppFilters.h"
#include "shell/BoxKind.h"
#include "shell/ButtonKeys.h"
#include "shell/HandlerWait.h"
#include "shell/InsideMain.h"
#include "shell/KeyOrder.h"
#include "shell/ScanStar.h"
#include "shell/frmTaxCollector.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <deque>
#include <map>
#include <memory>

// Qt's own way of offering a key to the shortcuts before it is sent; here
// only to tell the program which modifiers the keyboard holds.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace shell {

namespace {

const QLatin1String kScannerName("frmScanData");
// The turns of the event loop a key's effect is given before the next key
// goes: what it posted, and what that posted in turn.
constexpr int kTurnsAfterAKey = 2;
const QString kScanTitle = QStringLiteral("Scan Data");
// Scan Data's own words for a code it cannot read.
const QString kInvalidScan = QStringLiteral("Invalid Scan - Please Retry");

std::function<ScanWelcome(const QWidget*)>& scanWelcome()
{
    static std::function<ScanWelcome(const QWidget*)> welcome;
    return welcome;
}

QList<CodeShape>& codeShapes()
{
    static QList<CodeShape> shapes;
    return shapes;
}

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

// A box in front of the program: the modal window of its own that has the
// keyboard, or a box standing inside the main window.
QWidget* boxInFront()
{
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible() && w->objectName() != kScannerName)
        return w;
    QDialog* inside = dialogInsideMain();
    return inside && inside->isVisible() && inside->objectName() != kScannerName ? inside : nullptr;
}

// The window in front, as the token of the order of keys: a box, the dialog
// standing inside the main window, or none (the main window's own windows).
const void* frontToken()
{
    if (QWidget* box = boxInFront())
        return box;
    if (QDialog* inside = dialogInsideMain())
        return inside;
    return QApplication::activeModalWidget();
}

// A key the focused control left to the controls holding it: it was judged
// when it reached the control.
bool propagated(const QObject* watched)
{
    const auto* w = qobject_cast<const QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    return w && focus && w != focus && w->isAncestorOf(focus);
}


// The widget a key sent to `o` goes to: a window hands it to its focused widget.
QWidget* receiverOf(QObject* o)
{
    if (auto* handle = qobject_cast<QWindow*>(o))
        o = handle->focusObject();
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w : QApplication::focusWidget();
}

// The one owner of the order of keys: every key the window system hands the
// program passes here first; the decisions are KeyOrder's, and this part
// tells it what stands and carries out what it says. It also runs the scan
// from the key that begins it until the window the scan opened stands.
class KeyOwner : public QObject {
public:
    KeyOwner() : QObject(qApp)
    {
        m_clock.start();
        m_wake.setSingleShot(true);
        connect(&m_wake, &QTimer::timeout, this, [this] { pump(); });
        m_pumpTimer.setSingleShot(true);
        connect(&m_pumpTimer, &QTimer::timeout, this, [this] { pump(); });
        m_settleTimer.setSingleShot(true);
        connect(&m_settleTimer, &QTimer::timeout, this, [this] { settleTurn(); });
    }

    // A "*" in an empty number box: the scanner window opens, and the keys
    // behind the star go to it.
    void star()
    {
        if ((m_scan != Scan::Idle && m_scan != Scan::Settling) || scannerShowing())
            return;
        begin(Scan::Opening);
        m_starFirst = true;
        m_begunByStar = true;
        QTimer::singleShot(0, this, [this] { openScanner(); });
    }

    void setShapes(const QList<CodeShape>& shapes) { m_order.setShapes(shapes); }

    // A new main window begins with nothing held, whatever the one before left.
    void reset()
    {
        m_order.reset();
        m_wake.stop();
        m_pumpTimer.stop();
        m_settleTimer.stop();
        m_runningEffects = false;
        m_scan = Scan::Idle;
        m_running = false;
        m_starFirst = m_begunByStar = false;
        m_codeForScanner.clear();
        m_sentTo.clear();
        m_hold.reset();
        m_scanner = nullptr;
        m_starIn = nullptr;
        m_lastKey = {};
        m_last = {};
        m_overrides.clear();
        resetInputs();
    }

    void run(const std::function<void()>& run)
    {
        if (scannerShowing())
            return;
        if (m_scan == Scan::Idle || m_scan == Scan::Settling)
            begin(Scan::Opening);
        else if (m_scan != Scan::Opening)
            return;
        m_running = true;
        run();
        m_running = false;
        // Scan Data did not open, or closed: the keys behind the scan wait
        // for a window of the program to have the keyboard.
        m_hold.reset();
        settle();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->objectName() == kScannerName) {
                scannerShown(dialog);
            } else if (dialog && isMessageBox(dialog) && scannerShowing()) {
                // Scan Data refused the code it was typed: the scanner's
                // suffix behind it answers nothing.
                m_order.codeEnded(m_lastKey);
            } else if (watched->isWidgetType() && (static_cast<QWidget*>(watched)->isWindow() || dialog)) {
                // The window or box a key raised stands: once it has put
                // itself in order, the keys behind go to it.
                settleSoon();
            }
            return false;
        case QEvent::Hide:
        case QEvent::WindowActivate:
        case QEvent::EnabledChange:
            // A box has gone, a window has the keyboard, Scan Data takes keys again.
            if (m_order.holding() || m_codeForScanner.size())
                pumpSoon();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return inputArrives(watched, event);
        case QEvent::MouseMove:
            return dragOfAHeldPress(watched, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            break;
        default:
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (key == m_replaying || propagated(watched) || replayOverride(key))
            return false;
        return arrive(key, receiverOf(watched));
    }

private:
    enum class Scan {
        Idle,      // no scan: keys go by the order alone
        Opening,   // from the key that begins a scan until Scan Data shows: keys wait
        Scanning,  // Scan Data stands: keys go to it
        HandingOver, // Scan Data closed on a code and its window opens: keys wait, but for a box raised
        Settling,  // done: keys wait for a window of the program to have the keyboard
    };

    KeyScreen screen(const QWidget* to = QApplication::focusWidget()) const
    {
        KeyScreen s;
        s.front = frontToken();
        const bool box = boxInFront() != nullptr;
        switch (m_scan) {
        case Scan::Idle: s.open = true; break;
        case Scan::Opening: s.open = false; break;
        case Scan::Scanning: {
            QDialog* scanner = m_scanner;
            s.open = box || (scanner && scanner->isVisible() && scanner->isEnabled() && m_codeForScanner.isEmpty());
            break;
        }
        case Scan::HandingOver: s.open = box; break;
        case Scan::Settling: {
            const QWidget* active = QApplication::activeWindow();
            s.open = active && active->isVisible();
            break;
        }
        }
        const QLineEdit* edit = scanBoxOf(const_cast<QWidget*>(to));
        s.emptyBoxHasFocus = edit && !edit->isReadOnly() && edit->text().trimmed().isEmpty();
        return s;
    }

    bool arrive(QKeyEvent* key, QWidget* to)
    {
        const QEvent::Type type = key->type();
        bool taken = false;
        if (m_last.event == key && m_last.type == type && m_last.key == key->key() && m_last.stamp == key->timestamp()) {
            // The same event handed on from the window to its focused widget.
            taken = m_last.taken;
        } else if (type == QEvent::KeyRelease) {
            OrderedKey up{key->key(), key->modifiers(), key->text(), key->timestamp(), m_clock.elapsed(), ++m_keys,
                          key->isAutoRepeat(), true};
            taken = m_order.release(up) == KeyOrder::Arrival::Taken;
            if (taken)
                m_sentTo[up.id] = Sent{to, to && to == QApplication::focusWidget()};
        } else if (const auto judged = type != QEvent::KeyRelease ? overrideOf(key) : m_overrides.end(); judged != m_overrides.end()) {
            // The press whose shortcut check was judged (or that check made
            // again for it): the same judgement, also when a box its
            // shortcut raised came and went between them.
            taken = judged->taken;
            if (type == QEvent::KeyPress)
                m_overrides.erase(judged);
        } else {
            const OrderedKey k{key->key(), key->modifiers(), key->text(), key->timestamp(), m_clock.elapsed(), ++m_keys,
                               key->isAutoRepeat()};
            const KeyScreen s = screen(to);
            taken = m_order.press(k, s) == KeyOrder::Arrival::Taken;
            if (taken) {
                m_sentTo[k.id] = Sent{to, to && to == QApplication::focusWidget()};
                if (m_sentTo.size() > 512)
                    m_sentTo.erase(m_sentTo.begin());
            }
            if (!taken && KeyOrder::isStar(k) && s.emptyBoxHasFocus)
                m_starIn = qobject_cast<QLineEdit*>(to);
            if (!taken && closesUnderABox(k))
                taken = true;
            if (!taken && !KeyOrder::isModifier(k))
                m_lastKey = k;
            if (type == QEvent::ShortcutOverride) {
                m_overrides.push_back(Judged{key, type, key->key(), key->timestamp(), key->text(), taken});
                if (m_overrides.size() > 16)
                    m_overrides.pop_front();
            }
        }
        m_last = Judged{key, type, key->key(), key->timestamp(), key->text(), taken};
        // A press's shortcut check comes right before the press itself:
        // what is held goes from the press, never between the two.
        if (taken && type != QEvent::ShortcutOverride)
            runDueEffects();
        if (!taken) {
            if (type != QEvent::KeyRelease && m_order.effectsDue())
                settleSoon();
            return false;
        }
        key->accept();
        pumpSoon();
        return true;
    }

    // Once the events already waiting have run (a window puts its focus where
    // its work starts), the next thing the order says is done; one key a
    // turn, so each has had its effect before the next goes.
    // Timers, never posted calls: a wait that began while posted events ran
    // (a box a key's look-up raised) still turns them.
    void pumpSoon()
    {
        if (!m_pumpTimer.isActive())
            m_pumpTimer.start(0);
    }

    // A key went on: what it began later (a look-up once its box is left, a
    // window put in order once it shows) runs before the next key goes.
    void settleSoon()
    {
        if (m_settleTimer.isActive())
            return;
        m_settleTurns = kTurnsAfterAKey;
        m_settleTimer.start(0);
    }

    void settleTurn()
    {
        if (--m_settleTurns > 0) {
            m_settleTimer.start(0);
            return;
        }
        m_order.effectsDone();
        pump();
    }

    // A key is held: what the keys gone on before it began later runs now
    // (their look-ups, the boxes those raise), and then what waits goes, in
    // order, each once the one before has had its effect; to a box raised
    // meanwhile from inside its own wait.
    void runDueEffects()
    {
        // Held inside a wait that began while they ran (a box the key before
        // raised): the wait's own loop runs them, and the keys go from there.
        if (m_runningEffects) {
            settleSoon();
            return;
        }
        for (size_t guard = 0; guard < 4096; ++guard) {
            if (m_order.effectsDue()) {
                m_runningEffects = true;
                // The calls a key left for later (a look-up once its box is
                // left); never a deferred delete, which would take a window
                // from under the event that is being delivered.
                for (int turn = 0; turn <= kTurnsAfterAKey; ++turn)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                m_runningEffects = false;
                m_order.effectsDone();
            }
            if (!pumpOne())
                break;
        }
    }

    void pump()
    {
        if (pumpOne())
            settleSoon();
    }

    // The next thing the order says, if any: whether something was done.
    bool pumpOne()
    {
        if (m_scan == Scan::Settling && screen().open)
            m_scan = Scan::Idle;
        // A code held for Scan Data while a box stood over it.
        if (!m_codeForScanner.isEmpty() && m_scan == Scan::Scanning && !boxInFront() && m_scanner &&
            m_scanner->isVisible() && m_scanner->isEnabled()) {
            const QList<OrderedKey> code = std::exchange(m_codeForScanner, {});
            typeIntoScanner(code);
            pumpSoon();
            return false;
        }
        const std::optional<KeyAct> act = m_order.next(m_clock.elapsed(), screen());
        if (!act) {
            if (const qint64 at = m_order.wakeAt(); at >= 0)
                m_wake.start(int(std::max<qint64>(1, at - m_clock.elapsed())));
            return false;
        }
        // Begun before the key goes: should its press wait in a box or a
        // window of its own, the keys behind it go there once it stands.
        settleSoon();
        if (act->what == KeyAct::What::Code || act->what == KeyAct::What::Misread)
            code(*act);
        else if (act->what == KeyAct::What::Input)
            deliverInput(act->input);
        else
            deliver(act->key);
        return true;
    }

    void deliver(const OrderedKey& k)
    {
        if (!k.release && closesUnderABox(k))
            return;
        // What stands now: the focus, where the key was typed into the
        // focus; else (a window shown but never activated, a key the program
        // sent a widget itself) where it was sent, while that still stands.
        const auto it = m_sentTo.find(k.id);
        const Sent sent = it != m_sentTo.end() ? it->second : Sent{};
        QWidget* to = QApplication::focusWidget();
        if (sent.to && !sent.toFocus)
            to = sent.to;
        else if (!to)
            to = sent.to && sent.to->isVisible() ? sent.to.data() : QApplication::activeWindow();
        m_sentTo.erase(k.id);
        if (!to)
            return;
        m_order.deliveryBegins(frontToken());
        if (!k.release)
            m_lastKey = k;
        type(to, k);
        m_order.deliveryEnds();
    }

    // A key that the box in front cannot take but that closes the window
    // under it (Ctrl+F4, or that window's Exit or Cancel letter) closes that
    // window; the box stays, and its answer then counts as closed. So does
    // an access key that a window of its own raised by another window's
    // press (a refund window, the company window) does not carry: it is that
    // other window's Exit. Such a window takes Ctrl+F4 itself.
    bool closesUnderABox(const OrderedKey& k)
    {
        QWidget* box = boxInFront();
        if (!box)
            return false;
        QWidget* under = isMessageBox(box) ? underTheBox(box) : windowUnderModal(qobject_cast<QDialog*>(box));
        if (!under)
            return false;
        const bool ctrlF4 = k.key == Qt::Key_F4 && (k.modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
        const bool altLetter = (k.modifiers & ~Qt::KeypadModifier) == Qt::AltModifier && k.key >= Qt::Key_A && k.key <= Qt::Key_Z;
        if (!(ctrlF4 && isMessageBox(box)) && !altLetter)
            return false;
        if (altLetter) {
            const QKeySequence letter(Qt::ALT | Qt::Key(k.key));
            if (carries(box, letter) || !closesByLetter(under, letter))
                return false;
        }
        frmTaxCollector::closeChild(under);
        return true;
    }

    // A control of the window in front answers the letter: a button, or a
    // caption or frame that names a control by it.
    static bool carries(const QWidget* front, const QKeySequence& letter)
    {
        for (const QAbstractButton* b : front->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->shortcut() == letter)
                return true;
        for (const QLabel* l : front->findChildren<QLabel*>())
            if (l->isVisible() && l->buddy() && QKeySequence::mnemonic(l->text()) == letter)
                return true;
        for (const QGroupBox* g : front->findChildren<QGroupBox*>())
            if (g->isVisible() && QKeySequence::mnemonic(g->title()) == letter)
                return true;
        return false;
    }

    // The window a box stands over: the dialog under it inside the main
    // window (Scan Data), the window of its own it was raised over (Restore),
    // else the active child window.
    static QWidget* underTheBox(QWidget* box)
    {
        const QList<QDialog*> inside = dialogsInsideMain();
        if (const qsizetype at = inside.indexOf(qobject_cast<QDialog*>(box)); at >= 0) {
            for (qsizetype i = at - 1; i >= 0; --i)
                if (!isMessageBox(inside[i]))
                    return inside[i];
        } else if (QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
                   owner && owner->isVisible() && !isMessageBox(owner) && !qobject_cast<frmTaxCollector*>(owner)) {
            return owner;
        }
        const frmTaxCollector* main = frmTaxCollector::instance();
        const QMdiSubWindow* sub = main ? main->mdiArea()->activeSubWindow() : nullptr;
        return sub ? sub->widget() : nullptr;
    }

    static bool closesByLetter(const QWidget* form, const QKeySequence& letter)
    {
        if (const QPushButton* cancel = cancelButtonOf(form); cancel && cancel->shortcut() == letter)
            return true;
        for (const QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            if (b->shortcut() != letter)
                continue;
            // "Exit", "Cancel", "Cancel / Exit".
            const QStringList words = QString(b->text()).remove(u'&').toUpper().split(u' ', Qt::SkipEmptyParts);
            if (words.contains(QLatin1String("EXIT")) || words.contains(QLatin1String("CANCEL")))
                return true;
        }
        return false;
    }

    // ---- Clicks in the order of keys ----
    // A click (a mouse button going down or coming up, a double-click, a turn
    // of the wheel) is caught as the window system hands it to a window of
    // the program, before the toolkit moves the focus by it, and takes its
    // place in the one order: held behind a key still to go (a "*" being
    // judged among them), it is sent again at its turn, to the widget it was
    // made on while that still stands where it was clicked; else it is
    // dropped, and so is the button's coming up. A scan's hold turns clicks
    // away by itself; a click that would come out of the order during one is
    // dropped too.

    struct HeldInput {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
        // Not a button coming up: the widget under it and the point in it.
        QPointer<QWidget> target;
        QPointF inTarget;
        bool release = false;
    };

    static QWidget* widgetOf(const QWindow* window)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }

    bool inputArrives(QObject* watched, QEvent* event)
    {
        if (!watched->isWindowType() || event == m_replayingInput || !event->spontaneous())
            return false;
        if (m_hold || m_scan == Scan::Opening || m_scan == Scan::Scanning || m_scan == Scan::HandingOver)
            return false;
        auto* window = static_cast<QWindow*>(watched);
        const bool release = event->type() == QEvent::MouseButtonRelease;
        const quint64 id = ++m_inputs;
        if (m_order.input(OrderedInput{id, release}, screen()) == KeyOrder::Arrival::Pass) {
            settleSoon();
            return false;
        }
        HeldInput held;
        held.window = window;
        held.event.reset(event->clone());
        held.release = release;
        if (!release) {
            const QPointF at = static_cast<QSinglePointEvent*>(event)->position();
            QWidget* top = widgetOf(window);
            QWidget* target = top ? top->childAt(at.toPoint()) : nullptr;
            held.target = target ? target : top;
            held.inTarget = held.target ? held.target->mapFrom(top, at) : at;
            if (event->type() != QEvent::Wheel)
                ++m_pressesHeld;
        }
        m_heldInputs.emplace(id, std::move(held));
        event->accept();
        pumpSoon();
        return true;
    }

    // The mouse dragged with a press still held: the press will come at its
    // turn, without its drag.
    bool dragOfAHeldPress(QObject* watched, QEvent* event) const
    {
        return m_pressesHeld > 0 && watched->isWindowType() && event->spontaneous() &&
               static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    }

    void deliverInput(quint64 id)
    {
        const auto it = m_heldInputs.find(id);
        if (it == m_heldInputs.end())
            return;
        HeldInput held = std::move(it->second);
        m_heldInputs.erase(it);
        const QEvent::Type type = held.event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (press)
            --m_pressesHeld;
        if (type == QEvent::Wheel) {
            turnWheelAgain(held);
            return;
        }
        QWindow* window = held.window;
        QEvent* event = held.event.get();
        std::unique_ptr<QEvent> moved;
        if (held.release) {
            if (std::exchange(m_pressDropped, false) || !window || !window->isVisible())
                return;
        } else {
            moved = aimedAgain(held, window);
            if (moved)
                event = moved.get();
            if (press)
                m_pressDropped = !window;
            if (!window)
                return;
        }
        QEvent* const before = m_replayingInput;
        m_replayingInput = event;
        m_order.deliveryBegins(frontToken());
        QCoreApplication::sendEvent(window, event);
        m_order.deliveryEnds();
        m_replayingInput = before;
    }

    // Where a held click goes now: the window of the widget it was made on,
    // while that widget stands at the point clicked (nothing raised since
    // covers it), and no scan holds the program; `window` is null else. The
    // event aimed at where that point is now, when it has moved.
    std::unique_ptr<QEvent> aimedAgain(const HeldInput& held, QWindow*& window) const
    {
        const QWindow* const clicked = window;
        window = nullptr;
        QWidget* target = held.target;
        if (m_hold || !target || !target->isVisible())
            return nullptr;
        QWidget* top = target->window();
        QWindow* handle = top->windowHandle();
        if (!handle || !handle->isVisible())
            return nullptr;
        const QPointF at = target->mapTo(top, held.inTarget);
        const QWidget* now = top->childAt(at.toPoint());
        if (now && now != target && !target->isAncestorOf(now))
            return nullptr;
        if (!now && target != top)
            return nullptr;
        window = handle;
        const auto* was = static_cast<const QSinglePointEvent*>(held.event.get());
        if (handle == clicked && was->position() == at)
            return nullptr;
        const QPointF global = top->mapToGlobal(at);
        const auto* mouse = static_cast<const QMouseEvent*>(was);
        auto aimed = std::make_unique<QMouseEvent>(mouse->type(), at, at, global, mouse->button(), mouse->buttons(),
                                                   mouse->modifiers(), mouse->pointingDevice());
        aimed->setTimestamp(was->timestamp());
        return aimed;
    }

    // A wheel turn sent again: the toolkit gives the focus by a turn (to a
    // control that takes it so) and hands the turn on to the controls that
    // hold the one under it only for a turn the window system sent; both are
    // done here as it does them.
    void turnWheelAgain(const HeldInput& held)
    {
        QWindow* window = held.window;
        aimedAgain(held, window);
        QPointer<QWidget> under = held.target;
        if (!window || !under)
            return;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && under->window() != popup)
            return;
        const auto* was = static_cast<const QWheelEvent*>(held.event.get());
        const QPointF global = under->mapToGlobal(held.inTarget);
        for (QWidget* w = under; w; w = w->parentWidget()) {
            const QWidget* proxy = w->focusProxy() ? w->focusProxy() : w;
            if (w->isEnabled() && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus &&
                (proxy->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
            if (w->isWindow())
                break;
        }
        m_order.deliveryBegins(frontToken());
        for (QPointer<QWidget> w = under; w; w = w->parentWidget()) {
            QWheelEvent turn(w->mapFromGlobal(global), global, was->pixelDelta(), was->angleDelta(), was->buttons(),
                             was->modifiers(), was->phase(), was->inverted(), was->source(), was->pointingDevice());
            turn.setTimestamp(was->timestamp());
            if ((QCoreApplication::sendEvent(w, &turn) && turn.isAccepted()) || !w || w->isWindow() ||
                w->testAttribute(Qt::WA_NoMousePropagation))
                break;
        }
        m_order.deliveryEnds();
    }

    void resetInputs()
    {
        m_heldInputs.clear();
        m_pressesHeld = 0;
        m_pressDropped = false;
    }

    std::map<quint64, HeldInput> m_heldInputs;
    quint64 m_inputs = 0;
    int m_pressesHeld = 0;
    // The press held last was dropped: its button's coming up goes with it.
    bool m_pressDropped = false;
    QEvent* m_replayingInput = nullptr;

    // A code known by its shape.
    void code(const KeyAct& act)
    {
        // A star that stayed as text where no scanner opened comes out again.
        if (act.starTyped && !m_begunByStar && m_starIn &&
            m_starIn->text() == QLatin1String("*")) {
            m_starIn->clear();
            m_starIn->setModified(false);
        }
        QList<OrderedKey> keys = act.code;
        // Keys a scanner typed right behind a code's closing "*" have no star
        // of their own: Scan Data would read them as a code typed by hand, so
        // they never go there. They are refused in its words, or answer
        // nothing under the box the code before them raised.
        const bool behindACode = act.what == KeyAct::What::Misread && !act.code.isEmpty() && !KeyOrder::isStar(act.code.first());
        if (m_scan != Scan::Idle) {
            if (act.starTyped && m_begunByStar)
                keys.removeFirst();   // its star opened the scan and goes first
            if (m_scan == Scan::Scanning && boxInFront()) {
                // Scan Data takes it once the box over it has been answered;
                // keys behind the code that box refused answer nothing.
                if (isMessageBox(boxInFront()) && m_codeForScanner.isEmpty() && !behindACode)
                    m_codeForScanner = act.code;
                return;
            }
            if (m_scan == Scan::Scanning && behindACode) {
                refuse(act.code);
                return;
            }
            if (m_scan == Scan::Opening || m_scan == Scan::Scanning) {
                m_codeForScanner = keys;
                if (m_scan == Scan::Scanning)
                    pumpSoon();
                return;
            }
            // A box raised while the scanned window opens takes no code.
            return;
        }
        // A code under a box answers nothing: the box stays until the collector answers it.
        if (QWidget* box = boxInFront(); box && isMessageBox(box))
            return;
        // Scan Data in front, as a window of its own: it reads the code itself.
        if (QDialog* scanner = scannerShowing(); scanner && !behindACode) {
            typeInto(scanner, act.code);
            return;
        }
        // A misread is no code any window takes, wherever it arrived.
        if (act.what == KeyAct::What::Misread) {
            refuse(act.code);
            return;
        }
        QWidget* form = formInFront();
        const ScanWelcome how = form && scanWelcome() ? scanWelcome()(form) : ScanWelcome::Refuses;
        if (how == ScanWelcome::Takes) {
            begin(Scan::Opening);
            m_codeForScanner = act.code;
            QTimer::singleShot(0, this, [this] { openScanner(); });
            return;
        }
        ui::msg(how == ScanWelcome::Busy
                    ? QStringLiteral("Scan Not Taken - Finish Or Clear The Bill On The Screen Before Scanning Another")
                    : QStringLiteral("Scan Not Taken - This Window Does Not Take Scanned Data"),
                ui::Buttons::Ok, ui::Icon::Warning, kScanTitle);
    }

    // A scan that is no code, refused in Scan Data's words. Over Scan Data
    // the box answers for it as Scan Data's own refusal would: the suffix
    // behind the scan's last key presses nothing there.
    void refuse(const QList<OrderedKey>& keys)
    {
        if (!keys.isEmpty() && scannerShowing())
            m_lastKey = keys.last();
        ui::msg(kInvalidScan, ui::Buttons::Ok, ui::Icon::Critical, kScanTitle);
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

    // The scan is over: the keys behind it wait for a window of the program
    // to have the keyboard.
    void settle()
    {
        m_scan = Scan::Settling;
        m_starFirst = false;
        m_begunByStar = false;
        m_codeForScanner.clear();
        pumpSoon();
    }

    void begin(Scan phase)
    {
        m_scan = phase;
        // From the key that begins a scan, the program is modal to it.
        if (!m_hold)
            if (const frmTaxCollector* main = frmTaxCollector::instance(); main && main->isVisible())
                m_hold = std::make_unique<HeldProgram>();
    }

    void openScanner()
    {
        if (m_scan != Scan::Opening)
            return;
        if (frmTaxCollector* main = frmTaxCollector::instance(); main && !scannerShowing())
            main->chooseMenuItem(QStringLiteral("mnuScanData"));
        // The item ran no scanner window (or none through this owner).
        if (m_scan == Scan::Opening && !m_running) {
            m_hold.reset();
            settle();
        }
    }

    void scannerShown(QDialog* scanner)
    {
        if (m_scan != Scan::Opening)
            return;
        m_scan = Scan::Scanning;
        m_scanner = scanner;
        connect(scanner, &QDialog::finished, this, [this, scanner](int result) {
            disconnect(scanner, &QDialog::finished, this, nullptr);
            // The key that ended the code, and the suffix behind it, press
            // nothing in the window the scan opens.
            if (result == QDialog::Accepted)
                m_order.codeEnded(m_lastKey);
            m_hold.reset();
            m_scanner = nullptr;
            m_codeForScanner.clear();
            if (m_scan == Scan::Scanning)
                m_scan = Scan::HandingOver;
        });
        // Scan Data reads the code between its stars, the first of which the
        // number box took.
        if (m_starFirst) {
            m_starFirst = false;
            m_codeForScanner.prepend(OrderedKey{Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"), 0, m_clock.elapsed()});
        }
        pumpSoon();
    }

    void typeIntoScanner(const QList<OrderedKey>& code)
    {
        if (m_scanner)
            typeInto(m_scanner, code);
    }

    void typeInto(QDialog* window, const QList<OrderedKey>& code)
    {
        // A code scanned while a button of Scan Data has the focus goes to its scan box.
        if (auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtScanData")); box && box->isEnabled() && !box->hasFocus())
            box->setFocus(Qt::OtherFocusReason);
        const QPointer<QDialog> scanner = window;
        for (const OrderedKey& k : code) {
            if (!scanner || !scanner->isVisible() || scanner->result() == QDialog::Accepted)
                return;
            m_lastKey = k;
            QWidget* focus = scanner->focusWidget();
            type(focus && scanner->isAncestorOf(focus) ? focus : scanner.data(), k);
        }
    }

    // As the window system hands a key over: Qt offers a press sent to a
    // widget to the shortcuts of its window first, then gives it to the widget.
    void type(QWidget* to, const OrderedKey& k)
    {
        const Qt::KeyboardModifiers down = QGuiApplication::keyboardModifiers();
        QKeyEvent press(k.release ? QEvent::KeyRelease : QEvent::KeyPress, k.key, k.modifiers, k.text, k.autoRepeat);
        press.setTimestamp(k.stamp);
        QKeyEvent* const before = m_replaying;
        const OrderedKey* const beforeKey = m_replayKey;
        m_replaying = &press;
        m_replayKey = &k;
        QApplication::sendEvent(to, &press);
        // The shortcut check takes the key's modifiers for the keyboard's;
        // the keys held down now are the ones the window system last told.
        if (QGuiApplication::keyboardModifiers() != down) {
            const OrderedKey none{Qt::Key_unknown, down, {}, k.stamp, k.seen};
            m_replayKey = &none;
            qt_sendShortcutOverrideEvent(qApp, ulong(k.stamp), Qt::Key_unknown, down, QString(), false, 1);
        }
        m_replaying = before;
        m_replayKey = beforeKey;
    }

    // The shortcut check Qt makes for a key this owner is typing itself.
    bool replayOverride(const QKeyEvent* key) const
    {
        return m_replayKey && key->type() == QEvent::ShortcutOverride && key->key() == m_replayKey->key &&
               key->modifiers() == m_replayKey->modifiers && key->timestamp() == m_replayKey->stamp;
    }

    // A key event judged: the same event is judged once however many
    // receivers it passes, and a press once with its shortcut check.
    struct Judged {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 stamp = 0;
        QString text;
        bool taken = false;
    };

    KeyOrder m_order{codeShapes()};
    QElapsedTimer m_clock;
    QTimer m_wake;
    QTimer m_pumpTimer, m_settleTimer;
    int m_settleTurns = 0;
    bool m_runningEffects = false;
    Judged m_last;
    std::deque<Judged> m_overrides;

    std::deque<Judged>::iterator overrideOf(const QKeyEvent* key)
    {
        return std::find_if(m_overrides.begin(), m_overrides.end(), [key](const Judged& j) {
            return j.key == key->key() && j.stamp == key->timestamp() && j.text == key->text();
        });
    }
    quint64 m_keys = 0;
    // Where each key held was sent.
    struct Sent {
        QPointer<QWidget> to;
        bool toFocus = false;
    };
    std::map<quint64, Sent> m_sentTo;
    QKeyEvent* m_replaying = nullptr;
    const OrderedKey* m_replayKey = nullptr;

    Scan m_scan = Scan::Idle;
    bool m_running = false;
    // The scan began with a "*" the number box took: Scan Data gets it first.
    bool m_starFirst = false;
    bool m_begunByStar = false;
    QPointer<QLineEdit> m_starIn;
    // The last key that went anywhere: once Scan Data ends a code, the one that ended it.
    OrderedKey m_lastKey;
    QPointer<QDialog> m_scanner;
    // A code (or a star) Scan Data is to take once it stands with no box over it.
    QList<OrderedKey> m_codeForScanner;
    // From the first key of a scan until Scan Data closes.
    std::unique_ptr<HeldProgram> m_hold;

};

KeyOwner& keyOwner()
{
    static KeyOwner* owner = new KeyOwner;
    return *owner;
}

} // namespace

void openScanner() { keyOwner().star(); }

void runScan(const std::function<void()>& run) { keyOwner().run(run); }

void installKeyOrder()
{
    keyOwner().reset();
    installAppFilter(AppFilterPlace::ScannerKeys, &keyOwner());
}

void resetKeyOrder()
{
    keyOwner().reset();
    removeAppFilter(&keyOwner());
}

void setScanWelcome(const std::function<ScanWelcome(const QWidget* form)>& welcome) { scanWelcome() = welcome; }

void setCodeShapes(const QList<CodeShape>& shapes)
{
    codeShapes() = shapes;
    keyOwner().setShapes(shapes);
}

} // namespace shell
