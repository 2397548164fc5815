// The distribution windows opened from the menu start where work starts:
// the first body's box, or the number where the bodies come ticked.
#include "app/Windows.h"
#include "core/SharedState.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>

// All six menu items run against one main window: each is chosen, events are let through, and the
// widget that then has the focus is named as form.widget and compared with the table. A new
// distribution window belongs in the table with its own expected first widget.
TEST(DistributionOpening, MenuOpensEachWindowWithTheFocusWhereWorkStarts)
{
    resetSharedState();
    test::TestDatabase t;
    t.addInstallation();
    ScriptedMessages boxes;
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    const struct {
        const char* item;
        const char* focus;
    } openings[] = {
        {"mnuREDistributionDistributeReceipts", "frmREDistributeReceipts.chkCounty"},
        {"mnuREDistributionReverseDistribution", "frmREDistributeReceiptsReversal.cmdDistribute"},
        {"mnuREDistributionCreateDistributionFile", "frmRECreateDistributionFile.txtDisbNum"},
        {"mnuREDistributionTransferEmail", "frmRETransferDistributionEMail.chkCounty"},
        {"mnuREDistributionTransferDesktop", "frmRETransferDistributionDesktop.chkCounty"},
        {"mnuPCDistributionTransferDesktop", "frmPCTransferDistributionDesktop.chkCounty"},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.item);
        // The answer is queued before the item is chosen, because the warning is asked on the way
        // to the window.
        if (QString(o.item).contains("Reverse"))
            boxes.then(ui::Answer::Ok);  // the backup warning comes first
        main.chooseMenuItem(QLatin1String(o.item));
        QTest::qWait(20);
        QWidget* f = QApplication::focusWidget();
        QWidget* form = f;
        // The focused widget may sit inside frames, so the climb goes on until an ancestor named
        // frm... is met, or ends in null at the top.
        while (form && !form->objectName().startsWith(QLatin1String("frm")))
            form = form->parentWidget();
        // No focus or no such ancestor gives "(nothing)", which fails readably instead of
        // dereferencing null.
        EXPECT_EQ(f && form ? (form->objectName() + '.' + f->objectName()).toStdString() : std::string("(nothing)"), o.focus);
        main.closeOtherWindows();
    }
    EXPECT_TRUE(boxes.planUsed());
    test::unregisterWindows();
}
