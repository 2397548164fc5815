// While a scan holds the program (from its first key until Scan Data closes)
// the rest of the program takes no input, yet looks as it did: each control
// keeps its own look, a disabled one too, and each part goes back to the state
// it would have had, also when its own code changed it meanwhile; a box takes
// its own input whatever stands.
#include "app/Windows.h"
#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/Keyboard.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

class HeldProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        form = test::openWithFocusIn(main, "mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo");
        ASSERT_TRUE(form);
        date = form->findChild<QLineEdit*>(QStringLiteral("txtDate"));
        billNo = form->findChild<QLineEdit*>(QStringLiteral("txtBillNo"));
        ASSERT_TRUE(date && billNo);
        ASSERT_FALSE(date->isEnabled()) << "the window shows its date disabled";
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    static std::string colour(const QWidget* w, QPalette::ColorGroup group)
    {
        return w->palette().color(group, QPalette::Text).name().toStdString();
    }

    test::TestDatabase t;
    frmTaxCollector main;
    QWidget* form = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* billNo = nullptr;
};

TEST_F(HeldProgramTest, EachControlKeepsItsOwnLookAndTakesNothing)
{
    const std::string disabledText = colour(date, QPalette::Disabled);
    const std::string activeText = colour(billNo, QPalette::Active);
    ASSERT_NE(disabledText, activeText) << "the style draws a disabled box apart";
    auto* exit = form->findChild<QPushButton*>(QStringLiteral("cmdExit"));
    auto* clear = form->findChild<QPushButton*>(QStringLiteral("cmdClearScreen"));
    ASSERT_TRUE(exit && clear);
    int exits = 0;
    QObject::connect(exit, &QPushButton::clicked, [&] { ++exits; });
    QAction* menuTitle = nullptr;
    for (QAction* a : main.menuBar()->actions())
        if (!menuTitle && a->isVisible() && a->menu())
            menuTitle = a;
    ASSERT_TRUE(menuTitle);
    // Room for the whole payment window, so that each click lands on its control.
    main.resize(1400, 1000);
    billNo->clear();
    // A click through the main window, as the window system hands it over,
    // on the control it is aimed at.
    const auto click = [&](QWidget* target, QPoint inTarget) {
        const QPoint at = target->mapTo(&main, inTarget);
        EXPECT_EQ(main.childAt(at), target) << "the click misses " << target->objectName().toStdString();
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, at);
    };
    // Clicks on the bill box, the Exit button and the first menu title, then
    // a digit and Alt+X.
    const auto clicksAndKeys = [&] {
        QWindow* window = main.windowHandle();
        clear->setFocus();   // away from the bill box, which only the click gives it
        click(billNo, billNo->rect().center());
        click(exit, exit->rect().center());
        click(main.menuBar(), main.menuBar()->actionGeometry(menuTitle).center());
        const bool menuOpened = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 200);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTest::keyClick(window, Qt::Key_7);
        QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
        test::pressesRun();
        QCoreApplication::processEvents();
        return menuOpened;
    };
    {
        const shell::HeldProgram held;
        EXPECT_FALSE(billNo->isEnabled());
        EXPECT_FALSE(main.menuBar()->isEnabled());
        // Drawn as it was: the box the window disabled greyed, the others not.
        EXPECT_EQ(colour(billNo, QPalette::Disabled), activeText);
        EXPECT_EQ(colour(date, QPalette::Disabled), disabledText);
        EXPECT_FALSE(clicksAndKeys()) << "a menu opened under the hold";
        EXPECT_NE(QApplication::focusWidget(), billNo) << "the click gave the bill box the focus";
        EXPECT_EQ(billNo->text().toStdString(), "");
        EXPECT_EQ(exits, 0) << "Exit was pressed under the hold";
        EXPECT_EQ(main.childForm(QStringLiteral("frmREReceivePayment")), form);
        EXPECT_FALSE(main.close()) << "the main window closed under the hold";
    }
    EXPECT_TRUE(billNo->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_EQ(colour(date, QPalette::Disabled), disabledText);
    EXPECT_EQ(colour(billNo, QPalette::Disabled), colour(date, QPalette::Disabled));

    // The same clicks and keys once the hold is over reach what they aim at:
    // the menu opens, and the digit lands in the bill box the click entered.
    exit->setEnabled(false);   // the window stays for what is judged
    EXPECT_TRUE(clicksAndKeys()) << "the menu title's click reached nothing";
    EXPECT_EQ(billNo->text().toStdString(), "7");
    exit->setEnabled(true);
    click(exit, exit->rect().center());
    EXPECT_EQ(exits, 1) << "the click on Exit reached nothing";
}

TEST_F(HeldProgramTest, APartChangedByItsOwnCodeMeanwhileEndsAsItsCodeLeftIt)
{
    {
        const shell::HeldProgram held;
        main.menuBar()->setEnabled(false);
        main.mdiArea()->setEnabled(true);
        EXPECT_FALSE(main.mdiArea()->isEnabled()) << "enabled under the hold";
    }
    EXPECT_FALSE(main.menuBar()->isEnabled()) << "disabled by its code under the hold, enabled when the hold ended";
    EXPECT_TRUE(main.mdiArea()->isEnabled());
    main.menuBar()->setEnabled(true);
}

TEST_F(HeldProgramTest, ABoxStandingWhenTheHoldBeginsTakesItsOwnInput)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Backup Data"), QStringLiteral("Would you like to backup your data now?"),
                    QMessageBox::Yes | QMessageBox::No, &main);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.button(QMessageBox::Yes)->setFocus();
    const shell::HeldProgram held;
    EXPECT_TRUE(box.isEnabled());
    // Its own key, through its own window: Tab goes on to No.
    QTest::keyClick(box.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box.button(QMessageBox::No));
    // Its own click: Yes answers it.
    QAbstractButton* yes = box.button(QMessageBox::Yes);
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, yes->mapTo(&box, yes->rect().center()));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.clickedButton(), yes);
    EXPECT_FALSE(box.isVisible());
    box.close();
}

} // namespace

// Holds nest yet may end out of order: a scan's hold ends (Scan Data closed)
// while the hold of a box raised under it stands. The program stays held, with
// its own look, until the box's hold ends too; its own code's change made
// meanwhile is kept.
TEST_F(HeldProgramTest, AHoldEndingUnderALaterOneLeavesTheProgramHeldUntilThatOneEnds)
{
    const std::string activeText = colour(billNo, QPalette::Active);
    auto scan = std::make_unique<shell::HeldProgram>();
    QFrame boxFrame(&main, Qt::SubWindow);
    boxFrame.show();
    {
        const shell::HeldProgram box(&boxFrame);
        scan.reset();
        for (QWidget* part : {static_cast<QWidget*>(main.menuBar()), static_cast<QWidget*>(main.mdiArea()), static_cast<QWidget*>(billNo)})
            EXPECT_FALSE(part->isEnabled()) << part->metaObject()->className() << " enabled once the first hold ended";
        EXPECT_TRUE(boxFrame.isEnabled());
        EXPECT_EQ(colour(billNo, QPalette::Disabled), activeText);
        main.menuBar()->setEnabled(false);
    }
    EXPECT_TRUE(billNo->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(main.menuBar()->isEnabled()) << "disabled by its code under the holds, enabled when they ended";
    EXPECT_EQ(colour(billNo, QPalette::Disabled), colour(date, QPalette::Disabled));
    main.menuBar()->setEnabled(true);
}
