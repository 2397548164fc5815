// An amount typed into any window is refused above what the money masks can
// show ($999,999,999.99), in the collector's words, before any arithmetic is
// done with it and before anything is stored.
#include "core/Parse.h"
#include "realestate/AdjustTaxes.h"
#include "realestate/PayFixture.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmRERefund.h"
#include "support/ScriptedMessages.h"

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

    ScriptedMessages boxes;
};

TEST_F(TypedAmountLimit, AdjustmentRefusesCountyAndLibraryOfNineHundredTrillion)
{
    std::unique_ptr<frmREAdjustTaxBill> w(frmREAdjustTaxBill::create());
    w->cboAction->setCurrentIndex(0);
    w->optCountyBill->setChecked(true);
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(boxes.boxes().empty());

    for (int face : {re::FCounty, re::FC1Face}) {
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

    // An installment amount the same way; the largest amount the masks show passes the check.
    w->txtFace[re::FCounty]->setText("$999,999,999.99");
    w->txtFace[re::FC1Face]->setText("$10.00");
    boxes.then(ui::Answer::Ok);
    w->txtPayment[0]->setText("1000000000");
    EXPECT_EQ(lastText(), kTooLarge);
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
