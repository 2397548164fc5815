#include "shell/ButtonKeys.h"

#include "shell/AppFilters.h"
#include "shell/HandlerWait.h"
#include "shell/InsideMain.h"
#include "shell/KeyOrder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QWindow>
#include <map>

namespace shell {

namespace {

// Shorter than any keyboard's delay before a held key starts repeating.
constexpr quint64 kRepeatDelayMs = 30;

// The presses by a key that are due or run, by button: a button's presses
// run one after another, never one inside another's handler.
struct DuePresses {
    QPointer<QAbstractButton> button;
    int presses = 0;
    bool takeFocus = false;
    bool shownAtKey = false;
    bool running = false;
};
std::map<const QAbstractButton*, DuePresses>& duePresses()
{
    static std::map<const QAbstractButton*, DuePresses> buttons;
    return buttons;
}

void runDuePresses(const QAbstractButton* key)
{
    auto it = duePresses().find(key);
    if (it == duePresses().end())
        return;
    it->second.running = true;
    while (it->second.presses > 0 && it->second.button) {
        --it->second.presses;
        QAbstractButton* button = it->second.button;
        // Closed or turned off meanwhile (by a key typed behind): no press.
        if ((it->second.shownAtKey && !button->isVisible()) || !button->isEnabled())
            continue;
        if (it->second.takeFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        // The press names its window as the one whose handler runs: a box it
        // asks holds that window.
        const HandlerOf handler(button);
        button->click();
    }
    duePresses().erase(key);
}

// The buttons a window named for Enter and Esc, kept under the window.
class FormButtons : public QObject {
public:
    FormButtons(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton)
        : QObject(form), defaultButton(defaultButton), cancelButton(cancelButton)
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("shellFormButtons"); }
    // Those of the window, or null.
    static FormButtons* of(const QObject* form)
    {
        return static_cast<FormButtons*>(form->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }
    QPointer<QPushButton> defaultButton, cancelButton;
};

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A modifier alone presses nothing: the order of keys names them.
bool isModifier(int key) { return KeyOrder::isModifier(key); }

// A key that moves about rather than presses: held, it keeps moving.
bool moves(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: return false;
    }
}

// A control where a held key types its character again and again.
bool takesTyping(const QObject* o)
{
    if (auto* e = qobject_cast<const QLineEdit*>(o))
        return !e->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(o))
        return !t->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o))
        return !p->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(o))
        return c->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(o) != nullptr;
}

// Whether a repeat of the key would press, tick or answer something there:
// Enter and Esc anywhere, an access key, and any key but a moving one
// outside a box that takes typing (a letter answers a message box).
bool repeatActs(const QKeyEvent* key, const QObject* receiver)
{
    if (isEnter(key) || key->key() == Qt::Key_Escape || (key->modifiers() & Qt::AltModifier))
        return true;
    return !moves(key->key()) && !takesTyping(receiver);
}

// Where a key event lands: the child window, or the window or box.
QObject* placeOf(QObject* receiver)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w)
        return receiver;
    // A dialog standing inside the main window (Scan Data, a box over it) is a place of its own.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p) || p->isWindow() || p->objectName() == QLatin1String("insideMainFrame"))
            return p;
    }
    return w;
}

// A menu or a list dropped from a box belongs to the place it came from.
bool inPopup(QObject* receiver)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    return w && w->window()->windowType() == Qt::Popup;
}

bool isAncestor(const QObject* older, const QObject* younger)
{
    for (const QObject* o = younger ? younger->parent() : nullptr; o; o = o->parent())
        if (o == older)
            return true;
    return false;
}

// Enter or Esc handed up to a window that named its buttons for them.
bool formButton(QObject* watched, QKeyEvent* key)
{
    FormButtons* buttons = FormButtons::of(watched);
    if (!buttons || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    const bool escape = key->key() == Qt::Key_Escape;
    QPushButton* press = isEnter(key) ? buttons->defaultButton : escape ? buttons->cancelButton : nullptr;
    if (!press || !press->isEnabled()) {
        // Esc closes nothing the window did not name (a dialog would reject).
        if (escape)
            key->accept();
        return escape;
    }
    key->accept();
    pressByKey(press);
    return true;
}

// The dialog a control stands in, on its own or inside the main window.
const QDialog* dialogOf(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* dialog = qobject_cast<const QDialog*>(w))
            return dialog;
    return nullptr;
}

// A dialog's own default button, which it would press on Enter in a box.
QPushButton* dialogDefault(QObject* watched, const QKeyEvent* key)
{
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !isEnter(key) || (key->modifiers() & ~Qt::KeypadModifier))
        return nullptr;
    if (QPushButton* b = defaultInsideMain(dialog); b && b->isVisible())
        return b;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && dialogOf(b) == dialog)
            return b;
    return nullptr;
}

