// Every window opened from the menu starts with the focus where work starts,
// and keeps it when the window system activates the frame afterwards.
#include "support/Keyboard.h"
#include "db/Db.h"
#include "ShellTestSupport.h"

#include "app/Windows.h"
#include "core/SharedState.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

struct Opening {
    const char* item;
    const char* form;
    const char* focus;
    bool modal = false;
    bool child = true;     // a child window of the main window
};

const Opening kOpenings[] = {
    {"mnuREPaymentsReceivePayments", "frmREReceivePayment", "txtBillNo"},
    {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill", "cboAction"},
    {"mnuREPaymentsVoidReceipt", "frmREVoidReceipt", "txtRecnum"},
    {"mnuREPaymentsReprintReceipt", "frmREReprintReceipt", "txtRecnum"},
    {"mnuREQueryReceipts", "frmREQueryReceipts", "txtRecNum"},
    {"mnuPCPaymentsReceivePayments", "frmPCReceivePayment", "txtBillNo"},
    {"mnuPCPaymentsVoidReceipt", "frmPCVoidReceipt", "txtRecnum"},
    {"mnuPCPaymentsReprintReceipt", "frmPCReprintReceipt", "txtRecnum"},
    {"mnuREPaymentsChangeAddress", "frmREAddressChange", "txtBillNo"},
    {"mnuREQueryComments", "frmREComments", "txtMap"},
    {"mnuREQueryTC", "frmREQueryTC", "txtName"},
    {"mnuREQueryIndividual", "frmREQueryIndividual", "txtName"},
    {"mnuREReportsPrintAddressChanges", "frmREPrintAddressReport", "optControl"},
    {"mnuPCReportsPrintAddressChanges", "frmPCPrintAddressReport", "txtStartDate"},
    {"mnuPrinters", "frmSelectPrinter", "cboLetter"},
    {"mnuUtilitiesBackup", "frmBackupData", "txtFileName", true, false},
    {"mnuUtilitiesRestore", "frmRestoreData", "txtFileName", true, false},
    {"mnuHelpAbout", "frmAbout", "cmdOK", false, false},
};

// "form.control" of the widget that has the focus.
std::string focused()
{
    QWidget* f = QApplication::focusWidget();
    if (!f)
        return "(nothing)";
    QWidget* form = f;
    while (form && !form->objectName().startsWith(QLatin1String("frm")))
        form = form->parentWidget();
    return ((form ? form->objectName() : QString()) + u'.' + f->objectName()).toStdString();
}

bool activate(QWidget& w)
{
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

TEST(OpeningFocus, EveryWindowOpensWithTheFocusWhereWorkStarts)
{
    resetSharedState();
    test::TestDatabase t;
    t.addInstallation();
    ScriptedMessages boxes;
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    QWidget elsewhere; // another program's window
    elsewhere.show();
    main.show();
    ASSERT_TRUE(activate(main));

    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(o.item);
        // Backup and restore work on the SQLite file; over ODBC they only say so.
        const QLatin1String form(o.form);
        if (!db::isSqlite() && (form == QLatin1String("frmBackupData") || form == QLatin1String("frmRestoreData")))
            continue;
        const std::string expected = std::string(o.form) + '.' + o.focus;
        if (o.modal) {
            std::string seen;
            QTimer::singleShot(0, [&] {
                shelltest::waitFor([] {
                    QWidget* modal = test::inFront();
                    return modal && QApplication::activeWindow() == modal;
                });
                seen = focused();
                test::inFront()->close();
            });
            main.chooseMenuItem(QLatin1String(o.item));
            EXPECT_EQ(seen, expected);
        } else {
            main.chooseMenuItem(QLatin1String(o.item));
            QTest::qWait(20);
            EXPECT_EQ(focused(), expected);
        }
        if (o.child) {
            // The window system activates the frame again later (after the
            // menu, or on coming back from another program).
            ASSERT_TRUE(activate(elsewhere));
            ASSERT_TRUE(activate(main));
            EXPECT_EQ(focused(), expected) << "after the frame was activated again";
        }
        main.closeOtherWindows();
        // That closes every window of this process, the stand-in for another program's too.
        elsewhere.show();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(o.form))
                w->close();
        ASSERT_TRUE(activate(main));
    }
    EXPECT_TRUE(boxes.boxes().empty());
}
