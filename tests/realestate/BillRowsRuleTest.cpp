// Which adjustment and address rows belong to a bill: those with its control
// number that carry at least one of its non-blank bill numbers. Rows written
// before a bill got its school number hold only the county one, and every
// reader (look-ups, grids, the adjustment numbering) finds them the same way.
#include "db/CurrentValues.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace {

class BillRowsRule : public PayWindowDb {
protected:
    // The standard bill, adjusted and readdressed before it got its school number.
    void billWithRowsLackingTheSchoolNumber()
    {
        bill({{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
        adjustment(1, {{"SCBillNo", "      "}, {"County", "90"}, {"DCounty", "88.20"}, {"PCounty", "99"}});
        address(1, {{"SCBillNo", "      "}, {"Name", "NEW OWNER"}});
    }

    ScriptedMessages boxes;
};

TEST_F(BillRowsRule, RowsCarryingOneOfTheBillsNumbersBelongToIt)
{
    struct Case { const char* billNo; const char* scBillNo; const char* rowControl; const char* rowBillNo; const char* rowScBillNo; bool belongs; };
    const Case cases[] = {
        {"   101", "  5101", "00001234", "   101", "  5101", true},
        {"   101", "  5101", "00001234", "   101", "      ", true},    // written before the school number came
        {"   101", "  5101", "00001234", "      ", "  5101", true},
        {"   101", "  5101", "00009999", "   101", "  5101", false},   // another parcel's control number
        {"   101", "  5101", "00001234", "   102", "  5102", false},
        {"   101", "  5101", "00001234", "      ", "      ", false},   // no number at all
        {"   101", "      ", "00001234", "   102", "      ", false},   // blanks never match each other
        {"   101", "      ", "00001234", "   101", "  5101", true},
        {"      ", "  5101", "00001234", "   102", "  5101", true},
        {"      ", "  5101", "00001234", "      ", "  5102", false},
    };
    bill({{"AdjFlag", "A"}, {"CAddrFlag", "A"}});
    db::Transaction quick; // the cases rewrite the same rows; nothing needs to reach the disk
    for (const Case& c : cases) {
        const QString label = QStringLiteral("bill '%1'/'%2', row %3 '%4'/'%5'")
                                  .arg(c.billNo, c.scBillNo, c.rowControl, c.rowBillNo, c.rowScBillNo);
        db::exec("UPDATE TCMaster SET BillNo = ?, SCBillNo = ?", {QString(c.billNo), QString(c.scBillNo)});
        db::exec("DELETE FROM TCAdjust");
        db::exec("DELETE FROM TCAddress");
        const Values detail{{"Control", c.rowControl}, {"BillNo", c.rowBillNo}, {"SCBillNo", c.rowScBillNo}};
        adjustment(1, detail);
        address(1, detail);
        const db::Row m = row("SELECT * FROM TCMaster");

        EXPECT_EQ(db::currentBillVersion(TaxKind::RealEstate, m).ok(), c.belongs) << label.toStdString();
        EXPECT_EQ(db::currentAddress(TaxKind::RealEstate, m).ok(), c.belongs) << label.toStdString();
        const auto joined = db::select("SELECT a.AdjNo FROM TCMaster m " + db::currentVersionJoin(TaxKind::RealEstate, "m", "a"));
        ASSERT_EQ(joined.size(), 1u);
        EXPECT_EQ(!joined.front().isNull("AdjNo"), c.belongs) << label.toStdString();
    }
}

TEST_F(BillRowsRule, ABillWhoseRowsLackTheSchoolNumberIsLookedUpAndPaid)
{
    billWithRowsLackingTheSchoolNumber();
    std::unique_ptr<frmREReceivePayment> w(frmREReceivePayment::create());
    w->txtBillNo->setText("   101");
    ASSERT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtName->text(), "NEW OWNER");
    EXPECT_EQ(w->txtAdjNo->text(), "1");
    EXPECT_EQ(w->txtCounty->text(), "$88.20");

    w->chkSchool->setChecked(false);
    w->txtPayor->setText("DOE JOHN");
    w->txtChecknum->setText("CASH");
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Payment Received");
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt WHERE AdjNo = 1 AND County = 90 AND Name = 'NEW OWNER'"), 1);
    EXPECT_EQ(master().text("CPayFlag"), "D");
}

TEST_F(BillRowsRule, TheAdjustmentWindowShowsThemAndNumbersTheNextVersionAfterThem)
{
    billWithRowsLackingTheSchoolNumber();
    boxes.answerUnplannedWithDefault();
    std::unique_ptr<frmREAdjustTaxBill> w(frmREAdjustTaxBill::create());
    w->cboAction->setCurrentIndex(0);
    w->optCountyBill->setChecked(true);
    w->txtBillNo->setText("   101");
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered", "Address Change Encountered"}));
    EXPECT_EQ(w->txtName->text(), "NEW OWNER");
    EXPECT_EQ(w->txtCounty->text(), "$90.00");
    EXPECT_EQ(w->nextAdjNo(), 2);

    w->chkInstallments->setChecked(true);        // the bill pays no installments
    w->chkLateInstallments->setChecked(true);
    w->txtReason->setText("APPEAL");
    w->cmdAccept_Click();
    EXPECT_EQ(boxes.texts().last(), "Adjustment Recorded");
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust WHERE AdjNo = 2 AND SCBillNo = '  5101'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust"), 2);
}

} // namespace
