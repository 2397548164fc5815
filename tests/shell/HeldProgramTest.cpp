// While a scan holds the program (from its first key until Scan Data closes)
// the rest of the program takes no input, yet looks as it did: each control
// keeps its own look, a disabled one too, and each part goes back to the state
// it would have had, also when its own code changed it meanwhile; a box takes
// its own input whatever stands.
#include "app/Windows.h"
#include "shell/InsideMain.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/RegisteredWindows.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <gtest/gtest.h>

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
    {
        const shell::HeldProgram held;
        EXPECT_FALSE(billNo->isEnabled());
        EXPECT_FALSE(main.menuBar()->isEnabled());
        // Drawn as it was: the box the window disabled greyed, the others not.
        EXPECT_EQ(colour(billNo, QPalette::Disabled), activeText);
        EXPECT_EQ(colour(date, QPalette::Disabled), disabledText);
        EXPECT_FALSE(main.close()) << "the main window closed under the hold";
    }
    EXPECT_TRUE(billNo->isEnabled());
    EXPECT_FALSE(date->isEnabled());
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_EQ(colour(date, QPalette::Disabled), disabledText);
    EXPECT_EQ(colour(billNo, QPalette::Disabled), colour(date, QPalette::Disabled));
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
    const shell::HeldProgram held;
    EXPECT_TRUE(box.isEnabled());
    box.close();
}

} // namespace
