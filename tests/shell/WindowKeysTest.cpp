// The keyboard rules every window of the program keeps, tried on every window
// the menu opens, the windows those open and the program's dialogs: an
// Alt+letter that nothing in the window takes types nothing into any box, and
// Enter on a focused push button presses it, once however long it is held.
#include "ShellTestSupport.h"

#include "app/Windows.h"
#include "core/SharedState.h"
#include "shell/frmMsgBox.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <functional>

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

// A key held down with every repeat marked as one: how Space is held on
// every window (the repeats Qt leaves unmarked are tried once, in the
// ButtonKeys test, as they wait for a moment each).
void holdMarked(Qt::Key key, const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    QTest::simulateEvent(w, true, key, Qt::NoModifier, text, false);
    for (int i = 0; i < 3; ++i) {
        QTest::simulateEvent(w, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(w, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(w, false, key, Qt::NoModifier, text, false);
    QApplication::processEvents();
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
        enterOnButtons(window);
        return m_faults;
    }
    int buttonsPressed() const { return m_buttons; }
    int boxesTyped() const { return m_boxes; }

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

    void enterOnButtons(QWidget* window)
    {
        // Only the presses are counted: what the buttons do is cut off.
        QObject counter;
        QMap<QPushButton*, int> presses;
        QList<QPushButton*> buttons;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            if (!usable(b) || insideAQtControl(b))
                continue;
            QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, &counter, [&presses, b] { ++presses[b]; });
            buttons << b;
        }
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
            const char* name;
        };
        const Key keys[] = {{Qt::Key_Return, Qt::NoModifier, "\r", "Return"},
                            {Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypad Enter"},
                            {Qt::Key_Space, Qt::NoModifier, " ", "Space"}};
        for (QPushButton* b : buttons) {
            if (!focusOn(b)) {
                m_faults << where(window, b) + QStringLiteral(": takes no focus");
                continue;
            }
            ++m_buttons;
            for (const Key& k : keys) {
                presses.clear();
                if (k.key == Qt::Key_Space)
                    holdMarked(k.key, QLatin1String(k.text));
                else
                    shelltest::holdKey(k.key, k.modifiers, QLatin1String(k.text));
                if (presses.value(b) != 1 || presses.size() != 1) {
                    QStringList pressed;
                    for (auto it = presses.cbegin(); it != presses.cend(); ++it)
                        pressed << QStringLiteral("%1 x%2").arg(where(window, it.key())).arg(it.value());
                    m_faults << where(window, b) + QStringLiteral(": %1 held on it pressed [%2]").arg(k.name, pressed.join(", "));
                }
            }
        }
    }

    const QMenuBar* m_menus;
    QStringList m_faults;
    int m_buttons = 0;
    int m_boxes = 0;
};

class WindowKeys : public test::EveryWindowTest {
protected:
    void SetUp() override
    {
        test::EveryWindowTest::SetUp();
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        test::unregisterWindows();
        test::EveryWindowTest::TearDown();
    }
    // Checks every window that stands open once the opener has run; a modal
    // window or dialog is checked while it waits, then closed.
    void checkWhatOpens(const std::function<void()>& open)
    {
        test::visitWhatOpens(main, open, [this](QWidget* w) { m_faults << rules.check(w); });
    }

    frmTaxCollector main;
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
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u'\n').toStdString();
}
