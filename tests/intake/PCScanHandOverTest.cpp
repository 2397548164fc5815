// The scanner hands per capita codes to the per capita windows: a bill code
// with Payment opens the payment window on exactly that bill (a school-only
// one as well), a receipt code with Void or Reprint opens those windows on the
// receipt; each window looks the number up once.
#include "app/Windows.h"
#include "intake/ScanHandOver.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"
#include "shell/frmTaxCollector.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using intake::ScanAction;

namespace {

class PCScanHandOver : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();
        // Two school-only bills under one school bill number: only the control number tells them apart.
        for (const char* control : {"00002002", "00002003"}) {
            test::PCBill b = standardBill();
            b.control = QLatin1String(control);
            b.billNo = "      ";
            b.scBillNo = "200002";
            b.name = QStringLiteral("OWNER %1").arg(QLatin1String(control));
            t->addPCBill(b);
        }
        test::addReceipt({.recnum = "202404150001", .control = "00002001", .rDate = QDate(2024, 4, 15),
                          .amounts = {{"SPerCapita", Money::dollars(5)}}, .flags = {{"SPayFlag", "F"}}},
                         TaxKind::PerCapita);
        // The windows as the program registers them, menu items and all.
        registerWindows(main);
        main.show();
        QApplication::setActiveWindow(&main);
    }
    void TearDown() override
    {
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::unregisterWindows();
        PCDb::TearDown();
    }
    // Scans a code and hands it over; returns how many statements containing `part` ran in the hand-over.
    int scanAndHandOver(const QString& code, ScanAction action, const QString& part)
    {
        const intake::ScanResult found = intake::lookUpScan(code, action);
        EXPECT_EQ(found.outcome, intake::ScanResult::Outcome::HandOver) << code.toStdString();
        EXPECT_TRUE(intake::canHandOver(TaxKind::PerCapita, action));
        int n = 0;
        db::setStatementWatcher([&](const QString& sql, const db::Params&) { n += sql.contains(part) ? 1 : 0; });
        intake::handOver(found, action);
        db::setStatementWatcher(nullptr);
        return n;
    }

    ScriptedMessages boxes;
    frmTaxCollector main;
};

} // namespace

TEST_F(PCScanHandOver, APaymentCodeOpensThePaymentWindowOnThatBillAndLooksItUpOnce)
{
    struct Case {
        const char* code;
        const char* control;
        const char* name;
    } cases[] = {
        {"212024002001", "00002001", "TEST RESIDENT"},
        {"312024002003", "00002003", "OWNER 00002003"},   // school-only: this one, not its namesake
        {"212024002002", "00002002", "OWNER 00002002"},   // and the next scan replaces the bill on the screen
    };
    for (const Case& c : cases) {
        const int lookups = scanAndHandOver(QLatin1String(c.code), ScanAction::Payment, "FROM PCMaster");
        auto* pay = qobject_cast<frmPCReceivePayment*>(main.childForm("frmPCReceivePayment"));
        ASSERT_TRUE(pay) << c.code;
        EXPECT_EQ(main.activeForm(), pay);
        ASSERT_TRUE(pay->billOnScreen()) << c.code;
        EXPECT_EQ(pay->masterRow().text("Control"), QLatin1String(c.control));
        EXPECT_EQ(pay->txtName->text(), QLatin1String(c.name));
        EXPECT_EQ(lookups, 1) << c.code;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PCScanHandOver, AReceiptCodeOpensTheVoidAndReprintWindowsOnTheReceiptAndLooksItUpOnce)
{
    EXPECT_EQ(scanAndHandOver("41202404150001", ScanAction::VoidReceipt, "FROM PCReceipt WHERE Recnum"), 1);
    auto* voidWindow = qobject_cast<frmPCVoidReceipt*>(main.childForm("frmPCVoidReceipt"));
    ASSERT_TRUE(voidWindow);
    EXPECT_EQ(voidWindow->txtRecnum->text(), "202404150001");
    ASSERT_TRUE(voidWindow->shownReceipt());
    // Shown with today's void date, ready to void.
    EXPECT_FALSE(voidWindow->txtVDate->text().isEmpty());
    EXPECT_TRUE(voidWindow->cmdAccept->isEnabled());

    EXPECT_EQ(scanAndHandOver("41202404150001", ScanAction::ReprintReceipt, "FROM PCReceipt WHERE Recnum"), 1);
    auto* reprint = qobject_cast<frmPCReprintReceipt*>(main.childForm("frmPCReprintReceipt"));
    ASSERT_TRUE(reprint);
    EXPECT_EQ(main.activeForm(), reprint);
    EXPECT_EQ(reprint->txtRecnum->text(), "202404150001");
    EXPECT_EQ(reprint->shownRecnum(), "202404150001");
    EXPECT_TRUE(reprint->cmdPrint->isEnabled());
    EXPECT_TRUE(boxes.boxes().empty());
}
