// The menu items of the address change, its reports and the caller log open
// their windows with the focus where the work starts, at once, so that keys
// typed right after the menu choice land there.
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/frmREReceivePayment.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

TEST(AddressWindowsMenu, EachWindowOpensWithTheFocusWhereWorkStarts)
{
    test::TestDatabase t;
    t.addInstallation();
    ScriptedMessages boxes;
    {
        frmTaxCollector main;
        registerWindows(main);
        main.show();
        QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        if (!main.isActiveWindow()) {
            main.close();
            GTEST_SKIP() << "no active window on this platform";
        }
        const struct {
            const char* item;
            const char* form;
            const char* start;
        } windows[] = {
            {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo"},
            {"mnuREQueryComments", "frmREComments", "txtMap"},
            {"mnuREReportsPrintAddressChanges", "frmREPrintAddressReport", "optControl"},
            {"mnuPCReportsPrintAddressChanges", "frmPCPrintAddressReport", "txtStartDate"},
        };
        for (const auto& w : windows) {
            main.chooseMenuItem(w.item);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << w.item;
            EXPECT_EQ(focus->objectName(), w.start) << w.item;
            EXPECT_NE(main.childForm(w.form), nullptr);
        }
        main.closeOtherWindows();
        QApplication::processEvents();
        main.close();
    }
    test::unregisterWindows();
    resetSharedState();
}
