// The per capita payment window worked by the keyboard alone: keys typed as
// the collector types them, through the focus chain the window sets.
#include "percapita/PCFixture.h"
#include "percapita/frmPCReceivePayment.h"
#include "support/ScriptedMessages.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class PCKeyboard : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();
        w = frmPCReceivePayment::create();
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PCDb::TearDown();
    }
    QWidget* press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        test::pressesRun();
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    QStringList tabChain(int steps)
    {
        QStringList names;
        for (int i = 0; i < steps; ++i)
            names << press(Qt::Key_Tab)->objectName();
        return names;
    }

    ScriptedMessages boxes;
    QPointer<frmPCReceivePayment> w;
};

TEST_F(PCKeyboard, ASpaceTypedIntoTheDateKeepsTheDateCredited)
{
    // The date box is open at opening; it stands before the bill number, as on the screen.
    w->txtBillNo->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), w->txtDate);
    QTest::keyClick(w->txtDate, Qt::Key_Space);
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_FALSE(w->txtDate->isEnabled());

    // A new date is still typed over the old one by the keyboard, on a later
    // day than the date it types.
    Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    w->cmdDate->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), w->txtDate);
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Backspace);
    QTest::keyClicks(w->txtDate, "05/01/2024");
    press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(w->txtDate->text(), "05/01/2024");
    EXPECT_EQ(w->lblCPeriod->text(), "FACE");
}

TEST_F(PCKeyboard, TabReachesEveryBoxOfTheBillInTheWindowsOrder)
{
    // Waiting for a bill: the bill, its option, the buttons, and round to the date at the top.
    w->txtBillNo->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(tabChain(7), (QStringList{"optCountyBill", "chkPrintReceipt", "cmdClearScreen", "cmdPrintScreen", "cmdExit", "txtDate",
                                        "cmdDate"}));

    // A bill shown: from the payor through the payment to Accept, round by the
    // date and the bodies paid (left of the payor) to the payor again.
    w->txtBillNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w->txtBillNo, "     1");
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->txtPayor);
    EXPECT_EQ(tabChain(20), (QStringList{"txtPAddr1", "txtPAddr2", "txtPCity", "cboPState", "txtPZipCode", "txtPZipCode2", "txtChecknum",
                                         "txtAmount", "cmdPaymentInfo", "cmdPrevPayor", "cmdPrevComments", "chkPrintReceipt",
                                         "cmdAccept", "cmdClearScreen", "cmdPrintScreen", "cmdExit", "cmdDate", "chkCounty", "chkTwp",
                                         "chkSchool"}));
    EXPECT_EQ(press(Qt::Key_Tab), w->txtPayor);

    // The School Payment box, reached backwards from the payor, is ticked off with Space.
    w->txtPayor->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), w->chkSchool);
    press(Qt::Key_Space);
    EXPECT_FALSE(w->chkSchool->isChecked());
    EXPECT_EQ(w->txtAmount->text(), "$24.50");
}

TEST_F(PCKeyboard, PassingThroughTheOpenDateKeepsTheTenderTyped)
{
    // The first bill after opening: the date box is still open and on the Tab path.
    w->txtBillNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w->txtBillNo, "     1");
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->txtPayor);
    const QString due = w->txtAmount->text();
    w->txtAmount->setFocus(Qt::TabFocusReason);
    w->txtAmount->selectAll();
    QTest::keyClicks(w->txtAmount, "25");
    press(Qt::Key_Tab);
    ASSERT_EQ(w->txtAmount->text(), "$25.00");
    ASSERT_NE(due, "$25.00");

    // Back past the bodies paid to the date, and on through it unchanged.
    w->chkCounty->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), w->txtDate);
    press(Qt::Key_Tab);
    EXPECT_FALSE(w->txtDate->isEnabled());
    EXPECT_EQ(w->txtAmount->text(), "$25.00");
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
