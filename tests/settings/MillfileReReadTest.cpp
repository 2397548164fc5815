// Windows that read Millfile when they opened work their next bill with what
// a millage window saved since; a bill already on screen keeps the values it
// was looked up with.
#include "realestate/PaymentWindowFixture.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREVoidReceipt.h"
#include "settings/frmMaintainMillagesCounty.h"
#include "settings/frmMaintainMillagesTownship.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using ui::Answer;

namespace {

class MillfileReRead : public ReceivePaymentWindow {
protected:
    // The municipal window saves a tolerance (with both calendars figured
    // from their mail dates, which keeps the fixture's periods).
    void saveTolerance(const QString& tolerance)
    {
        frmMaintainMillagesTownship m;
        m.Form_Activate();
        m.billing[0].dates[0]->setText("3/1/2024");
        m.cmdCalcDatesEarly->click();
        m.cmdCalcDatesLate->click();
        m.txtTolerance->setText(tolerance);
        boxes.then(Answer::Ok);
        m.cmdAccept_Click();
        ASSERT_EQ(boxes.texts().last(), "Record Changed");
        boxes.clear();
    }
};

TEST_F(MillfileReRead, ThePaymentWindowTakesASavedToleranceFromTheNextBill)
{
    bill();
    open();
    // Due 573.30: with the tolerance of 1.00 an extra 25.00 is a refund.
    saveTolerance("30.00");
    type("   101");
    payor("ME", "1", "$598.30");
    boxes.then(Answer::Yes).then(Answer::No).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to receive this payment?", "Do you want to apply an overage of  $25.00 ?",
                                          "Payment NOT applied."}));
}

TEST_F(MillfileReRead, ABillOnScreenKeepsTheValuesItWasLookedUpWith)
{
    bill();
    open();
    type("   101");
    saveTolerance("30.00");
    payor("ME", "1", "$598.30");
    boxes.then(Answer::Yes).then(Answer::No).then(Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().value(1), "Do you want to apply a refund of $25.00 ?");
}

TEST_F(MillfileReRead, AdjustmentAndVoidWindowsCaptionTheSpecialTaxesAsSaved)
{
    bill();
    std::unique_ptr<frmREAdjustTaxBill> adjust(frmREAdjustTaxBill::create());
    std::unique_ptr<frmREVoidReceipt> voidWindow(new frmREVoidReceipt);
    EXPECT_EQ(adjust->lblC1Face->text(), "Library:");
    EXPECT_EQ(voidWindow->lblC1Face->text(), "Library:");

    frmMaintainMillagesCounty c;
    c.Form_Activate();
    c.txtC1TaxName->setText("Books");
    c.txtC1MR->setText("0.5");
    boxes.then(Answer::Ok);
    c.cmdAccept_Click();
    ASSERT_EQ(boxes.texts(), QStringList{"Record Changed"});
    boxes.clear();
    boxes.answerUnplannedWithDefault();

    adjust->cboAction->setCurrentIndex(0);
    adjust->txtBillNo->setText("   101");
    adjust->txtBillNo_LostFocus();
    EXPECT_EQ(adjust->lblC1Face->text(), "Books:");

    voidWindow->txtRecnum->setText("202404100001");
    voidWindow->txtRecnum_LostFocus();
    EXPECT_EQ(voidWindow->lblC1Face->text(), "Books:");
}

} // namespace
