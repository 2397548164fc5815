// The adjustment window on amounts it cannot work out, typed as a collector
// types them: a stored rate beyond the bound, or taxes beyond what a column
// holds, are told once when the box typed into is left, never between two
// keys; what was typed stays; and no taxes of another assessment stand
// beside the boxes while the typed ones cannot be worked out.
#include "realestate/frmREAdjustTaxBill.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "shell/ShellTestSupport.h"
#include "support/Keyboard.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what Assessed Land held when each box came up.
class TimedMessages : public ScriptedMessages {
public:
    QLineEdit* watched = nullptr;
    QStringList heldThen;
    ui::Answer ask(const ui::Box& box) override
    {
        heldThen << (watched ? watched->text() : QString());
        return ScriptedMessages::ask(box);
    }
};

class AdjustUnheldTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        shared().gTaxYear = "2024";
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
        t.addCountyMillfile();
        t.addDistrictMillfile();
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
        t.addBill({.assLand = 36300, .assImpr = 0, .faces = {{"County", Money::dollars(199, 65)}, {"Twp", Money::dollars(49, 91)}}});
    }
    void TearDown() override
    {
        w.reset();
        Clock::setFixed({});
    }
    // The bill loaded for adjusting, the focus in Assessed Land.
    void open()
    {
        w.reset(frmREAdjustTaxBill::create());
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->cboAction->setCurrentIndex(0);
        w->txtBillNo->setText(test::billNo(1));
        ASSERT_EQ(w->txtAssLand->text(), "36300");
        w->txtAssLand->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == w->txtAssLand; }));
        boxes.watched = w->txtAssLand;
    }
    // Ctrl+A in Assessed Land, the digits at 40 ms a key, then Tab.
    void typeAssessedLand(const QString& digits)
    {
        test::Keyboard keys;
        keys.press(Qt::Key_A, Qt::ControlModifier, 40);
        keys.type(digits + "\t", 40);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
    }

    test::TestDatabase t;
    TimedMessages boxes;
    std::unique_ptr<frmREAdjustTaxBill> w;
};

} // namespace

TEST_F(AdjustUnheldTyping, ARateBeyondTheBoundIsToldOnceWhenTheBoxIsLeftAndWhatWasTypedStays)
{
    db::exec("UPDATE Millfile SET TMR = 99999999 WHERE District = ?", {test::kDistrict});
    open();
    boxes.then(ui::Answer::Ok);
    typeAssessedLand("26300");

    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database (99999999)"))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.heldThen, QStringList{"26300"});
    EXPECT_EQ(w->txtAssLand->text(), "26300");
    EXPECT_EQ(w->txtAdjLand->text(), "-10000");
    EXPECT_EQ(w->txtAssTotal->text(), "26300");
    // No taxes stand beside an assessment they were not worked out from.
    EXPECT_EQ(w->txtTwp->text(), "");
    EXPECT_EQ(w->txtTotal->text(), "");

    // ACCEPT tells it again and stores nothing.
    w->txtReason->setText("REASSESSED");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Real Estate Millage Rate"));
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 0);
}

TEST_F(AdjustUnheldTyping, TaxesBeyondWhatAColumnHoldsAreToldWhenTheBoxIsLeftAndNoOtherAssessmentsTaxesStay)
{
    db::exec("UPDATE Millfile SET TMR = 999.999999 WHERE District = ?", {test::kDistrict});
    open();
    boxes.then(ui::Answer::Ok);
    typeAssessedLand("2147483647");

    EXPECT_EQ(boxes.texts(), QStringList{"An amount worked out is too large for the program to hold: an amount cannot be more than "
                                         "$999,999,999.99. Nothing was stored."});
    EXPECT_EQ(boxes.heldThen, QStringList{"2147483647"});
    EXPECT_EQ(w->txtAssLand->text(), "2147483647");
    // Not the taxes of 214,748,364 (Township $214,967,163.79): none.
    for (QLineEdit* e : {w->txtCounty, w->txtTwp, w->txtCTotal, w->txtTTotal, w->txtTotal})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();

    // An assessment whose taxes can be held works them out again.
    boxes.clear();
    w->txtAssLand->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == w->txtAssLand; }));
    typeAssessedLand("1000");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(w->txtTwp->text(), "$1,000.00");
}
