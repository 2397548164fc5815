// An added per capita bill stores the amounts of its own kind only: when the
// collector presses ACCEPT straight after typing the number, the lookup that
// drops the other kind's bodies never ran, yet nothing of the other kind (its
// yearly taxes filled in when adding began, or a bill loaded before) may be
// stored with the new bill.

#include "percapita/frmPCAdjustTaxBill.h"

#include "support/ScriptedMessages.h"

#include "PCFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

class PCAdjustAddedBill : public PCDb {
protected:
    void TearDown() override
    {
        w.reset();
        PCDb::TearDown();
    }
    ScriptedMessages boxes;
    std::unique_ptr<frmPCAdjustTaxBill> w;
};

} // namespace

TEST_F(PCAdjustAddedBill, AcceptWithoutTheLookupStoresOnlyTheBillsOwnKind)
{
    struct Case {
        bool schoolBill;
        const char* billNo;
        const char* typedColumn;   // the amount the collector typed over
        std::vector<const char*> zeroColumns;
    };
    const Case cases[] = {
        {false, "12", "CPerCapita", {"SPerCapita", "DSPerCapita", "PSPerCapita"}},
        {true, "13", "SPerCapita", {"CPerCapita", "TPerCapita", "TOccupation", "DCPerCapita", "DTPerCapita", "PTOccupation"}},
    };
    addStandardBill();
    boxes.answerUnplannedWithDefault();
    w.reset(frmPCAdjustTaxBill::create());
    frmPCAdjustTaxBill& f = *w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billNo);
        // A bill loaded for adjusting first, then the screen cleared for a new one.
        f.cboAction->setCurrentIndex(0);
        f.txtBillNo->setText("1");
        f.txtBillNo_LostFocus();
        f.cmdClearScreen_Click();
        f.cboAction->setCurrentIndex(1);
        (c.schoolBill ? f.optSchoolBill : f.optCountyBill)->setChecked(true);
        for (QCheckBox* b : {f.chkCounty, f.chkTwp, f.chkSchool})
            b->setChecked(true);
        (c.schoolBill ? f.txtSPerCapita : f.txtCPerCapita)->setText("$7.00");
        f.txtFName->setText("PAT");
        f.txtLName->setText("KEANE");
        f.cboOccuCode->setEditText("TAX");
        f.txtReason->setText("NEW");
        {
            QSignalBlocker quiet(f.txtBillNo);
            f.txtBillNo->setText(c.billNo);
        }
        f.cmdAccept_Click();
        ASSERT_EQ(boxes.last()->text, "Adjustment Recorded");
        const db::Row added = row(QStringLiteral("SELECT * FROM PCMaster WHERE %1 = ?").arg(c.schoolBill ? "SCBillNo" : "BillNo"),
                                  {QStringLiteral("    ") + c.billNo});
        EXPECT_EQ(added.money(QLatin1String(c.typedColumn)), Money::dollars(7));
        for (const char* col : c.zeroColumns)
            EXPECT_TRUE(added.money(QLatin1String(col)).isZero()) << col;
    }
}
