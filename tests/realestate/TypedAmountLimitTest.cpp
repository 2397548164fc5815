// An amount typed into any window is refused above what the money masks can
// show ($999,999,999.99), and an assessment above what its column holds, in
// the collector's words, before any arithmetic is done with it and before
// anything is stored.
#include "core/Parse.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmRERefund.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"
#include "taxbill/AdjustTaxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace {

const QString kTooLarge = QStringLiteral("The amount is too large. An amount cannot be more than $999,999,999.99.");

class TypedAmountLimit : public PayWindowDb {
protected:
    void SetUp() override
    {
        PayWindowDb::SetUp();
        bill();
    }
    // The text and title of the last box shown; empty while none was.
    QString lastText() const { return boxes.last() ? boxes.last()->text : QString(); }
    QString lastTitle() const { return boxes.last() ? boxes.last()->title : QString(); }
    // The window on the screen and active, so that its boxes take the focus
    // and react when it leaves them.
    static void shown(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
    }

    ScriptedMessages boxes;
};

TEST_F(TypedAmountLimit, AdjustmentRefusesCountyAndLibraryOfNineHundredTrillion)
{
    std::unique_ptr<frmREAdjustTaxBill> w(frmREAdjustTaxBill::create());
    w->cboAction->setCurrentIndex(0);
    w->optCountyBill->setChecked(true);
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(boxes.boxes().empty());

    for (int face : {taxbill::FCounty, taxbill::FC1Face}) {
        w->txtFace[face]->setText("900,000,000,000,000");
        boxes.then(ui::Answer::Ok);
        w->face_LostFocus(face);
        EXPECT_EQ(lastText(), kTooLarge);
        EXPECT_EQ(lastTitle(), "Adjust Tax Bill");
    }
    // Accept pressed with the mouse skips the boxes' own checks: it refuses them itself.
    w->chkInstallments->setChecked(true);        // the bill pays no installments
    w->chkLateInstallments->setChecked(true);
    w->txtReason->setText("APPEAL");
    boxes.then(ui::Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(lastText(), kTooLarge);
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust"), 0);
    EXPECT_EQ(master().text("AdjFlag"), " ");

    // An installment amount the same way, when its box is left (never between
    // two keys); the largest amount the masks show passes the check.
    w->txtFace[taxbill::FCounty]->setText("$999,999,999.99");
    w->txtFace[taxbill::FC1Face]->setText("$10.00");
    w->txtPayment[0]->setFocus(Qt::TabFocusReason);
    shown(w.get());
    ASSERT_EQ(QApplication::focusWidget(), w->txtPayment[0]);
    const size_t asked = boxes.boxes().size();
    w->txtPayment[0]->setText("1000000000");
    EXPECT_EQ(boxes.boxes().size(), asked);
    boxes.then(ui::Answer::Ok);
    w->txtPayment[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lastText(), kTooLarge);
    EXPECT_EQ(QApplication::focusWidget(), w->txtPayment[0]);
    EXPECT_TRUE(boxes.planUsed());
}

TEST_F(TypedAmountLimit, PaymentAndRefundRefuseATenderTheMasksCannotShow)
{
    std::unique_ptr<frmREReceivePayment> w(frmREReceivePayment::create());
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(w->billOnScreen());
    w->txtPayor->setText("DOE JOHN");
    w->txtChecknum->setText("CASH");
    w->txtAmount->setText("$1,000,000,000.00");
    boxes.then(ui::Answer::Ok);
    w->txtAmount_LostFocus();
    EXPECT_EQ(lastText(), kTooLarge);
    EXPECT_EQ(lastTitle(), "Enter Payment Amount");
    boxes.then(ui::Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(lastText(), kTooLarge);
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);

    shared().gRefundRecnum = "202404150007";
    shared().gRefundAmount = Money::dollars(25);
    RefundSource source;
    source.control = "00001234";
    source.billNo = "   101";
    frmRERefund refund(source);
    refund.txtRefund->setText("900000000000000");
    refund.txtDesc1->setText("OVERPAID");
    boxes.then(ui::Answer::Ok);
    refund.cmdApplyRefund_Click();
    EXPECT_EQ(lastText(), kTooLarge);
    EXPECT_EQ(count("SELECT count(*) FROM TCRefund"), 0);
    EXPECT_TRUE(boxes.planUsed());
}

} // namespace

