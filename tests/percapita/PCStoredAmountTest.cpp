// A flat per capita tax stored by hand beyond what the program holds: every
// window of the program, the per capita ones among them, opens on it and the
// program goes on (the actions that work with it refuse it in words, tested
// with each window).
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"

#include <QScopeGuard>
#include <QTest>

namespace {

class PCStoredAmount : public test::EveryWindowTest {
protected:
    void install() override
    {
        t.addInstallation();
        db::exec("UPDATE Millfile SET TPC = 1e23 WHERE District = ?", {test::kDistrict});
    }
};

} // namespace

TEST_F(PCStoredAmount, EveryWindowOpensOnAFlatAmountBeyondTheRange)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);
    QStringList opened;
    test::visitEveryWindow(main, t, [&](QWidget* w) { opened << w->objectName(); });
    for (const char* name : {"frmPCReceivePayment", "frmPCReprintReceipt", "frmPCVoidReceipt", "frmPCAdjustTaxBill",
                             "frmPCQueryIndividual", "frmPCAddressChange"})
        EXPECT_TRUE(opened.contains(QLatin1String(name))) << name;
}
