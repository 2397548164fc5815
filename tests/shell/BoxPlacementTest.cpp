// Every message, input and custom box opens centred on the window it belongs
// to: the modal window the collector is working in, else the main window,
// also while no window of the program is active (a child window just closed,
// or the activation passing between windows); never above the screen. The
// box is made under that window, which the window manager then keeps with it.
#include "platform/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A box as it stood once shown and settled: where, and the window the window
// manager is told it belongs to.
struct Shown {
    QRect frame;
    const QWindow* transientParent = nullptr;
};

// Shows a box through the message service, notes it once shown and settled, and closes it.
Shown shownBox(const std::function<void()>& show)
{
    Shown seen;
    QTimer poll;
    poll.setInterval(10);
    int ticksShown = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowTitle().startsWith(QLatin1String("Box")) || ++ticksShown < 15)
            return;
        seen = {box->frameGeometry(), box->windowHandle() ? box->windowHandle()->transientParent() : nullptr};
        box->reject();
    });
    poll.start();
    show();
    return seen;
}

QRect placeOf(const std::function<void()>& show) { return shownBox(show).frame; }

// The three kinds of box, each titled "Box ..." so the poll tells it from other windows.
const std::vector<std::pair<const char*, std::function<void()>>>& boxes()
{
    static const std::vector<std::pair<const char*, std::function<void()>>> all = {
        {"message", [] { ui::msg("Distibution Complete.", ui::Buttons::Ok, ui::Icon::None, "Box Distribute Receipts"); }},
        {"input", [] { ui::inputBox("Enter the number of receipts to print:", "Box Print Receipt", "1"); }},
        {"custom", [] {
             ui::Box box;
             box.text = "Print which bill?";
             box.title = "Box Print Tax Bill";
             box.captions = {"MUNICIPAL", "SCHOOL", "Cancel"};
             ui::messages().custom(box, 1, false, nullptr);
         }},
    };
    return all;
}

class BoxPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setMessageService(nullptr); // the program's own boxes
        main.setGeometry(40, 30, 700, 500);
        main.show();
        ui::setDialogParent(&main);
        QApplication::processEvents();
    }
    void TearDown() override { ui::setDialogParent(nullptr); }

    void expectCentredOn(const QWidget& owner)
    {
        for (const auto& [kind, show] : boxes()) {
            SCOPED_TRACE(kind);
            const QRect box = placeOf(show);
            ASSERT_TRUE(box.isValid()) << "no box was shown";
            EXPECT_NEAR(box.center().x(), owner.frameGeometry().center().x(), 1);
            EXPECT_NEAR(box.center().y(), owner.frameGeometry().center().y(), 1);
        }
    }

    QMainWindow main;
};

} // namespace

TEST_F(BoxPlacement, CentresOnTheMainWindowWhileNoWindowIsActive)
{
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    expectCentredOn(main);
}

TEST_F(BoxPlacement, CentresOnTheModalWindowItsQuestionComesFrom)
{
    // A refund window, modal over the payment window, away from the main window's centre.
    QDialog refund(&main);
    refund.setGeometry(380, 320, 360, 220);
    refund.setModal(true);
    refund.show();
    QApplication::processEvents();
    expectCentredOn(refund);
    // Also while the activation passes from one of its boxes back to it.
    QApplication::setActiveWindow(nullptr);
    expectCentredOn(refund);
}

TEST_F(BoxPlacement, BelongsToTheFreeStandingWindowItIsAskedFrom)
{
    // A tool window of its own over the main window (Update School), away
    // from its centre: its job's boxes are its own, so the window manager
    // keeps it in front with them instead of raising the main window.
    QWidget tool(&main, Qt::Window);
    tool.setGeometry(420, 300, 300, 280);
    tool.show();
    for (const auto& [kind, show] : boxes()) {
        SCOPED_TRACE(kind);
        QApplication::setActiveWindow(&tool);
        QApplication::processEvents();
        const Shown box = shownBox(show);
        ASSERT_TRUE(box.frame.isValid()) << "no box was shown";
        EXPECT_EQ(box.transientParent, tool.windowHandle());
        EXPECT_NEAR(box.frame.center().x(), tool.frameGeometry().center().x(), 1);
    }
}

TEST_F(BoxPlacement, NeverOpensAboveOrLeftOfTheScreen)
{
    const QRect screen = main.screen()->availableGeometry();
    main.setGeometry(screen.left() - 400, screen.top() - 300, 700, 500);
    QApplication::processEvents();
    for (const auto& [kind, show] : boxes()) {
        SCOPED_TRACE(kind);
        const QRect box = placeOf(show);
        ASSERT_TRUE(box.isValid()) << "no box was shown";
        EXPECT_GE(box.top(), screen.top());
        EXPECT_GE(box.left(), screen.left());
    }
}