// An assessment is stored in 32 bits: a larger one typed into the assessed or
// the adjusted box is refused when the box is left (never between two keys),
// what was typed stays and nothing is worked out from it, and ACCEPT refuses
// it too, so it is never cut to 2147483647 on the way.
TEST_F(TypedAmountLimit, AdjustmentRefusesAnAssessmentTheBillCannotStore)
{
    const QString tooLarge = QStringLiteral("The assessed value is too large. An assessed value cannot be more than 2,147,483,647.");
    std::unique_ptr<frmREAdjustTaxBill> w(frmREAdjustTaxBill::create());
    w->cboAction->setCurrentIndex(0);
    w->optCountyBill->setChecked(true);
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(boxes.boxes().empty());
    ASSERT_GT(master().integer("AssLand"), 0);

    enum { AssLand, AdjLand, AssImpr, AdjImpr };
    QLineEdit* const assessment[] = {w->txtAssLand, w->txtAdjLand, w->txtAssImpr, w->txtAdjImpr};
    const auto screen = [&] {
        QStringList t;
        for (QLineEdit* e : {w->txtAssLand, w->txtAdjLand, w->txtAssImpr, w->txtAdjImpr, w->txtAdjTotal, w->txtFace[taxbill::FCounty]})
            t << e->text();
        return t;
    };
    struct Case {
        int box;
        const char* typed;
        bool refused;
    } cases[] = {
        {AssLand, "3000000000", true},
        {AssLand, "2147483648", true},
        {AssImpr, "9999999999", true},
        {AdjLand, "2147483647", true},     // the stored land value on top of it is too much
        {AdjImpr, "9999999999", true},
        {AssLand, "2147483647", false},    // the largest is taken
        {AdjLand, "-999999999", false},
    };
    shown(w.get());
    for (const Case& c : cases) {
        QStringList expected = screen();
        expected[c.box] = QLatin1String(c.typed);
        const size_t asked = boxes.boxes().size();
        assessment[c.box]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), assessment[c.box]);
        assessment[c.box]->setText(QLatin1String(c.typed));
        EXPECT_EQ(boxes.boxes().size(), asked) << c.typed;
        if (c.refused) {
            // The box typed into keeps it; its partner, the total and the
            // taxes are of no other assessment: blank.
            expected[c.box ^ 1] = expected[4] = expected[5] = QString();
            EXPECT_EQ(screen(), expected) << c.typed;
            boxes.then(ui::Answer::Ok);
        }
        w->txtReason->setFocus(Qt::TabFocusReason);
        if (!c.refused) {
            EXPECT_EQ(boxes.boxes().size(), asked) << c.typed;
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), asked + 1) << c.typed;
        EXPECT_EQ(lastText(), tooLarge) << c.typed;
        EXPECT_EQ(lastTitle(), "Adjust Tax Bill");
        EXPECT_EQ(QApplication::focusWidget(), assessment[c.box]) << c.typed;
        EXPECT_EQ(screen(), expected) << c.typed;
        assessment[c.box]->setText("0");
    }

    // ACCEPT refuses what the box refused.
    boxes.then(ui::Answer::Ok);
    w->txtAssImpr->setText("3000000000");
    w->txtReason->setText("APPEAL");
    w->cmdAccept_Click();
    EXPECT_EQ(lastText(), tooLarge);
    EXPECT_EQ(w->focusWidget(), w->txtAssImpr);
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust"), 0);
    EXPECT_TRUE(boxes.planUsed());
}
