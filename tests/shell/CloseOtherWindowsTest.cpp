// Backup and restore close every other window of the program before the file
// is copied: the child windows, About and the preview alike. The window
// asking, and the main window, stay.
#include "shell/frmAbout.h"
#include "shell/frmPrintPreview.h"
#include "shell/frmTaxCollector.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

TEST(CloseOtherWindows, ChildAndFreeStandingWindowsCloseTheAskingWindowStays)
{
    frmTaxCollector main;
    main.show();
    QPointer<QWidget> child = new QWidget;
    main.addChild(child);
    main.mnuHelpAbout_Click();
    auto* about = main.findChild<frmAbout*>();
    ASSERT_TRUE(about);
    frmPrintPreview::begin(&main, "Receipt", QSizeF(12240, 15840));
    QDialog asking(&main);   // the backup window, shown modally
    asking.setModal(true);
    asking.show();
    ASSERT_TRUE(about->isVisible());
    ASSERT_TRUE(frmPrintPreview::instance()->isVisible());

    main.closeOtherWindows();

    // The preview's frame stays, hidden, for the next preview to show again.
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        EXPECT_FALSE(sub->isVisible()) << sub->widget()->objectName().toStdString();
    EXPECT_FALSE(about->isVisible());
    EXPECT_FALSE(frmPrintPreview::instance()->isVisible());
    EXPECT_TRUE(asking.isVisible());
    EXPECT_TRUE(main.isVisible());
    asking.hide();
}
