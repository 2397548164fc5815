// Enter on a focused push button presses it once however long it is held,
// even when the button opens a box that takes the keyboard; a window's
// default button keeps Enter from its boxes; a window that comes up while a
// key is down takes nothing from it.
#include "ShellTestSupport.h"

#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/HandlerWait.h"
#include "shell/frmTaxCollector.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ButtonKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        form->setObjectName("frmChild");
    }
    // A case that never shows the child window owns it still.
    void TearDown() override
    {
        if (form && !form->parentWidget())
            delete form.data();
    }
    frmTaxCollector w;
    QPointer<QWidget> form = new QWidget;
};

} // namespace

TEST_F(ButtonKeys, AHeldKeyPressesOnce)
{
    auto* printScreen = new QPushButton("&Print Screen", form);
    int presses = 0;
    QObject::connect(printScreen, &QPushButton::clicked, [&] { ++presses; });
    w.openChild(form->objectName(), [this] { return form; });
    printScreen->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier, "\r"}, {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, {Qt::Key_Space, Qt::NoModifier, " "}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.modifiers | k.key).toString().toStdString());
        presses = 0;
        shelltest::holdKey(k.key, k.modifiers, k.text, 6);
        ASSERT_TRUE(test::pressesRun());
        EXPECT_EQ(presses, 1);
        // Two keystrokes are two presses.
        shelltest::holdKey(k.key, k.modifiers, k.text, 0);
        shelltest::holdKey(k.key, k.modifiers, k.text, 0);
        ASSERT_TRUE(test::pressesRun());
        EXPECT_EQ(presses, 3);
    }
}

TEST_F(ButtonKeys, AHeldEnterPressesAButtonThatOpensABoxOnce)
{
    auto* printScreen = new QPushButton("&Print Screen", form);
    int presses = 0;
    QList<ui::Answer> answers;
    QObject::connect(printScreen, &QPushButton::clicked, [&] {
        ++presses;
        answers << ui::msg("Printed", ui::Buttons::OkCancel);
    });
    w.openChild(form->objectName(), [this] { return form; });
    printScreen->setFocus();

    // The repeats and the release of the key come while the box it opened is
    // up, and reach the box's own button.
    bool boxStayed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = test::boxInFront();
        if (!box || !box->isVisible() || !qobject_cast<QPushButton*>(QApplication::focusWidget()))
            return;
        poll.stop();
        shelltest::repeatKey(Qt::Key_Return, Qt::NoModifier, "\r", 6);
        shelltest::keyClock() += 40;
        shelltest::sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r", false, shelltest::keyClock());
        boxStayed = box->isVisible();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start(10);
    shelltest::keyClock() += 1000;
    shelltest::sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false, shelltest::keyClock());
    for (int i = 0; i < 200 && answers.isEmpty(); ++i)
        QTest::qWait(10);

    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(boxStayed);
    EXPECT_EQ(answers, QList<ui::Answer>{ui::Answer::Cancel});
}

