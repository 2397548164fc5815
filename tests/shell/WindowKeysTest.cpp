// The keyboard rules every window of the program keeps, tried on every window
// the menu opens, the windows those open and the program's dialogs: an
// Alt+letter that nothing in the window takes types nothing into any box;
// Enter or Space on a focused push button presses it once however long it is
// held, and a press stands though the focus moves on right after it; Enter
// held in a box presses one button at most; a key held on a check box ticks
// it once; a box that opens while Enter is down waits for a fresh press; a
// full box keeps the focus until Tab; a state box holds two letters; Esc
// presses the cancel button the window named through the shell's one rule,
// and nothing else.
#include "ShellTestSupport.h"

#include "app/Windows.h"
#include "core/SharedState.h"
#include "shell/InsideMain.h"
#include "shell/ButtonKeys.h"
#include "support/Keyboard.h"
#include "shell/frmMsgBox.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/Keyboard.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <iostream>
#include <optional>

namespace {

QString where(const QWidget* window, const QWidget* w)
{
    const QString form = window->objectName().isEmpty() ? QLatin1String(window->metaObject()->className()) : window->objectName();
    return form + u'.' + (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
}

// A part a Qt control makes of itself (a combo box's line, a spin box's).
bool insideAQtControl(const QWidget* w)
{
    const QWidget* p = w->parentWidget();
    return p && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
}

bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

// The letters that something in the window takes with Alt: its enabled,
// visible controls and the labels that name a buddy, and, while it is a
// child window of the main window, the menu titles.
QString carriedLetters(QWidget* window, const QMenuBar* menus)
{
    QString letters;
    auto carry = [&](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            letters += QChar(key[0].key());
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled())
            carry(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->buddy())
            carry(l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (g->isVisible() && g->isEnabled() && g->isCheckable())
            carry(g->title());
    if (menus && qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        for (const QAction* a : menus->actions())
            if (a->isVisible())
                carry(a->text());
    return letters;
}

// What every box of the window shows.
QStringList boxTexts(QWidget* window)
{
    QStringList texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            text = t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            text = p->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            text = c->currentText();
        else
            continue;
        texts << where(window, w) + u'=' + text;
    }
    return texts;
}

// The boxes a collector types into.
QList<QWidget*> typingBoxes(QWidget* window)
{
    QList<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!usable(w) || insideAQtControl(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            boxes << w;
        else if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly())
            boxes << w;
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly())
            boxes << w;
        else if (qobject_cast<QComboBox*>(w))
            boxes << w;
    }
    return boxes;
}

// Gives w the focus. A box whose leave rule keeps the focus (an empty void
// date) is left as when its window loses the focus, which runs no rule.
bool focusOn(QWidget* w)
{
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason}) {
        w->setFocus(reason);
        QApplication::processEvents();
        if (w->hasFocus())
            return true;
    }
    return false;
}

// The keyboard rules tried on one window after another.
class KeyRules {
public:
    explicit KeyRules(const QMenuBar* menus) : m_menus(menus) {}

    // "window.control: what went wrong" for each rule the window breaks.
    QStringList check(QWidget* window)
    {
        m_faults.clear();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window->window());
        strayLetters(window);
        stateBoxes(window);
        QObject counter;
        countPresses(window, &counter);
        enterOnButtons(window);
        enterInBoxes(window);
        spaceOnCheckBoxes(window);
        boxWhileEnterDown(window);
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window->window());
        fullBoxesKeepFocus(window);
        escapeKey(window);
        return m_faults;
    }
    int buttonsPressed() const { return m_buttons; }
    int boxesTyped() const { return m_boxes; }
    int checkBoxesTicked() const { return m_checkBoxes; }
    int boxesOpened() const { return m_opened; }
    int boxesFilled() const { return m_filled; }
    int stateBoxesTyped() const { return m_states; }
    int escapesPressed() const { return m_escapes; }

