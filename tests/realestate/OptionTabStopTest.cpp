// A set of options is one stop for Tab and Shift+Tab, on its chosen option,
// and the keyboard leaves it again either way.
#include "realestate/PaymentWindowFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

class OptionTabStop : public ReceivePaymentWindow {
protected:
    QWidget* press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
};

TEST_F(OptionTabStop, ShiftTabLeavesTheBillOptionsChosenAtOpening)
{
    // Once the school bills are out the window opens on "School Bill #".
    for (const char* lateMail : {"2024-04-15", "2024-07-01"}) {
        delete w.data();
        setMillfile({{"LateMailDate", lateMail}});
        open();
        w->show();
        QApplication::setActiveWindow(w);
        QRadioButton* chosen = w->optSchoolBill->isChecked() ? w->optSchoolBill : w->optCountyBill;
        w->txtBillNo->setFocus(Qt::OtherFocusReason);

        EXPECT_EQ(press(Qt::Key_Tab), chosen) << lateMail;
        EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), w->txtBillNo) << lateMail;
        press(Qt::Key_Tab);
        QWidget* after = press(Qt::Key_Tab);
        EXPECT_NE(after, w->optCountyBill) << lateMail;
        EXPECT_NE(after, w->optSchoolBill) << lateMail;
    }
}

} // namespace