TEST_F(ButtonKeys, EnterOnAButtonPressesItAndFromABoxTheDefaultButton)
{
    auto* box = new QLineEdit(form);
    auto* print = new QPushButton("&Print", form);
    auto* exit = new QPushButton("E&xit", form);
    auto* other = new QPushButton("&Other", form);
    QStringList pressed;
    for (QPushButton* b : {print, exit, other})
        QObject::connect(b, &QPushButton::clicked, [&pressed, b] { pressed << b->text(); });
    shell::buttonKeys(form, print, exit);
    w.openChild(form->objectName(), [this] { return form; });

    const struct {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* pressed;
    } cases[] = {
        {box, Qt::Key_Return, Qt::NoModifier, "&Print"},
        {box, Qt::Key_Enter, Qt::KeypadModifier, "&Print"},
        {exit, Qt::Key_Return, Qt::NoModifier, "E&xit"},
        {other, Qt::Key_Return, Qt::NoModifier, "&Other"},
        {other, Qt::Key_Enter, Qt::KeypadModifier, "&Other"},
        {other, Qt::Key_Escape, Qt::NoModifier, "E&xit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus->metaObject()->className() + std::string(" ") + QKeySequence(c.modifiers | c.key).toString().toStdString());
        pressed.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        ASSERT_TRUE(test::pressesRun());
        EXPECT_EQ(pressed, QStringList{c.pressed});
    }
}

// Ctrl+F4 held closes the window it went down in, and the window that comes
// forward next takes none of its repeats (sent as the X server sends them,
// unmarked), though its box would let a repeated key through.
TEST_F(ButtonKeys, AWindowThatComesForwardWhileAKeyIsDownTakesNothingFromIt)
{
    QList<QPointer<QWidget>> forms;
    for (int i = 0; i < 3; ++i) {
        QWidget* f = i == 0 ? form.data() : new QWidget;
        f->setObjectName(QStringLiteral("frmChild%1").arg(i));
        auto* box = new QLineEdit(f);
        w.openChild(f->objectName(), [f] { return f; });
        box->setFocus();
        forms << f;
    }
    auto open = [&forms] {
        int n = 0;
        for (const QPointer<QWidget>& f : forms)
            n += f && f->isVisible() ? 1 : 0;
        return n;
    };
    QApplication::processEvents();
    ASSERT_EQ(open(), 3);
    quint64& now = shelltest::keyClock();
    now += 1000;
    shelltest::sendKey(QEvent::KeyPress, Qt::Key_F4, Qt::ControlModifier, QString(), false, now);
    for (int i = 0; i < 6; ++i)
        shelltest::xRepeat(Qt::Key_F4, Qt::ControlModifier, QString(), i == 0);
    now += 40;
    shelltest::sendKey(QEvent::KeyRelease, Qt::Key_F4, Qt::ControlModifier, QString(), false, now);
    QApplication::processEvents();
    EXPECT_EQ(open(), 2);
}

// A letter typed twice fast while the program is busy reaches it as a release
// and a press of one moment, which Qt marks as a repeat; sent as the window
// system sends it (to the window, which hands it to its focused box), every
// letter lands in the box, as the letters of a key held down do.
TEST_F(ButtonKeys, ALetterRepeatedFastLandsInTheBoxAsTyped)
{
    auto* box = new QLineEdit(form);
    w.openChild(form->objectName(), [this] { return form; });
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QWindow* window = w.windowHandle();
    auto send = [&](QEvent::Type type, bool repeat, quint64 at) {
        QKeyEvent e(type, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"), repeat);
        e.setTimestamp(at);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(window, &e);
    };
    for (const bool markedRepeat : {false, true}) {
        SCOPED_TRACE(markedRepeat ? "marked as a repeat" : "not marked");
        box->clear();
        quint64& at = shelltest::keyClock();
        at += 1000;
        send(QEvent::KeyPress, false, at);
        at += 2;
        send(QEvent::KeyRelease, markedRepeat, at);
        send(QEvent::KeyPress, markedRepeat, at);
        at += 2;
        send(QEvent::KeyRelease, false, at);
        EXPECT_EQ(box->text().toStdString(), "ee");
    }
}

// A key typed right behind a press acts the same whether the button was
// pressed by Enter, by Space, by Enter in a box (the default button) or by
// its letter: Alt+C typed 2 ms behind, before the question the press raises
// has come up, reaches the window, whose Cancel closes it under the
// question; Yes then saves nothing. So in a child window (its letters taken
// by the main window's rule) and in a dialog of its own (Qt's letters and
// default button). Alone, each press asks, and Yes saves.
TEST_F(ButtonKeys, AKeyTypedBehindAPressActsTheSameHoweverThePressCame)
{
    enum class Press { Enter, Space, EnterInABox, Letter };
    test::WindowManager windowManager{&w};
    for (const bool dialog : {false, true})
    for (const Press press : {Press::Enter, Press::Space, Press::EnterInABox, Press::Letter})
    for (const bool cancelBehind : {true, false}) {
        SCOPED_TRACE(std::string(dialog ? "dialog, " : "child window, ") + "press " + std::to_string(int(press)) +
                     (cancelBehind ? ", Alt+C behind" : ", alone"));
        QPointer<QWidget> window = dialog ? new QDialog(&w) : new QWidget;
        window->setObjectName(QStringLiteral("frmPressed%1%2").arg(int(press)).arg(cancelBehind));
        auto* box = new QLineEdit(window);
        auto* save = new QPushButton("&Save", window);
        auto* cancel = new QPushButton("&Cancel", window);
        save->move(0, 30);
        cancel->move(100, 30);
        int saved = 0, asked = 0;
        QObject::connect(save, &QPushButton::clicked, [&] {
            ++asked;
            if (ui::msg("Save?", ui::Buttons::YesNo) == ui::Answer::Yes)
                ++saved;
        });
        bool over = !dialog;
        if (dialog) {
            // A modal window of its own, as Restore is.
            QObject::connect(cancel, &QPushButton::clicked, window, [window] { static_cast<QDialog*>(window.data())->reject(); });
            save->setDefault(true);
            QTimer::singleShot(0, &w, [&] {
                shell::runModal(&w, *static_cast<QDialog*>(window.data()));
                over = true;
            });
        } else {
            QObject::connect(cancel, &QPushButton::clicked, window, [window] { frmTaxCollector::closeChild(window); });
            shell::buttonKeys(window, save, nullptr);
            w.openChild(window->objectName(), [window] { return window.data(); });
        }
        test::Keyboard keys(&w);
        QElapsedTimer sinceKeys;
        const auto question = [] {
            auto* q = qobject_cast<QMessageBox*>(test::boxInFront());
            return q && q->text() == QLatin1String("Save?") ? q : nullptr;
        };
        const bool ran =
            test::Steps()
                .when("the window",
                      [&] { return window && window->isVisible() && QGuiApplication::focusWindow() == window->window()->windowHandle(); },
                      [&] {
                          (press == Press::EnterInABox || press == Press::Letter ? static_cast<QWidget*>(box) : save)->setFocus();
                          if (press == Press::Letter)
                              keys.press(Qt::Key_S, Qt::AltModifier, 0);
                          else
                              keys.press(press == Press::Space ? Qt::Key_Space : Qt::Key_Return, Qt::NoModifier, 0);
                          if (cancelBehind)
                              keys.press(Qt::Key_C, Qt::AltModifier, test::kScannerMs);
                      })
                .when("the question",
                      [&] {
                          // The press behind, if any, has had its moment.
                          if (!keys.done())
                              return false;
                          if (!sinceKeys.isValid())
                              sinceKeys.start();
                          return question() && sinceKeys.elapsed() > 50 && !shell::pressesDue();
                      },
                      [&] {
                          EXPECT_EQ(!window || !window->isVisible(), cancelBehind) << "the window under the question";
                          question()->button(QMessageBox::Yes)->click();
                      })
                .when("answered", [&] { return !question() && (cancelBehind || !dialog || over || test::boxInFront() == window); },
                      [&] {
                          // The dialog's own run ends, or the case's would not.
                          if (dialog && window && !over)
                              static_cast<QDialog*>(window.data())->reject();
                      })
                .run(3000);
        EXPECT_TRUE(ran);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(saved, cancelBehind ? 0 : 1);
        for (int i = 0; i < 50 && !over; ++i)
            QTest::qWait(10);
        if (window && dialog)
            delete window.data();
        else if (window)
            frmTaxCollector::closeChild(window);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A button pressed twice fast: the second key goes to what the first press
// raised, so it answers the question (its focused button) and never runs
// the handler inside the first's.
TEST_F(ButtonKeys, TheSecondOfTwoQuickPressesAnswersTheQuestionTheFirstRaised)
{
    auto* save = new QPushButton("&Save", form);
    int depth = 0, deepest = 0;
    QList<ui::Answer> answers;
    QObject::connect(save, &QPushButton::clicked, [&] {
        deepest = std::max(deepest, ++depth);
        answers << ui::msg("Save?", ui::Buttons::YesNo);
        --depth;
    });
    w.openChild(form->objectName(), [this] { return form; });
    save->setFocus();
    QApplication::processEvents();
    test::WindowManager windowManager{&w};
    test::Keyboard keys(&w);
    keys.press(Qt::Key_Space, Qt::NoModifier, 0);
    keys.press(Qt::Key_Space, Qt::NoModifier, test::kScannerMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.done() && !answers.isEmpty() && !test::boxInFront(); }, 3000));
    QTest::qWait(50);
    EXPECT_EQ(answers, QList<ui::Answer>{ui::Answer::Yes});
    EXPECT_EQ(deepest, 1);
    if (QWidget* box = test::boxInFront())
        QTest::keyClick(box, Qt::Key_Escape);
}