private:
    void strayLetters(QWidget* window)
    {
        const QString carried = carriedLetters(window, m_menus);
        for (QWidget* box : typingBoxes(window)) {
            if (!focusOn(box)) {
                m_faults << where(window, box) + QStringLiteral(": takes no focus");
                continue;
            }
            ++m_boxes;
            const QStringList before = boxTexts(window);
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                if (carried.contains(QLatin1Char(letter)))
                    continue;
                QTest::keyClick(box, Qt::Key(letter), Qt::AltModifier);
                QApplication::processEvents();
                if (boxTexts(window) != before) {
                    m_faults << where(window, box) + QStringLiteral(": Alt+%1 changed a box").arg(QLatin1Char(letter));
                    break;
                }
            }
        }
    }

    // Only the presses are counted: what the push buttons do is cut off; a
    // check box keeps its own work.
    void countPresses(QWidget* window, QObject* counter)
    {
        m_buttonList.clear();
        m_checks.clear();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!usable(b) || insideAQtControl(b))
                continue;
            if (auto* push = qobject_cast<QPushButton*>(b)) {
                QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
                QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
                m_buttonList << push;
            } else if (qobject_cast<QCheckBox*>(b)) {
                m_checks << b;
            } else {
                continue;
            }
            QObject::connect(b, &QAbstractButton::clicked, counter, [this, b] { ++m_presses[b]; });
        }
    }
    QString pressed(QWidget* window) const
    {
        QStringList pressed;
        for (auto it = m_presses.cbegin(); it != m_presses.cend(); ++it)
            pressed << QStringLiteral("%1 x%2").arg(where(window, it.key())).arg(it.value());
        return u'[' + pressed.join(", ") + u']';
    }
    int pressCount() const
    {
        int n = 0;
        for (int p : m_presses)
            n += p;
        return n;
    }

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* name;
    };

    void enterOnButtons(QWidget* window)
    {
        const Key keys[] = {{Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
                            {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
                            {Qt::Key_Space, Qt::NoModifier, " ", "Space"}};
        for (QPushButton* b : m_buttonList) {
            if (!b)
                continue;
            if (!focusOn(b)) {
                m_faults << where(window, b) + QStringLiteral(": takes no focus");
                continue;
            }
            ++m_buttons;
            for (const Key& k : keys) {
                m_presses.clear();
                focusOn(b);
                shelltest::holdKey(k.key, k.modifiers, QLatin1String(k.text));
                test::pressesRun();
                if (m_presses.value(b) != 1 || m_presses.size() != 1)
                    m_faults << where(window, b) + QStringLiteral(": %1 held on it pressed %2").arg(k.name, pressed(window));
            }
            // A keystroke and Tab right after it: the press stands.
            for (const Key& k : {keys[0], keys[2]}) {
                m_presses.clear();
                if (!b || !focusOn(b))
                    continue;
                quint64& now = shelltest::keyClock();
                now += 1000;
                shelltest::sendKey(QEvent::KeyPress, k.key, k.modifiers, QLatin1String(k.text), false, now);
                now += 40;
                shelltest::sendKey(QEvent::KeyRelease, k.key, k.modifiers, QLatin1String(k.text), false, now);
                now += 10;
                shelltest::sendKey(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false, now);
                now += 40;
                shelltest::sendKey(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), false, now);
                test::pressesRun();
                if (m_presses.value(b) != 1)
                    m_faults << where(window, b) + QStringLiteral(": %1 and Tab 10 ms later pressed %2").arg(k.name, pressed(window));
            }
        }
    }

    // Enter held in a box presses the window's default button once, or nothing.
    void enterInBoxes(QWidget* window)
    {
        for (QWidget* box : typingBoxes(window)) {
            if (qobject_cast<QTextEdit*>(box) || qobject_cast<QPlainTextEdit*>(box) || !usable(box) || !focusOn(box))
                continue;
            m_presses.clear();
            shelltest::holdKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            test::pressesRun();
            if (pressCount() > 1)
                m_faults << where(window, box) + QStringLiteral(": Enter held in it pressed %1").arg(pressed(window));
        }
    }

    void spaceOnCheckBoxes(QWidget* window)
    {
        for (QAbstractButton* c : m_checks) {
            if (!c || !usable(c) || !focusOn(c))
                continue;
            ++m_checkBoxes;
            const bool was = c->isChecked();
            m_presses.clear();
            shelltest::holdKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            test::pressesRun();
            if (m_presses.value(c) != 1 || c->isChecked() == was)
                m_faults << where(window, c) + QStringLiteral(": Space held on it pressed %1").arg(pressed(window));
        }
    }

    // A button that opens an input box, pressed with Enter held down: the box
    // takes nothing from that key, and answers the next keystroke.
    void boxWhileEnterDown(QWidget* window)
    {
        QPushButton* b = nullptr;
        for (QPushButton* candidate : m_buttonList)
            if (candidate && usable(candidate) && focusOn(candidate)) {
                b = candidate;
                break;
            }
        if (!b)
            return;
        ++m_opened;
        ui::MessageService* service = &ui::messages();
        std::optional<std::optional<QString>> answer;
        QObject opener;
        QObject::connect(b, &QAbstractButton::clicked, &opener, [&answer, service] {
            ui::setMessageService(nullptr);
            answer = ui::inputBox(QStringLiteral("Enter the number of copies:"), QStringLiteral("Copies"), QStringLiteral("1"));
            ui::setMessageService(service);
        });
        bool waited = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A box raised over Scan Data stands inside the main window.
            QWidget* box = test::boxInFront();
            if (!box || box == window || !box->isVisible() || (box->isWindow() && QGuiApplication::focusWindow() != box->windowHandle()))
                return;
            poll.stop();
            shelltest::repeatKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 4);
            shelltest::keyClock() += 40;
            shelltest::sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, shelltest::keyClock());
            waited = box->isVisible() && !answer;
            shelltest::holdKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 0);
            test::pressesRun();
            if (box->isVisible())
                box->close();
        });
        poll.start(10);
        shelltest::keyClock() += 1000;
        shelltest::sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, shelltest::keyClock());
        shelltest::waitFor([&] { return answer.has_value(); }, 3000);
        poll.stop();
        shelltest::keyClock() += 40;
        shelltest::sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, shelltest::keyClock());
        if (!waited || answer != std::optional<QString>(QStringLiteral("1")))
            m_faults << where(window, b) + QStringLiteral(": a box it opened with Enter held %1").arg(waited ? "missed the next Enter" : "answered itself");
    }

    // A box typed full keeps the focus until Tab; the payment windows' bill
    // number box looks its bill up on its last digit and moves on.
    void fullBoxesKeepFocus(QWidget* window)
    {
        const bool payment = window->objectName().endsWith(QLatin1String("ReceivePayment"));
        for (QWidget* w : typingBoxes(window)) {
            auto* box = qobject_cast<QLineEdit*>(w);
            if (!box || box->maxLength() > 12 || (payment && box->objectName() == QLatin1String("txtBillNo")) || !usable(box) ||
                !focusOn(box))
                continue;
            ++m_filled;
            box->selectAll();
            const QString full = box->maxLength() == 10 ? QStringLiteral("01/15/2024") : QString(box->maxLength(), u'1');
            QTest::keyClicks(box, full);
            QApplication::processEvents();
            if (QApplication::focusWidget() != box) {
                const QWidget* now = QApplication::focusWidget();
                m_faults << where(window, box) + QStringLiteral(": typed full (%1) it gave the focus to %2")
                                                     .arg(box->text(), now ? where(window, now) : QStringLiteral("nothing"));
            }
        }
    }

    // Esc on a button: the cancel button named through shell::buttonKeys is
    // pressed once; with none named, nothing is pressed and nothing closes.
    // A window's own Esc shortcut closes it or presses another button.
    void escapeKey(QWidget* window)
    {
        QPushButton* on = nullptr;
        for (QPushButton* b : m_buttonList)
            if (b && usable(b) && focusOn(b)) {
                on = b;
                break;
            }
        if (!on)
            return;
        ++m_escapes;
        QPointer<QWidget> alive(window);
        QPushButton* cancel = shell::cancelButtonOf(window);
        // Named now: the window may be gone after the key.
        const QString fault = where(window, on) + QStringLiteral(": Esc %1 where the shell names ") +
                              (cancel ? where(window, cancel) : QStringLiteral("no cancel button"));
        m_presses.clear();
        QTest::keyClick(on, Qt::Key_Escape);
        test::pressesRun();
        QApplication::processEvents();
        const bool right = cancel ? m_presses.size() == 1 && m_presses.value(cancel) == 1 : m_presses.isEmpty();
        if (!alive || !alive->isVisible())
            m_faults << fault.arg(QStringLiteral("closed the window"));
        else if (!right)
            m_faults << fault.arg(QStringLiteral("pressed ") + pressed(window));
    }

    // "NY", End and "PA" leave "NY".
    void stateBoxes(QWidget* window)
    {
        for (QComboBox* c : window->findChildren<QComboBox*>()) {
            if (!c->isEditable() || !c->objectName().contains(QLatin1String("State")) || !usable(c) || !focusOn(c))
                continue;
            ++m_states;
            c->setEditText(QString());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("NY"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PA"));
            if (c->currentText() != QLatin1String("NY"))
                m_faults << where(window, c) + QStringLiteral(": NY, End, PA gave %1").arg(c->currentText());
            c->setEditText(QStringLiteral("PA"));
        }
    }

    const QMenuBar* m_menus;
    QStringList m_faults;
    QMap<QAbstractButton*, int> m_presses;
    QList<QPointer<QPushButton>> m_buttonList;
    QList<QPointer<QAbstractButton>> m_checks;
    int m_buttons = 0;
    int m_boxes = 0;
    int m_checkBoxes = 0;
    int m_opened = 0;
    int m_filled = 0;
    int m_states = 0;
    int m_escapes = 0;
};

