// The payment window's option and tick boxes across bills: each set of
// options keeps one choice, and a body a bill owes nothing is left out of
// that bill only. Tab enters a set of options on its chosen option.
#include "realestate/PaymentWindowFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTest>
#include <QRadioButton>

namespace {

class PaymentWindowBoxes : public ReceivePaymentWindow {
protected:
    std::array<bool, 3> ticks() const { return {w->chkCounty->isChecked(), w->chkTwp->isChecked(), w->chkSchool->isChecked()}; }
    std::array<bool, 3> enabled() const { return {w->chkCounty->isEnabled(), w->chkTwp->isEnabled(), w->chkSchool->isEnabled()}; }
};

TEST_F(PaymentWindowBoxes, ClickingTheChosenBillOptionKeepsItChosen)
{
    bill();
    struct Case { bool schoolBillsOut; QString typed; };
    for (const Case& c : {Case{false, "   101"}, Case{true, "  5101"}}) {
        delete w.data();
        setMillfile({{"LateMailDate", c.schoolBillsOut ? "2024-04-15" : "2024-07-01"}});
        open();
        QRadioButton* chosen = c.schoolBillsOut ? w->optSchoolBill : w->optCountyBill;
        QRadioButton* other = c.schoolBillsOut ? w->optCountyBill : w->optSchoolBill;
        ASSERT_TRUE(chosen->isChecked());
        chosen->click();
        EXPECT_TRUE(chosen->isChecked()) << c.typed.toStdString();
        EXPECT_FALSE(other->isChecked());
        EXPECT_TRUE(w->optAll->isChecked());   // the street-light choice is a set of its own

        boxes.clear();
        type(c.typed);
        EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
        EXPECT_TRUE(w->billOnScreen()) << c.typed.toStdString();
        EXPECT_EQ(w->txtControl->text(), "00001234");
    }
}

TEST_F(PaymentWindowBoxes, ABodyOneBillOwesNothingIsBackForTheNextBill)
{
    bill();
    PayDb::Values nothingDue{{"BillNo", "   102"}, {"SCBillNo", "  5102"}, {"Control", "00000102"}};
    for (const char* c : {"County", "C1Face", "C2Face", "Twp", "S1Face", "School"})
        for (const QString& twin : {QString(), QString("D"), QString("P")})
            nothingDue[twin + c] = "0";
    bill(nothingDue);
    bill({{"BillNo", "   103"}, {"SCBillNo", "  5103"}, {"Control", "00000103"}, {"County", "0"}, {"DCounty", "0"}, {"PCounty", "0"},
          {"C1Face", "0"}, {"DC1Face", "0"}, {"PC1Face", "0"}, {"C2Face", "0"}, {"DC2Face", "0"}, {"PC2Face", "0"}});
    open();

    type("   102");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_EQ(enabled(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(ticks(), (std::array<bool, 3>{false, false, false}));
    w->cmdClearScreen_Click();
    EXPECT_EQ(ticks(), (std::array<bool, 3>{true, true, true}));

    type("   101");
    EXPECT_EQ(enabled(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(ticks(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(w->txtAmount->text(), "$573.30");

    // The collector's own choice is still what carries over.
    w->chkSchool->setChecked(false);
    w->cmdClearScreen_Click();
    type("   103");   // owes no county
    EXPECT_EQ(enabled(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(ticks(), (std::array<bool, 3>{false, true, false}));
    w->chkSchool->setChecked(true);
    w->cmdClearScreen_Click();
    type("   101");
    EXPECT_EQ(ticks(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(w->txtAmount->text(), "$573.30");
}

TEST_F(StreetLightWindow, TabReachesTheChosenOption)
{
    open();
    w->show();
    QApplication::setActiveWindow(w);
    type("   101");
    ASSERT_FALSE(w->fraStLt->isHidden());
    // "Township Only" chosen by keyboard, then the next bill: the frame is back on "All".
    w->optAll->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->optAll, Qt::Key_Down);
    ASSERT_TRUE(w->optTwpOnly->isChecked());
    w->cmdClearScreen_Click();
    type("   101");
    ASSERT_TRUE(w->optAll->isChecked());
    w->chkCounty->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->chkCounty, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->optAll);
}

} // namespace