// A message box answered by a button's letter typed alone: Qt's own box
// would press it a moment later, when the keys typed behind it have already
// gone to the box.
QAbstractButton* boxLetter(QObject* watched, const QKeyEvent* key)
{
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) || key->text().isEmpty())
        return nullptr;
    const int letter = key->key() & ~Qt::KeyboardModifierMask;
    for (QAbstractButton* b : box->buttons())
        if (!b->shortcut().isEmpty() && b->shortcut()[0].key() == letter && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

KeyPresses* g_keyPresses = nullptr;

} // namespace

void buttonKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton)
{
    installKeyPresses();
    delete FormButtons::of(form);
    new FormButtons(form, defaultButton, cancelButton);
}

QPushButton* cancelButtonOf(const QWidget* form)
{
    const FormButtons* buttons = FormButtons::of(form);
    return buttons ? buttons->cancelButton.data() : nullptr;
}

void pressByKey(QAbstractButton* button, bool takeFocus)
{
    if (!button || !button->isEnabled())
        return;
    DuePresses& due = duePresses()[button];
    if (!due.button)   // none due, or those of a button gone since
        due = {button};
    due.shownAtKey = due.shownAtKey || button->isVisible();
    ++due.presses;
    due.takeFocus = due.takeFocus || takeFocus;
    // A press running takes this one after it, never inside its handler.
    if (due.running)
        return;
    // The press runs now, as its key's turn has come: every key typed behind
    // it waits in the one order of keys (KeyOrder.h) until this press has had
    // its effect, and then goes to what stands. Every window and box stands
    // inside the main window, so the keyboard never passes between windows.
    runDuePresses(button);
}

bool pressesDue()
{
    for (const auto& [key, due] : duePresses())
        if (due.button && due.presses > 0)
            return true;
    return false;
}

void installKeyPresses()
{
    if (!g_keyPresses)
        g_keyPresses = new KeyPresses(qApp);
    installAppFilter(AppFilterPlace::KeyRule, g_keyPresses);
}

bool KeyPresses::firstDelivery(QObject* watched, QEvent* event)
{
    // A key a control leaves is handed on to its parent, the same event again.
    const bool handedUp = event == m_event && event->type() == m_eventType && isAncestor(watched, m_receiver);
    m_event = event;
    m_eventType = event->type();
    m_receiver = watched;
    return !handedUp;
}

bool KeyPresses::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Polish) {
        // A grid is one control among the window's: Tab and Shift+Tab go on
        // to the next and previous one, the arrows move within it.
        if (auto* grid = qobject_cast<QAbstractItemView*>(watched))
            grid->setTabKeyNavigation(false);
        return false;
    }
    if (type == QEvent::Shortcut) {
        // A button's letter, where no child window's rule took it first.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!button || shortcut->isAmbiguous() || button->shortcut().isEmpty() || shortcut->key() != button->shortcut())
            return false;
        pressByKey(button, true);
        return true;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isModifier(key->key()))
        return false;
    if (firstDelivery(watched, event) && decide(watched, key))
        return true;
    if (type != QEvent::KeyPress)
        return false;
    if (formButton(watched, key))
        return true;
    if (QAbstractButton* answer = boxLetter(watched, key)) {
        key->accept();
        pressByKey(answer);
        return true;
    }
    if (QPushButton* press = dialogDefault(watched, key)) {
        key->accept();
        pressByKey(press);
        return true;
    }
    return false;
}

bool KeyPresses::decide(QObject* watched, QKeyEvent* key)
{
    // A key reaches the window first and then its focused widget: it is
    // judged as the widget's both times.
    if (auto* window = qobject_cast<QWindow*>(watched); window && window->focusObject())
        watched = window->focusObject();
    const int k = key->key();
    const quint64 at = key->timestamp();
    QObject* place = placeOf(watched);
    const auto down = m_downIn.constFind(k);
    // The key went down in another window or box than this one.
    const bool elsewhere = down != m_downIn.cend() && down.value() != place && !inPopup(watched);
    auto swallow = [key] {
        key->accept();
        return true;
    };

    if (key->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            m_releasedKey = k;
            m_releasedAt = at;
        }
        return elsewhere && swallow();
    }

    // A key repeats only once it has been held a while; a keystroke that
    // follows a short one within the same millisecond (a test's) is new.
    const bool repeat = key->isAutoRepeat() || (at != 0 && k == m_releasedKey && at == m_releasedAt &&
                                                at >= m_pressedAt.value(k) + kRepeatDelayMs);
    if (repeat)
        return (elsewhere || repeatActs(key, watched)) && swallow();
    m_downIn.insert(k, place);
    m_pressedAt.insert(k, at);

    // A focused button's Enter or Space presses it as the key goes down, and
    // before any shortcut of its window (a default button's).
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
    const bool presses = button && button->hasFocus() && button->isEnabled() && plain &&
                         ((isEnter(key) && qobject_cast<QPushButton*>(button)) || k == Qt::Key_Space);
    if (!presses)
        return false;
    if (key->type() == QEvent::KeyPress)
        pressByKey(button);
    return swallow();
}

} // namespace shell