class WindowKeys : public test::RegisteredWindowsTest {
protected:
    // Checks every window that stands open once the opener has run; a modal
    // window or dialog is checked while it waits, then closed.
    void checkWhatOpens(const std::function<void()>& open)
    {
        test::visitWhatOpens(main, open, [this](QWidget* w) { m_faults << rules.check(w); });
    }

    KeyRules rules{main.menuBar()};
    QStringList m_faults;
};

} // namespace

TEST_F(WindowKeys, InEveryWindowOfTheMenuAndTheWindowsTheyOpen)
{
    const int opened = test::visitEveryWindow(main, t, [this](QWidget* w) { m_faults << rules.check(w); });
    EXPECT_GT(opened, 60);

    // The message, question and input boxes, as the program shows them.
    ui::setMessageService(nullptr);
    const auto scripted = qScopeGuard([&] { ui::setMessageService(&boxes); });
    checkWhatOpens([] { ui::msg(QStringLiteral("Print the receipt?"), ui::Buttons::YesNoCancel, ui::Icon::Question); });
    checkWhatOpens([] { ui::inputBox(QStringLiteral("Enter the check number"), QStringLiteral("Check")); });
    checkWhatOpens([] {
        frmMsgBox::MsgCstm(QStringLiteral("Which copy?"), QStringLiteral("Reprint"), frmMsgBox::IconQuestion, 1, true,
                           {QStringLiteral("&Original"), QStringLiteral("&Copy"), QStringLiteral("Cancel")});
    });

    // Enough of each to show the checks reached the windows' controls.
    EXPECT_GT(rules.buttonsPressed(), 200);
    EXPECT_GT(rules.boxesTyped(), 200);
    EXPECT_GT(rules.checkBoxesTicked(), 50);
    EXPECT_GT(rules.boxesOpened(), 60);
    EXPECT_GT(rules.boxesFilled(), 100);
    EXPECT_GE(rules.stateBoxesTyped(), 5);
    EXPECT_GT(rules.escapesPressed(), 60);
    std::cout << rules.buttonsPressed() << " buttons, " << rules.boxesTyped() << " boxes, " << rules.checkBoxesTicked()
              << " check boxes, " << rules.boxesOpened() << " boxes opened, " << rules.boxesFilled() << " boxes filled, "
              << rules.stateBoxesTyped() << " state boxes\n";
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u'\n').toStdString();
}

// Scan Data waits as a modal window inside the main window, the active one
// meanwhile: Ctrl+F4 closes it, and Esc presses its Exit.
TEST_F(WindowKeys, CtrlF4AndEscCloseScanData)
{
  for (const QKeyCombination closing : {Qt::CTRL | Qt::Key_F4, QKeyCombination(Qt::Key_Escape)}) {
    SCOPED_TRACE(QKeySequence(closing).toString().toStdString());
    QString seen;
    bool closed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = shell::dialogInsideMain();
        if (!w || !w->isVisible() || !w->isAncestorOf(QApplication::focusWidget()))
            return;
        poll.stop();
        seen = w->objectName();
        QTest::keyClick(main.windowHandle(), closing.key(), closing.keyboardModifiers());
        test::pressesRun();
        QApplication::processEvents();
        closed = !w->isVisible();
        if (!closed)
            w->close();
    });
    poll.start(10);
    main.chooseMenuItem(QStringLiteral("mnuScanData"));
    poll.stop();
    EXPECT_EQ(seen, "frmScanData");
    EXPECT_TRUE(closed);
  }
}
