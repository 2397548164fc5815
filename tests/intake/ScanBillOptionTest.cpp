// A scanned bill code names one bill: the payment, adjustment and address
// windows of both tax kinds load that bill whichever bill option they showed
// (a bill with both numbers, one with only a school number, one with only a
// county number), and of two school-only bills sharing a school number the
// one scanned.
#include "app/Windows.h"
#include "intake/ScanHandOver.h"
#include "percapita/PCFixture.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

using intake::ScanAction;

namespace {

struct ScannedBill {
    const char* control; // the last six digits are the code's
    const char* billNo;
    const char* scBillNo;
};

const ScannedBill kBills[] = {
    {"00001001", "     1", "200001"},   // both numbers
    {"00001002", "      ", "200002"},   // school number only
    {"00001003", "      ", "200002"},   // school number only, the same as the one before
    {"00001004", "A00001", "      "},   // county number only (an added bill)
};

struct Window {
    TaxKind kind;
    ScanAction action;
    const char* menuItem;
    const char* form;
};

const Window kWindows[] = {
    {TaxKind::RealEstate, ScanAction::Payment, "mnuREPaymentsReceivePayments", "frmREReceivePayment"},
    {TaxKind::RealEstate, ScanAction::Adjust, "mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill"},
    {TaxKind::RealEstate, ScanAction::Address, "mnuREPaymentsChangeAddress", "frmREAddressChange"},
    {TaxKind::PerCapita, ScanAction::Payment, "mnuPCPaymentsReceivePayments", "frmPCReceivePayment"},
    {TaxKind::PerCapita, ScanAction::Adjust, "mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill"},
    {TaxKind::PerCapita, ScanAction::Address, "mnuPCPaymentsChangeAddress", "frmPCAddressChange"},
};

// Per capita control numbers run from 00002001.
QString controlOf(const ScannedBill& b, TaxKind kind)
{
    QString c = QLatin1String(b.control);
    if (kind == TaxKind::PerCapita)
        c[4] = u'2';
    return c;
}

class ScanBillOption : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        for (const ScannedBill& b : kBills) {
            t->addBill({.control = controlOf(b, TaxKind::RealEstate), .billNo = b.billNo, .scBillNo = b.scBillNo,
                        .map = QStringLiteral("14-001-%1").arg(QLatin1String(b.control).right(3)),
                        .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}, {"School", Money::dollars(200)}}});
            test::PCBill pc = standardBill();
            pc.control = controlOf(b, TaxKind::PerCapita);
            pc.billNo = b.billNo;
            pc.scBillNo = b.scBillNo;
            t->addPCBill(pc);
        }
        boxes.answerUnplannedWithDefault();   // each box is reported with its case below
        registerWindows(main);
        main.show();
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override
    {
        closeWindows();
        test::unregisterWindows();
        PCDb::TearDown();
    }
    void closeWindows()
    {
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedMessages boxes;
    frmTaxCollector main;
};

} // namespace

TEST_F(ScanBillOption, EachWindowLoadsTheScannedBillWhateverOptionItShowed)
{
    for (const Window& w : kWindows) {
        for (const bool schoolShown : {false, true}) {
            for (const ScannedBill& b : kBills) {
                const QString control = controlOf(b, w.kind);
                const QString code = QStringLiteral("%1%2%3").arg(w.kind == TaxKind::RealEstate ? "20" : "21", "2024", control.right(6));
                const std::string where = std::string(w.form) + (schoolShown ? " on School Bill #, " : " on County Bill #, ")
                                          + code.toStdString();
                closeWindows();
                main.chooseMenuItem(QLatin1String(w.menuItem));
                QWidget* form = main.childForm(QLatin1String(w.form));
                ASSERT_TRUE(form) << where;
                form->findChild<QRadioButton*>(schoolShown ? "optSchoolBill" : "optCountyBill")->setChecked(true);

                const intake::ScanResult found = intake::lookUpScan(code, w.action);
                ASSERT_EQ(found.outcome, intake::ScanResult::Outcome::HandOver) << where;
                const size_t shownBefore = boxes.boxes().size();
                intake::handOver(found, w.action);

                EXPECT_EQ(main.activeForm(), form) << where;
                EXPECT_EQ(form->findChild<QLineEdit*>("txtControl")->text().trimmed().toStdString(), control.toStdString()) << where;
                for (size_t i = shownBefore; i < boxes.boxes().size(); ++i)
                    ADD_FAILURE() << where << ": " << boxes.boxes()[i].text.toStdString();
            }
        }
    }
}
